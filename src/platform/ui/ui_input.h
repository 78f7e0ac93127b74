#pragma once
// What the widgets read of the player's input each frame: one pointer (mouse or first touch), typed text
// and the editing keys, and the size of the window. The platform's input facility provides it.
#include <string_view>

#include <glm/vec2.hpp>

namespace nock {

enum class UiKey { Backspace, Delete, Left, Right, Home, End, Return };

class UiInput {
 public:
  virtual ~UiInput() = default;
  // Pixels from the bottom-left corner of the window.
  virtual glm::vec2 pointerPosition() const = 0;
  virtual bool pointerPressed() const = 0;   // went down this frame
  virtual bool pointerReleased() const = 0;  // came up this frame
  virtual bool pointerHeld() const = 0;      // down now
  // UTF-8 text typed this frame.
  virtual std::string_view typedText() const = 0;
  virtual bool keyPressed(UiKey key) const = 0;  // pressed (or repeated) this frame
  virtual glm::vec2 screenSize() const = 0;
};

}  // namespace nock
