/*
 * Drives a Target through its mode and speed calls and reads the result from the Animator on the
 * same object. The engine has to run a frame before the target's start-up has happened, so most
 * tests run one first, while one deliberately calls the target before it. After that a mode
 * selects the state that plays and a speed becomes the animator's playback rate. The last test has
 * no animator and checks that the calls then leave the object where it is.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "scenes/TargetMotions.h"
#include "shooting/Target.h"
#include "stepper.h"

namespace nock::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The members are built in the order written: the engine first, then the holder, then the animator
// with its motions, and the target last, so the animator is already in place when the target is
// added.
class TargetTest : public ::testing::Test {
 protected:
  Engine engine;
  GameObject& holder = GameObject::create("TargetParent");
  Animator& animator = addTargetMotions(holder);
  Target& target = holder.addComponent<Target>();
};

struct ModeRow {
  int mode;
  std::string state;  // empty: the running motion is left as it is
};

class TargetMode : public TargetTest, public ::testing::WithParamInterface<ModeRow> {};

// Each row starts from the same situation, with motion 3 under way. Thirty frames at the default
// half speed bring it to about 0.25 s, so a restart at 0 can be told from a motion that carried
// on. The row for mode 3 shows that choosing the running motion again also restarts it.
TEST_P(TargetMode, PlaysTheNamedMotionOrNothing) {
  const ModeRow& row = GetParam();
  engine.frame(kFrame);
  target.SetTargetMode(3);
  for (int i = 0; i < 30; ++i) engine.frame(kFrame);
  const float time = animator.stateTime();
  const glm::vec3 pos = holder.transform().localPosition();

  LogLines log(engine);
  target.SetTargetMode(row.mode);
  EXPECT_TRUE(log.lines.empty()) << "choosing a motion is silent";
  if (row.state.empty()) {
    EXPECT_EQ(animator.currentState(), "target_3");
    // Exact comparison is fine here, since no frame has run since the values were read.
    EXPECT_EQ(animator.stateTime(), time);
    EXPECT_EQ(holder.transform().localPosition(), pos);
    engine.frame(kFrame);
    EXPECT_GT(animator.stateTime(), time) << "the current motion continues";
  } else {
    EXPECT_EQ(animator.currentState(), row.state);
    EXPECT_EQ(animator.stateTime(), 0.f) << "a chosen motion starts from its beginning";
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, TargetMode,
                         ::testing::Values(ModeRow{1, "target_1"}, ModeRow{2, "target_2"}, ModeRow{3, "target_3"},
                                           ModeRow{4, "target_4"}, ModeRow{0, ""}, ModeRow{5, ""}, ModeRow{-1, ""}),
                         [](const auto& row) {
                           // Test names may not contain a minus sign, so mode -1 becomes
                           // ModeMinus1.
                           return "Mode" + std::string(row.param.mode < 0 ? "Minus" : "") +
                                  std::to_string(std::abs(row.param.mode));
                         });

// Unlike the rows above, nothing is playing yet, so this shows that an unknown mode does not fall
// back to some first motion.
TEST_F(TargetTest, ModeZeroBeforeAnyMotionPlaysNothing) {
  engine.frame(kFrame);
  target.SetTargetMode(0);
  target.SetTargetMode(5);
  EXPECT_TRUE(animator.currentState().empty());
}

TEST_F(TargetTest, ATargetNeverGivenASpeedPlaysAtHalfSpeed) {
  EXPECT_EQ(animator.speed, 1.f) << "the animator's own default until the target starts";
  engine.frame(kFrame);
  EXPECT_EQ(animator.speed, 0.5f);
  target.SetTargetMode(1);
  for (int i = 0; i < 60; ++i) engine.frame(kFrame);
  EXPECT_NEAR(animator.stateTime(), 0.5f, 1e-3f) << "one second of play is half a second of the motion";
}

TEST_F(TargetTest, SetTargetSpeedSetsThePlaybackRate) {
  engine.frame(kFrame);
  target.SetTargetMode(2);
  target.SetTargetSpeed(0.1f);
  EXPECT_EQ(animator.speed, 0.1f);
  for (int i = 0; i < 60; ++i) engine.frame(kFrame);
  EXPECT_NEAR(animator.stateTime(), 0.1f, 1e-4f);
  target.SetTargetSpeed(0.05f);
  // The new rate applies from here on without restarting the motion: 0.1 s from the first second
  // plus 0.05 s from this one makes 0.15 s.
  for (int i = 0; i < 60; ++i) engine.frame(kFrame);
  EXPECT_NEAR(animator.stateTime(), 0.15f, 1e-4f);
}

TEST_F(TargetTest, AModeThatStartsBeforeTheTargetKeepsItsChoice) {
  // The time-attack mode may start play in its own first frame, before the target's.
  target.SetTargetMode(2);
  target.SetTargetSpeed(0.1f);
  engine.frame(kFrame);
  EXPECT_EQ(animator.currentState(), "target_2");
  EXPECT_EQ(animator.speed, 0.1f) << "the target's start-up must not put its default speed back";
}

// The copy is made after the original has started, so a reference to the original's animator
// carried over by the copy would show up as the wrong one playing.
TEST_F(TargetTest, ACopiedTargetDrivesItsOwnAnimator) {
  engine.frame(kFrame);
  GameObject& copy = GameObject::instantiate(holder);
  auto* copiedTarget = copy.getComponent<Target>();
  auto* copiedAnimator = copy.getComponent<Animator>();
  ASSERT_TRUE(copiedTarget && copiedAnimator);
  copiedTarget->SetTargetMode(4);
  EXPECT_EQ(copiedAnimator->currentState(), "target_4");
  EXPECT_TRUE(animator.currentState().empty()) << "the original target is left alone";
}

TEST(TargetWithoutAnimator, SaysSoAndIgnoresTheModes) {
  Engine engine;
  LogLines log(engine);
  GameObject& holder = GameObject::create("TargetParent");
  auto& target = holder.addComponent<Target>();
  engine.frame(kFrame);
  target.SetTargetMode(1);
  target.SetTargetSpeed(0.1f);
  engine.frame(kFrame);
  ASSERT_FALSE(log.lines.empty());
  // The first logged line has to name the missing component.
  EXPECT_NE(log.lines[0].find("Animator"), std::string::npos);
  EXPECT_EQ(holder.transform().localPosition(), glm::vec3(0.f));
}

}  // namespace
}  // namespace nock::test
