#pragma once
// Which interface element is under the pointer and which control is selected, and the delivery of presses,
// releases, clicks, drags and keys to the controls. The hit test for a frame's pointer is done before any
// component's update, so the shooter's question "is this press on a widget?" has the answer for this press.
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/transform.h"
#include "engine/weak.h"
#include "platform/ui/affine2.h"
#include "platform/ui/focus_order.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace nock {

class GameObject;
class Input;

// One pointer target of the frame, in drawing order.
struct UiHit {
  Graphic* graphic;
  Affine2 px;
  Rect rect;
};

class EventSystem {
 public:
  // The event system of the running interface; null when there is none.
  static EventSystem* current();

  // The pointer is over an element that takes the pointer (any raycast target, control or not).
  bool isPointerOverGameObject() const { return overObject_ != nullptr && overGraphic_.get() != nullptr; }
  // The topmost element under the pointer, or null.
  GameObject* objectUnderPointer() const { return overGraphic_ ? overObject_ : nullptr; }
  GameObject* currentSelectedGameObject() const;
  // Selects the control on this object (or clears the selection for null or an object without one).
  void setSelectedGameObject(GameObject* object);
  Selectable* pressed() const { return pressed_.get(); }

  // ---- focus: the arrow keys, Tab (Shift+Tab back), the d-pad, the shoulder buttons and the left stick
  // move the selection between the shown controls a player could tap; Enter, space or the pad's south
  // button activates it. The selection is drawn as a focus frame only once keys or a pad moved it; a
  // pointer hides it again. While the game takes aim input, only Tab, the shoulder buttons, Enter and the
  // south button work the focus.
  bool focusVisible() const { return focusVisible_ && selected_.get(); }
  Selectable* selected() const { return selected_.get(); }
  // Selects a control and shows the focus on it (a dropdown's list gives the focus to its chosen item).
  void focus(Selectable* s);
  // The controls the focus can reach among this frame's targets, with their places; parallel lists.
  void focusCandidates(const std::vector<UiHit>& hits, std::vector<Selectable*>& controls,
                       std::vector<FocusTarget>& places) const;
  // The stick must leave the centre this far to move the focus; held there, it repeats after the first
  // delay and then at the repeat interval (seconds of real time).
  static constexpr float kStickNavigate = 0.5f;
  static constexpr double kStickFirstRepeat = 0.4, kStickRepeat = 0.15;

  // The window pixel at the centre of a shown element, where the headless runner presses to click it; empty
  // when the element is inactive, not under a canvas or squashed to nothing.
  std::optional<glm::vec2> clickPoint(const GameObject& object) const;

  // ---- driven by the interface system
  // The topmost target under a pixel among this frame's targets.
  static const UiHit* topmost(const std::vector<UiHit>& hits, glm::vec2 pixel);
  // Without this frame's targets (null) what is under the pointer stays as last found: a frame in which
  // the pointer neither goes down, up nor is held asks nothing of it.
  void process(const Input& input, const std::vector<UiHit>* hits);
  SelectionState stateOf(const Selectable& s) const;
  void forget(const Selectable& s);

 private:
  void press(glm::vec2 pos);
  void release(glm::vec2 pos);
  void select(Selectable* s);
  // Moves or uses the focus on this frame's keys and pad; true when it did something with them.
  bool navigate(const Input& input, const std::vector<UiHit>& hits);
  glm::vec2 stickStep(const Input& input);

  Weak<Graphic> overGraphic_;
  GameObject* overObject_ = nullptr;
  Weak<Selectable> hovered_, pressed_, selected_;
  Weak<Selectable> lastFocus_;  // where the focus was before an edit or a pointer took it away
  bool focusVisible_ = false;
  glm::vec2 stickHeld_{0.f};
  double stickNext_ = 0;
  std::vector<Selectable*> controls_;
  std::vector<FocusTarget> places_;
  std::vector<int> order_;
};

// The control that handles events for an element: the nearest one on it or above it.
Selectable* selectableFor(GameObject* object);

}  // namespace nock
