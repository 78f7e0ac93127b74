// The loading-screen scene loader in a bare engine: its screen and bar, the load after the screen has been
// up, the fade over the new scene, real time whatever the time scale, and names the build does not know.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/render/input.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/scene_loader.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"
#include "trace_log.h"

namespace nock::test {
namespace {

// A bare engine with only the input and interface systems, and two scenes: "Start" creates the
// loader and hands out its pointer, "Next" counts its builds. Tests ask that loader for a scene,
// step frames of 1/60 s by hand, and judge the outcome from objects found by name and from trace
// lines. Nothing resets the pointer when "Start" is replaced, so it may be used only until the
// loader's object goes.
class SceneLoaderTest : public ::testing::Test {
 protected:
  SceneLoaderTest() {
    Screen::setSize(1280, 720);
    engine.addSystem(&input);
    engine.addSystem(&ui);
    engine.registerScene("Start", [this] { loader = &GameObject::create("SceneLoader").addComponent<SceneLoader>(); });
    engine.registerScene("Next", [this] {
      ++nextBuilds;
      GameObject::create("NextThing");
    });
    EXPECT_TRUE(engine.loadSceneNow("Start"));
    frame();
    // Drops the events of loading "Start", so a count of "scene" lines covers only what the test
    // itself loads.
    trace.clear();
  }
  void frame() { engine.frame(1.0 / 60.0); }
  GameObject* screen() const { return GameObject::find(SceneLoader::kScreenName); }
  // A missing bar reads as -1, below any real fill, so it fails the comparisons instead of
  // crashing them.
  float barFill() const {
    GameObject* bar = GameObject::find("LoadingBar");
    return bar ? bar->getComponent<Image>()->fillAmount : -1.f;
  }

  Engine engine;
  Input input{nullptr};
  UiSystem ui{input, NOCK_TEST_ASSETS "/fonts"};
  TraceLog trace{engine};
  SceneLoader* loader = nullptr;
  int nextBuilds = 0;
};

class SceneLoaderTimeScale : public SceneLoaderTest, public ::testing::WithParamInterface<float> {};

TEST_P(SceneLoaderTimeScale, ShowsTheScreenFillsTheBarLoadsAndFadesAway) {
  // At scale 0 game time stands still, so only a loader running on unscaled time can finish.
  Time::setTimeScale(GetParam());
  loader->LoadScene("Next");
  ASSERT_NE(screen(), nullptr) << "the screen comes up with the request";
  EXPECT_FLOAT_EQ(barFill(), 0.f);
  std::vector<float> fills;
  const double start = engine.unscaledTime();
  // The two-second limit also uses unscaled time: on the game clock, a load that never came would
  // loop forever at scale 0.
  while (nextBuilds == 0 && engine.unscaledTime() - start < 2.0) {
    frame();
    // Sampled after the frame, so the last entry is the bar as it stood when "Next" had just been
    // built, one frame before it reads full.
    fills.push_back(barFill());
  }
  ASSERT_EQ(nextBuilds, 1) << "the scene loads in real time, whatever the game's speed";
  const double took = engine.unscaledTime() - start;
  EXPECT_GE(took, SceneLoader::kShowSeconds);
  // Three frames, 0.05 s, allow for the load falling on whole frames.
  EXPECT_LE(took, SceneLoader::kShowSeconds + 3.0 / 60.0);
  for (size_t i = 1; i < fills.size(); ++i) EXPECT_GE(fills[i], fills[i - 1]) << "the bar never goes back";
  EXPECT_NEAR(fills.back(), SceneLoader::kBuiltProgress, 1e-4);

  // Over the new scene the bar is full, then the screen fades out and goes.
  frame();
  ASSERT_NE(screen(), nullptr);
  EXPECT_NE(GameObject::find("NextThing"), nullptr);
  EXPECT_FLOAT_EQ(barFill(), 1.f);
  const float startAlpha = GameObject::find("LoadingBackdrop")->getComponent<Image>()->color.a;
  // Ten frames, about 0.17 s, land inside the fade; the thirty after them outlast it.
  for (int i = 0; i < 10; ++i) frame();
  ASSERT_NE(screen(), nullptr);
  EXPECT_LT(GameObject::find("LoadingBackdrop")->getComponent<Image>()->color.a, startAlpha);
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(screen(), nullptr);
  EXPECT_EQ(GameObject::find("SceneLoader"), nullptr) << "the loader goes with its screen";
  EXPECT_EQ(trace.lines("scene").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Loader, SceneLoaderTimeScale, ::testing::Values(1.f, 1.5f, 0.f));

TEST_F(SceneLoaderTest, ANameTheBuildDoesNotKnowIsOneLogLineAndNothingElse) {
  trace.clear();
  loader->LoadScene("Nowhere");
  EXPECT_EQ(screen(), nullptr);
  EXPECT_FALSE(loader->loading());
  // A second of frames gives a late load or a repeated log line time to show up.
  for (int i = 0; i < 60; ++i) frame();
  const std::vector<std::string> logs = trace.lines("log");
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("Scene \\\"Nowhere\\\" can't be loaded"), std::string::npos) << logs[0];
  EXPECT_TRUE(trace.lines("scene").empty());
  EXPECT_EQ(engine.activeSceneName(), "Start");
  EXPECT_NE(GameObject::find("SceneLoader"), nullptr);
}

TEST_F(SceneLoaderTest, ASecondRequestWhileLoadingIsIgnored) {
  loader->LoadScene("Next");
  frame();
  // "Start" is a registered name, so only the load in progress can be what refuses it.
  loader->LoadScene("Start");
  for (int i = 0; i < 90; ++i) frame();
  EXPECT_EQ(engine.activeSceneName(), "Next");
  EXPECT_EQ(trace.lines("scene").size(), 1u);
}

TEST_F(SceneLoaderTest, TheScreenKeepsPressesOffTheSceneUnderIt) {
  // A switch in the middle of the old scene's interface.
  GameObject& canvas = GameObject::createUi("Canvas");
  canvas.addComponent<Canvas>();
  GameObject& box = GameObject::createUi("Switch");
  box.transform().setParent(&canvas.transform(), false);
  box.rectTransform()->place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
  box.addComponent<Image>();
  Toggle& toggle = box.addComponent<Toggle>();
  frame();
  auto tap = [&] {
    // The middle of the 1280x720 screen, where the box is centred. Press and release each get
    // their own frame.
    input.injectPointerDown({640, 360});
    frame();
    input.injectPointerUp({640, 360});
    frame();
  };
  const bool before = toggle.isOn();
  tap();
  ASSERT_NE(toggle.isOn(), before) << "the switch takes a tap while nothing covers it";
  loader->LoadScene("Next");
  frame();
  tap();
  // The first tap left the switch at the opposite of `before`; a second one getting through would
  // have flipped it back. The check must come while "Start" is still loaded, since `toggle`
  // belongs to it.
  EXPECT_NE(toggle.isOn(), before) << "the loading screen took the tap";
}

}  // namespace
}  // namespace nock::test
