/*
 * Carries out a script's actions by injecting them into the game's input, so that they take the
 * input path instead of calling game code directly. It also answers where a control can be
 * clicked, writes preferences and saves screenshots. Calls that can be refused return false and
 * leave the reaction to the caller.
 */
#include "app/game_host.h"

#include <charconv>
#include <filesystem>

#include "engine/engine.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/input.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_system.h"

namespace nock {

glm::vec2 GameHost::screenSize() const { return Screen::size(); }

void GameHost::pointerDown(glm::vec2 pixels) {
  // Remembered because pointerUp is given no position and releases at the last one.
  pointer_ = pixels;
  input_.injectPointerDown(pixels);
}

void GameHost::pointerMove(glm::vec2 pixels) {
  pointer_ = pixels;
  input_.injectPointerMove(pixels);
}

void GameHost::pointerUp() { input_.injectPointerUp(pointer_); }

bool GameHost::keyDown(const std::string& name) {
  // An unknown name is refused before anything reaches the input.
  if (!Input::isKeyName(name)) return false;
  input_.injectKeyDown(name);
  return true;
}

bool GameHost::keyUp(const std::string& name) {
  if (!Input::isKeyName(name)) return false;
  input_.injectKeyUp(name);
  return true;
}

void GameHost::typeText(const std::string& text) { input_.injectText(text); }

bool GameHost::padButton(const std::string& name, bool down) { return input_.injectPadButton(name, down); }

void GameHost::padStick(glm::vec2 deflection) {
  input_.injectPadAxis(PadAxis::LeftX, deflection.x);
  input_.injectPadAxis(PadAxis::LeftY, deflection.y);
}

void GameHost::padTrigger(float pull) { input_.injectPadAxis(PadAxis::RightTrigger, pull); }

std::optional<glm::vec2> GameHost::controlCentre(GameObject& obj) const { return ui_.events().clickPoint(obj); }

bool GameHost::setPref(const std::string& key, const std::string& type, const std::string& value) {
  PreferenceStore& store = PlayerPrefs::store();
  if (type == "int") {
    int v = 0;
    std::from_chars(value.data(), value.data() + value.size(), v);
    store.setInt(key, v);
  } else if (type == "float") {
    float v = 0;
    std::from_chars(value.data(), value.data() + value.size(), v);
    store.setFloat(key, v);
  } else {
    // Every type other than int and float is stored as text.
    store.setString(key, value);
  }
  // A script's line says whether the entry is on the disk before the game goes on.
  return store.flush();
}

bool GameHost::screenshot(const std::string& name) {
  // A headless renderer is refused before a path is built.
  if (render_.headless()) return false;
  const std::string path = (std::filesystem::path(shots_) / (name + ".png")).string();
  if (!render_.screenshot(path)) return false;
  // The event is written only once the picture is saved, so a reader of the trace can take it as
  // done.
  TraceEvent(Engine::current().trace(), "screenshot").field("file", path);
  return true;
}

}  // namespace nock
