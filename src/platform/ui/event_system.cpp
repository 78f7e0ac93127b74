#include "platform/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/engine.h"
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

  // A pointer hides the focus frame; the keys or the pad bring it back where it was.
  if (input.lastDevice() == InputDevice::Pointer) focusVisible_ = false;
  // The keys that moved the focus onto a control are not that control's own input as well.
  if (hits && navigate(input, *hits)) return;
  if (Selectable* s = selected_.get(); s && s->usable()) s->onSelectedInput(input);
}

void EventSystem::focus(Selectable* s) {
  const Selectable* before = selected_.get();
  const bool wasVisible = focusVisible_;
  select(s);
  Selectable* now = selected_.get();
  focusVisible_ = now != nullptr;
  if (now) lastFocus_ = now;
  if (now && (now != before || !wasVisible))
    if (Engine* e = Engine::currentOrNull()) TraceEvent(e->trace(), "focus").field("obj", now->gameObject().name());
}

void EventSystem::focusCandidates(const std::vector<UiHit>& hits, std::vector<Selectable*>& controls,
                                  std::vector<FocusTarget>& places) const {
  controls.clear();
  places.clear();
  for (const UiHit& h : hits) {
    Selectable* s = selectableFor(&h.graphic->gameObject());
    if (!s || !s->usable() || !s->navigable) continue;
    if (std::find(controls.begin(), controls.end(), s) != controls.end()) continue;
    // Reachable when one of its own targets is on top where it stands: a dialog or an open list over it
    // takes it out of reach, as it would take it from a finger.
    if (h.px.degenerate()) continue;
    const UiHit* top = topmost(hits, h.px.apply(h.rect.center()));
    if (!top || selectableFor(&top->graphic->gameObject()) != s) continue;
    const RectTransform* rt = s->gameObject().transform().asRect();
    const std::optional<Affine2> px = rt ? pixelTransformOf(*rt) : std::nullopt;
    if (!px || px->degenerate()) continue;
    const Rect r = rt->rect();
    const float height = glm::distance(px->apply(r.min), px->apply({r.min.x, r.max().y}));
    controls.push_back(s);
    places.push_back({px->apply(r.center()), height});
  }
}

glm::vec2 EventSystem::stickStep(const Input& input) {
  const glm::vec2 stick(input.padAxis(PadAxis::LeftX), input.padAxis(PadAxis::LeftY));
  glm::vec2 dir(0.f);
  if (std::max(std::abs(stick.x), std::abs(stick.y)) >= kStickNavigate) {
    if (std::abs(stick.x) >= std::abs(stick.y)) dir.x = stick.x > 0 ? 1.f : -1.f;
    else dir.y = stick.y > 0 ? 1.f : -1.f;
  }
  const double now = Engine::currentOrNull() ? Engine::currentOrNull()->unscaledTime() : 0.0;
  if (dir == glm::vec2(0.f)) {
    stickHeld_ = dir;
    return dir;
  }
  if (dir != stickHeld_) {
    stickHeld_ = dir;
    stickNext_ = now + kStickFirstRepeat;
    return dir;
  }
  if (now + 1e-9 >= stickNext_) {
    stickNext_ = now + kStickRepeat;
    return dir;
  }
  return glm::vec2(0.f);
}

bool EventSystem::navigate(const Input& input, const std::vector<UiHit>& hits) {
  Selectable* cur = selected_.get();
  if (cur && !cur->usable()) cur = nullptr;
  // A text field being edited keeps its keys (the caret, typed spaces, Enter that ends the edit); a
  // horizontal slider keeps left and right for its value.
  const bool editing = cur && cur->editsText();
  const bool sideways = editing || (cur && cur->stepsHorizontally());
  // In play the arrows, WASD, space, the d-pad and the stick aim the bow.
  const bool aim = input.aimInput();
  auto key = [&](const char* name) { return input.keyboardKeyDown(name); };
  auto pad = [&](const char* name) { return input.padButtonDown(name); };

  glm::vec2 dir(0.f);
  if (!aim) {
    if (key("up") || pad("dpad up")) dir = {0.f, 1.f};
    else if (key("down") || pad("dpad down")) dir = {0.f, -1.f};
    else if (!sideways && (key("left") || pad("dpad left"))) dir = {-1.f, 0.f};
    else if (!sideways && (key("right") || pad("dpad right"))) dir = {1.f, 0.f};
    const glm::vec2 stick = stickStep(input);
    if (dir == glm::vec2(0.f) && !(sideways && stick.x != 0.f)) dir = stick;
  } else {
    stickHeld_ = glm::vec2(0.f);
  }
  int step = 0;
  if (key("tab")) step = input.getKey("left shift") || input.getKey("right shift") ? -1 : 1;
  else if (pad("right shoulder")) step = 1;
  else if (pad("left shoulder")) step = -1;
  const bool submit = pad("south") || (!editing && (key("return") || key("keypad enter") || (!aim && key("space"))));
  if (dir == glm::vec2(0.f) && step == 0 && !submit) return false;

  focusCandidates(hits, controls_, places_);
  int at = -1;
  for (size_t i = 0; i < controls_.size(); ++i)
    if (controls_[i] == cur) at = static_cast<int>(i);
  if (!focusVisible_ || at < 0) {
    // The first key only shows the focus: where it was last, if that control is still in reach, else on
    // the first control of the panel (the last, going back with Shift+Tab).
    if (controls_.empty()) return false;
    int show = -1;
    for (size_t i = 0; i < controls_.size(); ++i)
      if (controls_[i] == lastFocus_.get()) show = static_cast<int>(i);
    if (show < 0) {
      focusReadingOrder(places_, order_);
      show = focusStep(places_, order_, -1, step < 0 ? -1 : 1);
    }
    focus(controls_[static_cast<size_t>(show)]);
    return true;
  }
  if (submit) {
    cur->onSubmit();
    return true;
  }
  int next = -1;
  if (step != 0) {
    focusReadingOrder(places_, order_);
    next = focusStep(places_, order_, at, step);
  } else {
    next = focusInDirection(places_, at, dir);
  }
  if (next >= 0 && next != at) focus(controls_[static_cast<size_t>(next)]);
  return true;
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
