#pragma once
// A help sentence that names the controls of the device the player is using: the pointer's (mouse or
// touch), the keyboard's or the gamepad's. It follows the device from frame to frame, so a player who picks
// up the pad reads the pad's buttons on the next frame.
#include <string>

#include "engine/component.h"

namespace nock {

class Text;

struct DeviceWords {
  std::string pointer;
  std::string keyboard;  // empty: the pointer's words hold for the keyboard too
  std::string gamepad;   // empty: likewise
};

class DeviceHelpText : public Behaviour<DeviceHelpText> {
 public:
  Text* label = nullptr;
  DeviceWords words;

  // The words for a device ("pointer", "keyboard", "gamepad", as the input names them).
  const std::string& wordsFor(std::string_view device) const;

 protected:
  void start() override { show(); }
  void update() override { show(); }

 private:
  void show();
  const std::string* shown_ = nullptr;
};

}  // namespace nock
