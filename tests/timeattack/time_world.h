#pragma once
// The time-attack scene "My_Time_Mode" built by its real builder in a headless engine: input, interface,
// physics, the silent audio backend over the generated sounds and the offline advertising provider. The
// preference store lives in memory and the data file in a fresh folder. Shots are reported by the real
// arrow on the bow, so the mode hears them through the arrow's class-wide events exactly as in play.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/HouseAds.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "flow/GameController.h"
#include "flow/IO.h"
#include "modes/ControllerTimeAttack.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/input.h"
#include "platform/render/screen.h"
#include "platform/services/app_services.h"
#include "platform/services/offline_ads.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "scenes/TimeAttackScene.h"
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
struct TimeRunSettings {
  explicit TimeRunSettings(const std::filesystem::path& dataDir) {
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
  ~TimeRunSettings() { PlayerPrefs::close(); }
};

class TimeWorld {
 public:
  TimeWorld() {
    engine.addSystem(&input);
    engine.addSystem(&ui);
    physics.emplace(engine);
    audio.emplace(engine, true, std::filesystem::path(NOCK_TEST_ASSETS) / "sounds");
    ads.emplace(engine, true, HouseAds());
    traceId_ = engine.trace().addListener([this](std::string_view ev, std::string_view primary, std::string_view line) {
      events.push_back({std::string(ev), std::string(primary), std::string(line)});
    });
    engine.registerScene(0, "Menu", [] {});
    engine.registerScene("My_Time_Mode", [this] { parts = buildTimeAttackSceneParts(); });
  }
  ~TimeWorld() {
    engine.trace().removeListener(traceId_);
    // The engine's own teardown runs no game callbacks, so the mode would stay subscribed to the arrows'
    // class-wide events past its life: switch it off first, as unloading its scene does.
    // The mode of the scene built last may be gone with it (a test that goes on to the menu): what is still
    // there is found among the engine's objects.
    for (const auto& o : engine.objects())
      if (auto* mode = o->getComponent<ControllerTimeAttack>()) mode->setEnabled(false);
  }
  TimeWorld(const TimeWorld&) = delete;
  TimeWorld& operator=(const TimeWorld&) = delete;

  // Loads the scene with or without the help panel; the stored best score is set before the mode reads it.
  // Runs the first frame (the reset and the start-up broadcast), then forgets what it traced.
  void load(bool skipHelp = true, int storedBest = -1) {
    PlayerPrefs::setInt("TimeSkipHelp", skipHelp ? 1 : 0);
    ASSERT_TRUE(engine.loadSceneNow("My_Time_Mode"));
    ASSERT_NE(parts.mode, nullptr);
    ASSERT_NE(IO::data.get(), nullptr);
    if (storedBest >= 0) {
      // As a previous game left it in the data file.
      IO::data->bs_arcade = storedBest;
      IO::data->Save();
    }
    frame();
    events.clear();
  }

  void frame() { engine.frame(1.0 / 60.0); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Runs frames until the predicate holds or the game time runs out; the game time it took.
  template <class Pred>
  double runUntil(Pred done, double gameSeconds) {
    const double start = engine.time();
    while (!done() && engine.time() - start < gameSeconds) frame();
    return engine.time() - start;
  }
  void runFor(double gameSeconds) {
    runUntil([] { return false; }, gameSeconds);
  }

  ControllerTimeAttack& mode() const { return *parts.mode; }
  GameController& game() const { return *parts.game; }
  float fill() const { return parts.mode->timeProgress->fillAmount; }
  void setFill(float f) const { parts.mode->timeProgress->fillAmount = f; }
  Arrow& arrowOnBow() const {
    Arrow* a = parts.shooter->currentArrow ? parts.shooter->currentArrow->getComponent<Arrow>() : nullptr;
    EXPECT_NE(a, nullptr);
    return *a;
  }

  // The arrow on the bow leaves it, and later reports its fate, as the arrow does from its triggers.
  void release() { arrowOnBow().SetThrown(glm::vec3(-30.f, 5.f, 0.f)); }
  void land(int ring) { arrowOnBow().SetHited(ring); }
  void miss() { arrowOnBow().SetFailed(); }
  void hit(int ring) {
    release();
    land(ring);
  }
  void fail() {
    release();
    miss();
  }
  // A shot of a script: a ring score, or "F" for a failure.
  void shoot(const std::string& shot) {
    if (shot == "F") fail();
    else hit(std::stoi(shot));
  }

  size_t count(std::string_view ev, std::string_view primary = {}) const {
    size_t n = 0;
    for (const Traced& e : events)
      if (e.ev == ev && (primary.empty() || e.primary == primary)) ++n;
    return n;
  }
  std::vector<std::string> textsOf(std::string_view obj) const {
    std::vector<std::string> out;
    const std::string key = "\"obj\":\"" + std::string(obj) + "\",\"text\":\"";
    for (const Traced& e : events) {
      if (e.ev != "text") continue;
      const size_t at = e.line.find(key);
      if (at == std::string::npos) continue;
      const size_t from = at + key.size();
      out.push_back(e.line.substr(from, e.line.find('"', from) - from));
    }
    return out;
  }
  // How often the named object was switched on (true) or off (false).
  size_t switched(std::string_view obj, bool on) const {
    size_t n = 0;
    const std::string key = "\"obj\":\"" + std::string(obj) + "\"";
    const std::string state = on ? "\"on\":true" : "\"on\":false";
    for (const Traced& e : events)
      if (e.ev == "active" && e.line.find(key) != std::string::npos && e.line.find(state) != std::string::npos) ++n;
    return n;
  }

  static std::string textOf(const Text* t) { return t ? t->text() : std::string("<no label>"); }

  TempDir folder;
  TimeRunSettings settings{folder.path()};
  Engine engine;
  Input input{nullptr};
  UiSystem ui{input, std::string(NOCK_TEST_ASSETS) + "/fonts"};
  std::optional<PhysicsSystem> physics;
  std::optional<AudioSystem> audio;
  std::optional<OfflineAdProvider> ads;
  TimeAttackSceneParts parts;
  std::vector<Traced> events;

 private:
  int traceId_ = 0;
};

}  // namespace nock::test
