#pragma once
// The two-player scene "1vs1 Mode": the range with its three landscapes (the match shows one at random)
// and the standard target, the bow and arrows, the camera rig, sound, advertising, the shared game
// interface, and the match's own parts: both players' cards with their scores and arrows, the turn pill,
// the hand-over banner and fade, the wind images and the match panel.
#include <array>

namespace nock {

class AdaptiveCamera;
class Controller1V1;
class GameController;
class GameObject;
class Shooter;
class VersusTurnCue;

// The scene's main parts, for the scene's tests.
struct VersusSceneParts {
  GameController* game = nullptr;
  Controller1V1* mode = nullptr;
  VersusTurnCue* cue = nullptr;
  Shooter* shooter = nullptr;
  AdaptiveCamera* rig = nullptr;
  std::array<GameObject*, 3> environments{};
};

inline constexpr const char* kVersusSceneName = "1vs1 Mode";

void buildVersusScene();
VersusSceneParts buildVersusSceneParts();

}  // namespace nock
