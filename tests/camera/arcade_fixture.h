#pragma once
// The story scene "1_Arcade" on the game's real facilities, headless: input fed by the test, physics, the
// silent audio backend over the generated sounds, the offline advertising provider and the interface. The
// data folder is a fresh temporary one and the preferences live in memory, so nothing of the user's is
// touched. Level 1, help panel skipped: play starts on the first frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <glm/vec2.hpp>

#include "ads/HouseAds.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "flow/GameController.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/input.h"
#include "platform/render/screen.h"
#include "platform/services/app_services.h"
#include "platform/services/offline_ads.h"
#include "platform/ui/ui_system.h"
#include "scenes/ArcadeScene.h"
#include "shooting/AdaptiveCamera.h"
#include "shooting/Shooter.h"
#include "temp_dir.h"

namespace nock::test {

constexpr double kFrame = 1.0 / 60.0;

// Done before any facility exists: where the data file goes, and the preferences the scene reads.
struct ArcadeSettings {
  explicit ArcadeSettings(bool skipHelp) {
    ServiceSettings s;
    s.dataDir = dir;
    s.headless = true;
    AppServices::configure(s);
    AppServices::dataFolder().create();
    PlayerPrefs::close();
    PlayerPrefs::setInt("ArcadeSkipHelp", skipHelp ? 1 : 0);
    PlayerPrefs::setInt("Levels", 1);
    Screen::setSize(1280, 720);
  }
  ~ArcadeSettings() { PlayerPrefs::close(); }
  TempDir folder{"nock-arcade"};
  const std::filesystem::path& dir = folder.path();
};

class ArcadeRange {
 public:
  explicit ArcadeRange(bool skipHelp = true) : settings_(skipHelp) {
    engine.addSystem(&input);
    engine.addSystem(&ui);
    engine.registerScene(0, "Menu", [] {});
    engine.registerScene(1, "1_Arcade", buildArcadeScene);
    engine.loadSceneNow("1_Arcade");
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  GameController& gc() const { return *GameController::data; }
  AdaptiveCamera& rig() const { return *AdaptiveCamera::instance; }
  Shooter& shooter() const { return *GameController::data->shooter; }
  Transform& camera() const { return AdaptiveCamera::instance->transform(); }
  static glm::vec2 pixels(float x, float y) { return {x * 1280.f, y * 720.f}; }

 private:
  ArcadeSettings settings_;

 public:
  Engine engine;
  Input input{nullptr};
  UiSystem ui{input, NOCK_FONT_DIR};
  PhysicsSystem physics{engine};
  AudioSystem audio{engine, true, NOCK_SOUND_DIR};
  OfflineAdProvider ads{engine, true, HouseAds()};
};

}  // namespace nock::test
