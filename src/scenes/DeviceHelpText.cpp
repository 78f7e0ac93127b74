#include "scenes/DeviceHelpText.h"

#include "platform/render/input.h"
#include "platform/ui/text.h"

namespace nock {

const std::string& DeviceHelpText::wordsFor(std::string_view device) const {
  if (device == "keyboard" && !words.keyboard.empty()) return words.keyboard;
  if (device == "gamepad" && !words.gamepad.empty()) return words.gamepad;
  return words.pointer;
}

void DeviceHelpText::show() {
  const Input* input = Input::currentOrNull();
  const std::string& now = wordsFor(deviceName(input ? input->lastDevice() : InputDevice::Pointer));
  // Only a change of device sets the label: the steady frame writes nothing.
  if (&now == shown_ || !label) return;
  shown_ = &now;
  label->setText(now);
}

}  // namespace nock
