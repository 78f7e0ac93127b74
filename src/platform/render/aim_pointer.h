#pragma once
// Aiming without a pointer: keys and a gamepad move the game's one pointer as a finger would. The draw
// control (space, a trigger) presses it at the middle of the window; while it is held the aim controls
// (arrow keys or WASD, the d-pad, the left stick) move it at a steady speed; letting go releases it. The
// shooter reads the press, the drag and the release as it reads a finger's, so power by hold time in the
// first-person view and the drag as the shot in the third-person view hold unchanged.
#include <glm/vec2.hpp>

namespace nock {

struct AimControls {
  glm::vec2 keys{0.f};   // -1, 0 or 1 on each axis from the held aim keys and d-pad buttons; +y is up
  glm::vec2 stick{0.f};  // the stick's deflection, -1..1 on each axis; +y is up
  bool draw = false;     // the draw control is held
};

class AimPointer {
 public:
  // Window fractions per second at full deflection: a full drag across half the window takes 1.25 s.
  static constexpr float kSpeed = 0.4f;
  // A stick rests a little off centre; deflection below this much counts as none.
  static constexpr float kStickDeadZone = 0.2f;
  static constexpr glm::vec2 kHome{0.5f, 0.5f};  // window fractions

  // What the pointer does this frame.
  struct Step {
    bool press = false;
    bool move = false;
    bool release = false;
    glm::vec2 position{0.f};  // pixels from the bottom-left corner
  };

  // The velocity, in window fractions per second, that these controls ask for.
  static glm::vec2 velocity(const AimControls& c);

  // One frame. `enabled`: the game takes aim input now (a draw only starts then; a held draw ends on its
  // release whatever happens meanwhile). `pointerBusy`: a mouse or finger holds the pointer, so no draw
  // starts. `seconds`: real time since the last frame.
  Step update(const AimControls& c, bool enabled, bool pointerBusy, float seconds, glm::vec2 screen);

  bool drawing() const { return drawing_; }

 private:
  bool drawing_ = false;
  glm::vec2 position_{0.f};
};

}  // namespace nock
