#include "platform/ui/selectable.h"

#include "platform/ui/event_system.h"

namespace nock {

void Selectable::applyState(SelectionState state) {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  switch (state) {
    case SelectionState::Normal: g->setTint(colors.normal); break;
    case SelectionState::Highlighted: g->setTint(colors.highlighted); break;
    case SelectionState::Pressed: g->setTint(colors.pressed); break;
    case SelectionState::Selected: g->setTint(colors.selected); break;
    case SelectionState::Disabled: g->setTint(colors.disabled); break;
  }
}

void Selectable::onEnable() {
  if (prepares()) ++runningPreparers_;
}

void Selectable::onDisable() {
  if (prepares()) --runningPreparers_;
  // A hidden control lets go of the pointer and the selection (a hidden text field stops editing).
  if (EventSystem* es = EventSystem::current()) es->forget(*this);
}

}  // namespace nock
