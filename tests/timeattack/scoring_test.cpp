// The time-attack score: each hit adds the running sum of the ring scores of its run, a miss starts the sum
// again; the pop-ups that show it; the wind images it switches; the best score it shares with the story
// mode; and the bonus sound it never plays. Shots are reported by the arrow on the bow.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "audio/SoundController.h"
#include "modes/ControllerArcade.h"
#include "scenes/ArcadeScene.h"
#include "time_world.h"

namespace nock::test {
namespace {

// "10 9 F 8", and "10*9" for nine tens in a row.
std::vector<std::string> shotsOf(const std::string& script) {
  std::istringstream in(script);
  std::vector<std::string> out;
  for (std::string s; in >> s;) {
    const size_t star = s.find('*');
    const int times = star == std::string::npos ? 1 : std::stoi(s.substr(star + 1));
    for (int i = 0; i < times; ++i) out.push_back(s.substr(0, star));
  }
  return out;
}

// What the two pop-ups read after each hit; "" where the hit wrote nothing into a label.
struct PopUps {
  std::vector<std::string> ring, combo;
};

// Shots a second and a bit apart, each hit pause over before the next; the bar is kept from running out.
// Before each shot the pop-ups are wiped, so what a hit writes shows even when it repeats the last text.
PopUps play(TimeWorld& world, const std::string& script) {
  PopUps seen;
  const ControllerTimeAttack& m = world.mode();
  for (const std::string& s : shotsOf(script)) {
    world.setFill(1.f);
    m.pop_t_targetScore->setText("");
    m.pop_t_comboScore->setText("");
    world.shoot(s);
    if (s != "F") {
      seen.ring.push_back(m.pop_t_targetScore->text());
      seen.combo.push_back(m.pop_t_comboScore->text());
    }
    world.runFor(1.1);
  }
  return seen;
}

// ---------------------------------------------------------------- runs of hits

struct RunOfShots {
  const char* shots;
  std::vector<std::string> ringPopUps;   // what pop_t_targetScore reads after each hit
  std::vector<std::string> comboPopUps;  // what pop_t_comboScore reads after each hit
  int score;
};

void PrintTo(const RunOfShots& r, std::ostream* os) { *os << '"' << r.shots << '"'; }

class Runs : public ::testing::TestWithParam<RunOfShots> {};

TEST_P(Runs, AddTheRunningSumOfTheirRings) {
  const RunOfShots r = GetParam();
  TimeWorld world;
  world.load(true, /*storedBest=*/5000);
  const PopUps seen = play(world, r.shots);
  EXPECT_EQ(world.mode().currentScore(), r.score);
  EXPECT_EQ(world.textOf(world.mode().scoreTxt), std::to_string(r.score));
  EXPECT_EQ(seen.ring, r.ringPopUps);
  EXPECT_EQ(seen.combo, r.comboPopUps);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Runs,
    ::testing::Values(RunOfShots{"10 9 8", {"10", "+9", "+8"}, {"", "+19", "+27"}, 56},
                      RunOfShots{"10 F 10", {"10", "10"}, {"", ""}, 20},
                      RunOfShots{"5 F F 3 4", {"5", "3", "+4"}, {"", "", "+7"}, 15},
                      RunOfShots{"2 2 2 2", {"2", "+2", "+2", "+2"}, {"", "+4", "+6", "+8"}, 20},
                      RunOfShots{"F F", {}, {}, 0},
                      RunOfShots{"10 10 F 10 10", {"10", "+10", "10", "+10"}, {"", "+20", "", "+20"}, 60},
                      RunOfShots{"10*4 F 1", {"10", "+10", "+10", "+10", "1"}, {"", "+20", "+30", "+40", ""}, 101}));

// The ring pop-up takes the colour of its ring's band, gold first.
struct Band {
  int ring;
  size_t colorIndex;
};

class RingColours : public ::testing::TestWithParam<Band> {};

TEST_P(RingColours, FollowTheBand) {
  const Band b = GetParam();
  TimeWorld world;
  world.load();
  ControllerTimeAttack& m = world.mode();
  ASSERT_EQ(m.colors.size(), 5u);
  world.hit(b.ring);
  EXPECT_EQ(m.pop_t_targetScore->color, m.colors[b.colorIndex]);
}

INSTANTIATE_TEST_SUITE_P(Table, RingColours,
                         ::testing::Values(Band{10, 0}, Band{9, 0}, Band{8, 1}, Band{7, 1}, Band{6, 2}, Band{5, 2},
                                           Band{4, 3}, Band{3, 3}, Band{2, 4}, Band{1, 4}));

TEST(Bonuses, AreNeverSoundedInThisMode) {
  TimeWorld world;
  world.load(true, /*storedBest=*/5000);
  // Past both thresholds (five hits in a row, three yellow hits in a row), twice over.
  play(world, "10*12");
  EXPECT_EQ(world.count("sound", "bonusOpen"), 0u);
  EXPECT_EQ(world.count("sound", "hitBullsEye"), 12u);
  EXPECT_EQ(world.count("sound", "applausesound"), 12u);
  // The lamps still count the run.
  for (const Image* lamp : world.mode().aimLamps) EXPECT_EQ(lamp->color, glm::vec4(0, 1, 0, 1));
  for (const Image* lamp : world.mode().targetLamps) EXPECT_EQ(lamp->color, glm::vec4(0, 1, 0, 1));
}

// ---------------------------------------------------------------- wind images

struct Wind {
  const char* shots;
  int score;
  std::set<int> shown;
};

void PrintTo(const Wind& w, std::ostream* os) { *os << "score " << w.score; }

class WindImages : public ::testing::TestWithParam<Wind> {};

TEST_P(WindImages, SwitchByTheScoreAfterEveryArrow) {
  const Wind w = GetParam();
  TimeWorld world;
  world.load(true, /*storedBest=*/50000);
  play(world, w.shots);
  ASSERT_EQ(world.mode().currentScore(), w.score);
  std::set<int> shown;
  for (int i = 0; i < 8; ++i)
    if (world.mode().WindImg[static_cast<size_t>(i)]->activeSelf()) shown.insert(i);
  EXPECT_EQ(shown, w.shown);
}

// Runs of tens score 10, 30, 60, 100, 150, 210, 280, 360, 450, 550, 660, 780, 910, 1050, 1200, 1360, 1530.
INSTANTIATE_TEST_SUITE_P(Table, WindImages,
                         ::testing::Values(Wind{"10*3", 60, {}},          // below 100: none
                                           Wind{"10*4", 100, {0}},
                                           Wind{"10*6", 210, {1}},        // 0 hidden, 1 shown
                                           Wind{"10*8", 360, {}},         // 1 hidden
                                           Wind{"10*9", 450, {2}},        // and nothing else
                                           Wind{"10*10", 550, {3}},
                                           Wind{"10*12", 780, {4}},
                                           Wind{"10*13", 910, {5}},
                                           Wind{"10*14 5", 1195, {6}},
                                           Wind{"10*14 5 1", 1341, {6}},  // 1200 to 1499: no change
                                           Wind{"10*15", 1200, {5}},      // 1100 to 1199 skipped: 5 stays
                                           Wind{"10*17", 1530, {5, 7}},   // 6 hidden (it never showed), 7 shown
                                           Wind{"10*4 F 10*4", 200, {1}}));

// ---------------------------------------------------------------- the best score

struct Best {
  int stored;
  const char* shots;
  std::vector<std::string> bestScorePrefs;  // values written to "BestScore", in order
  int newRecordSounds;
  int finalBest;
};

void PrintTo(const Best& b, std::ostream* os) { *os << "stored " << b.stored << ", \"" << b.shots << '"'; }

class BestScores : public ::testing::TestWithParam<Best> {};

TEST_P(BestScores, AreTheStoryModesBestScore) {
  const Best b = GetParam();
  TimeWorld world;
  world.load(true, b.stored);
  EXPECT_EQ(world.textOf(world.mode().bestScoreTxt), std::to_string(b.stored));
  EXPECT_EQ(world.textOf(world.mode().My_Final_Best_Score), std::to_string(b.stored));
  play(world, b.shots);

  std::vector<std::string> prefs;
  for (const Traced& e : world.events)
    if (e.ev == "pref" && e.primary == "BestScore") {
      const std::string key = "\"value\":";
      const size_t at = e.line.find(key) + key.size();
      prefs.push_back(e.line.substr(at, e.line.find_first_of(",}", at) - at));
    }
  EXPECT_EQ(prefs, b.bestScorePrefs);
  EXPECT_EQ(world.count("sound", "newRecord"), static_cast<size_t>(b.newRecordSounds));
  EXPECT_EQ(world.count("save"), b.bestScorePrefs.size());  // every new best is saved at once
  EXPECT_EQ(IO::data->bs_arcade, b.finalBest);
  EXPECT_EQ(IO::data->bs_time, 0);  // kept by no mode
  EXPECT_EQ(world.textOf(world.mode().bestScoreTxt), std::to_string(b.finalBest));
  EXPECT_EQ(world.textOf(world.mode().My_Final_Best_Score), std::to_string(b.finalBest));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BestScores,
    ::testing::Values(Best{0, "10 10", {"10", "30"}, 0, 30},            // a first record is saved silently
                      Best{40, "10 10 10", {"60"}, 1, 60},              // beating 40 sounds once
                      Best{40, "10 10 10 10", {"60", "100"}, 1, 100},   // later records are only saved
                      Best{100, "10 F 10", {}, 0, 100}));

TEST(BestScores, ATimeAttackRecordIsTheBestTheStoryModeShows) {
  TimeWorld world;
  world.load(true, /*storedBest=*/40);
  play(world, "10 10 10");
  ASSERT_EQ(IO::data->bs_arcade, 60);

  // The data file holds it, and the story scene loaded next shows it as its best score.
  IO::data->Load();
  EXPECT_EQ(IO::data->bs_arcade, 60);
  EXPECT_EQ(PlayerPrefs::getInt("BestScore"), 60);
  world.engine.registerScene(1, "1_Arcade", buildArcadeScene);
  PlayerPrefs::setInt("Levels", 1);
  PlayerPrefs::setInt("ArcadeSkipHelp", 1);
  world.parts.mode->setEnabled(false);
  ASSERT_TRUE(world.engine.loadSceneNow("1_Arcade"));
  world.parts = {};
  world.frame();
  GameObject* game = GameObject::find("GameController");
  ASSERT_NE(game, nullptr);
  ControllerArcade* story = game->getComponent<ControllerArcade>();
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(world.textOf(story->bestScoreTxt), "60");
  story->setEnabled(false);
}

}  // namespace
}  // namespace nock::test
