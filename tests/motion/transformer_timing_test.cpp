/*
 * Checks when the channels of Transformer run: after their delay, in game time, and only while the
 * object is active. Delays are counted in physics steps of 0.02 s, and each channel counts its
 * own. The freeze tests stop a running animation by time scale or by hiding the object, then let
 * it go on and check that it resumes and still reaches its end. The copy test shows that a running
 * animation belongs to the component that started it.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "shooting/Transformer.h"
#include "stepper.h"

namespace nock::test {
namespace {

enum class Channel { Move, Rotate, Scale };

struct DelayRow {
  std::string name;
  Channel channel;
  float delay;
};

class Delay : public ::testing::TestWithParam<DelayRow> {
 protected:
  Engine engine;
  GameObject& obj = GameObject::create("bonus_img");
  Transformer& tween = obj.addComponent<Transformer>();

  // Starts just the one channel named by the row, each with a goal that differs from the starting
  // pose on the very first moving step.
  void start(const DelayRow& row) {
    switch (row.channel) {
      case Channel::Move: tween.MoveTo({5, 0, 0}, 0.2f, row.delay); break;
      case Channel::Rotate: tween.RotateAdd({0, 0, 90}, 0.2f, row.delay); break;
      case Channel::Scale: tween.ScaleTo({3, 3, 3}, 0.2f, false, row.delay); break;
    }
  }
  // Compares exactly with the pose of a newly created object. This works only because start leaves
  // the transform alone and nothing else writes it.
  bool untouched() const {
    const Transform& t = obj.transform();
    return t.position() == glm::vec3(0.f) && t.rotation() == glm::quat(1, 0, 0, 0) && t.localScale() == glm::vec3(1.f);
  }
};

TEST_P(Delay, StepsOnlyCountTheDelayUntilTheTimerReachesIt) {
  const DelayRow& row = GetParam();
  start(row);
  // The delay covers this many whole physics steps; the step after them is the first that moves.
  const int counting = static_cast<int>(std::lround(row.delay / kStep));
  for (int k = 1; k <= counting; ++k) {
    steps(engine);
    ASSERT_TRUE(untouched()) << "step " << k << " should only count the delay";
  }
  steps(engine);
  EXPECT_FALSE(untouched()) << "step " << counting + 1 << " should move";
}

// The engine's physics step is 0.02 s, so a delay of 0.5 s is counted by steps 1 to 25 and step 26 is the
// first that moves, as steps 1 to 4 count it with a 0.125 s step.
INSTANTIATE_TEST_SUITE_P(Channels, Delay,
                         ::testing::Values(DelayRow{"MoveAtOnce", Channel::Move, 0.f},
                                           DelayRow{"MoveAfterAFifth", Channel::Move, 0.2f},
                                           DelayRow{"TurnAfterATenth", Channel::Rotate, 0.1f},
                                           DelayRow{"TurnAtOnce", Channel::Rotate, 0.f},
                                           DelayRow{"ScaleAfterAStep", Channel::Scale, 0.02f},
                                           DelayRow{"ScaleAfterHalfASecond", Channel::Scale, 0.5f}),
                         [](const auto& row) { return row.param.name; });

TEST(Delay, ChannelsWaitOutTheirOwnDelays) {
  Engine engine;
  GameObject& obj = GameObject::create("pop_t_arrow");
  auto& tween = obj.addComponent<Transformer>();
  tween.MoveTo({5, 0, 0}, 0.1f, 0.f);
  tween.ScaleTo({2, 2, 2}, 0.1f, false, 0.1f);
  // Five steps use up the 0.1 s delay of the scale while the move, which has none, is already
  // running. The sixth step is the first that scales.
  steps(engine, 5);
  EXPECT_GT(obj.transform().position().x, 0.f);
  EXPECT_EQ(obj.transform().localScale(), glm::vec3(1.f));
  steps(engine);
  EXPECT_GT(obj.transform().localScale().x, 1.f);
}

TEST(Freeze, TimeScaleZeroFreezesEveryChannelUntilResumed) {
  Engine engine;
  GameObject& obj = GameObject::create("pop_t_score");
  auto& tween = obj.addComponent<Transformer>();
  const float T = 0.4f;
  tween.MoveTo({8, 0, 0}, T, 0.f);
  tween.RotateAdd({0, 0, 80}, T, 0.f);
  // Set before the punch starts, which takes the current scale as the one to return to.
  obj.transform().setLocalScale(glm::vec3(0.f));
  // Twice T, because a punch spends half its time on the way out. All three channels then share
  // the same curve value on each step of that leg.
  tween.ScalePunch({1, 1, 1}, 2 * T, 1, 0.f, 0.f);
  steps(engine, 5);
  const glm::vec3 pos = obj.transform().position();
  const glm::quat rot = obj.transform().rotation();
  const glm::vec3 scale = obj.transform().localScale();

  engine.setTimeScale(0.f);
  // Two seconds of real time, five times as long as the move, so anything still running on real
  // time would be finished by now.
  for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60.0);
  EXPECT_EQ(obj.transform().position(), pos);
  EXPECT_EQ(obj.transform().rotation(), rot);
  EXPECT_EQ(obj.transform().localScale(), scale);
  EXPECT_TRUE(tween.isMoving() && tween.isRotating() && tween.isScaling());

  engine.setTimeScale(1.f);
  steps(engine);  // picks up as step 6
  // The time spent frozen must not count: step 6 stands at 0.12 s of 0.4 s, just as it would
  // without the pause.
  const float a = easeOut(6 * kStep, T);
  EXPECT_NEAR(obj.transform().position().x, 8 * a, 1e-4f);
  EXPECT_NEAR(obj.transform().localScale().x, a, 1e-4f);
  EXPECT_NEAR(std::abs(glm::dot(obj.transform().rotation(), glm::slerp(glm::quat(1, 0, 0, 0), quatFromEuler({0, 0, 80}), a))),
              1.f, 1e-5f);
  // Another 1.2 s, enough for the punch, which is the longest of the three at 0.8 s.
  steps(engine, 60);
  EXPECT_EQ(obj.transform().position(), glm::vec3(8, 0, 0));
  EXPECT_EQ(obj.transform().localScale(), glm::vec3(0.f)) << "the punch went out and came back";
  EXPECT_FALSE(tween.isMoving() || tween.isRotating() || tween.isScaling());
}

TEST(Freeze, AFastGameRunsMoreStepsPerFrame) {
  Engine engine;
  GameObject& obj = GameObject::create("pop_t_score");
  auto& tween = obj.addComponent<Transformer>();
  engine.setTimeScale(1.5f);
  tween.MoveTo({1, 0, 0}, 0.25f, 0.f);
  for (int i = 0; i < 12; ++i) engine.frame(1.0 / 60.0);  // 0.2 s of real time is 0.3 s of game time
  // The move needs 0.25 s, so it can only be over if the 0.2 s of real time were stretched by the
  // time scale.
  EXPECT_FALSE(tween.isMoving()) << "the tween runs in game time";
  EXPECT_EQ(obj.transform().position(), glm::vec3(1, 0, 0));
}

TEST(Copy, ACopyOfAnAnimatedObjectStartsIdle) {
  Engine engine;
  GameObject& label = GameObject::create("pop_t_score");
  auto& tween = label.addComponent<Transformer>();
  tween.MoveTo({4, 0, 0}, 0.2f, 0.f);
  steps(engine, 2);
  // Copied in the middle of the move, so the copy begins partway along and has to stay there.
  GameObject& copy = GameObject::instantiate(label);
  const glm::vec3 start = copy.transform().position();
  steps(engine, 20);
  EXPECT_EQ(copy.transform().position(), start);
  EXPECT_FALSE(copy.getComponent<Transformer>()->isMoving());
  EXPECT_EQ(label.transform().position(), glm::vec3(4, 0, 0));
}

TEST(Freeze, AHiddenObjectHoldsItsAnimationUntilShownAgain) {
  Engine engine;
  GameObject& obj = GameObject::create("pop_t_bonus");
  auto& tween = obj.addComponent<Transformer>();
  tween.ScaleTo({4, 4, 4}, 0.2f, false, 0.f);
  steps(engine, 3);
  const glm::vec3 scale = obj.transform().localScale();
  obj.setActive(false);
  // 0.6 s hidden, three times the length of the animation. Once shown again, it has to carry on to
  // its target.
  steps(engine, 30);
  EXPECT_EQ(obj.transform().localScale(), scale);
  obj.setActive(true);
  steps(engine, 30);
  EXPECT_EQ(obj.transform().localScale(), glm::vec3(4.f));
}

}  // namespace
}  // namespace nock::test
