#pragma once
// The time-attack scene "My_Time_Mode": the snowy valley at dusk with one target that rises and falls, the
// shooter's bow and arrows placed at random points of the spawn area, the ticking clock, the camera rig,
// sound, advertising and the game interface with its time bar.
namespace nock {

class AdaptiveCamera;
class AudioSource;
class ControllerTimeAttack;
class GameController;
class GameObject;
class Shooter;
class Target;

// The scene's main parts, for the scene's tests.
struct TimeAttackSceneParts {
  GameController* game = nullptr;
  ControllerTimeAttack* mode = nullptr;
  Shooter* shooter = nullptr;
  AdaptiveCamera* rig = nullptr;
  Target* target = nullptr;  // on the target's stand, the parent of its face
  AudioSource* clock = nullptr;
};

void buildTimeAttackScene();
TimeAttackSceneParts buildTimeAttackSceneParts();

}  // namespace nock
