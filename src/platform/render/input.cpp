#include "platform/render/input.h"

#include <cassert>

#include "platform/render/window.h"

namespace nock {

namespace {
Input* gCurrent = nullptr;

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// The phone's back key is the game's escape: it pauses a game and leaves the menu.
std::string_view canonical(std::string_view name) {
  if (sameName(name, "back") || sameName(name, "ac back")) return "escape";
  return name;
}
}  // namespace

Input::Input(Window* window) : window_(window) {
  gCurrent = this;
  pending_.reserve(64);
  keys_.reserve(32);
}

Input::~Input() {
  if (gCurrent == this) gCurrent = nullptr;
}

Input& Input::current() {
  assert(gCurrent && "no input is running");
  return *gCurrent;
}

Input* Input::currentOrNull() { return gCurrent; }

void Input::beginFrame() {
  pointerDown_ = pointerUp_ = false;
  for (Key& k : keys_) k.down = k.up = false;
  if (window_) window_->pollEvents(*this);
  for (const Event& e : pending_) apply(e);
  pending_.clear();
  text_.assign(pendingText_);
  pendingText_.clear();
}

void Input::apply(const Event& e) {
  switch (e.type) {
    case EventType::PointerDown:
      pointerPos_ = e.pos;
      if (!pointerHeld_) pointerDown_ = true;
      pointerHeld_ = true;
      break;
    case EventType::PointerMove:
      pointerPos_ = e.pos;
      break;
    case EventType::PointerUp:
      pointerPos_ = e.pos;
      // A release whose press began outside the window is not a release of the game's pointer.
      if (pointerHeld_) pointerUp_ = true;
      pointerHeld_ = false;
      break;
    case EventType::KeyDown: {
      Key& k = keys_[static_cast<size_t>(e.key)];
      if (!k.held) k.down = true;
      k.held = true;
      break;
    }
    case EventType::KeyUp: {
      Key& k = keys_[static_cast<size_t>(e.key)];
      if (k.held) k.up = true;
      k.held = false;
      break;
    }
  }
}

const Input::Key* Input::findKey(std::string_view name) const {
  const std::string_view n = canonical(name);
  for (const Key& k : keys_)
    if (sameName(k.name, n)) return &k;
  return nullptr;
}

int Input::keyIndex(std::string_view name) {
  if (const Key* k = findKey(name)) return static_cast<int>(k - keys_.data());
  Key k;
  for (char c : canonical(name)) k.name.push_back(lower(c));
  keys_.push_back(std::move(k));
  return static_cast<int>(keys_.size() - 1);
}

bool Input::getKey(std::string_view name) const {
  const Key* k = findKey(name);
  return k && k->held;
}

bool Input::getKeyDown(std::string_view name) const {
  const Key* k = findKey(name);
  return k && k->down;
}

void Input::consumeKeyDown(std::string_view name) {
  if (const Key* k = findKey(name)) keys_[static_cast<size_t>(k - keys_.data())].down = false;
}

bool Input::getKeyUp(std::string_view name) const {
  const Key* k = findKey(name);
  return k && k->up;
}

void Input::startTextInput() {
  textInput_ = true;
  if (window_) window_->setTextInput(true);
}

void Input::stopTextInput() {
  textInput_ = false;
  if (window_) window_->setTextInput(false);
}

void Input::injectPointerDown(glm::vec2 pixels) { pending_.push_back({EventType::PointerDown, pixels, -1}); }
void Input::injectPointerMove(glm::vec2 pixels) { pending_.push_back({EventType::PointerMove, pixels, -1}); }
void Input::injectPointerUp(glm::vec2 pixels) { pending_.push_back({EventType::PointerUp, pixels, -1}); }

void Input::injectKeyDown(std::string_view name) {
  if (!name.empty()) pending_.push_back({EventType::KeyDown, pointerPos_, keyIndex(name)});
}

void Input::injectKeyUp(std::string_view name) {
  if (!name.empty()) pending_.push_back({EventType::KeyUp, pointerPos_, keyIndex(name)});
}

void Input::injectText(std::string_view utf8) {
  // Typed text only counts while a text field listens, as with the window's own text events.
  if (textInput_) pendingText_.append(utf8);
}

}  // namespace nock
