/*
 * Edits one line of UTF-8 text held in text_, with the caret kept as a byte index into it.
 * Selecting the field starts text entry, each call with input then applies typed characters before
 * the editing keys, and deselecting ends the edit and reports it. The label only mirrors text_,
 * and the caret is drawn over it from the label's own layout.
 */
#include "platform/ui/input_field.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/render/input.h"
#include "platform/ui/ui_mesh.h"
#include "platform/ui/utf8.h"

namespace nock {

// The limit counts characters, not bytes, so the cut never splits one; zero or less means no
// limit.
std::string InputField::limited(std::string_view text) const {
  if (characterLimit <= 0) return std::string(text);
  size_t end = 0;
  for (int n = 0; n < characterLimit && end < text.size(); ++n) end = nextCharBoundary(text, end);
  return std::string(text.substr(0, end));
}

void InputField::setTextWithoutNotify(std::string_view text) {
  text_ = limited(text);
  if (caret_ > text_.size()) caret_ = text_.size();
  if (Text* t = textComponent.get()) t->setText(text_);
}

// Compares after limiting: with a limit of 3 and "abc" held, setting "abcd" changes nothing and
// notifies nobody.
void InputField::setText(std::string_view text) {
  const std::string before = text_;
  setTextWithoutNotify(text);
  if (text_ != before) changed();
}

void InputField::changed() {
  if (Text* t = textComponent.get()) t->setText(text_);
  invokeBindings(onValueChanged, Arg{text_}, gameObject());
}

// Continuation bytes look like 10xxxxxx, so in "aé" (61 C3 A9) index 2 steps back to 1. The blink
// restarts even if the caret stays, which shows it at once.
void InputField::setCaretPosition(size_t byteIndex) {
  caret_ = std::min(byteIndex, text_.size());
  // Never inside a character.
  while (caret_ > 0 && caret_ < text_.size() && (static_cast<unsigned char>(text_[caret_]) & 0xC0) == 0x80) --caret_;
  blinkStart_ = Engine::current().unscaledTime();
}

void InputField::onSelect() {
  focused_ = true;
  if (Input* in = Input::currentOrNull()) in->startTextInput();  // the platform's text entry (a phone's keyboard)
  setCaretPosition(text_.size());
}

void InputField::onDeselect() {
  if (!focused_) return;
  // Cleared before the listeners run, so one that deselects the field again can't report the end
  // of the edit twice.
  focused_ = false;
  if (Input* in = Input::currentOrNull()) in->stopTextInput();
  invokeBindings(onEndEdit, Arg{text_}, gameObject());
}

void InputField::onPointerDown(const PointerEvent& e) {
  // The press selected the field already; it also puts the caret at the pressed character.
  Text* t = textComponent.get();
  if (!t) return;
  const RectTransform* rt = t->gameObject().transform().asRect();
  const std::optional<Affine2> px = rt ? pixelTransformOf(*rt) : std::nullopt;
  // The press goes from window pixels back to the label's rectangle space; without a usable
  // transform the caret stays where it was.
  if (px && !px->degenerate()) setCaretPosition(t->byteIndexAt(px->inverseApply(e.position)));
}

void InputField::insert(std::string_view typed) {
  size_t room = characterLimit > 0 ? static_cast<size_t>(characterLimit) : SIZE_MAX;
  const size_t have = countChars(text_);
  // A limit of 5 with 3 characters held leaves 2. Text already over the limit gives 0, since the
  // unsigned subtraction would wrap to a huge number.
  room = room > have ? room - have : 0;
  bool any = false;
  for (size_t i = 0; i < typed.size() && room > 0;) {
    const size_t start = i;
    const uint32_t cp = decodeUtf8(typed, i);
    // Skipped before room is counted down, so rejected characters use up none of the limit.
    if (cp < 0x20 || cp == 0x7F || cp == 0xFFFD) continue;  // control characters and broken bytes stay out
    text_.insert(caret_, typed.substr(start, i - start));
    caret_ += i - start;
    --room;
    any = true;
  }
  if (any) changed();
}

void InputField::onSelectedInput(const Input& input) {
  if (!focused_) return;
  const size_t caretBefore = caret_;
  if (!input.inputString().empty()) insert(input.inputString());
  if (input.getKeyDown("backspace") && caret_ > 0) {
    const size_t from = prevCharBoundary(text_, caret_);
    text_.erase(from, caret_ - from);
    // Moved before changed(), so listeners already find a caret that fits the shortened text.
    caret_ = from;
    changed();
  }
  if (input.getKeyDown("delete") && caret_ < text_.size()) {
    text_.erase(caret_, nextCharBoundary(text_, caret_) - caret_);
    changed();
  }
  if (input.getKeyDown("left")) caret_ = prevCharBoundary(text_, caret_);
  if (input.getKeyDown("right")) caret_ = nextCharBoundary(text_, caret_);
  if (input.getKeyDown("home")) caret_ = 0;
  if (input.getKeyDown("end")) caret_ = text_.size();
  if (caret_ != caretBefore) blinkStart_ = Engine::current().unscaledTime();
  if (input.getKeyDown("return") || input.getKeyDown("keypad enter")) {
    // Clearing goes through the event system while it has this field selected; calling
    // onDeselect() alone would leave the field selected there.
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject())
      es->setSelectedGameObject(nullptr);
    else
      onDeselect();
  }
}

void InputField::prepare() {
  if (Text* t = textComponent.get()) t->setText(text_);
  if (Graphic* p = placeholder.get()) {
    glm::vec4 tint = p->tint();
    // Only the tint's alpha switches, so the placeholder's own colour and any tint hue are kept.
    tint.a = text_.empty() ? 1.f : 0.f;
    p->setTint(tint);
  }
}

void InputField::drawOverlay(UiDrawContext& ctx) {
  Text* t = textComponent.get();
  if (!focused_ || !t || !t->isActiveAndEnabled()) return;
  const double since = Engine::current().unscaledTime() - blinkStart_;
  const double period = caretBlinkRate > 0 ? 1.0 / caretBlinkRate : 0.0;
  // At a rate of 2 the period is 0.5 s: shown for the first 0.25 s, hidden for the rest. A rate of
  // zero or less keeps the caret steady.
  if (period > 0 && std::fmod(since, period) >= period * 0.5) return;
  const RectTransform* rt = t->gameObject().transform().asRect();
  const std::optional<Affine2> px = rt ? pixelTransformOf(*rt) : std::nullopt;
  if (!px || px->degenerate()) return;
  const Text::Caret c = t->caretAt(caret_);
  // The bar is centred on the caret position in the label's space, then its corners are
  // transformed, so it scales and turns with the label.
  const float x0 = c.bottom.x - caretWidth * 0.5f, x1 = x0 + caretWidth;
  const float y0 = c.bottom.y, y1 = y0 + c.height;
  const glm::vec2 pos[4] = {px->apply({x0, y0}), px->apply({x1, y0}), px->apply({x1, y1}), px->apply({x0, y1})};
  const glm::vec2 uv[4] = {};
  ctx.mesh.quad(UiMesh::kWhite, pos, uv, caretColor);
}

}  // namespace nock
