#pragma once
// The game's own scenes (the menu at build index 0, the story scene "1_Arcade") registered as the app
// registers them, in a headless engine with the app's facilities in the app's order, the preference store
// in memory and the data file in a fresh folder. The menu is reached and driven as a player does: taps on
// the centre of its controls, keys, typed text.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>

#include "ads/HouseAds.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "flow/IO.h"
#include "menus/Main_Menu.h"
#include "menus/MenuController.h"
#include "modes/ControllerArcade.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/input.h"
#include "platform/render/screen.h"
#include "platform/services/app_services.h"
#include "platform/services/offline_ads.h"
#include "platform/ui/event_system.h"
#include "platform/ui/scene_loader.h"
#include "platform/ui/ui_system.h"
#include "scenes/MenuScene.h"
#include "scenes/Scenes.h"
#include "temp_dir.h"

#ifndef NOCK_TEST_ASSETS
#error "NOCK_TEST_ASSETS must name the build's asset folder"
#endif

namespace nock::test {

// One trace event: its kind, the text of its first field, the whole line, and the game time it came at.
struct MenuTraced {
  std::string ev, primary, line;
  double time;
};

// The run-wide services, set before the engine exists so that the engine and its systems see them.
struct MenuRunSettings {
  MenuRunSettings(const std::filesystem::path& dataDir, int width, int height) {
    PlayerPrefs::close();
    ServiceSettings s;
    s.dataDir = dataDir;
    s.headless = true;
    AppServices::configure(s);
    AppServices::dataFolder().create();
    Screen::setSize(width, height);
    // A fresh run of the application: nobody has come back through the story mode's NEXT yet.
    ControllerArcade::N = 0;
  }
  ~MenuRunSettings() {
    PlayerPrefs::close();
    ControllerArcade::N = 0;
  }
};

class MenuWorld {
 public:
  explicit MenuWorld(bool adsOn = true, int width = 1920, int height = 1080)
      : settings_(folder.path(), width, height) {
    engine.addSystem(&input);
    engine.addSystem(&ui);
    physics.emplace(engine);
    audio.emplace(engine, true, std::filesystem::path(NOCK_TEST_ASSETS) / "sounds");
    ads.emplace(engine, adsOn, HouseAds());
    traceId_ = engine.trace().addListener([this](std::string_view ev, std::string_view primary, std::string_view line) {
      events.push_back({std::string(ev), std::string(primary), std::string(line), engine.time()});
    });
    registerScenes(engine);
    // The menu's own builder at its own index, keeping the parts it reports for the tests.
    engine.registerScene(0, engine.sceneName(0), [this] { parts = buildMenuSceneParts(); });
  }
  ~MenuWorld() {
    engine.trace().removeListener(traceId_);
    // The engine's teardown runs no game callbacks: a story mode left running would stay subscribed to the
    // arrows' class-wide events past its life, so it is switched off as unloading its scene does.
    if (GameObject* g = GameObject::find("GameController"))
      if (auto* m = g->getComponent<ControllerArcade>()) m->setEnabled(false);
  }
  MenuWorld(const MenuWorld&) = delete;
  MenuWorld& operator=(const MenuWorld&) = delete;

  // Opens the menu as the app does at start-up and runs its first frame.
  void openMenu() {
    ASSERT_TRUE(engine.loadSceneNow(engine.sceneName(0)));
    frame();
    ASSERT_EQ(MenuController::data.get(), parts.menu);
  }

  void frame() { engine.frame(1.0 / 60.0); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Frames until the predicate holds or the real seconds run out; whether it held.
  template <class Pred>
  bool runUntil(Pred done, double seconds) {
    const double end = engine.unscaledTime() + seconds;
    while (!done() && engine.unscaledTime() < end) frame();
    return done();
  }

  static GameObject* find(std::string_view name) { return GameObject::find(name); }
  // Any object of the scene by name, shown or not.
  GameObject* object(std::string_view name) const {
    for (const auto& o : engine.objects())
      if (o->name() == name && !o->isTemplate() && !o->destroyPending()) return o.get();
    return nullptr;
  }
  bool shown(std::string_view name) const {
    const GameObject* o = object(name);
    return o && o->activeInHierarchy();
  }

  // A tap on the centre of a shown control, through the input, as the headless runner's click makes it.
  bool click(std::string_view name) {
    GameObject* o = find(name);
    if (!o) return false;
    // Panels slide in as they open: a player taps a control once it has come to rest.
    std::optional<glm::vec2> at = ui.events().clickPoint(*o);
    for (int i = 0; i < 120 && at; ++i) {
      frame();
      const std::optional<glm::vec2> next = ui.events().clickPoint(*o);
      if (next && glm::distance(*next, *at) < 0.5f) break;
      at = next;
    }
    if (!at) return false;
    input.injectPointerDown(*at);
    frame();
    input.injectPointerUp(*at);
    frame();
    return true;
  }
  void key(const char* name) {
    input.injectKeyDown(name);
    frame();
    input.injectKeyUp(name);
    frame();
  }

  size_t count(std::string_view ev, std::string_view primary = {}) const {
    size_t n = 0;
    for (const MenuTraced& e : events)
      if (e.ev == ev && (primary.empty() || e.primary == primary)) ++n;
    return n;
  }
  const MenuTraced* first(std::string_view ev, std::string_view primary = {}) const {
    for (const MenuTraced& e : events)
      if (e.ev == ev && (primary.empty() || e.primary == primary)) return &e;
    return nullptr;
  }
  std::vector<std::string> lines(std::string_view ev) const {
    std::vector<std::string> out;
    for (const MenuTraced& e : events)
      if (e.ev == ev) out.push_back(e.line);
    return out;
  }

  TempDir folder;

 private:
  MenuRunSettings settings_;

 public:
  Engine engine;
  Input input{nullptr};
  UiSystem ui{input, std::string(NOCK_TEST_ASSETS) + "/fonts"};
  std::optional<PhysicsSystem> physics;
  std::optional<AudioSystem> audio;
  std::optional<OfflineAdProvider> ads;
  MenuSceneParts parts;
  std::vector<MenuTraced> events;

 private:
  int traceId_ = 0;
};

}  // namespace nock::test
