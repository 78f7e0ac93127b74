// "1vs1 Mode" is a whole game scene, played here through taps on its controls: it pauses with an
// advertisement and resumes, switches views, plays music, starts a fresh match from the pause panel's
// restart and from the match card's REMATCH, and returns to the menu from both.
#include <gtest/gtest.h>

#include <string>

#include "game_scene_duties.h"
#include "versus_world.h"

namespace nock::test {
namespace {

// Long enough in play for the interstitial to have loaded.
constexpr double kAdLoaded = 3.0;

TEST(VersusScene, PausesWithAnAdvertisementAndResumes) {
  VersusWorld world;
  world.load();
  world.runFor(kAdLoaded);
  expectPausesWithAnAdvertisementAndResumes(world);
}

TEST(VersusScene, TheEyeButtonSwitchesViews) {
  VersusWorld world;
  world.load();
  expectTheEyeButtonSwitchesViews(world);
}

TEST(VersusScene, MusicPlaysFromTheStart) {
  VersusWorld world;
  world.load();
  expectMusicPlays();
}

// Where the players leave a match from: the pause panel in the middle of it, or the match card at its end.
enum class LeaveFrom { PausePanel, MatchCard };

// Player 1 scores 10 and player 2 scores 9 with every pair of arrows; for the match card all eight pairs are
// shot. The panel the players leave from is shown, with no advertisement over it.
GameObject& playUpTo(VersusWorld& world, LeaveFrom from) {
  const int pairs = from == LeaveFrom::PausePanel ? 2 : 8;
  for (int i = 0; i < pairs; ++i) {
    world.shootAll("10 9");
    world.runFor(1.1);
  }
  if (from == LeaveFrom::PausePanel) {
    world.runFor(kAdLoaded);
    GameController& gc = world.game();
    EXPECT_TRUE(tap(world, "TogglePause", gc.GameUI));
    EXPECT_TRUE(tap(world, AdCard::kCloseButton));
    // Paused frames still let the next interstitial load.
    for (int i = 0; i < 120; ++i) world.frame();
    return *gc.PanelPause;
  }
  world.runFor(kAdLoaded);
  EXPECT_EQ(VersusWorld::textOf(world.mode().Winner_Name_text), "Winner is Robin");
  return *world.mode().Panel_Game_Complete;
}

class VersusLeave : public ::testing::TestWithParam<LeaveFrom> {};

TEST_P(VersusLeave, RestartStartsAFreshMatchWithPlayer1) {
  VersusWorld world;
  world.load();
  GameObject& panel = playUpTo(world, GetParam());
  ASSERT_TRUE(panel.activeInHierarchy());
  world.events.clear();
  ASSERT_TRUE(tap(world, "Restart", &panel));
  EXPECT_EQ(world.count("scene", kVersusSceneName), 1u);
  world.frame();  // the new scene's first frame resets the match
  Controller1V1& fresh = world.mode();
  EXPECT_EQ(fresh.scoreP1(), 0);
  EXPECT_EQ(fresh.scoreOfP2(), 0);
  EXPECT_EQ(fresh.arrowsLeftP1(), 8);
  EXPECT_EQ(fresh.arrowsLeftP2(), 8);
  EXPECT_TRUE(fresh.playerturn1);
  EXPECT_FALSE(fresh.playerturn2);
  EXPECT_EQ(VersusWorld::textOf(fresh.Player_Turn_Text), "Robin's Turn");
  EXPECT_EQ(VersusWorld::textOf(fresh.scoreTxt), "0");
  EXPECT_EQ(VersusWorld::textOf(fresh.scoreP2Txt), "0");
  EXPECT_FALSE(fresh.Panel_Game_Complete->activeInHierarchy());
  EXPECT_FALSE(world.game().PanelPause->activeInHierarchy());
  EXPECT_EQ(world.game().gameState, GameController::State::InGame);
  // The fresh match is played as the first one was: player 1's ten goes to player 1.
  world.shoot("10");
  EXPECT_EQ(fresh.scoreP1(), 10);
  EXPECT_EQ(fresh.arrowsLeftP1(), 7);
  expectMusicPlays();
}

TEST_P(VersusLeave, TheHomeButtonLoadsTheMenu) {
  VersusWorld world;
  world.load();
  GameObject& panel = playUpTo(world, GetParam());
  expectTheHomeButtonLoadsTheMenu(world, panel);
}

INSTANTIATE_TEST_SUITE_P(Panels, VersusLeave, ::testing::Values(LeaveFrom::PausePanel, LeaveFrom::MatchCard),
                         [](const auto& p) {
                           return p.param == LeaveFrom::PausePanel ? std::string("PausePanel")
                                                                   : std::string("MatchCard");
                         });

}  // namespace
}  // namespace nock::test
