/*
 * Checks when a requested scene load happens and what crosses it, on an engine that the tests
 * drive one frame at a time. The fixture registers Menu, which holds a recording object and a
 * Keeper with the Loader, and Game, which holds a recording object. Tests put a first scene up
 * with loadSceneNow, make a request, run a frame and then look at the active scene, the journal
 * and what GameObject::find returns.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "recorder.h"

namespace nock::test {
namespace {

using Lines = std::vector<std::string>;
constexpr double kFrame = 1.0 / 60.0;

// Asks for a scene load from its update and goes on working in the same frame.
class Loader : public Behaviour<Loader> {
 public:
  Loader(Journal& j, std::string scene) : journal_(&j), scene_(std::move(scene)) {}
  bool armed = false;

 protected:
  void update() override {
    if (!armed) return;
    // Cleared before the request, so that one arming gives one load even when this object survives
    // into the next scene and goes on updating.
    armed = false;
    SceneManager::LoadScene(scene_);
    journal_->lines.push_back("after request, scene " + SceneManager::activeSceneName());
  }

 private:
  Journal* journal_;
  std::string scene_;
};

struct Scenes : ::testing::Test {
  // Declared before the engine and therefore destroyed after it, so the pointers held by recorders
  // stay valid while the engine goes down.
  Journal j;
  Engine engine;
  void SetUp() override {
    engine.registerScene("Menu", [this] {
      GameObject::create("MenuThing").addComponent<Recorder>(j, "menu");
      GameObject& keeper = GameObject::create("Keeper");
      keeper.addComponent<Loader>(j, "Game");
    });
    engine.registerScene("Game", [this] { GameObject::create("GameThing").addComponent<Recorder>(j, "game"); });
  }
  Loader& loader() { return *GameObject::find("Keeper")->getComponent<Loader>(); }
};

TEST_F(Scenes, ALoadTakesEffectAtTheEndOfTheFrame) {
  ASSERT_TRUE(engine.loadSceneNow("Menu"));
  EXPECT_EQ(engine.activeSceneName(), "Menu");
  // Drops the lines written while Menu was loading; what is compared below comes from the one
  // frame alone.
  j.take();
  loader().armed = true;
  engine.frame(kFrame);
  // The first line shows that the old scene is still active right after the request. The old
  // objects are then disabled and destroyed before the new ones wake.
  EXPECT_EQ(j.take(), (Lines{"after request, scene Menu", "menu.onDisable", "menu.onDestroy", "game.awake",
                             "game.onEnable"}));
  EXPECT_EQ(engine.activeSceneName(), "Game");
  EXPECT_EQ(GameObject::find("MenuThing"), nullptr);
  EXPECT_NE(GameObject::find("GameThing"), nullptr);
}

TEST_F(Scenes, SurvivingObjectsMoveAcrossAndOthersGo) {
  ASSERT_TRUE(engine.loadSceneNow("Menu"));
  GameObject* keeper = GameObject::find("Keeper");
  GameObject& kid = GameObject::create("KeeperKid");
  kid.transform().setParent(&keeper->transform());
  kid.dontDestroyOnLoad();  // marks the whole hierarchy from its root
  loader().armed = true;
  engine.frame(kFrame);
  // Compares addresses, so a second Keeper built by a scene would not pass for the survivor.
  EXPECT_EQ(GameObject::find("Keeper"), keeper);
  EXPECT_EQ(GameObject::find("KeeperKid"), &kid);
  EXPECT_EQ(GameObject::find("MenuThing"), nullptr);
}

TEST_F(Scenes, LoadsByBuildIndexAndRefusesUnknownScenesWithALogLine) {
  std::vector<std::string> logs;
  engine.trace().addListener([&](std::string_view ev, std::string_view primary, std::string_view) {
    if (ev == "log") logs.emplace_back(primary);
  });
  ASSERT_TRUE(engine.loadSceneNow("Game"));
  // Menu was registered first and without an index, and it answers to build index 0.
  engine.loadScene(0);
  engine.frame(kFrame);
  EXPECT_EQ(engine.activeSceneName(), "Menu");
  engine.loadScene("Nowhere");
  engine.loadScene(7);
  engine.frame(kFrame);
  EXPECT_EQ(engine.activeSceneName(), "Menu");
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_NE(logs[0].find("Nowhere"), std::string::npos);
  EXPECT_NE(logs[1].find("7"), std::string::npos);
}

TEST(SceneIndices, AnUnclaimedBuildIndexIsALogLine) {
  Engine engine;
  std::vector<std::string> logs;
  engine.trace().addListener([&](std::string_view ev, std::string_view primary, std::string_view) {
    if (ev == "log") logs.emplace_back(primary);
  });
  // Claims index 1 and leaves 0 free, so the request for 0 below has no scene to find.
  engine.registerScene(1, "1_Arcade", [] { GameObject::create("Board"); });
  ASSERT_TRUE(engine.loadSceneNow("1_Arcade"));
  engine.loadScene(0);
  engine.frame(kFrame);
  EXPECT_EQ(engine.activeSceneName(), "1_Arcade");
  EXPECT_NE(GameObject::find("Board"), nullptr);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0], "Scene with build index 0 can't be loaded: the build has no such scene");
}

TEST_F(Scenes, FindSeesActiveObjectsOnly) {
  ASSERT_TRUE(engine.loadSceneNow("Game"));
  GameObject& target = GameObject::create("target");
  target.setActive(false);
  EXPECT_EQ(GameObject::find("target"), nullptr);
  GameObject& other = GameObject::create("target");
  EXPECT_EQ(GameObject::find("target"), &other);
  target.setActive(true);
  EXPECT_EQ(GameObject::find("target"), &target) << "the first in creation order";
}

}  // namespace
}  // namespace nock::test
