#pragma once
// This frame's input: the pointer (the left mouse button, or the first finger on a touch screen) with
// pressed / released this frame and its position in pixels from the bottom-left corner, keys by name, and
// the text typed this frame. The window's events and a script's injected input both arrive through the
// inject... methods and take effect together at the next beginFrame, so a headless run goes down the same
// path as a player.
//
// Key names are lower case: letters "a".."z", digits "0".."9", "escape", "space", "return", "backspace",
// "tab", "left", "right", "up", "down", "left shift", ... A phone's back key reads as "escape", and so do the
// names "back" and "ac back".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/system.h"

namespace nock {

class Window;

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

 private:
  struct Key {
    std::string name;
    bool held = false, down = false, up = false;
  };
  enum class EventType : uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
  struct Event {
    EventType type;
    glm::vec2 pos;
    int key;
  };

  const Key* findKey(std::string_view name) const;
  int keyIndex(std::string_view name);  // adds the key on first sight
  void apply(const Event& e);

  Window* window_;
  std::vector<Event> pending_;
  std::string pendingText_;
  std::vector<Key> keys_;
  std::string text_;
  glm::vec2 pointerPos_{0.f};
  bool pointerDown_ = false, pointerUp_ = false, pointerHeld_ = false;
  bool textInput_ = false;
};

}  // namespace nock
