// Launching the modes from the menu: the timed launches with their loading panel, the level choice through
// the loader into the story scene, and the mode scenes this build may not have yet.
#include "menu_world.h"
#include "platform/ui/text.h"

namespace nock::test {
namespace {

// The game time of one headless frame at the menu's normal speed, with room to spare.
constexpr double kFrame = 1.0 / 60.0 + 1e-6;

struct TimedLaunch {
  const char* button;
  double seconds;
  const char* scene;  // loaded at the end; null for the story button, which shows the level panel
};

class MenuTimedLaunch : public ::testing::TestWithParam<TimedLaunch> {};

TEST_P(MenuTimedLaunch, ShowsTheLoadingPanelThenGoesOnAfterItsWait) {
  const TimedLaunch& c = GetParam();
  MenuWorld w;
  // Stand-ins for the mode scenes, so their loads can be seen to happen.
  w.engine.registerScene("My_Time_Mode", [] { GameObject::create("TimeMode"); });
  w.engine.registerScene("My_Distance_Mode", [] { GameObject::create("DistanceMode"); });
  w.openMenu();
  w.events.clear();
  GameObject* button = w.find(c.button);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(w.click(c.button));
  const MenuTraced* shownAt = nullptr;
  for (const MenuTraced& e : w.events)
    if (e.ev == "active" && e.primary == "Loading_Screen" && e.line.find("\"on\":true") != std::string::npos) shownAt = &e;
  ASSERT_NE(shownAt, nullptr) << "the loading panel shows at once";
  const double pressed = shownAt->time;

  ASSERT_TRUE(w.runUntil([&] { return w.first(c.scene ? "scene" : "log", c.scene ? c.scene : "levels_screen"); }, 5.0));
  const MenuTraced* done = w.first(c.scene ? "scene" : "log", c.scene ? c.scene : "levels_screen");
  EXPECT_GE(done->time - pressed, c.seconds - 1e-6);
  EXPECT_LE(done->time - pressed, c.seconds + kFrame);
  if (!c.scene) {
    EXPECT_TRUE(w.shown("level_Penal"));
    EXPECT_FALSE(w.shown("Loading_Screen"));
    EXPECT_TRUE(w.object("mainmanu")->activeSelf()) << "the story launch leaves the main panel as it was";
  } else {
    EXPECT_EQ(w.engine.activeSceneName(), c.scene);
    EXPECT_EQ(w.count("scene"), 1u) << "straight into the mode, without the loader";
  }
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuTimedLaunch,
                         ::testing::Values(TimedLaunch{"Story_Mode_Btn", 1.0, nullptr},
                                           TimedLaunch{"Time_Mode_Btn", 1.5, "My_Time_Mode"},
                                           TimedLaunch{"Distance_Mode_Btn", 3.0, "My_Distance_Mode"}));

TEST(MenuLaunch, TheTimedLaunchesCountGameTime) {
  MenuWorld w;
  w.engine.registerScene("My_Time_Mode", [] { GameObject::create("TimeMode"); });
  w.openMenu();
  ASSERT_TRUE(w.click("Time_Mode_Btn"));
  Time::setTimeScale(0.5f);
  w.runUntil([&] { return w.first("scene", "My_Time_Mode") != nullptr; }, 2.5);
  EXPECT_EQ(w.first("scene", "My_Time_Mode"), nullptr) << "at half speed 1.5 s of game time take 3 s";
  EXPECT_TRUE(w.runUntil([&] { return w.first("scene", "My_Time_Mode") != nullptr; }, 1.0));
}

struct MissingMode {
  const char* button;
  const char* scene;
  double seconds;
};

class MenuMissingMode : public ::testing::TestWithParam<MissingMode> {};

TEST_P(MenuMissingMode, AModeTheBuildLacksIsOneLogLineAndTheMenuStays) {
  const MissingMode& c = GetParam();
  MenuWorld w;
  // A build without that mode's scene: its place in the build holds nothing.
  if (const int index = w.engine.sceneIndex(c.scene); index >= 0) w.engine.registerScene(index, "", nullptr);
  ASSERT_LT(w.engine.sceneIndex(c.scene), 0);
  w.openMenu();
  w.events.clear();
  ASSERT_TRUE(w.click(c.button));
  w.runUntil([] { return false; }, c.seconds + 1.5);
  const std::string expected = std::string("Scene \\\"") + c.scene + "\\\" can't be loaded";
  int mentions = 0;
  for (const std::string& l : w.lines("log")) mentions += l.find(expected) != std::string::npos ? 1 : 0;
  EXPECT_EQ(mentions, 1);
  EXPECT_EQ(w.count("scene"), 0u);
  EXPECT_TRUE(w.shown("mainmanu"));
  EXPECT_FALSE(w.shown("Loading_Screen")) << "the player gets the menu back";
  EXPECT_FALSE(w.shown(SceneLoader::kScreenName));
  EXPECT_TRUE(w.click("Story_Mode_Btn")) << "and can go on playing";
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuMissingMode,
                         ::testing::Values(MissingMode{"Time_Mode_Btn", "My_Time_Mode", 1.5},
                                           MissingMode{"Distance_Mode_Btn", "My_Distance_Mode", 3.0},
                                           MissingMode{"iVS1Mode", "1vs1 Mode", 0.0}));

struct LevelCase {
  int level;
  const char* required;
};

class MenuLevelChoice : public ::testing::TestWithParam<LevelCase> {};

TEST_P(MenuLevelChoice, WritesTheLevelAndTheStorySceneShowsItsRequiredScore) {
  const LevelCase& c = GetParam();
  MenuWorld w;
  PlayerPrefs::setInt("UnlockStatus", 22);  // a player who has opened every level
  w.openMenu();
  w.parts.menu->StoryMode();
  w.frame();
  ASSERT_TRUE(w.shown("level_Penal"));
  EXPECT_FALSE(w.shown("mainmanu"));
  w.events.clear();
  ASSERT_TRUE(w.click("Select_Level(" + std::to_string(c.level) + ")"));
  EXPECT_EQ(PlayerPrefs::getInt("Levels"), c.level);
  EXPECT_TRUE(w.shown(SceneLoader::kScreenName)) << "the loader's screen comes up over the menu";
  ASSERT_TRUE(w.runUntil([&] { return w.engine.activeSceneName() == "1_Arcade"; }, 3.0));
  EXPECT_EQ(w.count("scene"), 1u);
  w.frames(2);
  GameObject* required = w.object("Required_Score_Text");
  ASSERT_NE(required, nullptr);
  EXPECT_EQ(required->getComponent<Text>()->text(), c.required);
  // The screen fades away over the new scene and goes.
  EXPECT_TRUE(w.runUntil([&] { return w.object(SceneLoader::kScreenName) == nullptr; }, 2.0));
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuLevelChoice,
                         ::testing::Values(LevelCase{1, "15"}, LevelCase{3, "30"}, LevelCase{7, "60"},
                                           LevelCase{23, "110"}));

}  // namespace
}  // namespace nock::test
