// "My_Distance_Mode" is a whole game scene, played here through taps on its controls: it pauses with an
// advertisement and resumes, switches views, plays music, restarts itself from the pause panel and from the
// end card with a fresh game that keeps the record, and returns to the menu from both.
#include <gtest/gtest.h>

#include <string>

#include "distance_world.h"
#include "game_scene_duties.h"

namespace nock::test {
namespace {

// Long enough in play for the interstitial to have loaded.
constexpr double kAdLoaded = 3.0;

TEST(DistanceScene, PausesWithAnAdvertisementAndResumes) {
  DistanceWorld world;
  world.load();
  world.runFor(kAdLoaded);
  expectPausesWithAnAdvertisementAndResumes(world);
}

TEST(DistanceScene, TheEyeButtonSwitchesViews) {
  DistanceWorld world;
  world.load();
  expectTheEyeButtonSwitchesViews(world);
}

TEST(DistanceScene, MusicPlaysFromTheStart) {
  DistanceWorld world;
  world.load();
  expectMusicPlays();
}

// Where the player leaves a game from: the pause panel in the middle of one, or the end card.
enum class LeaveFrom { PausePanel, EndCard };

// A ten (the record: 11.0 m) and then, for the end card, misses until no life is left; the panel the
// player leaves from is shown, with no advertisement over it.
GameObject& playUpTo(DistanceWorld& world, LeaveFrom from) {
  world.shoot("10");
  world.runFor(1.1);
  GameController& gc = world.game();
  if (from == LeaveFrom::PausePanel) {
    world.runFor(kAdLoaded);
    EXPECT_TRUE(tap(world, "TogglePause", gc.GameUI));
    EXPECT_TRUE(tap(world, AdCard::kCloseButton));
    // Paused frames still let the next interstitial load.
    for (int i = 0; i < 120; ++i) world.frame();
    return *gc.PanelPause;
  }
  world.shoot("F F F F F F F F F");
  world.runFor(kAdLoaded);
  EXPECT_EQ(gc.gameState, GameController::State::Complete);
  return *gc.PanelComplete;
}

class DistanceLeave : public ::testing::TestWithParam<LeaveFrom> {};

TEST_P(DistanceLeave, RestartStartsAFreshGameThatKeepsTheRecord) {
  DistanceWorld world;
  world.load();
  GameObject& panel = playUpTo(world, GetParam());
  ASSERT_TRUE(panel.activeInHierarchy());
  world.events.clear();
  ASSERT_TRUE(tap(world, "Restart", &panel));
  EXPECT_EQ(world.count("scene", kDistanceSceneName), 1);
  world.frame();  // the new scene's first frame resets the game
  ControllerDistance& fresh = world.mode();
  EXPECT_EQ(fresh.lifesLeft(), 7);
  EXPECT_FLOAT_EQ(fresh.currentDistance(), static_cast<float>(kDistanceStartMetres));
  EXPECT_EQ(DistanceWorld::textOf(fresh.distanceTxt), "8.0 M");
  EXPECT_EQ(DistanceWorld::textOf(fresh.My_Lifes_Text), "7");
  // The record of the game left: the end card saved it, and a restart from the pause panel finds it in the
  // running game's data.
  EXPECT_EQ(DistanceWorld::textOf(fresh.bestDistanceTxt), "11.0 M");
  EXPECT_EQ(world.game().gameState, GameController::State::InGame);
  EXPECT_FALSE(world.game().PanelPause->activeInHierarchy());
  EXPECT_FALSE(world.game().PanelComplete->activeInHierarchy());
  expectMusicPlays();
}

TEST_P(DistanceLeave, TheHomeButtonLoadsTheMenu) {
  DistanceWorld world;
  world.load();
  GameObject& panel = playUpTo(world, GetParam());
  expectTheHomeButtonLoadsTheMenu(world, panel);
}

INSTANTIATE_TEST_SUITE_P(Panels, DistanceLeave, ::testing::Values(LeaveFrom::PausePanel, LeaveFrom::EndCard),
                         [](const auto& p) {
                           return p.param == LeaveFrom::PausePanel ? std::string("PausePanel")
                                                                   : std::string("EndCard");
                         });

}  // namespace
}  // namespace nock::test
