#pragma once
// F11 switches the window between filling the screen and its windowed placement. It reads the key from
// the frame's input, so a script's `key f11` works as a keyboard's does.
#include "engine/system.h"

namespace nock {

class Input;
class Window;

class FullscreenKey : public System {
 public:
  FullscreenKey(Input& input, Window& window) : input_(input), window_(window) {}
  // Runs after the input's own step, which makes this frame's keys.
  void beginFrame() override;

 private:
  Input& input_;
  Window& window_;
};

}  // namespace nock
