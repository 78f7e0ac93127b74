// The "1vs1 Mode" scene around the match: the help panel and its hint shared with the story mode, the
// environment picked at random, a match that stores nothing, the fade, and the turn cue that shows whose
// turn it is and hands the bow over.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flow/IO.h"
#include "menus/UI_SlideIn.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/image.h"
#include "shooting/Transformer.h"
#include "versus_world.h"

namespace nock::test {
namespace {

// ---------------------------------------------------------------- help panel

TEST(HelpPanel, ShowsThenOffersPlayAfterTwoSeconds) {
  VersusWorld world;
  world.load("Robin", /*skipHelp=*/false);
  Controller1V1& m = world.mode();
  EXPECT_EQ(world.game().gameState, GameController::State::StartUp);
  ASSERT_TRUE(m.PanelStart->activeSelf());
  EXPECT_FALSE(m.Play_Button->activeSelf());
  const double waited = world.runUntil([&] { return m.Play_Button->activeSelf(); }, 4.0);
  EXPECT_NEAR(waited, 2.0, 0.05);
  m.StartPlay();
  EXPECT_FALSE(m.PanelStart->activeSelf());
  EXPECT_EQ(world.game().gameState, GameController::State::InGame);
  EXPECT_TRUE(world.game().isPlaying);
}

TEST(HelpPanel, SkippedHintStartsPlayAtOnce) {
  VersusWorld world;
  world.load("Robin", /*skipHelp=*/true);
  EXPECT_FALSE(world.mode().PanelStart->activeSelf());
  EXPECT_EQ(world.game().gameState, GameController::State::InGame);
}

// The do-not-show-again box flips the hint the story mode reads as well.
TEST(HelpPanel, ToggleFlipsTheStoryModesHint) {
  struct Case {
    int stored, after;
  };
  for (const Case c : {Case{0, 1}, Case{1, 0}, Case{2, 1}}) {
    VersusWorld world;
    world.load("Robin");
    PlayerPrefs::setInt("ArcadeSkipHelp", c.stored);
    world.mode().ToggleNoShowAgain();
    EXPECT_EQ(PlayerPrefs::getInt("ArcadeSkipHelp"), c.after) << "stored " << c.stored;
  }
}

// ---------------------------------------------------------------- environment

TEST(Environment, OneOfThreeIsShownAndLogged) {
  std::vector<int> seen;
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    VersusWorld world(seed);
    world.load("Robin");
    const int shown = world.mode().environmentIndex();
    ASSERT_GE(shown, 0);
    ASSERT_LT(shown, 3);
    seen.push_back(shown);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(world.parts.environments[static_cast<size_t>(i)]->activeSelf(), i == shown) << "seed " << seed;
    EXPECT_EQ(world.count("log", "EnvirnmentValue" + std::to_string(shown)), 1u) << "seed " << seed;
  }
  // Random, not fixed: eight matches do not all stand in the same landscape.
  EXPECT_NE(std::count(seen.begin(), seen.end(), seen.front()), static_cast<long>(seen.size()));
}

// ---------------------------------------------------------------- nothing stored

TEST(Storage, AWholeMatchWritesNoRecordResultOrCoins) {
  VersusWorld world;
  world.load("Robin");
  ASSERT_NE(IO::data.get(), nullptr);
  const int best = IO::data->bs_arcade;
  world.events.clear();
  for (int i = 0; i < 8; ++i) {
    world.shootAll("10 9");
    world.runFor(1.1);
  }
  world.runFor(2.0);
  ASSERT_TRUE(world.mode().Panel_Game_Complete->activeSelf());
  EXPECT_EQ(world.count("save"), 0u);
  EXPECT_EQ(world.count("pref"), 0u);
  EXPECT_EQ(IO::data->bs_arcade, best);
  EXPECT_EQ(PlayerPrefs::getInt("TotalCoins"), 0);
  EXPECT_EQ(world.count("sound", "newRecord"), 0u);
}

// ---------------------------------------------------------------- match panel

TEST(MatchPanel, RisesFromOneScreenBelowIntoItsPlaceWhenTheMatchEnds) {
  VersusWorld world;
  world.load("Robin");
  Controller1V1& m = world.mode();
  ASSERT_NE(m.Panel_Game_Complete, nullptr);
  GameObject& card = m.Panel_Game_Complete->child(0);
  ASSERT_NE(card.getComponent<UI_SlideIn>(), nullptr);
  RectTransform& rect = *card.rectTransform();
  const glm::vec2 place = rect.anchoredPosition;
  for (int i = 0; i < 8; ++i) {
    world.shootAll("10 9");
    world.runFor(1.1);
  }
  world.runUntil([&] { return m.Panel_Game_Complete->activeSelf(); }, 3.0);
  ASSERT_TRUE(m.Panel_Game_Complete->activeSelf());
  // It appears one screen height (720 pixels) below its place, straight under it.
  EXPECT_FLOAT_EQ(rect.anchoredPosition.y, place.y - 720.f);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.x, place.x);
  world.frame();
  EXPECT_NEAR(rect.anchoredPosition.y, place.y - 720.f * (1.f - 0.104f), 0.01f) << "s = 0.104 of the way";
  // The step is taken per frame, whatever the frame's time: two seconds' worth of frames at 60 a second.
  for (int i = 0; i < 120; ++i) world.frame();
  EXPECT_NEAR(rect.anchoredPosition.y, place.y, 0.1f);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.x, place.x);
}

// ---------------------------------------------------------------- fade

TEST(Fade, TheYKeyFadesFromBlackToClearInTwoSecondsOfGameTime) {
  VersusWorld world;
  world.load("Robin");
  Controller1V1& m = world.mode();
  ASSERT_NE(m.fade_img, nullptr);
  EXPECT_FLOAT_EQ(m.fade_img->color.a, 0.f);
  EXPECT_FALSE(m.fade_img->raycastTarget);
  world.events.clear();
  world.input.injectKeyDown("y");
  world.frame();
  world.input.injectKeyUp("y");
  EXPECT_EQ(world.count("log", "Y"), 1u);
  EXPECT_FLOAT_EQ(m.fade_img->color.a, 2.f);
  EXPECT_EQ(glm::vec3(m.fade_img->color), glm::vec3(0.f));
  world.runFor(1.0);
  EXPECT_NEAR(m.fade_img->color.a, 1.f, 0.05f);
  world.runFor(1.1);
  // The last colour set is the last alpha not below zero, and there it stays.
  const float last = m.fade_img->color.a;
  EXPECT_GE(last, 0.f);
  EXPECT_LT(last, 0.05f);
  world.runFor(0.5);
  EXPECT_EQ(m.fade_img->color.a, last);
}

// ---------------------------------------------------------------- turn cue

TEST(TurnCue, LightsThePlayerWhoIsUpAndHandsOverAfterASecond) {
  VersusWorld world;
  world.load("Robin");
  Controller1V1& m = world.mode();
  VersusTurnCue& cue = *world.parts.cue;
  ASSERT_NE(cue.banner, nullptr);
  EXPECT_EQ(cue.shownPlayer(), 1);
  EXPECT_EQ(cue.turnPill->color, cue.player1Colour);
  EXPECT_GT(cue.player1Card->color.a, cue.player2Card->color.a);

  world.shoot("F");
  world.frame();
  EXPECT_EQ(cue.shownPlayer(), 2);
  EXPECT_EQ(cue.turnPill->color, cue.player2Colour);
  EXPECT_GT(cue.player2Card->color.a, cue.player1Card->color.a);
  // The range stays in view while the arrow lands; the hand-over comes with the camera's return.
  EXPECT_FLOAT_EQ(m.fade_img->color.a, 0.f);
  EXPECT_EQ(cue.banner->transform().localScale(), glm::vec3(0.f));
  const double waited = world.runUntil([&] { return m.fade_img->color.a > 0.f; }, 3.0);
  EXPECT_NEAR(waited, VersusTurnCue::kHandOverDelay, 0.05);
  EXPECT_EQ(VersusWorld::textOf(cue.banner), "Player2's Turn");
  EXPECT_EQ(cue.banner->color, cue.player2Colour);
  world.runFor(0.5);
  EXPECT_GT(cue.banner->transform().localScale().x, 0.5f);
  world.runFor(2.0);
  EXPECT_LT(cue.banner->transform().localScale().x, 0.01f);
}

TEST(TurnCue, NoHandOverAfterTheLastArrow) {
  VersusWorld world;
  world.load("Robin");
  Controller1V1& m = world.mode();
  for (int i = 0; i < 8; ++i) {
    world.shoot("F");
    world.frame();
    world.shoot("F");
    world.runFor(4.0);  // every hand-over's fade has run out
  }
  ASSERT_EQ(m.arrowsLeftP2(), 0);
  m.fade_img->color.a = 0.f;
  world.runFor(2.5);
  EXPECT_FLOAT_EQ(m.fade_img->color.a, 0.f);
  EXPECT_TRUE(m.Panel_Game_Complete->activeSelf());
}

}  // namespace
}  // namespace nock::test
