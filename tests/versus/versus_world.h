#pragma once
// The two-player scene "1vs1 Mode" built by its real builder in a headless engine, with the preference
// store in memory and the data file in a fresh folder. Shots are reported by the real arrow on the bow, so
// the match hears them through the arrow's class-wide events exactly as in play.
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
#include "modes/Controller1V1.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/input.h"
#include "platform/render/screen.h"
#include "platform/services/app_services.h"
#include "platform/services/offline_ads.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "scenes/VersusScene.h"
#include "scenes/VersusTurnCue.h"
#include "shooting/Arrow.h"
#include "shooting/Shooter.h"
#include "temp_dir.h"

#ifndef NOCK_TEST_ASSETS
#error "NOCK_TEST_ASSETS must name the build's asset folder"
#endif

namespace nock::test {

// One trace event: its kind, the text of its first field and the whole line.
struct Traced {
  std::string ev, primary, line;
};

// Prepares the run-wide services before the engine exists, so the engine and its systems see them.
struct VersusRunSettings {
  explicit VersusRunSettings(const std::filesystem::path& dataDir) {
    PlayerPrefs::close();
    ServiceSettings s;
    s.dataDir = dataDir;
    s.headless = true;
    // As a run started with --debug: the HUD's every control is there, so the layout checks see them all.
    s.debug = true;
    AppServices::configure(s);
    AppServices::dataFolder().create();
    Screen::setSize(1280, 720);
  }
  ~VersusRunSettings() { PlayerPrefs::close(); }
};

// A script of shots: ring scores, "F" for a miss.
inline std::vector<std::string> shotsOf(const std::string& script) {
  std::istringstream in(script);
  std::vector<std::string> out;
  for (std::string s; in >> s;) out.push_back(s);
  return out;
}

class VersusWorld {
 public:
  explicit VersusWorld(uint64_t seed = 1) : engine(seed) {
    // The frame's facilities in the game's own order: input, interface, physics, audio, advertising.
    engine.addSystem(&input);
    engine.addSystem(&ui);
    physics.emplace(engine);
    audio.emplace(engine, true, std::filesystem::path(NOCK_TEST_ASSETS) / "sounds");
    ads.emplace(engine, true, HouseAds());
    traceId_ = engine.trace().addListener([this](std::string_view ev, std::string_view primary, std::string_view line) {
      events.push_back({std::string(ev), std::string(primary), std::string(line)});
    });
    engine.registerScene(4, kVersusSceneName, [this] {
      parts = buildVersusSceneParts();
      addStandIns();
    });
    // The menu stands in empty: the tests follow the way to it, and the match's parts are gone with their scene.
    engine.registerScene(0, "Menu", [this] { parts = {}; });
  }
  ~VersusWorld() {
    engine.trace().removeListener(traceId_);
    // The engine's own teardown runs no game callbacks, so the match would stay subscribed to the arrows'
    // class-wide events past its life: switch it off first, as unloading its scene does.
    if (parts.mode) parts.mode->setEnabled(false);
  }
  VersusWorld(const VersusWorld&) = delete;
  VersusWorld& operator=(const VersusWorld&) = delete;

  // Loads the match as the menu does, with or without the help panel; no name leaves the profile without
  // one.
  void load(std::optional<std::string> playerName = std::string("Robin"), bool skipHelp = true) {
    if (playerName) PlayerPrefs::setString("PlayerName", *playerName);
    PlayerPrefs::setInt("ArcadeSkipHelp", skipHelp ? 1 : 0);
    ASSERT_TRUE(engine.loadSceneNow(kVersusSceneName));
    frame();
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

  Controller1V1& mode() const { return *parts.mode; }
  GameController& game() const { return *parts.game; }
  Arrow& arrowOnBow() const {
    Arrow* a = parts.shooter->currentArrow ? parts.shooter->currentArrow->getComponent<Arrow>() : nullptr;
    EXPECT_NE(a, nullptr);
    return *a;
  }

  // The arrow on the bow is shot and reports its fate, as the arrow does from its triggers.
  void shoot(const std::string& shot) {
    Arrow& a = arrowOnBow();
    a.SetThrown(glm::vec3(-30.f, 5.f, 0.f));
    if (shot == "F") a.SetFailed();
    else a.SetHited(std::stoi(shot));
  }
  void shootAll(const std::string& script) {
    for (const std::string& s : shotsOf(script)) shoot(s);
  }

  size_t count(std::string_view ev, std::string_view primary = {}) const {
    size_t n = 0;
    for (const Traced& e : events)
      if (e.ev == ev && (primary.empty() || e.primary == primary)) ++n;
    return n;
  }
  // The log lines, in order.
  std::vector<std::string> logs() const {
    std::vector<std::string> out;
    for (const Traced& e : events)
      if (e.ev == "log") out.push_back(e.primary);
    return out;
  }
  std::vector<std::string> sounds() const {
    std::vector<std::string> out;
    for (const Traced& e : events)
      if (e.ev == "sound") out.push_back(e.primary);
    return out;
  }

  static std::string textOf(const Text* t) { return t ? t->text() : std::string("<no label>"); }

  TempDir folder;
  VersusRunSettings settings{folder.path()};
  Engine engine;
  Input input{nullptr};
  UiSystem ui{input, std::string(NOCK_TEST_ASSETS) + "/fonts"};
  std::optional<PhysicsSystem> physics;
  std::optional<AudioSystem> audio;
  std::optional<OfflineAdProvider> ads;
  VersusSceneParts parts;
  std::vector<Traced> events;

 private:
  // Player 1's running score for the end of the match, which this scene's interface does not show (the
  // player's card already does): a plain label, so the rules' result can be read.
  void addStandIns() {
    Controller1V1& m = *parts.mode;
    if (!m.FinalScoreValue) m.FinalScoreValue = &GameObject::createUi("FinalScoreValue").addComponent<Text>();
  }

  int traceId_ = 0;
};

}  // namespace nock::test
