#pragma once
// A headless engine with the interface system and a menu canvas of its own, on which a test builds the
// shop, the level locks or the readout with the game's real builders, and taps controls as a player does.
#include <gtest/gtest.h>

#include <string>

#include <glm/vec2.hpp>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/input.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"
#include "trace_log.h"

namespace nock::test {

class MenuFixture : public ::testing::Test {
 protected:
  MenuFixture() {
    PlayerPrefs::deleteAll();
    Screen::setSize(1920, 1080);
    engine.addSystem(&input);
    engine.addSystem(&ui);
  }
  ~MenuFixture() override {
    PlayerPrefs::deleteAll();
    Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
  }

  // Builds the scene in one batch, as a scene load does, on a fresh canvas, and runs its first frame.
  template <class Build>
  void open(Build build) {
    engine.registerScene("Menu", [this, build] {
      canvas = &GameObject::createUi("Canvas");
      Canvas& c = canvas->addComponent<Canvas>();
      c.apply(Screen::size());
      build(*canvas);
    });
    ASSERT_TRUE(engine.loadSceneNow("Menu"));
    frame();
  }

  void frame() { engine.frame(1.0 / 60.0); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // A tap on the centre of the shown control, through the input, as the headless runner's click does.
  bool click(const std::string& name) {
    GameObject* o = GameObject::find(name);
    if (!o) return false;
    const auto at = ui.events().clickPoint(*o);
    if (!at) return false;
    input.injectPointerDown(*at);
    frame();
    input.injectPointerUp(*at);
    frame();
    return true;
  }
  static bool shown(const char* name) {
    GameObject* o = GameObject::find(name);
    return o && o->activeInHierarchy();
  }

  Engine engine;
  TraceLog trace{engine};
  Input input;
  UiSystem ui{input, NOCK_UI_FONT_DIR};
  GameObject* canvas = nullptr;
};

}  // namespace nock::test
