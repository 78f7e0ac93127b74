#pragma once
// The two-player interface: the shared game interface (scenes/GameUi.h) with the match's own parts. The
// shared score plate gives way to a match plate at the top centre: player 1's card (name, score, arrows)
// on the left in blue, Player2's on the right in orange, and between them the turn pill with whose turn it
// is. Under it the wind images; over the range the hand-over banner; under the interface a full-screen
// fade image on a canvas of its own; and the match panel with the winner, both scores, a rematch and the
// menu. Every widget is handed to the two-player controller and the turn cue.
#include <glm/vec4.hpp>

namespace nock {

class Camera;
class Controller1V1;
class GameController;
class Shooter;
class SoundController;
class VersusTurnCue;

namespace versusui {
inline constexpr glm::vec4 kPlayer1Colour{0.30f, 0.62f, 1.00f, 1.f};
inline constexpr glm::vec4 kPlayer2Colour{1.00f, 0.55f, 0.18f, 1.f};
}  // namespace versusui

void buildVersusUi(GameController& gc, Controller1V1& mode, VersusTurnCue& cue, Shooter& shooter,
                   SoundController* sound, Camera& mainCamera);

}  // namespace nock
