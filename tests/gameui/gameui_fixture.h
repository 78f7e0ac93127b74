#pragma once
// A bare engine with headless input, the interface system and a main camera, holding the game's own
// controller components on one object (the story-mode controller beside the game controller, as the scene
// has them) and the interface built for them. The screen size is chosen per test before the build.
#include <gtest/gtest.h>

#include <memory>

#include <glm/vec2.hpp>

#include "audio/SoundController.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "flow/GameController.h"
#include "modes/ControllerArcade.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/render/input.h"
#include "platform/render/screen.h"
#include "platform/services/app_services.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_system.h"
#include "scenes/GameUi.h"
#include "shooting/Shooter.h"

namespace nock::test {

class GameUiFixture : public ::testing::Test {
 protected:
  // With the debug controls, as a run started with --debug has them, so every control can be checked.
  GameUiFixture() {
    PlayerPrefs::deleteAll();
    ServiceSettings debugRun = AppServices::settings();
    debugRun.debug = true;
    AppServices::configure(debugRun);
    engine.addSystem(&input);
    engine.addSystem(&ui);
  }
  ~GameUiFixture() override {
    PlayerPrefs::deleteAll();
    ServiceSettings playerRun = AppServices::settings();
    playerRun.debug = false;
    AppServices::configure(playerRun);
  }

  // Builds the scene in one batch, as a scene load does: the components wake once everything is wired.
  void build(int width = 1920, int height = 1080) {
    Screen::setSize(width, height);
    engine.registerScene("1_Arcade", [this] {
      GameObject& camObject = GameObject::create("Main Camera");
      camObject.setTag("MainCamera");
      camObject.transform().setPosition({34.f, 1.5f, 0.f});
      camObject.transform().setEulerAngles({0.f, -90.f, 0.f});
      camera = &camObject.addComponent<Camera>();
      GameObject& game = GameObject::create("GameController");
      mode = &game.addComponent<ControllerArcade>();
      gc = &game.addComponent<GameController>();
      // The first level's counts, as the scene gives them; with none, the level would be won from the start.
      mode->startArrowsCount = 3;
      mode->Required_Score = 15;
      shooter = &GameObject::create("Shooter").addComponent<Shooter>();
      sound = &GameObject::create("SoundController").addComponent<SoundController>();
      gc->shooter = shooter;
      objects = buildArcadeUi(*gc, *mode, *shooter, sound, *camera);
    });
    ASSERT_TRUE(engine.loadSceneNow("1_Arcade"));
  }

  void frame() { engine.frame(1.0 / 60.0); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // A tap where the headless runner taps to click: the centre of the shown object, through the input.
  bool click(const GameObject& object) {
    const auto at = ui.events().clickPoint(object);
    if (!at) return false;
    input.injectPointerDown(*at);
    frame();
    input.injectPointerUp(*at);
    frame();
    return true;
  }

  Engine engine;
  Input input;
  UiSystem ui{input, NOCK_UI_FONT_DIR};
  Camera* camera = nullptr;
  GameController* gc = nullptr;
  ControllerArcade* mode = nullptr;
  Shooter* shooter = nullptr;
  SoundController* sound = nullptr;
  GameUiObjects objects;
};

}  // namespace nock::test
