// The time bar: how fast it drains, how much a hit wins back, the clock's ticking and pitch, what pausing
// and the hit pause do to both, and the end of the game when the bar runs out.
#include <gtest/gtest.h>

#include <string>

#include "audio/SoundController.h"
#include "time_world.h"

namespace nock::test {
namespace {

// One frame of game time at the scene's starting time scale (1.5 × 1/60 s).
constexpr double kFrameTime = 0.025;

// ---------------------------------------------------------------- draining

struct Drain {
  float gameSpeed;
  float startFill;
  double seconds;  // of game time
  float expectedFill;
};

void PrintTo(const Drain& d, std::ostream* os) {
  *os << "speed " << d.gameSpeed << " from " << d.startFill << " for " << d.seconds << " s";
}

class Draining : public ::testing::TestWithParam<Drain> {};

TEST_P(Draining, TheBarDropsBySpeedTimesTimeOverAHundred) {
  const Drain d = GetParam();
  TimeWorld world;
  world.load();
  world.mode().gameSpeed = d.gameSpeed;
  world.setFill(d.startFill);
  world.frames(static_cast<int>(d.seconds / kFrameTime + 0.5));
  EXPECT_NEAR(world.fill(), d.expectedFill, 0.003f);
}

INSTANTIATE_TEST_SUITE_P(Table, Draining,
                         ::testing::Values(Drain{10.f, 1.f, 5.0, 0.5f}, Drain{10.f, 1.f, 2.5, 0.75f},
                                           Drain{20.f, 1.f, 2.0, 0.6f}, Drain{5.f, 0.5f, 4.0, 0.3f},
                                           Drain{10.f, 0.3f, 5.0, 0.f}));

struct Lasting {
  float gameSpeed;
  double seconds;  // a full bar's life, 100 / speed
};

class FullBar : public ::testing::TestWithParam<Lasting> {};

TEST_P(FullBar, LastsAHundredOverTheSpeedInGameSeconds) {
  const Lasting l = GetParam();
  TimeWorld world;
  world.load();
  world.mode().gameSpeed = l.gameSpeed;
  world.setFill(1.f);
  const double took =
      world.runUntil([&] { return world.game().gameState == GameController::State::Complete; }, l.seconds + 2.0);
  EXPECT_EQ(world.game().gameState, GameController::State::Complete);
  EXPECT_NEAR(took, l.seconds, kFrameTime * 1.5);
  EXPECT_EQ(world.fill(), 0.f);
}

INSTANTIATE_TEST_SUITE_P(Table, FullBar, ::testing::Values(Lasting{10.f, 10.0}, Lasting{20.f, 5.0}, Lasting{4.f, 25.0}));

// ---------------------------------------------------------------- refilling

struct Refill {
  float gameSpeed;
  float before;
  int ring;
  float after;
};

void PrintTo(const Refill& r, std::ostream* os) {
  *os << "speed " << r.gameSpeed << ", bar " << r.before << ", ring " << r.ring;
}

class Refilling : public ::testing::TestWithParam<Refill> {};

TEST_P(Refilling, AHitWinsBackSpeedTimesRingOverTwoHundred) {
  const Refill r = GetParam();
  TimeWorld world;
  world.load();
  world.mode().gameSpeed = r.gameSpeed;
  world.setFill(r.before);
  world.hit(r.ring);
  EXPECT_NEAR(world.fill(), r.after, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, Refilling,
                         ::testing::Values(Refill{10.f, 0.2f, 10, 0.7f},   // a 10 refills half the bar
                                           Refill{10.f, 0.2f, 2, 0.3f},    // a 2 a tenth
                                           Refill{10.f, 0.4f, 7, 0.75f},
                                           Refill{10.f, 0.8f, 10, 1.f},    // never above full
                                           Refill{10.f, 1.f, 1, 1.f},
                                           Refill{4.f, 0.1f, 10, 0.3f}));

TEST(Refilling, AMissWinsNothing) {
  TimeWorld world;
  world.load();
  world.setFill(0.4f);
  world.fail();
  EXPECT_FLOAT_EQ(world.fill(), 0.4f);
}

// ---------------------------------------------------------------- the clock

struct Pitch {
  float fill;
  float pitch;
};

class ClockPitch : public ::testing::TestWithParam<Pitch> {};

TEST_P(ClockPitch, IsTwoLessTheFill) {
  const Pitch p = GetParam();
  TimeWorld world;
  world.load();
  world.mode().gameSpeed = 0.f;  // the bar holds still, so the pitch reads the fill exactly
  world.setFill(p.fill);
  world.frame();
  ASSERT_TRUE(world.parts.clock->isPlaying());
  EXPECT_NEAR(world.parts.clock->pitch(), p.pitch, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, ClockPitch,
                         ::testing::Values(Pitch{1.f, 1.f}, Pitch{0.5f, 1.5f}, Pitch{0.2f, 1.8f}, Pitch{0.05f, 1.95f}));

TEST(Clock, TicksFromThePlayButtonNotBefore) {
  TimeWorld world;
  world.load(/*skipHelp=*/false);
  EXPECT_EQ(world.game().gameState, GameController::State::StartUp);
  world.runFor(3.0);
  EXPECT_FALSE(world.parts.clock->isPlaying());
  EXPECT_FLOAT_EQ(world.fill(), 1.f);  // the help panel costs no time
  EXPECT_EQ(world.count("clock"), 0u);
  world.mode().StartPlay();
  world.frame();
  EXPECT_TRUE(world.parts.clock->isPlaying());
  EXPECT_EQ(world.count("clock", "play"), 1u);
  EXPECT_LT(world.fill(), 1.f);
}

TEST(Clock, PausingFreezesTheBarAndTheTicking) {
  TimeWorld world;
  world.load();
  world.runFor(1.0);
  ASSERT_TRUE(world.parts.clock->isPlaying());
  world.game().TogglePause();
  world.frame();
  const float frozen = world.fill();
  EXPECT_FALSE(world.parts.clock->isPlaying());
  EXPECT_EQ(world.count("clock", "pause"), 1u);
  // Time scale 0: frames pass, game time does not, and neither does the bar.
  world.frames(120);
  EXPECT_FLOAT_EQ(world.fill(), frozen);

  world.game().TogglePause();
  world.frames(10);
  EXPECT_TRUE(world.parts.clock->isPlaying());
  EXPECT_LT(world.fill(), frozen);
}

TEST(Clock, TheHitPauseDoesNotStopTheBar) {
  TimeWorld world;
  world.load();
  world.setFill(0.5f);
  world.hit(4);  // 0.5 + 0.2
  ASSERT_FALSE(world.game().isPlaying);
  world.runFor(0.5);
  EXPECT_FALSE(world.game().isPlaying);  // still in the hit pause
  EXPECT_NEAR(world.fill(), 0.7f - 0.05f, 0.003f);
  EXPECT_TRUE(world.parts.clock->isPlaying());
}

// ---------------------------------------------------------------- time up

TEST(TimeUp, WhileAimingTheGameCompletesAtOnce) {
  TimeWorld world;
  world.load(true, /*storedBest=*/500);
  world.hit(10);
  world.runFor(1.2);  // past the hit pause: the next arrow is on the bow
  world.setFill(0.01f);
  world.runUntil([&] { return world.game().gameState == GameController::State::Complete; }, 1.0);
  ASSERT_EQ(world.game().gameState, GameController::State::Complete);
  EXPECT_TRUE(world.mode().timeIsUp());
  EXPECT_FALSE(world.game().isPlaying);
  EXPECT_TRUE(world.game().PanelComplete->activeSelf());
  EXPECT_EQ(world.count("clock", "stop"), 1u);
  EXPECT_FALSE(world.parts.clock->isPlaying());
  EXPECT_EQ(world.count("sound", "gameOver"), 1u);
  EXPECT_EQ(world.count("save"), 1u);
  EXPECT_EQ(world.textOf(world.mode().FinalScoreValue), "10");

  // Nothing more happens: the clock stays silent over the end panel.
  world.runFor(5.0);
  EXPECT_EQ(world.count("clock", "play"), 0u);
  EXPECT_EQ(world.switched("PanelComplete", true), 1u);
  EXPECT_EQ(world.count("sound", "gameOver"), 1u);
}

}  // namespace
}  // namespace nock::test
