#pragma once
// The menu scene, built by its own builder, in a real window for the screenshot tools: the game's frame
// facilities in the game's order, saved data in a scratch folder (never the player's), the backdrop camera
// held still at one point of its sway, and pictures taken only once every panel that slides in has come to
// rest. Run the tools under xvfb-run.
//
//   MenuWindow w("nock-shop-shots", 1920, 1080);   // the preference store is empty now: fill it
//   PlayerPrefs::setString("PlayerName", "Robin");
//   w.open();                                      // the menu's start-up reads the store
//   w.parts.menu->StoryMode();
//   w.shoot("levels.png");                         // settles first
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "menus/UI_SlideIn.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/input.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "platform/services/app_services.h"
#include "platform/ui/ui_system.h"
#include "scenes/MenuCameraDrift.h"
#include "scenes/MenuScene.h"

namespace nock::test {

// Whether a slide-in is where it is going: on its own axis, within a quarter of a unit of its target and
// drawn there. A disabled one (its panel hidden) does not move and counts as resting.
inline bool slideAtRest(const UI_SlideIn& s) {
  if (!s.isActiveAndEnabled() || !s.rectObject) return true;
  const bool horizontal =
      s.slideType == UI_SlideIn::SlideType::FromLeft || s.slideType == UI_SlideIn::SlideType::FromRight;
  const int axis = horizontal ? 0 : 1;
  return std::abs(s.startingPosition[axis] - s.anchoredPosition[axis]) < 0.25f &&
         s.rectObject->anchoredPosition == s.startingPosition;
}

class MenuWindow {
 public:
  // Frames a slide-in may take to come to rest: several seconds at 60 frames a second.
  static constexpr int kMaxSettleFrames = 600;

  MenuWindow(const char* scratchName, int width, int height) {
    ServiceSettings settings;
    settings.dataDir = std::filesystem::temp_directory_path() / scratchName;
    settings.headless = false;
    AppServices::configure(settings);
    AppServices::dataFolder().create();
    PlayerPrefs::deleteAll();
    std::string error;
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.resizable = false;
    window_ = Window::open(options, error);
    if (!window_) {
      std::fprintf(stderr, "no window: %s\n", error.c_str());
      return;
    }
    input_.emplace(window_.get());
    engine.addSystem(&*input_);
    ui_.emplace(*input_, NOCK_UI_FONT_DIR);
    engine.addSystem(&*ui_);
    physics_.emplace(engine);
    audio_.emplace(engine, true, std::filesystem::path{});
    render_.emplace(window_.get());
    render_->setUiDrawList(&ui_->drawList());
    engine.addSystem(&*render_);
    engine.registerScene(0, "Menu", [this] { parts = buildMenuSceneParts(); });
    // The loader's way on: a scene of its own name, so its screen has somewhere to go.
    engine.registerScene(1, "1_Arcade", [] { GameObject::create("Story"); });
  }
  MenuWindow(const MenuWindow&) = delete;
  MenuWindow& operator=(const MenuWindow&) = delete;

  bool ok() const { return window_ != nullptr; }

  // Opens the menu and holds the backdrop camera a few seconds into its sway.
  bool open() {
    if (!engine.loadSceneNow("Menu")) return false;
    frames(2);
    if (auto* drift = parts.backdropCamera->getComponent<MenuCameraDrift>()) {
      drift->setEnabled(false);
      drift->place(6.0);
    }
    return true;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60.0);
  }

  // Runs frames (at least one, so what was asked for this frame has happened) until every slide-in of the
  // scene rests; false if one is still moving after kMaxSettleFrames.
  bool settle() {
    for (int i = 0; i < kMaxSettleFrames; ++i) {
      frames(1);
      if (atRest()) return true;
    }
    return false;
  }

  bool atRest() const {
    for (const auto& o : engine.objects())
      if (const UI_SlideIn* s = o->getComponent<UI_SlideIn>(); s && !slideAtRest(*s)) return false;
    return true;
  }

  // Settles, then writes the window to `path`; false (with the reason on the error stream) if a panel did
  // not come to rest or the picture could not be written.
  bool shoot(const std::string& path) {
    if (!settle()) {
      std::fprintf(stderr, "still sliding after %d frames: %s not taken\n", kMaxSettleFrames, path.c_str());
      return false;
    }
    return take(path);
  }
  // Writes the window as it is now, moving or not.
  bool take(const std::string& path) {
    if (!render_->screenshot(path)) {
      std::fprintf(stderr, "failed: %s\n", path.c_str());
      return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
  }

  Engine engine;
  MenuSceneParts parts;

 private:
  std::unique_ptr<Window> window_;
  std::optional<Input> input_;
  std::optional<UiSystem> ui_;
  std::optional<PhysicsSystem> physics_;
  std::optional<AudioSystem> audio_;
  std::optional<RenderSystem> render_;
};

}  // namespace nock::test
