/*
 * Plays the target motions that addTargetMotions puts on an animator and measures the path they
 * draw. Each motion test steps the engine at 60 frames a second and works on the offset of the
 * holder from kRest, where y is height and z is the sideways swing. The parameterised tests take a
 * MotionRow, which names the animator state and says what its path must look like. The remaining
 * tests check the circle's radius and the reuse of an animator that is already there.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "scenes/TargetMotions.h"
#include "stepper.h"

namespace nock::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// Well away from the origin, so a motion that wrote absolute positions instead of offsets from
// where the holder stands would fail at once.
const glm::vec3 kRest(-40.f, 1.5f, 2.f);

enum class Shape { Sway, RiseAndFall, Circle, Eight };

struct MotionRow {
  std::string state;
  Shape shape;
  int sideChanges;  // how often a loop crosses from one side of the rest position to the other
};

class TargetMotion : public ::testing::TestWithParam<MotionRow> {
 protected:
  // Declared before holder because members are built in this order, so the engine exists when the
  // object is created.
  Engine engine;
  GameObject& holder = GameObject::create("TargetParent");
  void SetUp() override {
    holder.transform().setLocalPosition(kRest);
    holder.transform().setLocalEulerAngles({0, 90, 0});
  }
};

TEST_P(TargetMotion, MovesAroundTheRestPositionInTheShootersView) {
  const MotionRow& row = GetParam();
  Animator& animator = addTargetMotions(holder);
  ASSERT_TRUE(animator.hasState(row.state));
  animator.Play(row.state);

  float farthest = 0, highest = 0, widest = 0;
  int sideChanges = 0;
  float lastSide = 0;
  float previousTime = 0;
  double loop = 0;
  float offsetAtLoop = 0;
  // Six seconds is the cap, and the loop normally leaves through the break. If the time never
  // wraps, loop stays 0 and the assertion below reports it.
  for (int frame = 1; frame <= 60 * 6; ++frame) {
    engine.frame(kFrame);
    const glm::vec3 offset = holder.transform().localPosition() - kRest;
    // This check comes before the measurements, so the first frame of the second loop adds nothing
    // to the extremes or the side count.
    if (animator.stateTime() < previousTime) {  // wrapped into the next loop during this frame
      loop = frame * kFrame;
      offsetAtLoop = glm::length(offset);
      break;
    }
    previousTime = animator.stateTime();
    EXPECT_NEAR(offset.x, 0.f, 1e-4f) << "the target only moves across the shooter's view";
    EXPECT_GE(offset.y, -1e-3f) << "the target never sinks below its rest height";
    farthest = std::max(farthest, glm::length(offset));
    highest = std::max(highest, offset.y);
    widest = std::max(widest, std::abs(offset.z));
    // The 5 cm dead band keeps jitter near the middle from counting as a crossing. A sway that
    // goes to one side, through the middle and to the other side gives one change, because the
    // return to rest ends the loop.
    if (std::abs(offset.z) > 0.05f) {
      const float side = offset.z > 0 ? 1.f : -1.f;
      if (lastSide != 0 && side != lastSide) ++sideChanges;
      lastSide = side;
    }
  }
  ASSERT_GT(loop, 0) << "the motion should loop within six seconds";
  // The wrap is only noticed on a whole frame, so the allowed range of 2 to 4 seconds is widened
  // by two frames at each end.
  EXPECT_GE(loop, 2.0 - 2 * kFrame);
  EXPECT_LE(loop, 4.0 + 2 * kFrame);
  EXPECT_LT(offsetAtLoop, 0.1f) << "each loop starts again at the rest position";
  EXPECT_GE(farthest, 0.5f);
  EXPECT_LE(farthest, 1.5f);
  EXPECT_EQ(sideChanges, row.sideChanges);
  switch (row.shape) {
    case Shape::Sway: EXPECT_LT(highest, 1e-3f); break;
    case Shape::RiseAndFall: EXPECT_LT(widest, 1e-3f); break;
    case Shape::Circle:
    case Shape::Eight: EXPECT_GT(highest, 0.5f); EXPECT_GT(widest, 0.5f); break;
  }
  const glm::quat rest = quatFromEuler({0, 90, 0});
  // A rotation and its negated quaternion are the same turn, hence the absolute value.
  EXPECT_NEAR(std::abs(glm::dot(holder.transform().localRotation(), rest)), 1.f, 1e-5f) << "it keeps facing the shooter";
}

TEST(TargetMotions, TheCircleKeepsItsRadius) {
  Engine engine;
  GameObject& holder = GameObject::create("TargetParent");
  holder.transform().setLocalPosition(kRest);
  Animator& animator = addTargetMotions(holder);
  animator.Play("target_3");
  float nearest = 1e9f, farthestOut = 0;
  for (int frame = 0; frame < 180; ++frame) {
    engine.frame(kFrame);
    const glm::vec3 offset = holder.transform().localPosition() - kRest;
    // The circle stands on the rest position: its centre is one radius above it.
    const float r = glm::length(offset - glm::vec3(0, 0.7f, 0));
    nearest = std::min(nearest, r);
    farthestOut = std::max(farthestOut, r);
  }
  EXPECT_NEAR(nearest, 0.7f, 0.01f);
  EXPECT_NEAR(farthestOut, 0.7f, 0.01f);
}

// Ten seconds at speed 0.05 play only half a second of the motion, so this fails for a motion that
// starts off too gently.
TEST_P(TargetMotion, StillVisiblyMovesAtTheModesSlowestSpeed) {
  Animator& animator = addTargetMotions(holder);
  animator.speed = 0.05f;
  animator.Play(GetParam().state);
  float farthest = 0;
  for (int frame = 0; frame < 60 * 10; ++frame) {
    engine.frame(kFrame);
    farthest = std::max(farthest, glm::length(holder.transform().localPosition() - kRest));
  }
  EXPECT_GT(farthest, 0.25f) << "ten seconds at speed 0.05 should move the target a good part of a metre";
}

INSTANTIATE_TEST_SUITE_P(FourMotions, TargetMotion,
                         ::testing::Values(MotionRow{"target_1", Shape::Sway, 1}, MotionRow{"target_2", Shape::RiseAndFall, 0},
                                           MotionRow{"target_3", Shape::Circle, 1}, MotionRow{"target_4", Shape::Eight, 3}),
                         [](const auto& row) { return row.param.state; });

TEST(TargetMotions, AnExistingAnimatorGetsTheFourStates) {
  Engine engine;
  GameObject& holder = GameObject::create("TargetParent");
  Animator& own = holder.addComponent<Animator>();
  Animator& used = addTargetMotions(holder);
  // Compares addresses: a second animator on the holder would leave the caller's own one without
  // the states.
  EXPECT_EQ(&own, &used);
  for (const char* s : {"target_1", "target_2", "target_3", "target_4"}) EXPECT_TRUE(used.hasState(s)) << s;
}

}  // namespace
}  // namespace nock::test
