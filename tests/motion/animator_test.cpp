/*
 * Checks looping keyframe clips on their own, then the component that plays them on a game object.
 * The first tests sample or validate a small four-key clip directly. The fixture registers that
 * same clip as a state, plays it by name, steps whole engine frames and compares the object's
 * local placement with the keys. Time advances only through those frames, so an expected pose
 * follows from the frames run, the animator's speed and the engine's time scale.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "stepper.h"

namespace nock::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A square path of four keys, one second a loop, with a turn about y along the way.
AnimationClip square() {
  AnimationClip c;
  c.length = 1.f;
  // No key repeats the start at 1.0: the last quarter second leads from the key at 0.75 back to
  // the first one.
  c.keys = {{0.f, {0, 0, 0}, {0, 0, 0}}, {0.25f, {1, 0, 0}, {0, 20, 0}}, {0.5f, {1, 1, 0}, {0, 40, 0}},
            {0.75f, {0, 1, 0}, {0, 20, 0}}};
  return c;
}

void expectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(AnimationClip, PassesThroughEveryKeyAndLoops) {
  const AnimationClip c = square();
  for (const AnimationKey& k : c.keys) {
    expectNear(c.sample(k.time).position, k.position);
    expectNear(c.sample(k.time).eulerAngles, k.eulerAngles);
    // Times beyond the loop and below zero must both wrap onto the same key.
    expectNear(c.sample(k.time + 3 * c.length).position, k.position);
    expectNear(c.sample(k.time - c.length).position, k.position);
  }
  // The last leg covers 1 unit in 0.25 s, about 4 units per second, so 0.0001 s before the seam
  // can be some 0.0004 off; the default tolerance would be too tight.
  expectNear(c.sample(c.length - 1e-4f).position, c.keys[0].position, 1e-3f);
}

TEST(AnimationClip, IsSmoothAcrossKeysAndAcrossTheLoopSeam) {
  const AnimationClip c = square();
  const float h = 1e-3f;
  for (float t : {0.25f, 0.5f, 0.75f, 1.0f}) {
    // Compares the velocity just before and just after a key. Straight legs would fail at 0.25,
    // with (4, 0, 0) before and (0, 4, 0) after. The time 1.0 tests the seam.
    const glm::vec3 before = (c.sample(t).position - c.sample(t - h).position) / h;
    const glm::vec3 after = (c.sample(t + h).position - c.sample(t).position) / h;
    expectNear(before, after, 0.1f);
    // Stopping at each key would also make both velocities agree, so a minimum speed rules that
    // out.
    EXPECT_GT(glm::length(before), 0.5f) << "the path keeps moving through its keys at " << t;
  }
}

TEST(AnimationClip, RefusesKeysOutOfOrderOrOutsideTheLoop) {
  AnimationClip c = square();
  EXPECT_TRUE(c.valid());
  c.keys[2].time = 0.2f;
  EXPECT_FALSE(c.valid());
  c = square();
  c.keys[0].time = 0.1f;
  EXPECT_FALSE(c.valid());
  c = square();
  // The last key, at 0.75, now falls on the end of the loop, which already belongs to the first
  // key.
  c.length = 0.75f;
  EXPECT_FALSE(c.valid());
  c.keys.clear();
  EXPECT_FALSE(c.valid());
}

class AnimatorTest : public ::testing::Test {
 protected:
  Engine engine;
  GameObject& obj = GameObject::create("TargetHolder");
  Animator& animator = obj.addComponent<Animator>();
  void SetUp() override { ASSERT_TRUE(animator.addState("square", square())); }
  void run(double seconds) {
    // Rounds because the division may land just under a whole number: 0.25 s must give 15 frames,
    // not 14.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) engine.frame(kFrame);
  }
};

TEST_F(AnimatorTest, IdleUntilAStateIsPlayed) {
  obj.transform().setLocalPosition({7, 8, 9});
  run(0.5);
  EXPECT_EQ(obj.transform().localPosition(), glm::vec3(7, 8, 9));
  EXPECT_TRUE(animator.currentState().empty());
}

TEST_F(AnimatorTest, PlaysTheClipOnTheLocalPlacementInGameTime) {
  GameObject& parent = GameObject::create("ground");
  parent.transform().setPosition({100, 0, 0});
  obj.transform().setParent(&parent.transform());
  animator.Play("square");
  EXPECT_EQ(animator.currentState(), "square");
  run(0.25);
  expectNear(obj.transform().localPosition(), {1, 0, 0}, 1e-3f);
  expectNear(obj.transform().position(), {101, 0, 0}, 1e-3f);
  EXPECT_NEAR(obj.transform().localEulerAngles().y, 20.f, 0.05f);
  run(1.0);
  // 1.25 s have been played in all, which wraps to 0.25.
  EXPECT_NEAR(animator.stateTime(), 0.25f, 1e-3f) << "it loops";
}

TEST_F(AnimatorTest, SpeedScalesPlaybackAndPausingHoldsThePose) {
  animator.speed = 0.5f;
  animator.Play("square");
  run(1.0);
  EXPECT_NEAR(animator.stateTime(), 0.5f, 1e-3f);
  expectNear(obj.transform().localPosition(), {1, 1, 0}, 1e-3f);
  engine.setTimeScale(0.f);
  run(1.0);
  EXPECT_NEAR(animator.stateTime(), 0.5f, 1e-3f);
  expectNear(obj.transform().localPosition(), {1, 1, 0}, 1e-3f);
  engine.setTimeScale(2.f);
  run(0.25);
  // 0.25 s at time scale 2 and speed 0.5 adds 0.25 to the held 0.5.
  EXPECT_NEAR(animator.stateTime(), 0.75f, 1e-3f) << "scaled game time times the speed";
}

TEST_F(AnimatorTest, PlayRestartsTheStateFromItsBeginning) {
  animator.Play("square");
  run(0.4);
  animator.Play("square");
  // The reset happens inside the call, before a frame has run, so exact zero is expected.
  EXPECT_EQ(animator.stateTime(), 0.f);
  engine.frame(kFrame);
  EXPECT_NEAR(animator.stateTime(), kFrame, 1e-5);
  expectNear(obj.transform().localPosition(), square().sample(static_cast<float>(kFrame)).position);
}

TEST_F(AnimatorTest, UnknownStateOnlyWritesALogLine) {
  LogLines log(engine);
  animator.Play("square");
  run(0.3);
  const float time = animator.stateTime();
  const glm::vec3 pos = obj.transform().localPosition();
  animator.Play("target_9");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("target_9"), std::string::npos);
  EXPECT_EQ(animator.currentState(), "square");
  // No frame runs after the snapshot, so time and position must match exactly.
  EXPECT_EQ(animator.stateTime(), time);
  EXPECT_EQ(obj.transform().localPosition(), pos);
}

TEST_F(AnimatorTest, RefusedClipLeavesTheStatesAsTheyWere) {
  LogLines log(engine);
  AnimationClip broken = square();
  broken.keys[1].time = 2.f;
  EXPECT_FALSE(animator.addState("broken", broken));
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_FALSE(animator.hasState("broken"));
  EXPECT_TRUE(animator.hasState("square"));
}

TEST_F(AnimatorTest, ScaleIsWrittenOnlyByClipsThatAnimateIt) {
  // A scale other than 1 would reveal a clip that writes its keys' scale without being told to.
  obj.transform().setLocalScale(glm::vec3(3.f));
  animator.Play("square");
  run(0.2);
  EXPECT_EQ(obj.transform().localScale(), glm::vec3(3.f));

  AnimationClip pulse = square();
  pulse.animatesScale = true;
  pulse.keys[2].scale = glm::vec3(2.f);
  animator.addState("pulse", pulse);
  animator.Play("pulse");
  // Half a second lands on the key at 0.5, the one given scale 2.
  run(0.5);
  expectNear(obj.transform().localScale(), glm::vec3(2.f), 1e-3f);
}

TEST_F(AnimatorTest, ACopyHasTheStatesButStartsIdle) {
  animator.speed = 0.3f;
  animator.Play("square");
  run(0.1);
  GameObject& copy = GameObject::instantiate(obj);
  auto* other = copy.getComponent<Animator>();
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(other->hasState("square"));
  EXPECT_EQ(other->speed, 0.3f);
  // States and speed carry over to the copy, but what was playing does not.
  EXPECT_TRUE(other->currentState().empty());
}

}  // namespace
}  // namespace nock::test
