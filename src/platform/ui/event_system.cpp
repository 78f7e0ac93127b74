#include "platform/ui/event_system.h"

#include "engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/render/input.h"
#include "platform/ui/ui_system.h"

namespace nock {

EventSystem* EventSystem::current() {
  UiSystem* ui = UiSystem::current();
  return ui ? &ui->events() : nullptr;
}

Selectable* selectableFor(GameObject* object) {
  for (GameObject* o = object; o; o = o->parentObject())
    for (const auto& c : o->components())
      if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled()) return s;
  return nullptr;
}

const UiHit* EventSystem::topmost(const std::vector<UiHit>& hits, glm::vec2 pixel) {
  for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
    if (it->px.degenerate()) continue;
    if (it->rect.contains(it->px.inverseApply(pixel))) return &*it;
  }
  return nullptr;
}

GameObject* EventSystem::currentSelectedGameObject() const {
  Selectable* s = selected_.get();
  return s ? &s->gameObject() : nullptr;
}

void EventSystem::setSelectedGameObject(GameObject* object) {
  select(object ? selectableFor(object) : nullptr);
}

void EventSystem::select(Selectable* s) {
  if (s && !s->usable()) s = nullptr;
  Selectable* old = selected_.get();
  if (old == s) return;
  selected_ = s;
  if (old) old->onDeselect();
  if (s && selected_.get() == s) s->onSelect();
}

void EventSystem::forget(const Selectable& s) {
  if (pressed_.get() == &s) pressed_ = nullptr;
  if (hovered_.get() == &s) hovered_ = nullptr;
  if (selected_.get() == &s) {
    selected_ = nullptr;
    const_cast<Selectable&>(s).onDeselect();
  }
}

void EventSystem::process(const Input& input, const std::vector<UiHit>* hits) {
  const glm::vec2 pos = input.pointerPosition();
  if (hits) {
    const UiHit* hit = topmost(*hits, pos);
    overGraphic_ = hit ? hit->graphic : nullptr;
    overObject_ = hit ? &hit->graphic->gameObject() : nullptr;
    Selectable* over = selectableFor(overObject_);
    hovered_ = over && over->usable() ? over : nullptr;
  }

  const bool pressedNow = input.pointerDown(), releasedNow = input.pointerUp();
  const bool held = input.pointerHeld();
  // A release and a new press in one frame: the old press ends first. A press and release in one frame (a
  // quick tap): the press comes first.
  if (releasedNow && pressedNow && held) release(pos);
  if (pressedNow) press(pos);
  if (pressed_ && held && !releasedNow) pressed_->onDrag({pos});
  if (releasedNow && !(pressedNow && held)) release(pos);

  if (Selectable* s = selected_.get(); s && s->usable()) s->onSelectedInput(input);
}

void EventSystem::press(glm::vec2 pos) {
  Selectable* target = hovered_.get();
  // A press anywhere else ends the selection; a press on a control selects it.
  select(target);
  pressed_ = target;
  if (target && target->usable()) target->onPointerDown({pos});
}

void EventSystem::release(glm::vec2 pos) {
  Selectable* target = pressed_.get();
  pressed_ = nullptr;
  if (!target) return;
  if (target->usable()) target->onPointerUp({pos});
  if (target->usable() && hovered_.get() == target) target->onPointerClick({pos});
}

SelectionState EventSystem::stateOf(const Selectable& s) const {
  if (!s.interactable) return SelectionState::Disabled;
  if (pressed_.get() == &s && hovered_.get() == &s) return SelectionState::Pressed;
  if (hovered_.get() == &s) return SelectionState::Highlighted;
  if (selected_.get() == &s) return SelectionState::Selected;
  return SelectionState::Normal;
}

std::optional<glm::vec2> EventSystem::clickPoint(const GameObject& object) const {
  const RectTransform* rt = object.transform().asRect();
  if (!rt || !object.activeInHierarchy()) return std::nullopt;
  const Canvas* canvas = canvasOf(*rt);
  if (!canvas || !canvas->isActiveAndEnabled()) return std::nullopt;
  const std::optional<Affine2> px = pixelTransformOf(*rt);
  if (!px || px->degenerate()) return std::nullopt;
  return px->apply(rt->rect().center());
}

}  // namespace nock
