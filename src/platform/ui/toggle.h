#pragma once
// An on/off switch: a click flips it; its checkmark shows while it is on.
#include <vector>

#include "platform/ui/selectable.h"
#include "platform/ui/ui_binding.h"

namespace nock {

class Toggle : public Selectable {
 public:
  Weak<Graphic> graphic;  // the checkmark
  std::vector<UiBinding> onValueChanged;  // passes the new state (bool)

  std::unique_ptr<Component> clone() const override { return std::make_unique<Toggle>(*this); }

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);  // notifies when it changes
  void setIsOnWithoutNotify(bool on) { isOn_ = on; }

  void onPointerClick(const PointerEvent&) override { setIsOn(!isOn_); }
  void onSubmit() override { setIsOn(!isOn_); }
  void prepare() override;
  bool prepares() const override { return true; }

 private:
  bool isOn_ = true;
};

}  // namespace nock
