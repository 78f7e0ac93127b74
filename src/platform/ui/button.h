#pragma once
// A push button: a click (press and release over it) runs its bindings. Scene authors name a button after
// the operation it calls, which is also how the headless runner's `click` finds it.
#include <vector>

#include "platform/ui/selectable.h"
#include "platform/ui/ui_binding.h"

namespace nock {

class Button : public Selectable {
 public:
  std::vector<UiBinding> onClick;

  std::unique_ptr<Component> clone() const override { return std::make_unique<Button>(*this); }
  // Runs the bindings as a click does; nothing when the button is not usable.
  void click();
  void onPointerClick(const PointerEvent&) override { click(); }
  void onSubmit() override { click(); }
};

}  // namespace nock
