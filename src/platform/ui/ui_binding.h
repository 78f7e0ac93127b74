#pragma once
// A control's link to a game operation: the component to call, the operation's registered name and the
// argument the scene author set. Value controls (slider, toggle, drop-down, text field) pass their new value
// instead when the binding carries no argument of its own.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/method_table.h"
#include "engine/weak.h"

namespace nock {

struct UiBinding {
  Weak<Component> target;
  std::string operation;
  Arg arg;
};

// Calls every binding in order; a binding whose target is gone writes a log line and is skipped.
void invokeBindings(const std::vector<UiBinding>& bindings, const Arg& value, const GameObject& control);

}  // namespace nock
