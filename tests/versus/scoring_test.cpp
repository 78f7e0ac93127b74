// The shared scoring of a match: one run of hits and one sector card for both players, the bonus sounds,
// the sector bonus's arrows for the player who completed the card, the pop-ups, and the wind images by
// both players' scores.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "platform/ui/image.h"
#include "shooting/Transformer.h"
#include "versus_world.h"

namespace nock::test {
namespace {

bool busy(const Text* t) {
  const Transformer* tw = t ? t->gameObject().getComponent<Transformer>() : nullptr;
  return tw && (tw->isMoving() || tw->isRotating() || tw->isScaling());
}

glm::vec2 anchoredOf(const Component* c) { return c->gameObject().rectTransform()->anchoredPosition; }

class Shared : public ::testing::Test {
 protected:
  void SetUp() override { world.load("Robin"); }
  // Lets the last arrow's pop-ups finish flying.
  void settle() {
    Controller1V1& m = world.mode();
    world.runUntil([&] { return !busy(m.pop_t_targetScore) && !busy(m.pop_t_comboScore) && !busy(m.pop_t_arrow); },
                   6.0);
    world.runFor(1.1);
  }
  std::vector<std::string> bonusSounds() const {
    std::vector<std::string> out;
    for (const std::string& s : world.sounds())
      if (s == "bonusOpen" || s == "applausesound" || s == "hitBullsEye" || s == "newRecord") out.push_back(s);
    return out;
  }
  VersusWorld world;
};

// Player 1 starts a run and player 2 carries it on: the "+" and the combo pop-up, which flies into player
// 1's score label.
TEST_F(Shared, PlayerTwoCarriesOnPlayerOnesRun) {
  Controller1V1& m = world.mode();
  world.shoot("8");
  EXPECT_EQ(VersusWorld::textOf(m.pop_t_targetScore), "8");
  EXPECT_FALSE(busy(m.pop_t_comboScore));
  world.runFor(1.1);
  world.shoot("8");
  EXPECT_EQ(VersusWorld::textOf(m.pop_t_targetScore), "+8");
  ASSERT_TRUE(busy(m.pop_t_comboScore));
  settle();
  const glm::vec2 scoreLabel = world.game().WorldToCanvasPosition(m.scoreTxt->transform().position());
  EXPECT_TRUE(glm::all(glm::epsilonEqual(anchoredOf(m.pop_t_comboScore), scoreLabel, 0.5f)))
      << anchoredOf(m.pop_t_comboScore).x << ", " << anchoredOf(m.pop_t_comboScore).y;
}

// A miss by either player ends the run for both, clears the card and still spends that player's arrow.
struct MissCase {
  const char* name;
  std::string before;  // the hits before the miss
  int missBy;          // who misses
};

void PrintTo(const MissCase& c, std::ostream* os) { *os << c.name; }

class Miss : public Shared, public ::testing::WithParamInterface<MissCase> {};

TEST_P(Miss, EndsTheSharedRunClearsTheCardAndPassesTheTurn) {
  const MissCase& c = GetParam();
  Controller1V1& m = world.mode();
  world.shootAll(c.before);
  world.runFor(1.1);
  ASSERT_EQ(m.playerturn1 ? 1 : 2, c.missBy);
  const int left = c.missBy == 1 ? m.arrowsLeftP1() : m.arrowsLeftP2();
  world.shoot("F");
  EXPECT_EQ(c.missBy == 1 ? m.arrowsLeftP1() : m.arrowsLeftP2(), left - 1);
  EXPECT_EQ(m.playerturn1 ? 1 : 2, c.missBy == 1 ? 2 : 1);
  EXPECT_EQ(m.Sectors, (std::vector<std::string>{"white", "black", "blue", "red", "yellow"}));
  for (Image* s : m.sectorSprites) EXPECT_FLOAT_EQ(s->color.a, 0.5f);
  EXPECT_EQ(VersusWorld::textOf(m.pop_t_arrow), "-1");
  EXPECT_FALSE(m.hitPointUI->activeSelf());
  const glm::vec4 unlit = m.targetLamps[0]->color;
  for (Image* lamp : m.aimLamps) EXPECT_EQ(lamp->color, unlit);
  for (Image* lamp : m.targetLamps) EXPECT_EQ(lamp->color, unlit);
  // A miss makes no hit pause.
  EXPECT_TRUE(world.game().isPlaying);
  // The next hit, by the other player, starts a run of its own: no "+".
  world.shoot("7");
  EXPECT_EQ(VersusWorld::textOf(m.pop_t_targetScore), "7");
}

INSTANTIATE_TEST_SUITE_P(Match, Miss,
                         ::testing::Values(MissCase{"player_1_misses", "9 10 9 10", 1},
                                           MissCase{"player_2_misses", "9 10 9", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Yellow hits only cheer, and three in a row sound the bonus, whoever shot them; five hits in a row sound
// the aim bonus once.
TEST_F(Shared, YellowCheersAndBonusesSoundAcrossBothPlayers) {
  struct Step {
    const char* shot;
    std::vector<std::string> sounds;
  };
  const std::vector<Step> steps = {
      {"9", {"applausesound"}},
      {"10", {"applausesound"}},
      {"9", {"bonusOpen", "applausesound"}},  // the third yellow in a row
      {"8", {}},
      {"10", {"bonusOpen", "applausesound"}},  // the fifth hit in a row
      {"10", {"applausesound"}},
  };
  for (const Step& s : steps) {
    world.events.clear();
    world.shoot(s.shot);
    EXPECT_EQ(bonusSounds(), s.sounds) << "ring " << s.shot;
    world.runFor(1.1);
  }
}

// Five bands in a row, shared between the players: the one who hits the fifth band gets 5 more arrows and
// the bonus sound, and the "+5" flies into that player's own arrow count.
struct CardCase {
  const char* name;
  std::string shots;
  int completer;
  int arrows1, arrows2;  // after the completing arrow
};

void PrintTo(const CardCase& c, std::ostream* os) { *os << c.name; }

class SectorCard : public Shared, public ::testing::WithParamInterface<CardCase> {};

TEST_P(SectorCard, GivesFiveArrowsToWhoeverCompletesIt) {
  const CardCase& c = GetParam();
  Controller1V1& m = world.mode();
  const std::vector<std::string> shots = shotsOf(c.shots);
  for (size_t i = 0; i + 1 < shots.size(); ++i) {
    world.shoot(shots[i]);
    world.runFor(1.1);
  }
  ASSERT_EQ(m.playerturn1 ? 1 : 2, c.completer);
  world.events.clear();
  world.shoot(shots.back());
  EXPECT_EQ(m.arrowsLeftP1(), c.arrows1);
  EXPECT_EQ(m.arrowsLeftP2(), c.arrows2);
  EXPECT_EQ(VersusWorld::textOf(m.arrowsCountTxt), std::to_string(c.arrows1));
  EXPECT_EQ(VersusWorld::textOf(m.arrows2CountTxt), std::to_string(c.arrows2));
  const std::vector<std::string> sounds = bonusSounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "bonusOpen"), 2) << "the aim bonus and the card";
  EXPECT_EQ(VersusWorld::textOf(m.pop_t_arrow), "+5");
  for (const std::string& s : m.Sectors) EXPECT_EQ(s, "done");
  settle();
  Text* own = c.completer == 1 ? m.arrowsCountTxt : m.arrows2CountTxt;
  const glm::vec2 label = world.game().WorldToCanvasPosition(own->transform().position());
  EXPECT_TRUE(glm::all(glm::epsilonEqual(anchoredOf(m.pop_t_arrow), label, 0.5f)))
      << anchoredOf(m.pop_t_arrow).x << ", " << anchoredOf(m.pop_t_arrow).y;
  // The next hit starts a fresh card holding its own band only.
  world.shoot("6");
  EXPECT_EQ(m.Sectors, (std::vector<std::string>{"white", "black", "done", "red", "yellow"}));
}

INSTANTIATE_TEST_SUITE_P(Match, SectorCard,
                         ::testing::Values(CardCase{"player_1_completes", "1 3 5 7 9", 1, 10, 6},
                                           CardCase{"player_2_completes", "F 1 3 5 7 9", 2, 5, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- wind

struct WindCase {
  const char* name;
  std::string shots;
  int score1, score2;            // after the last arrow
  std::array<bool, 3> before;    // the wind images after the arrow before the last
  std::array<bool, 3> after;     // and after the last
};

void PrintTo(const WindCase& c, std::ostream* os) { *os << c.name; }

class Wind : public Shared, public ::testing::WithParamInterface<WindCase> {
 protected:
  std::array<bool, 3> shown() const {
    const Controller1V1& m = world.mode();
    return {m.Wind_Img[0]->activeSelf(), m.Wind_Img[1]->activeSelf(), m.Wind_Img[2]->activeSelf()};
  }
};

TEST_P(Wind, ImagesFollowBothScores) {
  const WindCase& c = GetParam();
  Controller1V1& m = world.mode();
  ASSERT_EQ(m.Wind_Img.size(), 3u);
  const std::vector<std::string> shots = shotsOf(c.shots);
  for (size_t i = 0; i < shots.size(); ++i) {
    if (i + 1 == shots.size()) EXPECT_EQ(shown(), c.before);
    world.shoot(shots[i]);
    world.runFor(1.1);
  }
  EXPECT_EQ(m.scoreP1(), c.score1);
  EXPECT_EQ(m.scoreOfP2(), c.score2);
  EXPECT_EQ(shown(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Match, Wind,
    ::testing::Values(
        WindCase{"below_ten_changes_nothing", "9 10", 9, 10, {false, false, false}, {false, false, false}},
        WindCase{"12_and_15_show_the_first", "2 5 10 10", 12, 15, {false, false, false}, {true, false, false}},
        WindCase{"25_and_15_change_nothing", "10 10 10 5 5", 25, 15, {true, false, false}, {true, false, false}},
        WindCase{"25_and_30_swap_the_first_for_the_second", "10 10 5 10 F 10 10", 25, 30, {true, false, false},
                 {false, true, false}},
        WindCase{"both_past_70_swap_the_second_for_the_third", "3 5 7 1 10 10 1 3 5 7 10 10 10 10 10 10 10 10 4 10",
                 70, 76, {false, true, false}, {false, false, true}},
        WindCase{"80_and_90_show_the_third",
                 "3 5 7 1 10 10 1 3 5 7 10 10 10 10 10 10 10 10 4 10 10 10 F 4", 80, 90, {false, false, true},
                 {false, false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nock::test
