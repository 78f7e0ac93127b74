/*
 * Checks the scale channel of Transformer, which serves both ScaleTo and ScalePunch. A call takes
 * the current scale as its rest scale, and the following physics steps grow to the target, hold
 * there and, depending on the call, come back. The helper run counts these visits step by step,
 * and the table tests compare the counts with their rows. Because both calls share one channel,
 * some settings of an earlier call carry over to the next, and two tests pin down which ones.
 */
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "shooting/Transformer.h"
#include "stepper.h"

namespace nock::test {
namespace {

class ScaleChannel : public ::testing::Test {
 protected:
  Engine engine;
  GameObject& obj = GameObject::create("pop_t_score");
  Transformer& tween = obj.addComponent<Transformer>();
  // Reads x alone, as the tests scale evenly on all axes.
  float scale() const { return obj.transform().localScale().x; }
};

// What a run of physics steps did to the scale: how often it reached the target, how often it came back
// to the rest scale, the shortest stay at the target, and whether and when the channel ended.
struct ScaleRun {
  int arrivals = 0;
  int returns = 0;
  // Starts out huge so that any real stay is smaller. It keeps this value if the target was never
  // reached.
  int shortestStayAtTarget = 1 << 30;
  // Stays -1 while the channel has not ended within the steps allowed.
  int endStep = -1;
  float finalScale = 0;
};

// Works by comparing each step's scale with the one before. Exact equality is meant: the channel
// has to land on the target and on the rest scale precisely, and a near miss counts as neither.
// The caller passes the rest scale, which must be the one the object had when the call was made.
ScaleRun run(Engine& engine, GameObject& obj, Transformer& tween, float rest, float target, int maxSteps) {
  ScaleRun r;
  float previous = obj.transform().localScale().x;
  int stay = 0;
  for (int i = 1; i <= maxSteps && r.endStep < 0; ++i) {
    steps(engine);
    const float s = obj.transform().localScale().x;
    if (s == target) {
      // Only the step that enters the target is an arrival; the steps spent there add to the stay
      // instead.
      if (previous != target) ++r.arrivals;
      ++stay;
    } else if (stay > 0) {
      r.shortestStayAtTarget = std::min(r.shortestStayAtTarget, stay);
      stay = 0;
    }
    if (s == rest && previous != rest) ++r.returns;
    previous = s;
    // Ends the loop after this step, so the end is counted from 1 like the steps themselves.
    if (!tween.isScaling()) r.endStep = i;
  }
  // A stay still open when the loop stops is counted too, as with a call that ends at its target
  // and never leaves it.
  if (stay > 0) r.shortestStayAtTarget = std::min(r.shortestStayAtTarget, stay);
  r.finalScale = obj.transform().localScale().x;
  return r;
}

// One call and what it must lead to. For a call without an end, arrivals and returns are lower
// limits, since the exact number depends on where the step limit cuts it off.
struct BehaviourRow {
  std::string name;
  std::function<void(Transformer&)> call;
  float holdSeconds;  // hold at the target that every visit must last
  int arrivals;       // exact, or at least this many when the call never ends
  int returns;
  bool ends;
  bool endsAtTarget;
};

class ScaleBehaviour : public ScaleChannel, public ::testing::WithParamInterface<BehaviourRow> {};

TEST_P(ScaleBehaviour, FollowsItsRow) {
  const BehaviourRow& row = GetParam();
  constexpr float kRest = 1.f, kTarget = 2.f;
  obj.transform().setLocalScale(glm::vec3(kRest));
  row.call(tween);
  // 400 steps are 8 s, many times the length of any finite row and enough for an endless one to
  // repeat often.
  const ScaleRun r = run(engine, obj, tween, kRest, kTarget, 400);
  if (row.ends) {
    ASSERT_GT(r.endStep, 0) << "the channel should have ended";
    EXPECT_EQ(r.arrivals, row.arrivals);
    EXPECT_EQ(r.returns, row.returns);
    EXPECT_EQ(r.finalScale, row.endsAtTarget ? kTarget : kRest);
    steps(engine, 20);
    EXPECT_EQ(scale(), r.finalScale) << "an ended channel leaves the scale alone";
  } else {
    EXPECT_EQ(r.endStep, -1) << "the channel should run without end";
    EXPECT_GE(r.arrivals, row.arrivals);
    EXPECT_GE(r.returns, row.returns);
  }
  // For a hold of 0.1 s this gives 5 steps, and one more for the step of arrival, so at least 6
  // steps must show the target. The small subtraction stops a quotient a hair above 5 from being
  // rounded up to 6. Without a hold the result is 1, the arrival alone.
  const int holdSteps = static_cast<int>(std::ceil(row.holdSeconds / kStep - 1e-3f));
  EXPECT_GE(r.shortestStayAtTarget, holdSteps + 1) << "each visit to the target holds for the freeze time";
  EXPECT_EQ(obj.transform().localScale().y, obj.transform().localScale().x);
}

const glm::vec3 kTarget3(2.f);

// The count given to ScalePunch is the number of returns: 0 stays at the target, 1 and 3 end at
// rest after that many visits, and -1 goes on without end. The punch duration covers the way out
// and back, so each leg takes half of it.
INSTANTIATE_TEST_SUITE_P(
    ResultingBehaviours, ScaleBehaviour,
    ::testing::Values(
        BehaviourRow{"ScaleToOneLeg", [](Transformer& tw) { tw.ScaleTo(kTarget3, 0.2f, false, 0.f); }, 0.f, 1, 0,
                     true, true},
        BehaviourRow{"ScaleToPingPong", [](Transformer& tw) { tw.ScaleTo(kTarget3, 0.2f, true, 0.f); }, 0.f, 10, 10,
                     false, false},
        BehaviourRow{"PunchCount0", [](Transformer& tw) { tw.ScalePunch(kTarget3, 0.4f, 0, 0.1f, 0.f); }, 0.1f, 1, 0,
                     true, true},
        BehaviourRow{"PunchCount1", [](Transformer& tw) { tw.ScalePunch(kTarget3, 0.4f, 1, 0.1f, 0.f); }, 0.1f, 1, 1,
                     true, false},
        BehaviourRow{"PunchCount3", [](Transformer& tw) { tw.ScalePunch(kTarget3, 0.4f, 3, 0.1f, 0.f); }, 0.1f, 3, 3,
                     true, false},
        BehaviourRow{"PunchEndless", [](Transformer& tw) { tw.ScalePunch(kTarget3, 0.4f, -1, 0.1f, 0.f); }, 0.1f, 8,
                     8, false, false}),
    [](const auto& row) { return row.param.name; });

TEST_F(ScaleChannel, PopUpPunchGrowsHoldsAndShrinksOnWholeSteps) {
  obj.transform().setLocalScale(glm::vec3(0.f));
  tween.ScalePunch(glm::vec3(1.f), 0.5f, 1, 0.25f, 0.f);
  // Half of the punch duration of 0.5 s.
  const float leg = 0.25f;
  std::vector<float> s{0.f};  // s[k]: the scale after step k
  // 60 steps are 1.2 s. Growing, holding and shrinking take about 0.75 s, which leaves a tail for
  // checking that nothing moves afterwards.
  for (int k = 1; k <= 60; ++k) {
    steps(engine);
    s.push_back(scale());
  }
  size_t full = 0;
  while (full < s.size() && s[full] != 1.f) ++full;
  ASSERT_LT(full, s.size()) << "never reached the target scale";
  size_t lastFull = full;
  while (lastFull + 1 < s.size() && s[lastFull + 1] == 1.f) ++lastFull;
  size_t empty = lastFull;
  while (empty < s.size() && s[empty] != 0.f) ++empty;
  ASSERT_LT(empty, s.size()) << "never shrank back to nothing";

  // Growing: on the ease-out curve, in the whole steps that cover 0.25 s.
  for (size_t k = 1; k < full; ++k) {
    // The curve is the first quarter of a sine. At step 6, for example, 0.12 s of the 0.25 s leg
    // have passed and the scale is about 0.68.
    EXPECT_NEAR(s[k], std::sin(1.5707963f * static_cast<float>(k) * kStep / leg), 1e-5f) << "step " << k;
    EXPECT_GT(s[k], s[k - 1]);
  }
  // 0.25 s is 12.5 steps, so the target is reached on step 13, at 0.26 s. The two limits leave
  // room for that one step and no other.
  EXPECT_GE(static_cast<float>(full) * kStep, leg - 1e-4f);
  EXPECT_LT(static_cast<float>(full) * kStep, leg + kStep);
  // Holding at 1 for the freeze time, counted in whole steps.
  const float held = static_cast<float>(lastFull - full) * kStep;
  EXPECT_GE(held, 0.25f - 1e-4f);
  EXPECT_LE(held, 0.25f + 2 * kStep);
  // Shrinking on the curve, back to exactly 0.
  for (size_t k = lastFull + 1; k < empty; ++k) EXPECT_LT(s[k], s[k - 1]) << "step " << k;
  const float shrink = static_cast<float>(empty - lastFull) * kStep;
  EXPECT_GE(shrink, leg - 1e-4f);
  EXPECT_LT(shrink, leg + kStep);
  // And then it stays there: the single punch has ended.
  for (size_t k = empty; k < s.size(); ++k) EXPECT_EQ(s[k], 0.f) << "step " << k;
  EXPECT_FALSE(tween.isScaling());
}

// After 5 of the 12.5 steps of its first leg the label is at about 0.59. The second punch takes
// that as its rest scale, so it ends there and not at the 0 from which the first one began.
TEST_F(ScaleChannel, PunchDuringAPunchRestsAtTheScaleItInterrupted) {
  obj.transform().setLocalScale(glm::vec3(0.f));
  tween.ScalePunch(glm::vec3(1.f), 0.5f, 1, 0.1f, 0.f);
  steps(engine, 5);
  const float midway = scale();
  ASSERT_GT(midway, 0.f);
  ASSERT_LT(midway, 1.f);
  tween.ScalePunch(glm::vec3(1.f), 0.5f, 1, 0.1f, 0.f);
  float highest = 0, lowest = 1;
  // The limit keeps a punch that fails to end from hanging the test.
  for (int i = 0; i < 100 && tween.isScaling(); ++i) {
    steps(engine);
    highest = std::max(highest, scale());
    lowest = std::min(lowest, scale());
  }
  EXPECT_FALSE(tween.isScaling());
  EXPECT_EQ(highest, 1.f);
  EXPECT_EQ(scale(), midway) << "the second punch comes back to where it found the object";
  EXPECT_EQ(lowest, midway) << "it never shrinks below its own rest scale";
}

TEST_F(ScaleChannel, EveryPopUpOfAReusedLabelPlaysWhole) {
  // The modes punch the same label on every hit: each punch counts its own returns from zero.
  for (int popUp = 1; popUp <= 3; ++popUp) {
    // The punch takes its rest scale from the object, so this reset has to come before the call.
    obj.transform().setLocalScale(glm::vec3(0.f));
    tween.ScalePunch(glm::vec3(1.f), 0.3f, 1, 0.1f, 0.f);
    const ScaleRun r = run(engine, obj, tween, 0.f, 1.f, 200);
    ASSERT_GT(r.endStep, 0) << "pop-up " << popUp;
    EXPECT_EQ(r.arrivals, 1) << "pop-up " << popUp;
    EXPECT_EQ(r.returns, 1) << "pop-up " << popUp;
    EXPECT_EQ(r.finalScale, 0.f) << "pop-up " << popUp;
  }
}

TEST_F(ScaleChannel, PlainScaleAfterAPunchWithAHoldAlsoHolds) {
  // ScaleTo keeps the hold time a punch left behind, so it waits at its target before it ends.
  obj.transform().setLocalScale(glm::vec3(1.f));
  tween.ScalePunch(glm::vec3(2.f), 0.2f, 1, 0.2f, 0.f);
  // Two seconds, far more than the punch and its hold need, so the next call starts on an idle
  // channel.
  steps(engine, 100);
  ASSERT_FALSE(tween.isScaling());
  tween.ScaleTo(glm::vec3(3.f), 0.1f, false, 0.f);
  const ScaleRun r = run(engine, obj, tween, 1.f, 3.f, 100);
  ASSERT_GT(r.endStep, 0);
  EXPECT_EQ(r.finalScale, 3.f);
  // The hold left over is 0.2 s: 10 steps plus the one of arrival, so at least 11 at the target.
  EXPECT_GE(r.shortestStayAtTarget, static_cast<int>(std::ceil(0.2f / kStep - 1e-3f)) + 1);

  // A fresh component's ScaleTo ends on the step it arrives.
  GameObject& other = GameObject::create("fresh");
  Transformer& fresh = other.addComponent<Transformer>();
  fresh.ScaleTo(glm::vec3(3.f), 0.1f, false, 0.f);
  const ScaleRun f = run(engine, other, fresh, 1.f, 3.f, 100);
  EXPECT_EQ(f.shortestStayAtTarget, 1);
}

TEST_F(ScaleChannel, PunchAfterAPingPongScaleKeepsGoingBackAndForth) {
  obj.transform().setLocalScale(glm::vec3(1.f));
  tween.ScaleTo(glm::vec3(2.f), 0.1f, true, 0.f);
  steps(engine, 3);
  // Puts the scale back to 1 so that the punch rests at 1, the value run looks for when it counts
  // returns.
  obj.transform().setLocalScale(glm::vec3(1.f));
  tween.ScalePunch(glm::vec3(2.f), 0.2f, 1, 0.f, 0.f);
  const ScaleRun r = run(engine, obj, tween, 1.f, 2.f, 200);
  EXPECT_EQ(r.endStep, -1) << "the punch inherits the ping-pong flag and does not stop after one return";
  EXPECT_GT(r.returns, 1);
}

// What a call with no duration does: the scale after the first step, the final scale and the step
// on which the channel ends.
struct ZeroRow {
  std::string name;
  std::function<void(Transformer&)> call;
  float afterFirstStep;
  float end;
  int endStep;
};

class ZeroDuration : public ScaleChannel, public ::testing::WithParamInterface<ZeroRow> {};

TEST_P(ZeroDuration, JumpsInsteadOfDividingByZero) {
  const ZeroRow& row = GetParam();
  obj.transform().setLocalScale(glm::vec3(1.f));
  row.call(tween);
  int ended = -1;
  for (int i = 1; i <= 10; ++i) {
    steps(engine);
    const float s = scale();
    // Dividing no elapsed time by no duration would give NaN, and a NaN scale would stay in the
    // transform.
    ASSERT_FALSE(std::isnan(s)) << "step " << i;
    if (i == 1) {
      EXPECT_EQ(s, row.afterFirstStep);
    }
    if (ended < 0 && !tween.isScaling()) ended = i;
  }
  EXPECT_EQ(scale(), row.end);
  EXPECT_EQ(ended, row.endStep);
}

// ScaleTo is done in one step. The punch needs two, since each leg still takes a step of its own:
// out to 2 on the first, back to 1 on the second.
INSTANTIATE_TEST_SUITE_P(
    Scale, ZeroDuration,
    ::testing::Values(ZeroRow{"ScaleTo", [](Transformer& tw) { tw.ScaleTo(glm::vec3(2.f), 0.f, false, 0.f); }, 2.f, 2.f, 1},
                      ZeroRow{"PunchOnce", [](Transformer& tw) { tw.ScalePunch(glm::vec3(2.f), 0.f, 1, 0.f, 0.f); }, 2.f,
                              1.f, 2}),
    [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace nock::test
