#pragma once
// The distance mode's scene "My_Distance_Mode": the autumn range with one target that drifts slowly on its
// circle, a raised shooting gallery (the first arrow is shot from its front edge, every later one from
// somewhere on its back half), two distance boards that read the distance reached (one over the far fence, one beside the target), the
// shooter's bow and arrows, the camera rig, sound, advertising and the distance mode's interface.
#include "scenes/DistanceUi.h"

namespace nock {

class AdaptiveCamera;
class BoxCollider;
class ControllerDistance;
class DistanceBoard;
class GameController;
class GameObject;
class Shooter;

// The scene's main parts, for the scene's tests.
struct DistanceSceneParts {
  GameController* game = nullptr;
  ControllerDistance* mode = nullptr;
  Shooter* shooter = nullptr;
  AdaptiveCamera* rig = nullptr;
  GameObject* target = nullptr;  // the target's parent, which carries its motion
  BoxCollider* spawn = nullptr;
  DistanceBoard* board = nullptr;  // over the far fence
  DistanceBoard* plate = nullptr;  // beside the target
  DistanceUiObjects ui;
};

inline constexpr const char* kDistanceSceneName = "My_Distance_Mode";
// Metres at the start of a game.
inline constexpr int kDistanceStartMetres = 8;

void buildDistanceScene();
DistanceSceneParts buildDistanceSceneParts();

}  // namespace nock
