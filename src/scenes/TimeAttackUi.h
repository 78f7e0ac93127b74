#pragma once
// The time-attack mode's interface: the shared game interface without the parts this mode has no use for
// (the sector card, the last-hit picture and the bonus debug buttons), with the time bar at the top centre,
// just above the target as the player aims, its eight wind images under the bar, and the end panel that
// shows the score and the record. Every widget is handed to the time-attack controller.
#include "scenes/GameUi.h"

namespace nock {

class ControllerTimeAttack;

GameUiObjects buildTimeAttackUi(GameController& gc, ControllerTimeAttack& mode, Shooter& shooter,
                                SoundController* sound, Camera& mainCamera);

}  // namespace nock
