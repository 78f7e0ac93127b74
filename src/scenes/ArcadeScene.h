#pragma once
// The story mode's scene "1_Arcade": three environments and three target set-ups, of which the level shows
// one each, the shooter's bow and arrows, the camera rig, sound, advertising and the game interface.
#include <array>

#include <glm/vec3.hpp>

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

// Where the scene places the camera: the side view of the range that the third-person view returns to.
glm::vec3 arcadeSideViewPosition();
inline constexpr float kArcadeSideViewSize = 14.f;

void buildArcadeScene();
ArcadeSceneParts buildArcadeSceneParts();

}  // namespace nock
