// The story mode's ladder: each level's set-up, the wind images, the win at the required score, the loss
// after the last arrow, arrows won on the last arrow, and what completing a level writes. Shots are
// reported by the arrow on the bow.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "arcade_world.h"
#include "platform/physics/box_collider.h"

namespace nock::test {
namespace {

// Splits a script at white space: "10 4 F" becomes three shots, two hits with their points and one
// failure. An empty script gives an empty list, so callers that use back() need at least one shot.
std::vector<std::string> shotsOf(const std::string& script) {
  std::istringstream in(script);
  std::vector<std::string> out;
  for (std::string s; in >> s;) out.push_back(s);
  return out;
}

// Shots a second and a bit apart, so each hit pause is over before the next.
void play(ArcadeWorld& world, const std::string& script) {
  for (const std::string& s : shotsOf(script)) {
    world.shoot(s);
    world.runFor(1.1);
  }
}

// ---------------------------------------------------------------- the ladder

struct Row {
  int level;
  int arrows, required;
  int environment, target;  // 1 to 3; 0: none shown
};

// GoogleTest finds PrintTo by argument lookup and uses it in its messages, which then name the
// level instead of dumping the bytes of the row.
void PrintTo(const Row& r, std::ostream* os) { *os << "level " << r.level; }

class LevelRows : public ::testing::TestWithParam<Row> {};

TEST_P(LevelRows, SetTheLevelUp) {
  const Row r = GetParam();
  ArcadeWorld world;
  world.load(r.level);
  ControllerArcade& m = world.mode();
  EXPECT_EQ(m.level(), r.level);
  EXPECT_EQ(world.textOf(m.arrowsCountTxt), std::to_string(r.arrows));
  EXPECT_EQ(world.textOf(m.Required_Score_Text), std::to_string(r.required));
  // All three of each kind are checked, shown or hidden, so a 0 in the row demands that none is
  // shown. Rows count from 1, the vectors from 0.
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(world.parts.environments[static_cast<size_t>(i - 1)]->activeSelf(), i == r.environment) << "environment " << i;
    EXPECT_EQ(world.parts.targets[static_cast<size_t>(i - 1)]->activeSelf(), i == r.target) << "target " << i;
  }
  const glm::vec3 spawn = m.spawnCollider->transform().position();
  const glm::vec3 bow = world.parts.shooter->Bow->transform().position();
  if (r.target != 0) {
    // The shown target's face is the one the hit-point marker reads, and the arrow waits on the shooter's line.
    ASSERT_NE(m.target, nullptr);
    EXPECT_TRUE(m.target->activeInHierarchy());
    // The mode's target is the face, which may sit deep inside the target object, so the test
    // climbs to the topmost parent before comparing it with the scene's list.
    GameObject* root = m.target;
    while (root->parentObject()) root = root->parentObject();
    EXPECT_EQ(root, world.parts.targets[static_cast<size_t>(r.target - 1)]);
    EXPECT_FLOAT_EQ(spawn.x, 34.f);
  } else {
    // Without a level of the ladder the spawn point is not moved to the shooter's line, yet the
    // bow must still stand at it, as the check after this branch demands.
    EXPECT_NE(spawn.x, 34.f);
  }
  // Holds for each row: wherever the set-up leaves the spawn point, the bow is at the same place.
  EXPECT_NEAR(glm::distance(bow, spawn), 0.f, 1e-5f);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Ladder, LevelRows, ::testing::Values(
    Row{1, 3, 15, 1, 1},  Row{2, 3, 20, 1, 1},  Row{3, 4, 30, 2, 1},  Row{4, 5, 40, 2, 2},
    Row{5, 5, 45, 2, 2},  Row{6, 6, 50, 3, 3},  Row{7, 7, 60, 2, 2},  Row{8, 8, 65, 2, 2},
    Row{9, 9, 70, 1, 1},  Row{10, 10, 80, 3, 3}, Row{11, 6, 50, 2, 2}, Row{12, 7, 60, 2, 2},
    Row{13, 8, 65, 1, 1}, Row{14, 9, 70, 3, 3}, Row{15, 10, 80, 2, 2}, Row{16, 6, 55, 1, 1},
    Row{17, 7, 62, 3, 3}, Row{18, 8, 70, 2, 2}, Row{19, 9, 80, 1, 3}, Row{20, 10, 90, 3, 1},
    Row{21, 8, 70, 2, 2}, Row{22, 10, 90, 2, 2}, Row{23, 12, 110, 1, 3},
    // Outside the ladder the scene's own counts stand and nothing is shown.
    Row{0, 3, 15, 0, 0}, Row{24, 3, 15, 0, 0}, Row{-3, 3, 15, 0, 0}),
    [](const auto& p) { return "level" + std::to_string(p.param.level < 0 ? 100 - p.param.level : p.param.level); });
// clang-format on

// ---------------------------------------------------------------- wind

struct WindCase {
  const char* name;
  int level;
  const char* shots;
  int shown;            // the one wind image shown; -1: as they were
  bool goesToNextArrow;  // the camera goes back to the bow after the last shot
};

void PrintTo(const WindCase& c, std::ostream* os) { *os << c.name; }

class Wind : public ::testing::TestWithParam<WindCase> {};

TEST_P(Wind, ImagesFollowTheScoreUpToTheRequirement) {
  const WindCase& c = GetParam();
  ArcadeWorld world;
  world.load(c.level);
  ControllerArcade& m = world.mode();
  const std::vector<std::string> shots = shotsOf(c.shots);
  // Plays all shots but the last and lets each hit pause pass. The last one is fired separately,
  // so the images can be set to a known state just before it.
  for (size_t i = 0; i + 1 < shots.size(); ++i) {
    world.shoot(shots[i]);
    world.runFor(1.1);
  }
  // A pattern of the scene's own, to see what the last shot leaves alone.
  const bool before[3] = {false, true, true};
  // The pattern shows two images at once, while a switch leaves exactly one. A last shot that
  // leaves the images alone can therefore not be mistaken for one that switches them.
  for (size_t i = 0; i < 3; ++i) m.Wind_Img[i]->setActive(before[i]);
  world.shoot(shots.back());
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(m.Wind_Img[i]->activeSelf(), c.shown < 0 ? before[i] : static_cast<int>(i) == c.shown) << "image " << i;
  // Read straight after the shot, before more time passes: what counts is whether the return to
  // the bow is scheduled, not whether it has happened.
  EXPECT_EQ(m.isInvoking("GoNextArrow"), c.goesToNextArrow);
}

// Most cases use level 23, whose requirement of 110 lies above the highest score here, 105. The
// last two reach 20 points with the same two shots: level 2 needs 20, so the images switch, while
// level 1 needs 15, so they stay and no next arrow is scheduled.
INSTANTIATE_TEST_SUITE_P(
    Scores, Wind,
    ::testing::Values(WindCase{"Score5", 23, "5", -1, true}, WindCase{"Score10", 23, "10", 0, true},
                      WindCase{"Score20", 23, "10 10", 1, true}, WindCase{"Score30", 23, "10 10 10", 0, true},
                      WindCase{"Score45", 23, "10 10 10 10 5", 2, true},
                      WindCase{"Score59", 23, "10 10 10 10 10 9", 0, true},
                      WindCase{"Score60", 23, "10 10 10 10 10 10", 1, true},
                      WindCase{"Score70", 23, "10 10 10 10 10 10 10", 2, true},
                      WindCase{"Score80", 23, "10 10 10 10 10 10 10 10", 1, true},
                      WindCase{"Score90", 23, "10 10 10 10 10 10 10 10 10", 0, true},
                      WindCase{"Score100", 23, "10 10 10 10 10 10 10 10 10 10", 1, true},
                      WindCase{"Score105", 23, "10 10 10 10 10 10 10 10 10 10 5", 1, true},
                      WindCase{"FailureKeepsTheScore", 23, "10 F", 0, true},
                      // Reaching the requirement exactly still switches them; going past it does not.
                      WindCase{"ExactlyTheRequirement", 2, "10 10", 1, true},
                      WindCase{"PastTheRequirement", 1, "10 10", -1, false}),
    [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- the end of a level

struct EndCase {
  const char* name;
  int level;
  const char* shots;
  bool won;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class LevelEnd : public ::testing::TestWithParam<EndCase> {};

// Fires all but the deciding shot, then times the panel from that shot. The same steps serve wins
// and losses, with the panel expected and the one that must stay hidden chosen from the case.
TEST_P(LevelEnd, WinThreeSecondsAfterTheScoreLossTwoAfterTheLastArrow) {
  const EndCase& c = GetParam();
  ArcadeWorld world;
  world.load(c.level);
  // A balance of 40 tells the outcomes apart: a win makes it 140, a loss leaves 40, and a second
  // credit would make 240.
  PlayerPrefs::setInt("TotalCoins", 40);
  ControllerArcade& m = world.mode();
  GameController& g = world.game();
  const std::vector<std::string> shots = shotsOf(c.shots);
  for (size_t i = 0; i + 1 < shots.size(); ++i) {
    world.shoot(shots[i]);
    world.runFor(1.1);
  }
  // The lead-up shots must not have ended the level already, or the times measured below would
  // start from the wrong shot.
  ASSERT_EQ(world.count("log", "success"), 0u);
  ASSERT_EQ(g.gameState, GameController::State::InGame);
  // From here on the counts cover the deciding shot and what follows it, which lets the test
  // demand exactly one end sound.
  world.events.clear();
  world.shoot(shots.back());
  world.frame();

  GameObject* panel = c.won ? g.Panel_Success : g.Panel_Fail;
  GameObject* other = c.won ? g.Panel_Fail : g.Panel_Success;
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(world.count("log", "success"), c.won ? 1u : 0u);
  if (c.won) {
    // Play is stopped from the winning frame on, also once the hit pause is over.
    EXPECT_FALSE(g.isPlaying);
    world.runFor(1.5);
    EXPECT_FALSE(g.isPlaying);
  }
  const double shown = world.runUntil([&] { return panel->activeInHierarchy(); }, 6.0);
  ASSERT_TRUE(panel->activeInHierarchy());
  // A win has already used 1.5 s above, so that is added back before comparing with 3 s. A loss is
  // timed directly against 2 s.
  EXPECT_NEAR(shown + (c.won ? 1.5 : 0.0), c.won ? 3.0 : 2.0, kFrameSlack);
  EXPECT_EQ(g.gameState, GameController::State::Complete);
  EXPECT_EQ(world.count("sound", c.won ? "wonapplause" : "gameOver"), 1u);
  EXPECT_EQ(PlayerPrefs::getInt("TotalCoins"), c.won ? 140 : 40);
  // A lost level must not create the entry at all, which reading its value alone might not reveal.
  EXPECT_EQ(PlayerPrefs::hasKey("Unlock"), c.won);
  if (c.won) {
    EXPECT_EQ(PlayerPrefs::getInt("Unlock"), c.level);
  }
  EXPECT_EQ(world.textOf(m.FinalScoreValue), std::to_string(m.currentScore()));

  // Nothing else follows: one end, one panel, one credit.
  world.runFor(4.0);
  // Four further seconds outlast both the win's and the loss's delay, so an end scheduled twice
  // would have shown itself by now.
  EXPECT_FALSE(other->activeInHierarchy());
  EXPECT_EQ(world.count("sound", "wonapplause") + world.count("sound", "gameOver"), 1u);
  EXPECT_EQ(PlayerPrefs::getInt("TotalCoins"), c.won ? 140 : 40);
}

// Level 1 gives 3 arrows and needs 15 points: "4 4 7" reaches 15 with the third arrow, "10 4 F"
// stops at 14. Level 2 needs 20, and "10 5 4" ends at 19.
INSTANTIATE_TEST_SUITE_P(
    Ends, LevelEnd,
    ::testing::Values(EndCase{"ExactlyTheRequiredScore", 1, "10 5", true},
                      EndCase{"PastTheRequiredScore", 1, "10 10", true},
                      EndCase{"WonOnTheLastArrow", 1, "4 4 7", true},
                      EndCase{"ThreeFailures", 1, "F F F", false},
                      EndCase{"OnePointShort", 1, "10 4 F", false},
                      EndCase{"ShortOnTheLastHit", 2, "10 5 4", false}),
    [](const auto& p) { return std::string(p.param.name); });

// Four hits leave one arrow. The fifth completes the card, and the bonus is added before that
// arrow is taken off: 1 + 5 - 1 = 5. In the other order the count would touch 0 and the level
// could be lost.
TEST(LevelEnd, FullCardOnTheLastArrowWinsFiveArrowsBeforeSpendingIt) {
  ArcadeWorld world;
  world.load(4);  // 5 arrows, 40 to win
  ControllerArcade& m = world.mode();
  play(world, "1 3 5 7");
  EXPECT_EQ(world.textOf(m.arrowsCountTxt), "1");
  world.shoot("9");
  EXPECT_EQ(world.textOf(m.arrowsCountTxt), "5");
  EXPECT_EQ(world.textOf(m.pop_t_arrow), "+5");
  // Three seconds outlast the two-second delay of a loss, so a failure wrongly scheduled by the
  // last arrow would be visible here.
  world.runFor(3.0);
  EXPECT_FALSE(world.game().Panel_Fail->activeInHierarchy());
  EXPECT_EQ(world.game().gameState, GameController::State::InGame);
  EXPECT_TRUE(world.game().isPlaying);
  // A fresh arrow is on the bow and play goes on to the win.
  EXPECT_FALSE(world.arrowOnBow().hitted);
  // The first five hits made 1 + 3 + 5 + 7 + 9 = 25 points. Two tens bring 45, past the 40 needed.
  play(world, "10 10");
  world.runFor(3.0);
  EXPECT_TRUE(world.game().Panel_Success->activeInHierarchy());
}

// ---------------------------------------------------------------- what a completed level writes

struct UnlockCase {
  const char* name;
  int level;
  int unlockBefore;  // 0: no entry yet
  int coinsBefore;
  int unlockAfter;
};

void PrintTo(const UnlockCase& c, std::ostream* os) { *os << c.name; }

class Completion : public ::testing::TestWithParam<UnlockCase> {};

TEST_P(Completion, WritesTheLevelAndCreditsOneHundredCoins) {
  const UnlockCase& c = GetParam();
  ArcadeWorld world;
  world.load(c.level);
  // A 0 in the case leaves the key unwritten, so the first level is completed with neither entry
  // present.
  if (c.unlockBefore) PlayerPrefs::setInt("Unlock", c.unlockBefore);
  if (c.coinsBefore) PlayerPrefs::setInt("TotalCoins", c.coinsBefore);
  ControllerArcade& m = world.mode();
  // The requirement is read from the screen rather than from a table, so the same loop serves
  // levels outside the ladder, where the scene's own 15 stands.
  const int required = std::stoi(world.textOf(m.Required_Score_Text));
  // Fires tens until the requirement is met or passed: two for 15, eleven for 110, which fits the
  // 12 arrows of level 23.
  for (int scored = 0; scored < required; scored += 10) {
    world.shoot("10");
    world.runFor(1.1);
  }
  // Together with the 1.1 s after the last shot this passes the three seconds before the success
  // panel.
  world.runFor(3.0);
  ASSERT_TRUE(world.game().Panel_Success->activeInHierarchy());
  EXPECT_EQ(PlayerPrefs::getInt("Unlock"), c.unlockAfter);
  EXPECT_EQ(PlayerPrefs::getInt("TotalCoins"), c.coinsBefore + 100);
  // Setting the balance above is itself traced, which accounts for one of the two events. The
  // other is the credit, written once.
  EXPECT_EQ(world.count("pref", "TotalCoins"), c.coinsBefore ? 2u : 1u);
}

// The entry takes the level just won, not the highest so far: level 3 after 10 writes 3. Level 25
// is still written, while level 26 leaves the 23 in place, yet the hundred coins are credited in
// both cases.
INSTANTIATE_TEST_SUITE_P(Levels, Completion,
                         ::testing::Values(UnlockCase{"FirstLevel", 1, 0, 0, 1},
                                           UnlockCase{"LowerAfterHigher", 3, 10, 0, 3},
                                           UnlockCase{"LastLevel", 23, 22, 2200, 23},
                                           // Levels past the ladder play the scene's own counts and still count.
                                           UnlockCase{"BeyondTheLadder", 25, 23, 100, 25},
                                           UnlockCase{"TooFarToCount", 26, 23, 100, 23}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- the help panel and the way back

TEST(HelpPanel, OffersPlayAfterFiveSecondsAndStartsPlayOnTheButton) {
  ArcadeWorld world;
  world.load(1, false);
  ControllerArcade& m = world.mode();
  GameController& g = world.game();
  EXPECT_TRUE(m.PanelStart->activeInHierarchy());
  EXPECT_FALSE(m.Play_Button->activeSelf());
  EXPECT_EQ(g.gameState, GameController::State::StartUp);
  // The limit of 8 s leaves room beyond the expected five, so a late button shows up as a wrong
  // time.
  const double offered = world.runUntil([&] { return m.Play_Button->activeSelf(); }, 8.0);
  EXPECT_NEAR(offered, 5.0, kFrameSlack);
  EXPECT_EQ(g.gameState, GameController::State::StartUp);
  // The button's appearance changes nothing in the game's state; play begins with this call, made
  // by name.
  m.call("StartPlay");
  EXPECT_FALSE(m.PanelStart->activeInHierarchy());
  EXPECT_EQ(g.gameState, GameController::State::InGame);
  EXPECT_TRUE(g.isPlaying);
}

TEST(HelpPanel, SkippedWhenThePlayerChoseNotToSeeIt) {
  ArcadeWorld world;
  world.load(1, true);
  EXPECT_FALSE(world.mode().PanelStart->activeInHierarchy());
  EXPECT_EQ(world.game().gameState, GameController::State::InGame);
  // Six seconds go past the moment at which the play button would have been offered, so a panel
  // that opened late would be seen.
  world.runFor(6.0);
  EXPECT_FALSE(world.mode().PanelStart->activeInHierarchy());
}

TEST(HelpPanel, NoShowAgainFlipsBackAndForth) {
  // Any value but 1 counts as off, so the first toggle from 7 writes 1 and the second 0: the entry
  // goes back to off, not to 7. From 1 it goes to 0 and back to 1.
  for (int first : {0, 1, 7}) {
    ArcadeWorld world;
    world.load(1, true);
    PlayerPrefs::setInt("ArcadeSkipHelp", first);
    world.mode().call("ToggleNoShowAgain");
    EXPECT_EQ(PlayerPrefs::getInt("ArcadeSkipHelp"), first == 1 ? 0 : 1) << "from " << first;
    world.mode().call("ToggleNoShowAgain");
    EXPECT_EQ(PlayerPrefs::getInt("ArcadeSkipHelp"), first == 1 ? 1 : 0) << "from " << first;
  }
}

TEST(Next, OpensTheMenuOnTheLevelSelectionFromNowOn) {
  ArcadeWorld world;
  // A scene with a single named object takes the menu's place, so its arrival can be recognised by
  // looking that object up.
  world.engine.registerScene(0, "Menu", [] { GameObject::create("MenuStandIn"); });
  world.load(1);
  ControllerArcade::N = 0;
  world.mode().call("NEXT");
  EXPECT_EQ(ControllerArcade::N, 1);
  EXPECT_EQ(world.engine.activeSceneName(), "1_Arcade") << "the menu comes at the end of the frame";
  // The scene changes as this frame ends. Until then the level is still the active scene, as the
  // check above requires.
  world.frame();
  EXPECT_EQ(world.engine.activeSceneName(), "Menu");
  EXPECT_NE(GameObject::find("MenuStandIn"), nullptr);
  EXPECT_EQ(GameObject::find("GameController"), nullptr) << "the level's objects are gone";
  EXPECT_EQ(ControllerArcade::N, 1);
}

}  // namespace
}  // namespace nock::test
