#pragma once
// This frame's input: the pointer (the left mouse button, or the first finger on a touch screen) with
// pressed / released this frame and its position in pixels from the bottom-left corner, keys by name, and
// the text typed this frame. The window's events and a script's injected input both arrive through the
// inject... methods and take effect together at the next beginFrame, so a headless run goes down the same
// path as a player.
//
// Key names are lower case: letters "a".."z", digits "0".."9", "escape", "space", "return", "backspace",
// "tab", "left", "right", "up", "down", "left shift", ... A phone's back key reads as "escape", and so do the
// names "back" and "ac back", and the gamepad's east button (its "back").
//
// A gamepad (SDL's game controller layout) arrives the same way: buttons by name (south, east, west, north,
// start, back, left shoulder, right shoulder, dpad up/down/left/right), the two sticks and the two triggers.
// While the game takes aim input (setAimInput), space or a trigger held, the arrow keys or WASD, the d-pad
// and the left stick drive the pointer itself (see AimPointer), so the game sees a press, a drag and a
// release just as from a finger.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/system.h"
#include "platform/render/aim_pointer.h"

namespace nock {

class Window;

// The kind of device the player used last: what the help texts and hints name.
enum class InputDevice : uint8_t { Pointer, Keyboard, Gamepad };
const char* deviceName(InputDevice d);  // "pointer", "keyboard", "gamepad"

enum class PadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

class Input : public System {
 public:
  // Without a window (headless) only injected input arrives.
  explicit Input(Window* window = nullptr);
  ~Input() override;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // The input of the running game; current() asserts that there is one.
  static Input& current();
  static Input* currentOrNull();

  // Step 1 of the frame: what arrived since the last frame becomes this frame's state.
  void beginFrame() override;

  // ---- pointer
  bool pointerDown() const { return pointerDown_; }  // pressed this frame
  bool pointerUp() const { return pointerUp_; }      // released this frame
  bool pointerHeld() const { return pointerHeld_; }  // down at the end of this frame's events
  glm::vec2 pointerPosition() const { return pointerPos_; }

  // ---- keys
  bool getKey(std::string_view name) const;      // held
  bool getKeyDown(std::string_view name) const;  // pressed this frame
  bool getKeyUp(std::string_view name) const;    // released this frame
  // Takes this frame's press of a key for itself (a full-screen card the back key closes): the rest of the
  // game does not see it pressed. The key stays held.
  void consumeKeyDown(std::string_view name);
  // Whether a keyboard has a key of that name (any case), for checking a script's key names.
  static bool isKeyName(std::string_view name);

  // ---- gamepad
  bool padButton(std::string_view button) const;      // held
  bool padButtonDown(std::string_view button) const;  // pressed this frame
  bool padButtonUp(std::string_view button) const;    // released this frame
  // The buttons' names, for going through all of them.
  static const char* const* padButtonNames(size_t& count);
  float padAxis(PadAxis axis) const { return axes_[static_cast<size_t>(axis)]; }
  static bool isPadButton(std::string_view button);
  // A trigger counts as pulled from this far in, and as let go again below kTriggerOff.
  static constexpr float kTriggerOn = 0.5f, kTriggerOff = 0.25f;

  // ---- the device in use: changes on a press, a key or a pad's button or stick (traced as "device")
  InputDevice lastDevice() const { return device_; }

  // ---- aiming by keys and pad
  // The game takes aim input for the next frame when it asks for it (each frame of a game in play); a frame
  // nobody asks, those keys and buttons are free for moving the focus between controls. So a scene that goes
  // away without a word leaves no claim behind.
  void setAimInput(bool on) { aimInput_ = on; }
  bool aimInput() const { return aimActive_; }  // this frame's
  // Keys or a pad hold the pointer this frame (a draw by space or a trigger).
  bool pointerFromAim() const { return aim_.drawing() || aimReleased_; }
  // The aim controls of this frame, from the held keys, buttons and stick.
  AimControls aimControls() const;

  // ---- the keyboard alone, without the pad's buttons that read as keys
  bool keyboardKeyDown(std::string_view name) const;
  bool keyboardKeyUp(std::string_view name) const;

  // ---- text, for text fields
  const std::string& inputString() const { return text_; }  // UTF-8 typed this frame
  void startTextInput();
  void stopTextInput();
  bool textInputActive() const { return textInput_; }

  // ---- injection: in pixels from the bottom-left corner; applied in order at the next beginFrame
  void injectPointerDown(glm::vec2 pixels);
  void injectPointerMove(glm::vec2 pixels);
  void injectPointerUp(glm::vec2 pixels);
  void injectKeyDown(std::string_view name);
  void injectKeyUp(std::string_view name);
  void injectText(std::string_view utf8);
  // A pad's button by its name above (false: no such button) and an axis: sticks -1..1 with +y up,
  // triggers 0..1.
  bool injectPadButton(std::string_view button, bool down);
  void injectPadAxis(PadAxis axis, float value);

 private:
  struct Key {
    std::string name;
    bool held = false, down = false, up = false;
  };
  enum class EventType : uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, PadAxis };
  struct Event {
    EventType type;
    glm::vec2 pos;  // an axis event: its value in x
    int key;        // a key's index; an axis event: the axis
    InputDevice device;
  };

  const Key* findKey(std::string_view name) const;
  const Key* findPadKey(std::string_view button) const;  // by the button's own name
  int keyIndex(std::string_view name);  // adds the key on first sight
  void apply(const Event& e);
  void use(InputDevice d);
  void stepAim();
  bool keyState(std::string_view name, bool Key::*flag) const;  // with the pad's buttons that read as keys

  Window* window_;
  std::vector<Event> pending_;
  std::string pendingText_;
  std::vector<Key> keys_;
  // No key or button is held and none went down or up this frame: every question about one is "no", without
  // looking it up by name.
  bool keysQuiet_ = true;
  std::string text_;
  glm::vec2 pointerPos_{0.f};
  bool pointerDown_ = false, pointerUp_ = false, pointerHeld_ = false;
  bool textInput_ = false;
  float axes_[static_cast<size_t>(PadAxis::Count)] = {};
  bool triggerHeld_ = false;
  InputDevice device_ = InputDevice::Pointer;
  bool aimInput_ = false;   // asked for the next frame
  bool aimActive_ = false;  // this frame's
  bool aimReleased_ = false;
  AimPointer aim_;
  double lastTime_ = -1;
};

}  // namespace nock
