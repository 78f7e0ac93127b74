// The race around the score: the help panel and its play button, the "don't show again" toggle, the
// moving target, the spawn area that moves back as the score grows, and the end of the game when the bar
// runs out with an arrow in the air.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/animation/animator.h"
#include "platform/physics/box_collider.h"
#include "shooting/Target.h"
#include "time_world.h"

namespace nock::test {
namespace {

constexpr double kFrameTime = 0.025;  // game time of one frame at the starting time scale

void play(TimeWorld& world, const std::string& shot, int times = 1) {
  for (int i = 0; i < times; ++i) {
    world.setFill(1.f);
    world.shoot(shot);
    world.runFor(1.1);
  }
}

Animator& motionOf(const TimeWorld& world) { return *world.parts.target->gameObject().getComponent<Animator>(); }
float bowX(const TimeWorld& world) { return world.parts.shooter->Bow->transform().position().x; }
float spawnX(const TimeWorld& world) { return world.mode().spawnCollider->transform().position().x; }

// ---------------------------------------------------------------- the help panel

struct Help {
  std::optional<int> skipHelp;  // the stored "TimeSkipHelp"; none: never written
  bool panelShown;
};

void PrintTo(const Help& h, std::ostream* os) {
  *os << "TimeSkipHelp " << (h.skipHelp ? std::to_string(*h.skipHelp) : std::string("missing"));
}

class HelpPanel : public ::testing::TestWithParam<Help> {};

TEST_P(HelpPanel, ShowsUnlessThePlayerSkipsIt) {
  const Help h = GetParam();
  TimeWorld world;
  if (h.skipHelp) PlayerPrefs::setInt("TimeSkipHelp", *h.skipHelp);
  ASSERT_TRUE(world.engine.loadSceneNow("My_Time_Mode"));
  world.frame();
  ControllerTimeAttack& m = world.mode();
  EXPECT_EQ(m.PanelStart->activeSelf(), h.panelShown);
  EXPECT_EQ(world.game().gameState, h.panelShown ? GameController::State::StartUp : GameController::State::InGame);
  EXPECT_EQ(world.game().isPlaying, !h.panelShown);
  EXPECT_EQ(world.parts.clock->isPlaying(), !h.panelShown);
  EXPECT_EQ(motionOf(world).currentState(), h.panelShown ? "" : "target_2");
  if (!h.panelShown) {
    world.runFor(9.0);
    EXPECT_FALSE(m.PanelStart->activeInHierarchy());
    return;
  }
  // The play button is offered eight seconds after the start.
  EXPECT_FALSE(m.Play_Button->activeSelf());
  world.runFor(8.0 - 2 * kFrameTime);
  EXPECT_FALSE(m.Play_Button->activeSelf());
  world.runFor(3 * kFrameTime);
  EXPECT_TRUE(m.Play_Button->activeInHierarchy());
  EXPECT_EQ(world.game().gameState, GameController::State::StartUp);  // until it is pressed
}

INSTANTIATE_TEST_SUITE_P(Table, HelpPanel,
                         ::testing::Values(Help{std::nullopt, true}, Help{0, true}, Help{1, false}, Help{7, false}));

TEST(HelpPanel, ThePlayButtonStartsTheRace) {
  TimeWorld world;
  world.load(/*skipHelp=*/false);
  world.runFor(8.1);
  ControllerTimeAttack& m = world.mode();
  ASSERT_TRUE(m.Play_Button->activeInHierarchy());
  m.StartPlay();
  world.frame();
  EXPECT_FALSE(m.PanelStart->activeSelf());
  EXPECT_EQ(world.game().gameState, GameController::State::InGame);
  EXPECT_TRUE(world.game().GameUI->activeSelf());
  EXPECT_TRUE(world.parts.clock->isPlaying());
  EXPECT_EQ(motionOf(world).currentState(), "target_2");
  EXPECT_FLOAT_EQ(motionOf(world).speed, 0.1f);
}

struct Toggle {
  std::optional<int> stored;
  int toggles;
  int expected;
};

void PrintTo(const Toggle& t, std::ostream* os) {
  *os << (t.stored ? std::to_string(*t.stored) : std::string("missing")) << ", toggled " << t.toggles << " times";
}

class NoShowAgain : public ::testing::TestWithParam<Toggle> {};

TEST_P(NoShowAgain, FlipsTheSkipBetweenOneAndZero) {
  const Toggle t = GetParam();
  TimeWorld world;
  if (t.stored) PlayerPrefs::setInt("TimeSkipHelp", *t.stored);
  ASSERT_TRUE(world.engine.loadSceneNow("My_Time_Mode"));
  world.frame();
  for (int i = 0; i < t.toggles; ++i) world.mode().ToggleNoShowAgain();
  EXPECT_EQ(PlayerPrefs::getInt("TimeSkipHelp"), t.expected);
  // The story's own hint is not touched.
  EXPECT_EQ(PlayerPrefs::getInt("ArcadeSkipHelp"), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, NoShowAgain,
                         ::testing::Values(Toggle{std::nullopt, 1, 1}, Toggle{0, 1, 1}, Toggle{1, 1, 0},
                                           Toggle{0, 2, 0}, Toggle{1, 2, 1}, Toggle{4, 1, 1}, Toggle{4, 2, 0}));

// ---------------------------------------------------------------- where the arrows appear

TEST(SpawnArea, EveryArrowAppearsAtARandomPointOfTheBoxAtItsDepth) {
  TimeWorld world;
  world.load(true, 5000);
  const Bounds box = world.mode().spawnCollider->bounds();
  float lowX = 1e9f, highX = -1e9f, lowY = 1e9f, highY = -1e9f;
  for (int i = 0; i < 40; ++i) {
    const glm::vec3 p = world.parts.shooter->Bow->transform().position();
    EXPECT_GE(p.x, box.min().x);
    EXPECT_LE(p.x, box.max().x);
    EXPECT_GE(p.y, box.min().y);
    EXPECT_LE(p.y, box.max().y);
    EXPECT_FLOAT_EQ(p.z, box.center.z);
    lowX = std::min(lowX, p.x), highX = std::max(highX, p.x);
    lowY = std::min(lowY, p.y), highY = std::max(highY, p.y);
    world.setFill(1.f);
    world.fail();
    world.frame();
  }
  // Spread over the box, not one point.
  EXPECT_GT(highX - lowX, 0.5f * box.size.x);
  EXPECT_GT(highY - lowY, 0.5f * box.size.y);
}

struct Move {
  bool firstPerson;
  int tens;          // a run of this many tens
  float spawnX;      // where the spawn area stands after the last arrow's "GoNextArrow"; 0: where the scene put it
  size_t logLines;   // "Increase Distance Of Bow", over the whole run
  float targetSpeed;
};

void PrintTo(const Move& m, std::ostream* os) {
  *os << (m.firstPerson ? "first person, " : "third person, ") << m.tens << " tens";
}

class SpawnMoves : public ::testing::TestWithParam<Move> {};

// Runs of tens score 450 after nine, 550 after ten, 1050 after fourteen and 1530 after seventeen.
TEST_P(SpawnMoves, BackWithTheScoreInTheFirstPersonView) {
  const Move mv = GetParam();
  TimeWorld world;
  world.load(true, 50000);
  const float sceneX = spawnX(world);
  if (!mv.firstPerson) world.game().SwitchViewMode();
  ASSERT_EQ(world.game().fpvMode, mv.firstPerson);
  play(world, "10", mv.tens);
  EXPECT_FLOAT_EQ(spawnX(world), mv.spawnX == 0.f ? sceneX : mv.spawnX);
  EXPECT_EQ(world.count("log", "Increase Distance Of Bow"), mv.logLines);
  EXPECT_FLOAT_EQ(motionOf(world).speed, mv.targetSpeed);
}

INSTANTIATE_TEST_SUITE_P(Table, SpawnMoves,
                         ::testing::Values(Move{true, 9, 0.f, 0, 0.1f}, Move{true, 10, 34.f, 1, 0.1f},
                                           Move{true, 14, 44.f, 4 + 2, 0.05f},
                                           Move{true, 17, 54.f, 4 + 3 * 2 + 3, 0.05f},
                                           Move{false, 10, 0.f, 0, 0.1f}, Move{false, 17, 0.f, 0, 0.1f}));

TEST(SpawnMoves, TakeEffectFromTheArrowAfterTheNext) {
  TimeWorld world;
  world.load(true, 50000);
  play(world, "10", 9);  // 450
  world.setFill(1.f);
  world.hit(10);  // 550: the next arrow is placed at once, where the area stands now
  EXPECT_LT(bowX(world), 30.f);
  world.runFor(1.1);  // "GoNextArrow" moves the area
  EXPECT_FLOAT_EQ(spawnX(world), 34.f);
  EXPECT_LT(bowX(world), 30.f);
  world.fail();
  EXPECT_GE(bowX(world), 32.f);
  EXPECT_LE(bowX(world), 36.f);
}

// ---------------------------------------------------------------- time up with an arrow in the air

struct InFlight {
  const char* landing;  // a ring score, or "F"
  int score;
};

void PrintTo(const InFlight& f, std::ostream* os) { *os << "landing " << f.landing; }

class TimeUpInFlight : public ::testing::TestWithParam<InFlight> {};

// The clock ends the game at once; the arrow in the air still counts, but the game is completed only once:
// one panel, one sound, one save.
TEST_P(TimeUpInFlight, CompletesOnceAndTheArrowStillCounts) {
  const InFlight f = GetParam();
  TimeWorld world;
  world.load(true, /*storedBest=*/5000);
  world.setFill(0.02f);
  world.release();
  world.runUntil([&] { return world.game().gameState == GameController::State::Complete; }, 1.0);
  ASSERT_EQ(world.game().gameState, GameController::State::Complete);
  EXPECT_EQ(world.switched("PanelComplete", true), 1u);
  EXPECT_EQ(world.count("clock", "stop"), 1u);

  if (std::string(f.landing) == "F") world.miss();
  else world.land(std::stoi(f.landing));
  EXPECT_EQ(world.fill(), 0.f);  // no refill once the time is up
  world.runFor(4.0);

  EXPECT_EQ(world.mode().currentScore(), f.score);
  EXPECT_EQ(world.textOf(world.mode().FinalScoreValue), std::to_string(f.score));
  EXPECT_EQ(world.switched("PanelComplete", true), 1u);
  EXPECT_EQ(world.count("sound", "gameOver"), 1u);
  EXPECT_EQ(world.count("save"), 1u);
  EXPECT_EQ(world.count("state"), 1u);
  // The late hit's pause does not give a finished game back to the bow.
  EXPECT_FALSE(world.game().isPlaying);
  EXPECT_EQ(world.fill(), 0.f);
}

INSTANTIATE_TEST_SUITE_P(Table, TimeUpInFlight,
                         ::testing::Values(InFlight{"10", 10}, InFlight{"3", 3}, InFlight{"F", 0}));

TEST(TimeUpInFlight, ABarEmptyAtTheReleaseEndsTwoSecondsAfterThatArrow) {
  TimeWorld world;
  world.load(true, 5000);
  world.hit(6);
  world.runFor(1.1);
  // Emptied between two frames, the bar is found empty by the release first.
  world.setFill(0.f);
  world.release();
  EXPECT_TRUE(world.mode().timeIsUp());
  EXPECT_EQ(world.count("clock", "stop"), 1u);
  world.land(8);
  EXPECT_EQ(world.fill(), 0.f);
  world.frames(4);
  // Not the clock: the arrow ends the game, and the clock stays silent meanwhile.
  EXPECT_EQ(world.game().gameState, GameController::State::InGame);
  EXPECT_EQ(world.count("clock", "play"), 0u);
  const double took =
      world.runUntil([&] { return world.game().gameState == GameController::State::Complete; }, 3.0);
  EXPECT_NEAR(took + 4 * kFrameTime, 2.0, 1.5 * kFrameTime);
  EXPECT_EQ(world.mode().currentScore(), 6 + 14);
  EXPECT_EQ(world.textOf(world.mode().FinalScoreValue), "20");
  world.runFor(3.0);
  EXPECT_EQ(world.switched("PanelComplete", true), 1u);
  EXPECT_EQ(world.count("sound", "gameOver"), 1u);
}

TEST(Unloading, StopsTheModeHearingArrows) {
  TimeWorld world;
  world.load();
  const size_t hits = Arrow::OnHit.subscriberCount(), fails = Arrow::OnFail.subscriberCount(),
               throws = Arrow::OnThrow.subscriberCount();
  world.mode().setEnabled(false);
  EXPECT_EQ(Arrow::OnHit.subscriberCount(), hits - 1);
  EXPECT_EQ(Arrow::OnFail.subscriberCount(), fails - 1);
  EXPECT_EQ(Arrow::OnThrow.subscriberCount(), throws - 1);
  world.mode().setEnabled(true);
  EXPECT_EQ(Arrow::OnThrow.subscriberCount(), throws);
}

}  // namespace
}  // namespace nock::test
