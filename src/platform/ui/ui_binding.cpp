#include "platform/ui/ui_binding.h"

#include "engine/game_object.h"
#include "engine/log.h"

namespace nock {

void invokeBindings(const std::vector<UiBinding>& bindings, const Arg& value, const GameObject& control) {
  // By index: an operation may add bindings to the very list being run.
  for (size_t i = 0; i < bindings.size(); ++i) {
    const UiBinding& b = bindings[i];
    Component* target = b.target.get();
    if (!target) {
      logLine("Control " + control.name() + " calls \"" + b.operation + "\" on an object that no longer exists");
      continue;
    }
    const bool ownArg = !std::holds_alternative<std::monostate>(b.arg);
    target->call(b.operation, ownArg ? b.arg : value);
  }
}

}  // namespace nock
