#pragma once
// The frames-per-second readout of a scene: a small label on the canvas (`HUDFPS`), shown while the player has the readout switched on; and the settings' check box that switches it
// (`ShowFPS`). The readout never takes the pointer.
#include <glm/vec2.hpp>

namespace nock {

class FpsSwitch;
class GameObject;
class SoundController;
class Toggle;

// Builds the readout on the canvas at an anchor (also its pivot), with its switch on an object of its own
// that stays active.
FpsSwitch& buildFpsReadout(GameObject& canvas, glm::vec2 anchor, glm::vec2 offset);

// A check box that switches the readout, starting in the player's stored choice.
Toggle& fpsCheckBox(GameObject& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, FpsSwitch& fps,
                    SoundController* sound);

}  // namespace nock
