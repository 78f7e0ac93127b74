/*
 * Turns queued events into a steady picture of the pointer, keys, pad and text for one frame. The
 * inject methods only queue; beginFrame clears the last frame's presses and releases, polls the
 * window, applies the queue in order and then lets the aim controls move the pointer. Pad buttons
 * sit in the same table as keyboard keys, under prefixed names, so the general key queries read
 * both. Until the next beginFrame the queries give the same answers, except where consumeKeyDown
 * takes a press away.
 */
#include "platform/render/input.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/engine.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"

namespace nock {

namespace {
Input* gCurrent = nullptr;

// ASCII letters only, whatever the locale; other bytes pass unchanged.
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

// The pad's buttons live among the keys under these names, out of reach of a keyboard's key names.
constexpr const char* kPadKeys[] = {"pad south",        "pad east",        "pad west",       "pad north",
                                    "pad start",        "pad back",        "pad left shoulder",
                                    "pad right shoulder", "pad left stick", "pad right stick", "pad dpad up",
                                    "pad dpad down",    "pad dpad left",   "pad dpad right"};
constexpr std::string_view kPadPrefix = "pad ";

// The pad's east button is its back button: it reads as escape, as a phone's back key does.
constexpr std::string_view kPadBack = "pad east";

// A stick pushed this far, or a trigger pulled, is the player taking up the pad.
constexpr float kStickUse = 0.5f;

// True for escape and the phone's back names, but not for the pad's own button names.
bool isEscape(std::string_view name) { return sameName(canonical(name), "escape"); }
}  // namespace

const char* deviceName(InputDevice d) {
  switch (d) {
    case InputDevice::Pointer: return "pointer";
    case InputDevice::Keyboard: return "keyboard";
    case InputDevice::Gamepad: return "gamepad";
  }
  return "pointer";
}

Input::Input(Window* window) : window_(window) {
  // The newest Input becomes the current one.
  gCurrent = this;
  pending_.reserve(64);
  keys_.reserve(48);
  // The pad's buttons and the aim keys have their places from the start: the steady frame adds none.
  for (const char* k : kPadKeys) keyIndex(k);
  for (const char* k : {"space", "left", "right", "up", "down", "a", "d", "w", "s"}) keyIndex(k);
}

Input::~Input() {
  // An older Input that goes away must not unset a newer one.
  if (gCurrent == this) gCurrent = nullptr;
}

Input& Input::current() {
  assert(gCurrent && "no input is running");
  return *gCurrent;
}

Input* Input::currentOrNull() { return gCurrent; }

// Presses and releases last one frame, so they are cleared before new events arrive. A key that
// goes down and up within one frame ends up not held but with both flags set, so a quick tap is
// not lost.
void Input::beginFrame() {
  pointerDown_ = pointerUp_ = false;
  for (Key& k : keys_) k.down = k.up = false;
  // Polled before the queue is applied, so what the window injects counts in this frame, after
  // anything queued earlier.
  if (window_) window_->pollEvents(*this);
  for (const Event& e : pending_) apply(e);
  pending_.clear();
  // Lets the name lookups stop early while nothing happens on any key. It has to follow the events
  // and precede stepAim, which asks for keys.
  keysQuiet_ = std::none_of(keys_.begin(), keys_.end(), [](const Key& k) { return k.held || k.down || k.up; });
  text_.assign(pendingText_);
  pendingText_.clear();
  stepAim();
}

// Remembers the device last used and traces only a change, not each event.
void Input::use(InputDevice d) {
  if (d == device_) return;
  device_ = d;
  if (Engine* e = Engine::currentOrNull()) TraceEvent(e->trace(), "device").field("device", deviceName(d));
}

// Opposite directions cancel: right and left together give 0. Keys give -1, 0 or 1 on each axis,
// while the stick keeps its own range.
AimControls Input::aimControls() const {
  AimControls c;
  auto held = [&](const char* a, const char* b, const char* pad) { return getKey(a) || getKey(b) || getKey(pad); };
  c.keys.x = (held("right", "d", "pad dpad right") ? 1.f : 0.f) - (held("left", "a", "pad dpad left") ? 1.f : 0.f);
  c.keys.y = (held("up", "w", "pad dpad up") ? 1.f : 0.f) - (held("down", "s", "pad dpad down") ? 1.f : 0.f);
  c.stick = {padAxis(PadAxis::LeftX), padAxis(PadAxis::LeftY)};
  c.draw = getKey("space") || triggerHeld_;
  return c;
}

// Runs the keyboard and pad aim and writes its result into the same pointer state that a finger or
// mouse sets, so pointer readers need not know the difference.
void Input::stepAim() {
  aimReleased_ = false;
  // Real time, as the pointer a finger moves: the aim speed does not change with the game's time scale.
  Engine* engine = Engine::currentOrNull();
  const double now = engine ? engine->unscaledTime() : 0.0;
  // A negative lastTime_ means no earlier step, so no time has passed. The cap keeps a long stall
  // from throwing the aim far in one step.
  const float seconds = lastTime_ < 0 ? 0.f : static_cast<float>(std::min(now - lastTime_, Engine::kMaxFrameSeconds));
  lastTime_ = now;
  // The request is taken and cleared, so it has to be made again for the next frame.
  aimActive_ = aimInput_;
  aimInput_ = false;
  // The pointer is held, but not by the aim: a real press has it.
  const bool busy = pointerHeld_ && !aim_.drawing();
  const AimPointer::Step s = aim_.update(aimControls(), aimActive_, busy, seconds, Screen::size());
  if (s.press) {
    pointerPos_ = s.position;
    // If the pointer is already held, this is not a second press.
    if (!pointerHeld_) pointerDown_ = true;
    pointerHeld_ = true;
  } else if (s.move) {
    pointerPos_ = s.position;
  } else if (s.release) {
    pointerPos_ = s.position;
    if (pointerHeld_) pointerUp_ = true;
    pointerHeld_ = false;
    // Tells a release made by the aim from one made by the real pointer, for this frame.
    aimReleased_ = true;
  }
}

// Presses and releases are flagged only when the held state really changes, so a repeated key down
// while the key is held is no new press.
void Input::apply(const Event& e) {
  switch (e.type) {
    case EventType::PointerDown:
      use(InputDevice::Pointer);
      pointerPos_ = e.pos;
      if (!pointerHeld_) pointerDown_ = true;
      pointerHeld_ = true;
      break;
    case EventType::PointerMove:
      // A pointer at rest that reports where it is (a window appearing under the mouse) is not a move.
      if (e.pos != pointerPos_) use(InputDevice::Pointer);
      pointerPos_ = e.pos;
      break;
    case EventType::PointerUp:
      pointerPos_ = e.pos;
      // A release whose press began outside the window is not a release of the game's pointer.
      if (pointerHeld_) pointerUp_ = true;
      pointerHeld_ = false;
      break;
    case EventType::KeyDown: {
      use(e.device);
      Key& k = keys_[static_cast<size_t>(e.key)];
      if (!k.held) k.down = true;
      k.held = true;
      break;
    }
    // Letting go does not call use: a key released after the player has moved to another device
    // does not switch back.
    case EventType::KeyUp: {
      Key& k = keys_[static_cast<size_t>(e.key)];
      if (k.held) k.up = true;
      k.held = false;
      break;
    }
    case EventType::PadAxis: {
      const auto axis = static_cast<PadAxis>(e.key);
      // An axis event carries its value in the position's x and its axis in the key field.
      const float v = e.pos.x;
      axes_[static_cast<size_t>(axis)] = v;
      const bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
      // A stick at 0.3 still updates its axis but does not take over as the device in use; at 0.5
      // in either direction it does.
      if (std::abs(v) >= (trigger ? kTriggerOn : kStickUse)) use(InputDevice::Gamepad);
      if (trigger) {
        // Either trigger draws; with both in use the draw holds while one is still pulled.
        const float pulled = std::max(axes_[static_cast<size_t>(PadAxis::LeftTrigger)],
                                      axes_[static_cast<size_t>(PadAxis::RightTrigger)]);
        // The draw starts at kTriggerOn and, once held, ends only at kTriggerOff or below.
        triggerHeld_ = triggerHeld_ ? pulled > kTriggerOff : pulled >= kTriggerOn;
      }
      break;
    }
  }
}

// Ignores case and treats the phone's back names as escape. Null when the name has never been
// registered.
const Input::Key* Input::findKey(std::string_view name) const {
  const std::string_view n = canonical(name);
  for (const Key& k : keys_)
    if (sameName(k.name, n)) return &k;
  return nullptr;
}

// Finds the key or adds it under its lower-case name, so "AC Back" is stored as "escape". Events
// keep this index and not a pointer, because adding a key can move the table.
int Input::keyIndex(std::string_view name) {
  if (const Key* k = findKey(name)) return static_cast<int>(k - keys_.data());
  Key k;
  for (char c : canonical(name)) k.name.push_back(lower(c));
  keys_.push_back(std::move(k));
  return static_cast<int>(keys_.size() - 1);
}

// The flag chooses between held, down and up. Escape has a second source: when its own key does
// not have the flag, the pad's east button answers, so getKeyDown("back") is true when that button
// goes down.
bool Input::keyState(std::string_view name, bool Key::*flag) const {
  if (keysQuiet_) return false;
  const Key* k = findKey(name);
  if (k && k->*flag) return true;
  if (!isEscape(name)) return false;
  const Key* back = findKey(kPadBack);
  return back && back->*flag;
}

bool Input::getKey(std::string_view name) const { return keyState(name, &Key::held); }
bool Input::getKeyDown(std::string_view name) const { return keyState(name, &Key::down); }
bool Input::getKeyUp(std::string_view name) const { return keyState(name, &Key::up); }

// Unlike getKeyDown, this does not count the pad's east button as escape.
bool Input::keyboardKeyDown(std::string_view name) const {
  const Key* k = keysQuiet_ || name.starts_with(kPadPrefix) ? nullptr : findKey(name);
  return k && k->down;
}

bool Input::keyboardKeyUp(std::string_view name) const {
  const Key* k = keysQuiet_ || name.starts_with(kPadPrefix) ? nullptr : findKey(name);
  return k && k->up;
}

// Later readers in this frame no longer see the press. The key stays held, so it gives no new
// press until it is released. For escape both sources are cleared, or the pad's button would still
// answer.
void Input::consumeKeyDown(std::string_view name) {
  if (const Key* k = findKey(name)) keys_[static_cast<size_t>(k - keys_.data())].down = false;
  if (isEscape(name))
    if (const Key* back = findKey(kPadBack)) keys_[static_cast<size_t>(back - keys_.data())].down = false;
}

// Takes the name without the prefix: "south", not "pad south".
bool Input::isPadButton(std::string_view button) {
  for (const char* k : kPadKeys)
    if (sameName(std::string_view(k).substr(kPadPrefix.size()), button)) return true;
  return false;
}

// Skips the prefix's 4 characters in the stored name and compares the rest.
const Input::Key* Input::findPadKey(std::string_view button) const {
  for (const Key& k : keys_)
    if (std::string_view(k.name).starts_with(kPadPrefix) &&
        sameName(std::string_view(k.name).substr(kPadPrefix.size()), button))
      return &k;
  return nullptr;
}

bool Input::padButton(std::string_view button) const {
  const Key* k = keysQuiet_ ? nullptr : findPadKey(button);
  return k && k->held;
}

bool Input::padButtonDown(std::string_view button) const {
  const Key* k = keysQuiet_ ? nullptr : findPadKey(button);
  return k && k->down;
}

bool Input::padButtonUp(std::string_view button) const {
  const Key* k = keysQuiet_ ? nullptr : findPadKey(button);
  return k && k->up;
}

// The same buttons in the same order as kPadKeys, without the prefix. The assertion checks only
// the count, so a change of order has to be made in both lists. The array is static and not the
// caller's to free.
const char* const* Input::padButtonNames(size_t& count) {
  static const char* const kNames[] = {"south",      "east",        "west",        "north",       "start",
                                       "back",       "left shoulder", "right shoulder", "left stick", "right stick",
                                       "dpad up",    "dpad down",   "dpad left",   "dpad right"};
  static_assert(std::size(kNames) == std::size(kPadKeys));
  count = std::size(kNames);
  return kNames;
}

// Opens the gate for injectText as well as telling the window, so injected text works even without
// a window.
void Input::startTextInput() {
  textInput_ = true;
  if (window_) window_->setTextInput(true);
}

// Text already queued still arrives with the next frame.
void Input::stopTextInput() {
  textInput_ = false;
  if (window_) window_->setTextInput(false);
}

void Input::injectPointerDown(glm::vec2 pixels) {
  // Pointer events have no key, hence the -1.
  pending_.push_back({EventType::PointerDown, pixels, -1, InputDevice::Pointer});
}
void Input::injectPointerMove(glm::vec2 pixels) {
  pending_.push_back({EventType::PointerMove, pixels, -1, InputDevice::Pointer});
}
void Input::injectPointerUp(glm::vec2 pixels) {
  pending_.push_back({EventType::PointerUp, pixels, -1, InputDevice::Pointer});
}

void Input::injectKeyDown(std::string_view name) {
  // A keyboard's key names never start with the pad's prefix; one that does is no key.
  if (!name.empty() && !name.starts_with(kPadPrefix))
    pending_.push_back({EventType::KeyDown, pointerPos_, keyIndex(name), InputDevice::Keyboard});
}

void Input::injectKeyUp(std::string_view name) {
  if (!name.empty() && !name.starts_with(kPadPrefix))
    pending_.push_back({EventType::KeyUp, pointerPos_, keyIndex(name), InputDevice::Keyboard});
}

// False for an unknown button, with nothing queued. For a known one the lookup finds a key,
// because the constructor registers all of kPadKeys.
bool Input::injectPadButton(std::string_view button, bool down) {
  if (!isPadButton(button)) return false;
  const Key* k = findPadKey(button);
  pending_.push_back({down ? EventType::KeyDown : EventType::KeyUp, pointerPos_, static_cast<int>(k - keys_.data()),
                      InputDevice::Gamepad});
  return true;
}

void Input::injectPadAxis(PadAxis axis, float value) {
  // NaN would pass through the clamp unchanged, so it is refused here.
  if (axis == PadAxis::Count || !std::isfinite(value)) return;
  const bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
  // Triggers run from 0 to 1 and sticks from -1 to 1: a trigger at -0.2 becomes 0, a stick at 1.7
  // becomes 1.
  value = std::clamp(value, trigger ? 0.f : -1.f, 1.f);
  pending_.push_back({EventType::PadAxis, {value, 0.f}, static_cast<int>(axis), InputDevice::Gamepad});
}

void Input::injectText(std::string_view utf8) {
  // Typed text only counts while a text field listens, as with the window's own text events.
  if (textInput_) pendingText_.append(utf8);
}

}  // namespace nock
