// The first-person flight as it is drawn, in a window on a virtual display: at time scale 1 and 60 frames a
// second one frame in six holds no physics step, yet the trailing view must move on by the same distance
// on every frame. The game's own transforms keep the stepped placement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <glm/geometric.hpp>

#include "ads/HouseAds.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "flow/GameController.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/render/input.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "platform/services/app_services.h"
#include "platform/services/offline_ads.h"
#include "platform/ui/ui_system.h"
#include "scenes/ArcadeScene.h"
#include "shooting/AdaptiveCamera.h"
#include "shooting/Shooter.h"

namespace nock {
namespace {

constexpr glm::vec3 kTrail{2.5f, 0.5f, 0.f};

std::unique_ptr<Window> openWindow() {
  WindowOptions o;
  o.width = 1280;
  o.height = 720;
  o.vsync = false;
  o.resizable = false;
  std::string error;
  std::unique_ptr<Window> w = Window::open(o, error);
  EXPECT_TRUE(w) << error;
  return w;
}

// "1_Arcade" on the real facilities, drawn in a window: level 1, help skipped, a fresh data folder.
class FlightInAWindow : public ::testing::Test {
 protected:
  static std::filesystem::path dataDir() {
    // The process id keeps runs of other checkouts on the same machine out of each other's folders.
    const std::filesystem::path d =
        std::filesystem::temp_directory_path() / ("nock-t7-flight-window-" + std::to_string(::getpid()));
    std::filesystem::remove_all(d);
    ServiceSettings s;
    s.dataDir = d;
    s.headless = true;
    AppServices::configure(s);
    AppServices::dataFolder().create();
    PlayerPrefs::close();
    PlayerPrefs::setInt("ArcadeSkipHelp", 1);
    PlayerPrefs::setInt("Levels", 1);
    return d;
  }

  void SetUp() override {
    ASSERT_TRUE(window);
    engine.addSystem(&input);
    engine.addSystem(&ui);
    physics = std::make_unique<PhysicsSystem>(engine);
    audio = std::make_unique<AudioSystem>(engine, true, NOCK_SOUND_DIR);
    ads = std::make_unique<OfflineAdProvider>(engine, true, HouseAds());
    render = std::make_unique<RenderSystem>(window.get());
    render->setUiDrawList(&ui.drawList());
    engine.addSystem(render.get());
    engine.registerScene(0, "Menu", [] {});
    engine.registerScene(1, "1_Arcade", buildArcadeScene);
    ASSERT_TRUE(engine.loadSceneNow("1_Arcade"));
  }

  void TearDown() override {
    PlayerPrefs::close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  void frame() { engine.frame(1.0 / 60.0); }

  // Where the main camera's view was drawn from in the last frame.
  glm::vec3 drawnEye() const {
    for (const CameraPass& p : render->lastFrame().passes())
      if (p.camera == Camera::main()) return p.eye;
    ADD_FAILURE() << "the main camera was not drawn";
    return glm::vec3(0.f);
  }

  std::filesystem::path dir = dataDir();
  std::unique_ptr<Window> window = openWindow();
  Engine engine;
  Input input{window.get()};
  UiSystem ui{input, NOCK_FONT_DIR};
  std::unique_ptr<PhysicsSystem> physics;
  std::unique_ptr<AudioSystem> audio;
  std::unique_ptr<OfflineAdProvider> ads;
  std::unique_ptr<RenderSystem> render;
};

struct FlightFrame {
  glm::vec3 drawn, camera, arrow;
};

TEST_F(FlightInAWindow, TrailingViewMovesOnEvenlyOnEveryFrameWhileTheGameSeesTheSteppedFlight) {
  frame();
  frame();
  GameController& gc = *GameController::data;
  ASSERT_TRUE(gc.isPlaying);
  // Out of the start-up speed: a pause and back runs the game at time scale 1.
  gc.TogglePause();
  gc.TogglePause();
  ASSERT_EQ(engine.timeScale(), 1.f);

  Shooter& shooter = *gc.shooter;
  const glm::vec2 centre(640.f, 360.f), lifted(640.f, 360.f + 72.f);
  input.injectPointerDown(centre);
  frame();
  input.injectPointerMove(lifted);
  for (int i = 0; i < 120 && !(shooter.isPressed && shooter.power >= Shooter::maxPowerX); ++i) frame();
  ASSERT_TRUE(shooter.isPressed);
  input.injectPointerUp(lifted);
  GameObject* arrow = shooter.currentArrow;
  ASSERT_NE(arrow, nullptr);
  const Transform& cam = AdaptiveCamera::instance->transform();

  std::vector<FlightFrame> flight;
  for (int i = 0; i < 300 && gc.isPlaying; ++i) {
    frame();
    if (gc.isPlaying && shooter.isArrowShooted) flight.push_back({drawnEye(), cam.position(), arrow->transform().position()});
  }
  ASSERT_GT(flight.size(), 24u) << "a flight long enough to see its steps";

  // The steady part: a few frames after the release, up to a few before the arrow arrives.
  const size_t from = 3, to = flight.size() - 3;
  std::vector<float> drawnStep, steppedStep;
  for (size_t i = from + 1; i < to; ++i) {
    drawnStep.push_back(glm::length(flight[i].drawn - flight[i - 1].drawn));
    steppedStep.push_back(glm::length(flight[i].camera - flight[i - 1].camera));
  }
  float mean = 0.f;
  for (float d : drawnStep) mean += d;
  mean /= static_cast<float>(drawnStep.size());
  ASSERT_GT(mean, 0.05f) << "the view moves with the arrow";
  for (size_t i = 0; i < drawnStep.size(); ++i)
    EXPECT_NEAR(drawnStep[i], mean, 0.1f * mean) << "frame " << from + 1 + i << " of the flight";

  // The game itself sees the stepped flight: the camera sits exactly at its offset to the stepped arrow, and
  // on the frames without a step neither of them moves.
  for (const FlightFrame& f : flight) ASSERT_EQ(f.camera, f.arrow + kTrail);
  EXPECT_GT(std::count(steppedStep.begin(), steppedStep.end(), 0.f), 0) << "some frames hold no physics step";
}

}  // namespace
}  // namespace nock
