#pragma once
// The distance scene "My_Distance_Mode" built by its real builder in a headless engine, with the preference
// store and the data file in a fresh folder. Shots are reported by the real arrow on the bow, so the mode
// hears them through the arrow's class-wide events exactly as in play.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ads/HouseAds.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "flow/GameController.h"
#include "flow/IO.h"
#include "modes/ControllerDistance.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/input.h"
#include "platform/render/screen.h"
#include "platform/services/app_services.h"
#include "platform/services/offline_ads.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "scenes/DistanceScene.h"
#include "shooting/Arrow.h"
#include "shooting/Shooter.h"
#include "temp_dir.h"

#ifndef NOCK_TEST_ASSETS
#error "NOCK_TEST_ASSETS must name the build's asset folder"
#endif

namespace nock::test {

struct Traced {
  std::string ev, primary, line;
};

// Prepares the run-wide services before the engine exists, so the engine and its systems see them.
struct DistanceRunSettings {
  DistanceRunSettings(const std::filesystem::path& dataDir, int width, int height) {
    PlayerPrefs::close();
    ServiceSettings s;
    s.dataDir = dataDir;
    s.headless = true;
    // As a run started with --debug: the HUD's every control is there, so the layout checks see them all.
    s.debug = true;
    AppServices::configure(s);
    AppServices::dataFolder().create();
    Screen::setSize(width, height);
  }
  ~DistanceRunSettings() { PlayerPrefs::close(); }
};

// How a game begins: the help panel or not, and what an earlier game left behind.
struct GameStart {
  bool skipHelp = true;
  std::optional<int> startDistance;   // the scene's own value when not given
  std::optional<float> storedRecord;  // bs_distance as the data file holds it
};

class DistanceWorld {
 public:
  explicit DistanceWorld(int width = 1280, int height = 720) : settings(folder.path(), width, height) {
    engine.addSystem(&input);
    engine.addSystem(&ui);
    physics.emplace(engine);
    audio.emplace(engine, true, std::filesystem::path(NOCK_TEST_ASSETS) / "sounds");
    ads.emplace(engine, true, HouseAds());
    traceId_ = engine.trace().addListener([this](std::string_view ev, std::string_view primary, std::string_view line) {
      events.push_back({std::string(ev), std::string(primary), std::string(line)});
    });
    engine.registerScene(3, kDistanceSceneName, [this] { parts = buildDistanceSceneParts(); });
    // The menu stands in empty: the tests follow the way to it, and the mode's parts are gone with their scene.
    engine.registerScene(0, "Menu", [this] { parts = {}; });
  }
  ~DistanceWorld() {
    engine.trace().removeListener(traceId_);
    // The engine's own teardown runs no game callbacks: switch the mode off so it leaves the arrows' events.
    if (parts.mode) parts.mode->setEnabled(false);
  }
  DistanceWorld(const DistanceWorld&) = delete;
  DistanceWorld& operator=(const DistanceWorld&) = delete;

  void load(const GameStart& start = {}) {
    PlayerPrefs::setInt("DistanceSkipHelp", start.skipHelp ? 1 : 0);
    ASSERT_TRUE(engine.loadSceneNow(kDistanceSceneName));
    ASSERT_NE(IO::data.get(), nullptr);
    if (start.storedRecord) {
      IO::data->bs_distance = *start.storedRecord;
      IO::data->Save();
    }
    if (start.startDistance) parts.mode->startDistance = *start.startDistance;
    frame();
    events.clear();
  }

  void frame() { engine.frame(1.0 / 60.0); }
  template <class Pred>
  double runUntil(Pred done, double gameSeconds) {
    const double start = engine.time();
    while (!done() && engine.time() - start < gameSeconds) frame();
    return engine.time() - start;
  }
  void runFor(double gameSeconds) {
    runUntil([] { return false; }, gameSeconds);
  }

  ControllerDistance& mode() const { return *parts.mode; }
  GameController& game() const { return *parts.game; }
  Arrow& arrowOnBow() const {
    Arrow* a = parts.shooter->currentArrow ? parts.shooter->currentArrow->getComponent<Arrow>() : nullptr;
    EXPECT_NE(a, nullptr);
    return *a;
  }

  // The arrow on the bow is shot and reports its fate, as the arrow does from its triggers.
  void hit(int ring) {
    Arrow& a = arrowOnBow();
    a.SetThrown(glm::vec3(-30.f, 5.f, 0.f));
    a.SetHited(ring);
  }
  void fail() {
    Arrow& a = arrowOnBow();
    a.SetThrown(glm::vec3(-30.f, 5.f, 0.f));
    a.SetFailed();
  }
  // A script of shots: ring scores, "F" for a miss.
  void shoot(const std::string& script) {
    std::istringstream in(script);
    for (std::string s; in >> s;) {
      if (s == "F") fail();
      else hit(std::stoi(s));
    }
  }

  int count(std::string_view ev, std::string_view primary = {}) const {
    int n = 0;
    for (const Traced& e : events)
      if (e.ev == ev && (primary.empty() || e.primary == primary)) ++n;
    return n;
  }
  std::vector<std::string> values(std::string_view ev) const {
    std::vector<std::string> out;
    for (const Traced& e : events)
      if (e.ev == ev) out.push_back(e.primary);
    return out;
  }

  static std::string textOf(const Text* t) { return t ? t->text() : std::string("<no label>"); }

  TempDir folder;
  DistanceRunSettings settings;
  Engine engine;
  Input input{nullptr};
  UiSystem ui{input, std::string(NOCK_TEST_ASSETS) + "/fonts"};
  std::optional<PhysicsSystem> physics;
  std::optional<AudioSystem> audio;
  std::optional<OfflineAdProvider> ads;
  DistanceSceneParts parts;
  std::vector<Traced> events;

 private:
  int traceId_ = 0;
};

}  // namespace nock::test
