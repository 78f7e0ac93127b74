/*
 * Stores the new state before running the bindings, so one that sets the same value again returns
 * at once.
 */
#include "platform/ui/toggle.h"

#include "engine/game_object.h"

namespace nock {

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  invokeBindings(onValueChanged, Arg{on}, gameObject());
}

void Toggle::prepare() {
  if (Graphic* g = graphic.get()) {
    glm::vec4 t = g->tint();
    t.a = isOn_ ? 1.f : 0.f;
    g->setTint(t);
  }
}

}  // namespace nock
