#pragma once
// Base of the interface controls: whether the player can use it, the image it tints for hover, press,
// selection and disabled states, and the pointer and key events the event system hands it.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/component.h"
#include "engine/weak.h"
#include "platform/ui/graphic.h"

namespace nock {

class Input;

struct ColorBlock {
  glm::vec4 normal{1.f};
  glm::vec4 highlighted{0.96f, 0.96f, 0.96f, 1.f};
  glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.f};
  glm::vec4 selected{0.96f, 0.96f, 0.96f, 1.f};
  glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct PointerEvent {
  glm::vec2 position{0.f};  // window pixels
};

class Selectable : public Component {
 public:
  bool interactable = true;
  Weak<Graphic> targetGraphic;  // tinted by state; usually the control's own image
  ColorBlock colors;
  // Whether keys and a gamepad can move the focus onto it (not the invisible sheet under an open list).
  bool navigable = true;

  // Interactable and running.
  bool usable() const { return interactable && isActiveAndEnabled(); }
  void applyState(SelectionState state);

  // ---- events from the event system (only while usable)
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  // Released over the control that took the press.
  virtual void onPointerClick(const PointerEvent&) {}
  // Every frame the pointer is held after a press on this control.
  virtual void onDrag(const PointerEvent&) {}
  virtual void onSelect() {}
  virtual void onDeselect() {}
  // Every frame while selected: typed text and keys.
  virtual void onSelectedInput(const Input&) {}
  // Enter, space or the pad's south button on the focused control: what a tap on it does.
  virtual void onSubmit() {}
  // Keys it uses itself while selected: all of them while editing text, left and right for a slider.
  virtual bool editsText() const { return false; }
  virtual bool stepsHorizontally() const { return false; }

  // ---- from the frame's walk over the interface
  // Brings children (fill, handle, caption, checkmark) in line with the control's value before they are
  // drawn or hit.
  virtual void prepare() {}
  // Draws over the control's children (a text field's caret).
  virtual void drawOverlay(UiDrawContext&) {}
  // How many running controls have a prepare of their own: with none, a frame's walk has nothing to prepare.
  static int runningPreparers() { return runningPreparers_; }

 protected:
  // Whether this kind of control overrides prepare.
  virtual bool prepares() const { return false; }
  void onEnable() override;
  void onDisable() override;

 private:
  static inline int runningPreparers_ = 0;
};

}  // namespace nock
