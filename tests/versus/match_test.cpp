// The match: the turn passing after every arrow with its text and log line, both players' scores and
// arrows after each arrow, the end of the match with the winner or a draw, the player's name, and how a
// match whose arrow counts came apart is played out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/player_prefs.h"
#include "versus_world.h"

namespace nock::test {
namespace {

// ---------------------------------------------------------------- after each arrow

struct AfterArrow {
  std::string shot;
  std::string turnText;
  std::string turnLog;
  int score1, score2, arrows1, arrows2;
};

struct TurnCase {
  const char* name;
  std::vector<AfterArrow> arrows;
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class Turns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(Turns, PassAfterEveryArrowAndScoreForTheShooter) {
  VersusWorld world;
  world.load("Robin");
  Controller1V1& m = world.mode();
  ASSERT_EQ(VersusWorld::textOf(m.Player_Turn_Text), "Robin's Turn");
  int n = 0;
  for (const AfterArrow& a : GetParam().arrows) {
    ++n;
    world.events.clear();
    world.shoot(a.shot);
    EXPECT_EQ(VersusWorld::textOf(m.Player_Turn_Text), a.turnText) << "after arrow " << n;
    const std::vector<std::string> logs = world.logs();
    EXPECT_NE(std::find(logs.begin(), logs.end(), a.turnLog), logs.end()) << "after arrow " << n;
    EXPECT_EQ(VersusWorld::textOf(m.scoreTxt), std::to_string(a.score1)) << "after arrow " << n;
    EXPECT_EQ(VersusWorld::textOf(m.scoreP2Txt), std::to_string(a.score2)) << "after arrow " << n;
    EXPECT_EQ(VersusWorld::textOf(m.arrowsCountTxt), std::to_string(a.arrows1)) << "after arrow " << n;
    EXPECT_EQ(VersusWorld::textOf(m.arrows2CountTxt), std::to_string(a.arrows2)) << "after arrow " << n;
    // Player 1's score, whoever shot.
    EXPECT_EQ(VersusWorld::textOf(m.FinalScoreValue), std::to_string(a.score1)) << "after arrow " << n;
    // The next archer has an arrow on the bow.
    EXPECT_FALSE(world.arrowOnBow().thrown) << "after arrow " << n;
    world.runFor(1.1);
  }
}

const std::string kP2 = "Player2's Turn", kP1 = "Robin's Turn", kLog2 = "player 2 turn", kLog1 = "player 1 turn";

INSTANTIATE_TEST_SUITE_P(
    Match, Turns,
    ::testing::Values(
        TurnCase{"hits_and_misses",
                 {{"10", kP2, kLog2, 10, 0, 7, 8},
                  {"8", kP1, kLog1, 10, 8, 7, 7},
                  {"F", kP2, kLog2, 10, 8, 6, 7},
                  {"3", kP1, kLog1, 10, 11, 6, 6},
                  {"1", kP2, kLog2, 11, 11, 5, 6}}},
        TurnCase{"player_2_misses_then_leads",
                 {{"F", kP2, kLog2, 0, 0, 7, 8},
                  {"F", kP1, kLog1, 0, 0, 7, 7},
                  {"2", kP2, kLog2, 2, 0, 6, 7},
                  {"9", kP1, kLog1, 2, 9, 6, 6}}}),
    [](const auto& tc) { return std::string(tc.param.name); });

// The first arrow of the match scores 10 for player 1.
TEST(FirstArrow, ScoresTenAndHandsTheBowToPlayer2) {
  VersusWorld world;
  world.load("Robin");
  Controller1V1& m = world.mode();
  GameObject* first = world.parts.shooter->currentArrow;
  world.events.clear();
  world.shoot("10");
  EXPECT_EQ(m.scoreP1(), 10);
  EXPECT_EQ(m.arrowsLeftP1(), 7);
  EXPECT_EQ(m.arrowsLeftP2(), 8);
  EXPECT_EQ(VersusWorld::textOf(m.Player_Turn_Text), "Player2's Turn");
  EXPECT_EQ(world.count("log", "player 2 turn"), 1u);
  EXPECT_TRUE(m.playerturn2);
  EXPECT_FALSE(m.playerturn1);
  // The next arrow is placed at once; play resumes after the one-second hit pause.
  EXPECT_NE(world.parts.shooter->currentArrow, first);
  EXPECT_FALSE(world.arrowOnBow().thrown);
  EXPECT_FALSE(world.game().isPlaying);
  const double paused = world.runUntil([&] { return world.game().isPlaying; }, 3.0);
  EXPECT_NEAR(paused, 1.0, 0.05);
  // Player 2 has less than 10: the wind stays as it was.
  for (GameObject* w : m.Wind_Img) EXPECT_FALSE(w->activeSelf()) << w->name();
}

// ---------------------------------------------------------------- the end of the match

struct EndCase {
  const char* name;
  std::optional<std::string> playerName;  // nullopt: the profile has none
  std::string pairs;                      // player 1's and player 2's rings, eight times over
  std::string winner, goodJob, player1Caption, score1, score2, sound;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class MatchEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(MatchEnd, NamesTheWinnerOrADrawTwoSecondsAfterTheSixteenthArrow) {
  const EndCase& c = GetParam();
  VersusWorld world;
  world.load(c.playerName);
  Controller1V1& m = world.mode();
  const std::vector<std::string> pair = shotsOf(c.pairs);
  for (int i = 0; i < 8; ++i) {
    world.shoot(pair[0]);
    GameObject* last = world.parts.shooter->currentArrow;
    world.shoot(pair[1]);
    // After the sixteenth arrow nobody gets another.
    EXPECT_EQ(world.parts.shooter->currentArrow == last, i == 7) << "pair " << i + 1;
    world.runFor(1.1);
  }
  EXPECT_EQ(m.arrowsLeftP1(), 0);
  EXPECT_EQ(m.arrowsLeftP2(), 0);
  EXPECT_EQ(world.count("log", "Control1V1 : End Of Game"), 1u);
  ASSERT_NE(m.Panel_Game_Complete, nullptr);
  // 1.1 s of the 2 s have passed with the last pair.
  EXPECT_FALSE(m.Panel_Game_Complete->activeSelf());
  world.events.clear();
  const double waited = world.runUntil([&] { return m.Panel_Game_Complete->activeSelf(); }, 3.0);
  EXPECT_NEAR(waited, 0.9, 0.06);
  EXPECT_EQ(VersusWorld::textOf(m.Winner_Name_text), c.winner);
  EXPECT_EQ(VersusWorld::textOf(m.Good_Job_Text), c.goodJob);
  EXPECT_EQ(VersusWorld::textOf(m.player1_name_score), c.player1Caption);
  EXPECT_EQ(VersusWorld::textOf(m.player2_name_score), "Player2 Score :");
  EXPECT_EQ(VersusWorld::textOf(m.Complte_Score_P1), c.score1);
  EXPECT_EQ(VersusWorld::textOf(m.Complte_Score_P2), c.score2);
  EXPECT_EQ(world.sounds(), std::vector<std::string>{c.sound});
  // The match leaves the game's state alone, and stores nothing.
  EXPECT_EQ(world.game().gameState, GameController::State::InGame);
  EXPECT_EQ(world.count("save"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Match, MatchEnd,
    ::testing::Values(
        EndCase{"player_1_wins", std::string("Robin"), "10 9", "Winner is Robin", "Good Job Robin", "Robin Score :",
                "80", "72", "wonapplause"},
        EndCase{"player_2_wins", std::string("Robin"), "9 10", "Winner is Player2", "Good Job Player2",
                "Robin Score :", "72", "80", "wonapplause"},
        EndCase{"draw", std::string("Robin"), "10 10", "Match Draw", "Try Again!", "Robin Score :", "80", "80",
                "gameOver"},
        EndCase{"draw_of_misses", std::string("Robin"), "F F", "Match Draw", "Try Again!", "Robin Score :", "0", "0",
                "gameOver"},
        EndCase{"won_by_one_point", std::string("Robin"), "F 1", "Winner is Player2", "Good Job Player2",
                "Robin Score :", "0", "8", "wonapplause"},
        EndCase{"no_name_in_the_profile", std::nullopt, "10 9", "Winner is Player1", "Good Job Player1",
                "Player1 Score :", "80", "72", "wonapplause"},
        EndCase{"blank_name_in_the_profile", std::string("   "), "10 9", "Winner is Player1", "Good Job Player1",
                "Player1 Score :", "80", "72", "wonapplause"}),
    [](const auto& tc) { return std::string(tc.param.name); });

// Without a profile name, player 1 is still named wherever the match names players.
TEST(PlayerName, MissingNameReadsPlayer1OnTheTurnAndTheCard) {
  VersusWorld world;
  world.load(std::nullopt);
  Controller1V1& m = world.mode();
  EXPECT_EQ(VersusWorld::textOf(m.Player_Turn_Text), "Player1's Turn");
  world.shootAll("10 10");
  EXPECT_EQ(VersusWorld::textOf(m.Player_Turn_Text), "Player1's Turn");
  EXPECT_EQ(VersusWorld::textOf(world.parts.cue->player1Name), "Player1");
}

TEST(PlayerName, TheProfileNameIsUsedAsItStands) {
  VersusWorld world;
  world.load("Ana Lucia");
  Controller1V1& m = world.mode();
  EXPECT_EQ(VersusWorld::textOf(m.Player_Turn_Text), "Ana Lucia's Turn");
  EXPECT_EQ(VersusWorld::textOf(world.parts.cue->player1Name), "Ana Lucia");
}

TEST(PlayerName, ANameLongerThanTheNameFieldTakesIsCutAsTheMenuShowsIt) {
  VersusWorld world;
  world.load("Robin of Locksley, Earl of Huntingdon");
  Controller1V1& m = world.mode();
  EXPECT_EQ(VersusWorld::textOf(m.Player_Turn_Text), "Robin of Locksley, Earl 's Turn");
  EXPECT_EQ(VersusWorld::textOf(world.parts.cue->player1Name), "Robin of Locksley, Earl ");
}

// ---------------------------------------------------------------- counts that came apart

// The sector bonus gives one player 5 more arrows. The players go on taking turns while both have arrows;
// then the one with arrows left shoots them in a row, and the match ends when neither has any.
struct SoloCase {
  const char* name;
  std::string bonusRun;  // the first arrows: one player completes the card
  int bonusPlayer;       // who completed it
  int gap;               // how many more arrows that player has then
};

void PrintTo(const SoloCase& c, std::ostream* os) { *os << c.name; }

class UnequalCounts : public ::testing::TestWithParam<SoloCase> {};

TEST_P(UnequalCounts, TheExtraArrowsArePlayedOutAndTheMatchEndsWhenNeitherHasAny) {
  const SoloCase& c = GetParam();
  VersusWorld world;
  world.load("Robin");
  Controller1V1& m = world.mode();
  world.shootAll(c.bonusRun);
  world.runFor(1.1);
  const int more1 = m.arrowsLeftP1(), more2 = m.arrowsLeftP2();
  ASSERT_EQ((c.bonusPlayer == 1 ? more1 - more2 : more2 - more1), c.gap) << more1 << " / " << more2;

  // Shoot out every arrow there is, each arrow by the player who is up.
  std::vector<int> shooters;
  int guard = 0;
  while ((m.arrowsLeftP1() > 0 || m.arrowsLeftP2() > 0) && guard++ < 40) {
    const int up = m.playerturn1 ? 1 : 2;
    EXPECT_GT(up == 1 ? m.arrowsLeftP1() : m.arrowsLeftP2(), 0) << "player " << up << " is up with no arrow";
    shooters.push_back(up);
    world.shoot("2");
    EXPECT_GE(m.arrowsLeftP1(), 0);
    EXPECT_GE(m.arrowsLeftP2(), 0);
    world.runFor(1.1);
  }
  ASSERT_EQ(static_cast<int>(shooters.size()), more1 + more2);
  // Turns alternate while both have arrows; the rest belong to the player with the bonus, in a row.
  const int shorter = std::min(more1, more2);
  for (size_t i = 0; i + 1 < static_cast<size_t>(2 * shorter); ++i)
    EXPECT_NE(shooters[i], shooters[i + 1]) << "arrow " << i;
  for (size_t i = static_cast<size_t>(2 * shorter); i < shooters.size(); ++i)
    EXPECT_EQ(shooters[i], c.bonusPlayer) << "arrow " << i;
  EXPECT_EQ(world.count("log", "Control1V1 : End Of Game"), 1u);
  world.runFor(1.0);
  EXPECT_TRUE(m.Panel_Game_Complete->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Match, UnequalCounts,
                         ::testing::Values(SoloCase{"player_1_completes_the_card", "1 3 5 7 9", 1, 4},
                                           SoloCase{"player_2_completes_the_card", "F 1 3 5 7 9", 2, 5}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// While player 2 has no arrow, player 1 keeps the bow: the turn text and the log say so.
TEST(UnequalCounts, ThePlayerWithArrowsLeftKeepsTheTurn) {
  VersusWorld world;
  world.load("Robin");
  Controller1V1& m = world.mode();
  world.shootAll("1 3 5 7 9");  // player 1 completes the card: 10 arrows to player 2's 6
  for (int i = 0; i < 6; ++i) world.shootAll("2 2");
  ASSERT_EQ(m.arrowsLeftP2(), 0);
  ASSERT_EQ(m.arrowsLeftP1(), 4);
  for (int left = 3; left >= 1; --left) {
    world.events.clear();
    world.shoot("2");
    EXPECT_EQ(m.arrowsLeftP1(), left);
    EXPECT_TRUE(m.playerturn1);
    EXPECT_EQ(VersusWorld::textOf(m.Player_Turn_Text), "Robin's Turn");
    EXPECT_EQ(world.count("log", "player 1 turn"), 1u);
    EXPECT_EQ(world.count("log", "player 2 turn"), 0u);
    EXPECT_EQ(VersusWorld::textOf(m.arrows2CountTxt), "0");
  }
}

}  // namespace
}  // namespace nock::test
