/*
 * Runs the bindings of a click while the button is usable.
 */
#include "platform/ui/button.h"

#include "engine/game_object.h"

namespace nock {

void Button::click() {
  if (!usable()) return;
  invokeBindings(onClick, Arg{}, gameObject());
}

}  // namespace nock
