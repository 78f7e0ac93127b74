#pragma once
// The story mode's scene "1_Arcade": three environments and three target set-ups, of which the level shows
// one each, the shooter's bow and arrows, the camera rig, sound, advertising and the game interface.
#include <array>

namespace nock {

class GameObject;
class GameController;
class ControllerArcade;
class Shooter;
class AdaptiveCamera;

// The scene's main parts, for the scene's tests.
struct ArcadeSceneParts {
  GameController* game = nullptr;
  ControllerArcade* mode = nullptr;
  Shooter* shooter = nullptr;
  AdaptiveCamera* rig = nullptr;
  std::array<GameObject*, 3> environments{};
  std::array<GameObject*, 3> targets{};
};

void buildArcadeScene();
ArcadeSceneParts buildArcadeSceneParts();

}  // namespace nock
