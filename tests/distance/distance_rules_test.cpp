// The distance mode's rules, played in the real distance scene with shots reported by its arrows: the
// distance and its labels in single precision, lives won and lost, the wind signs by distance band, the
// target's pace, the best distance in the data file and the preferences, the end of a game and the help
// panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "distance_world.h"
#include "platform/animation/animator.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/image.h"
#include "shooting/Transformer.h"

namespace nock::test {
namespace {

class DistanceRules : public ::testing::Test {
 protected:
  DistanceWorld world;
};

// ---------------------------------------------------------------- the distance and its labels

struct DistanceCase {
  const char* name;
  int start;
  std::string shots;  // built up by repeat() where a case needs many
  const char* label;  // distanceTxt: one decimal and the unit
  const char* plain;  // FinalScoreValue: the shortest form of the single-precision sum
};
void PrintTo(const DistanceCase& c, std::ostream* os) { *os << c.name; }

std::string repeat(const char* shot, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::string(shot) + " ";
  return s;
}

class DistanceSums : public DistanceRules, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(DistanceSums, AddPointThreeMetresPerRingPoint) {
  const DistanceCase& c = GetParam();
  world.load({.startDistance = c.start});
  ControllerDistance& m = world.mode();
  EXPECT_EQ(world.textOf(m.distanceTxt), std::to_string(c.start) + ".0 M");
  world.shoot(c.shots);
  EXPECT_EQ(world.textOf(m.distanceTxt), c.label);
  EXPECT_EQ(world.textOf(m.FinalScoreValue), c.plain);
}

// Worked by hand in single precision: 0.3 is 0.300000011920929 as a float, and every sum rounds.
INSTANTIATE_TEST_SUITE_P(
    Shots, DistanceSums,
    ::testing::Values(DistanceCase{"OneTen", 5, "10", "8.0 M", "8"},
                      DistanceCase{"OneOne", 5, "1", "5.3 M", "5.3"},
                      DistanceCase{"ThreeSevens", 5, "7 7 7", "11.3 M", "11.3"},
                      DistanceCase{"MissAddsNothing", 5, "10 F F", "8.0 M", "8"},
                      DistanceCase{"OnlyMisses", 5, "F F", "5.0 M", "5"},
                      DistanceCase{"ZeroRing", 5, "0", "5.0 M", "5"},
                      // Ten 1s drift above 8 by two millionths; the label still reads 8.0.
                      DistanceCase{"TenOnes", 5, repeat("1", 10), "8.0 M", "8.000002"},
                      // Ten 3s fall short of 14 by two millionths.
                      DistanceCase{"TenThrees", 5, repeat("3", 10), "14.0 M", "14"},
                      DistanceCase{"SeventeenOnes", 5, repeat("1", 17), "10.1 M", "10.1"},
                      DistanceCase{"TwentyTens", 5, repeat("10", 20), "65.0 M", "65"},
                      DistanceCase{"TenThenOne", 27, "10 1", "30.3 M", "30.3"}),
    [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- lives

struct LifeCase {
  const char* name;
  const char* shots;
  int lives;
  const char* heartsPopUp;  // the last lives pop-up's text; "" when none came
  int popUpColour;          // index into colors of the ring-score pop-up, -1 after a miss
};
void PrintTo(const LifeCase& c, std::ostream* os) { *os << c.name; }

class Lives : public DistanceRules, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(Lives, BullsEyesWinThemAndMissesCostThem) {
  const LifeCase& c = GetParam();
  world.load();
  ControllerDistance& m = world.mode();
  ASSERT_EQ(world.textOf(m.My_Lifes_Text), "7");
  Text* heartsText = m.pop_delta_hearts->getComponentInChildren<Text>(true);
  ASSERT_NE(heartsText, nullptr);
  world.shoot(c.shots);
  EXPECT_EQ(m.lifesLeft(), c.lives);
  EXPECT_EQ(world.textOf(m.My_Lifes_Text), std::to_string(c.lives));
  EXPECT_EQ(heartsText->text(), c.heartsPopUp);
  if (c.popUpColour >= 0) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(m.pop_t_targetScore->color, m.colors.at(static_cast<size_t>(c.popUpColour)), 1e-6f)));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shots, Lives,
    ::testing::Values(LifeCase{"Nine", "9", 8, "+1", 0}, LifeCase{"Ten", "10", 9, "+2", 0},
                      LifeCase{"Eight", "8", 7, "", 1}, LifeCase{"Seven", "7", 7, "", 1},
                      LifeCase{"Six", "6", 7, "", 2}, LifeCase{"Three", "3", 7, "", 3}, LifeCase{"Two", "2", 7, "", 4},
                      LifeCase{"Miss", "F", 6, "", -1},
                      LifeCase{"TenOnLastLife", "F F F F F F 10", 3, "+2", 0},
                      // No cap: a run of bull's-eyes goes past the seven a game starts with.
                      LifeCase{"RunOfTens", "10 10 10 9", 14, "+1", 0},
                      LifeCase{"MissesAfterBullsEye", "10 F F", 7, "+2", -1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DistanceRules, TenOnLastLifeCheersPopsUpAndPlaysOnAfterTheHitPause) {
  world.load({.startDistance = 5});
  ControllerDistance& m = world.mode();
  world.shoot("F F F F F F");
  ASSERT_EQ(m.lifesLeft(), 1);
  world.runFor(1.2);
  world.events.clear();
  GameObject* before = world.parts.shooter->currentArrow;
  world.hit(10);

  EXPECT_EQ(world.values("sound"), (std::vector<std::string>{"hitBullsEye", "applausesound"}));
  EXPECT_EQ(world.textOf(m.pop_t_targetScore), "10");
  EXPECT_EQ(world.textOf(m.distanceTxt), "8.0 M");
  EXPECT_NE(world.parts.shooter->currentArrow, before) << "the next arrow is on the bow";
  const Transformer* pulse = m.pop_delta_hearts->getComponent<Transformer>();
  ASSERT_NE(pulse, nullptr);
  EXPECT_TRUE(pulse->isScaling());
  EXPECT_FALSE(world.game().isPlaying) << "the hit pause";
  const double waited = world.runUntil([&] { return world.game().isPlaying; }, 3.0);
  EXPECT_NEAR(waited, 1.0, 0.05);
}

TEST_F(DistanceRules, AMissMakesNoPauseAndNoPopUp) {
  world.load();
  ControllerDistance& m = world.mode();
  ASSERT_TRUE(world.game().isPlaying);
  world.fail();
  EXPECT_TRUE(world.game().isPlaying);
  EXPECT_EQ(world.textOf(m.pop_t_targetScore), "");
  EXPECT_EQ(world.count("sound", "hitBullsEye"), 0);
}

// ---------------------------------------------------------------- lamps

struct LampCase {
  const char* name;
  const char* shots;
  int lit;      // of the bull's-eye row
  int aimLit;   // of the streak row
};
void PrintTo(const LampCase& c, std::ostream* os) { *os << c.name; }

class Lamps : public DistanceRules, public ::testing::WithParamInterface<LampCase> {};

TEST_P(Lamps, CountTheRunsOfHitsAndOfBullsEyes) {
  const LampCase& c = GetParam();
  world.load();
  ControllerDistance& m = world.mode();
  const glm::vec4 unlit = m.targetLamps.at(0)->color;
  world.shoot(c.shots);
  const glm::vec4 green{0.f, 1.f, 0.f, 1.f};
  for (size_t i = 0; i < m.targetLamps.size(); ++i)
    EXPECT_EQ(m.targetLamps[i]->color, static_cast<int>(i) < c.lit ? green : unlit) << "bull's-eye lamp " << i;
  for (size_t i = 0; i < m.aimLamps.size(); ++i)
    EXPECT_EQ(m.aimLamps[i]->color, static_cast<int>(i) < c.aimLit ? green : unlit) << "streak lamp " << i;
}

INSTANTIATE_TEST_SUITE_P(Shots, Lamps,
                         ::testing::Values(LampCase{"TwoTens", "10 9", 2, 2}, LampCase{"EightBreaksBullsEyes", "10 10 8", 0, 3},
                                           LampCase{"MissClearsBoth", "10 10 F", 0, 0},
                                           LampCase{"LongRun", "10 10 10 10 10 10 10", 3, 5}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- wind signs and the target's pace

struct WindCase {
  const char* name;
  int start;
  const char* shots;
  std::vector<int> shown;  // every wind sign up after the last shot
  float pace;              // the target's animation speed
};
void PrintTo(const WindCase& c, std::ostream* os) { *os << c.name; }

class WindBands : public DistanceRules, public ::testing::WithParamInterface<WindCase> {};

TEST_P(WindBands, ShowTheSignOfTheDistanceReached) {
  const WindCase& c = GetParam();
  world.load({.startDistance = c.start});
  ControllerDistance& m = world.mode();
  ASSERT_EQ(m.WindImgs.size(), 9u);
  world.shoot(c.shots);
  std::vector<int> shown;
  for (int i = 0; i < 9; ++i)
    if (m.WindImgs[static_cast<size_t>(i)]->activeSelf()) shown.push_back(i);
  EXPECT_EQ(shown, c.shown) << world.textOf(m.distanceTxt);
  Animator* motion = world.parts.target->getComponent<Animator>();
  ASSERT_NE(motion, nullptr);
  EXPECT_FLOAT_EQ(motion->speed, c.pace);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, WindBands,
    ::testing::Values(WindCase{"BelowTen", 5, "1", {8}, 0.05f},
                      WindCase{"ExactlyTen", 7, "10", {0}, 0.05f},
                      WindCase{"ExactlyFifteen", 12, "10", {1}, 0.05f},
                      WindCase{"ExactlySeventeen", 14, "10", {2}, 0.05f},
                      WindCase{"ExactlyTwenty", 17, "10", {3}, 0.05f},
                      WindCase{"ExactlyTwentyTwo", 19, "10", {4}, 0.05f},
                      WindCase{"ExactlyTwentyFive", 22, "10", {5}, 0.05f},
                      WindCase{"ExactlyThirtyStillSlow", 27, "10", {6}, 0.05f},
                      WindCase{"JustOverThirty", 27, "10 1", {6}, 0.1f},
                      WindCase{"ExactlyThirtyFive", 32, "10", {7}, 0.1f},
                      // From 14.5 m a 10 reaches 17.5 m: images 0 and 1 go, image 2 comes.
                      WindCase{"FromFourteenAndAHalf", 13, "5 10", {2}, 0.05f},
                      // From 19 m a 10 reaches 22 m: only image 3 goes, so image 2 stays up with image 4.
                      WindCase{"FromNineteen", 16, "10 10", {2, 4}, 0.05f},
                      // A miss re-applies the band the distance is in.
                      WindCase{"MissKeepsTheBand", 7, "10 F", {0}, 0.05f},
                      // Fifty 1s fall a hair short of 20 m: the label says 20.0 but the band is still 17 to 20.
                      WindCase{"FiftyOnesStayBelowTwenty", 5,
                               "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",
                               {2}, 0.05f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DistanceRules, HelpPanelsPlayButtonShowsTheCalmSign) {
  world.load({.skipHelp = false});
  ControllerDistance& m = world.mode();
  ASSERT_TRUE(m.PanelStart->activeSelf());
  EXPECT_FALSE(m.WindImgs[8]->activeSelf());
  m.StartPlay();
  EXPECT_FALSE(m.PanelStart->activeSelf());
  EXPECT_TRUE(m.WindImgs[8]->activeSelf());
}

TEST_F(DistanceRules, SkippedHelpLeavesTheCalmSignToTheFirstArrow) {
  world.load();
  ControllerDistance& m = world.mode();
  EXPECT_FALSE(m.WindImgs[8]->activeSelf());
  world.hit(2);
  EXPECT_TRUE(m.WindImgs[8]->activeSelf());
}

// ---------------------------------------------------------------- where the arrows are placed

TEST_F(DistanceRules, FirstArrowFromTheStartingDistanceThenAnywhereInTheSpawnArea) {
  world.load();
  Shooter& s = *world.parts.shooter;
  const glm::vec3 first = s.Bow->transform().position();
  // Three units to the metre of the scene's starting 8 m, 6 up.
  EXPECT_TRUE(glm::all(glm::epsilonEqual(first, glm::vec3(24.f, 6.f, 0.f), 1e-4f)));
  const Bounds area = world.parts.spawn->bounds();
  std::vector<glm::vec3> places;
  for (const char* shot : {"10", "F", "4", "9", "F", "1", "7", "F"}) {
    world.shoot(shot);
    const glm::vec3 p = s.Bow->transform().position();
    EXPECT_GE(p.x, area.min().x - 1e-4f);
    EXPECT_LE(p.x, area.max().x + 1e-4f);
    EXPECT_GE(p.y, area.min().y - 1e-4f);
    EXPECT_LE(p.y, area.max().y + 1e-4f);
    EXPECT_NEAR(p.z, area.center.z, 1e-4f);
    places.push_back(p);
  }
  // A random point each time, not one fixed spot.
  bool moved = false;
  for (size_t i = 1; i < places.size(); ++i) moved |= glm::any(glm::greaterThan(glm::abs(places[i] - places[0]), glm::vec3(1e-3f)));
  EXPECT_TRUE(moved);
}

// ---------------------------------------------------------------- the best distance

struct RecordCase {
  const char* name;
  float stored;        // the data file's record when the game begins
  const char* shots;
  float record;        // bs_distance and the preference copy afterwards
  const char* hudBest;    // bestDistanceTxt
  const char* finalBest;  // My_FinalBest_Score_Text
  int newRecordSounds;
  const char* menuCopy;   // currentdistancetext: the preference copy, without a unit
};
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class Records : public DistanceRules, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(Records, AStrictlyLongerDistanceBecomesTheRecordInBothStores) {
  const RecordCase& c = GetParam();
  PlayerPrefs::setFloat("BestDistance", 99.f);  // a stale copy: the data file's record replaces it
  world.load({.startDistance = 5, .storedRecord = c.stored});
  ControllerDistance& m = world.mode();
  EXPECT_FLOAT_EQ(PlayerPrefs::getFloat("BestDistance"), c.stored);
  world.shoot(c.shots);
  EXPECT_FLOAT_EQ(IO::data->bs_distance, c.record);
  EXPECT_FLOAT_EQ(PlayerPrefs::getFloat("BestDistance"), c.record);
  EXPECT_EQ(world.textOf(m.bestDistanceTxt), c.hudBest);
  EXPECT_EQ(world.textOf(m.My_FinalBest_Score_Text), c.finalBest);
  EXPECT_EQ(world.count("sound", "newRecord"), c.newRecordSounds);
  // Nothing is written to the data file until the game ends.
  EXPECT_EQ(world.count("save"), 0);
  world.frame();
  EXPECT_EQ(world.textOf(m.currentdistancetext), c.menuCopy);
}

INSTANTIATE_TEST_SUITE_P(
    Games, Records,
    ::testing::Values(
        // A first game sets the mark silently; the HUD had no best to show.
        RecordCase{"FirstGame", 0.f, "10", 8.f, "8.0 M", "8 M", 0, "8"},
        RecordCase{"FirstGameMissesOnly", 0.f, "F", 5.f, "5.0 M", "5 M", 0, "5"},
        // Passing a standing record cheers once, however far the game goes on past it.
        RecordCase{"PassesRecord", 6.f, "10 10", 11.f, "11.0 M", "11 M", 1, "11"},
        RecordCase{"ShortOfRecord", 20.f, "10", 20.f, "20.0 M", "20 M", 0, "20"},
        // Equal is not longer.
        RecordCase{"EqualsRecord", 8.f, "10", 8.f, "8.0 M", "8 M", 0, "8"},
        RecordCase{"ShortOfARecordWithDecimals", 12.5f, "10 10 4", 12.5f, "12.5 M", "12.5 M", 0, "12.5"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DistanceRules, TheRecordReachesTheDataFileWhenTheGameEnds) {
  world.load({.startDistance = 5, .storedRecord = 6.f});
  world.shoot("10 10 F F F F F F F F F F F");  // 7 + 4 lives
  ASSERT_EQ(world.mode().lifesLeft(), 0);
  world.runUntil([&] { return world.game().gameState == GameController::State::Complete; }, 4.0);
  ASSERT_EQ(world.game().gameState, GameController::State::Complete);
  EXPECT_EQ(world.count("save"), 1);
  // What a fresh load of the file reads.
  IO::data->bs_distance = 0.f;
  IO::data->Load();
  EXPECT_FLOAT_EQ(IO::data->bs_distance, 11.f);
}

TEST_F(DistanceRules, TheNextGameStartsFromTheRecordTheLastOneSet) {
  world.load({.startDistance = 5});
  world.shoot("10 10 F F F F F F F F F F F");
  world.runUntil([&] { return world.game().gameState == GameController::State::Complete; }, 4.0);
  // The end card's restart button.
  ASSERT_TRUE(GameObject::find("Restart") != nullptr);
  world.game().Restart();
  world.frame();
  world.frame();
  ControllerDistance& next = world.mode();
  EXPECT_EQ(next.lifesLeft(), 7);
  EXPECT_EQ(world.textOf(next.distanceTxt), "8.0 M");
  EXPECT_EQ(world.textOf(next.bestDistanceTxt), "11.0 M");
  EXPECT_EQ(world.textOf(next.My_FinalBest_Score_Text), "11 M");
  EXPECT_FLOAT_EQ(PlayerPrefs::getFloat("BestDistance"), 11.f);
}

// ---------------------------------------------------------------- the end of a game

TEST_F(DistanceRules, TheLastLifeEndsTheGameTwoSecondsLaterOnTheCompletionPanel) {
  world.load({.startDistance = 5});
  ControllerDistance& m = world.mode();
  world.shoot("9 F F F F F F F");
  ASSERT_EQ(m.lifesLeft(), 1);
  GameObject* lastArrow = world.parts.shooter->currentArrow;
  world.fail();
  EXPECT_EQ(m.lifesLeft(), 0);
  EXPECT_EQ(world.textOf(m.My_Lifes_Text), "0");
  EXPECT_EQ(world.parts.shooter->currentArrow, lastArrow) << "no arrow after the last life";
  EXPECT_TRUE(m.isInvoking("GoNextArrow")) << "the camera still moves on after the last arrow";

  const double start = world.engine.time();
  world.runUntil([&] { return world.game().gameState == GameController::State::Complete; }, 5.0);
  EXPECT_NEAR(world.engine.time() - start, 2.0, 0.05);
  EXPECT_TRUE(world.game().PanelComplete->activeSelf());
  EXPECT_FALSE(world.game().isPlaying);
  EXPECT_EQ(world.textOf(m.FinalScoreValue), "7.7");
  EXPECT_EQ(world.count("sound", "gameOver"), 1);
  EXPECT_EQ(world.textOf(world.game().Good_Job_Text), "Good Job ");
}

TEST_F(DistanceRules, TheGameDoesNotEndWhileALifeIsLeft) {
  world.load();
  world.shoot("F F F F F F");
  world.runFor(4.0);
  EXPECT_EQ(world.game().gameState, GameController::State::InGame);
  EXPECT_FALSE(world.game().PanelComplete->activeSelf());
}

// ---------------------------------------------------------------- the help panel

struct ToggleCase {
  const char* name;
  std::optional<int> stored;
  int after;
};
void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.name; }

class HelpToggle : public DistanceRules, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(HelpToggle, FlipsTheDoNotShowAgainChoice) {
  const ToggleCase& c = GetParam();
  world.load({.skipHelp = false});
  if (c.stored) PlayerPrefs::setInt("DistanceSkipHelp", *c.stored);
  else PlayerPrefs::deleteAll();
  // As the help panel's check box calls it.
  ASSERT_TRUE(world.mode().call("ToggleNoShowAgain"));
  EXPECT_EQ(PlayerPrefs::getInt("DistanceSkipHelp"), c.after);
}

INSTANTIATE_TEST_SUITE_P(Stored, HelpToggle,
                         ::testing::Values(ToggleCase{"One", 1, 0}, ToggleCase{"Zero", 0, 1}, ToggleCase{"Missing", {}, 1},
                                           ToggleCase{"Two", 2, 1}, ToggleCase{"Negative", -1, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

struct StartCase {
  const char* name;
  int skip;
  bool panel;  // the help panel comes up
  GameController::State state;
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class HelpPanel : public DistanceRules, public ::testing::WithParamInterface<StartCase> {};

TEST_P(HelpPanel, ShowsUnlessSkippedAndOffersPlayAfterEightSeconds) {
  const StartCase& c = GetParam();
  PlayerPrefs::setInt("DistanceSkipHelp", c.skip);
  ASSERT_TRUE(world.engine.loadSceneNow(kDistanceSceneName));
  world.frame();
  ControllerDistance& m = world.mode();
  EXPECT_EQ(m.PanelStart->activeSelf(), c.panel);
  EXPECT_EQ(world.game().gameState, c.state);
  if (!c.panel) return;
  EXPECT_FALSE(m.Play_Button->activeSelf());
  const double waited = world.runUntil([&] { return m.Play_Button->activeSelf(); }, 10.0);
  EXPECT_NEAR(waited, 8.0, 0.05);
  EXPECT_TRUE(m.Play_Button->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Stored, HelpPanel,
                         ::testing::Values(StartCase{"Shown", 0, true, GameController::State::StartUp},
                                           StartCase{"Skipped", 1, false, GameController::State::InGame},
                                           StartCase{"AnyNonZeroSkips", 5, false, GameController::State::InGame}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace nock::test
