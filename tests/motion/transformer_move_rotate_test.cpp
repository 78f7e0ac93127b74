/*
 * Checks the move and turn channels of Transformer by running physics steps and comparing the
 * object's pose with the expected point on the ease-out curve. A call to MoveTo or RotateAdd only
 * starts a channel; the steps that follow write the pose until isMoving or isRotating turns false.
 * The two channels treat a second call differently: a new move replaces the running one, while a
 * new turn is dropped until the running one has ended. Scene objects are moved in world space and
 * interface elements by their anchored position.
 */
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "shooting/Transformer.h"
#include "stepper.h"

namespace nock::test {
namespace {

constexpr float kEps = 1e-4f;

// Compares each axis on its own, so a failure shows which one is off.
void expectNear(glm::vec3 actual, glm::vec3 expected, float eps = kEps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

// Rotations q and -q are the same turn.
void expectSameTurn(const glm::quat& actual, const glm::quat& expected) {
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.f, 1e-5f)
      << "got (" << actual.w << ", " << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

class MoveAndTurn : public ::testing::Test {
 protected:
  Engine engine;
  GameObject& obj = GameObject::create("pop_t_combo");
  Transformer& tween = obj.addComponent<Transformer>();
};

TEST_F(MoveAndTurn, MoveFollowsTheEaseOutCurveAndEndsOnTheTarget) {
  obj.transform().setPosition({1, 2, 3});
  const glm::vec3 to(11, 2, -7);
  tween.MoveTo(to, 0.2f, 0.f);
  // A move of 0.2 s takes ten steps of 0.02 s. Nine are compared with the curve, and two more then
  // leave room for rounding in the summed time before the end is checked.
  for (int k = 1; k <= 9; ++k) {
    steps(engine);
    expectNear(obj.transform().position(), glm::mix(glm::vec3(1, 2, 3), to, easeOut(k * kStep, 0.2f)));
    EXPECT_TRUE(tween.isMoving());
  }
  steps(engine, 2);
  // Exact on purpose: the end must be the target itself, not the last value of the curve.
  EXPECT_EQ(obj.transform().position(), to);
  EXPECT_FALSE(tween.isMoving());
  obj.transform().setPosition({0, 0, 0});
  steps(engine, 3);
  EXPECT_EQ(obj.transform().position(), glm::vec3(0.f)) << "an ended move no longer writes the position";
}

TEST_F(MoveAndTurn, SecondMoveRestartsFromWhereTheFirstHadGot) {
  tween.MoveTo({10, 0, 0}, 0.2f, 0.f);
  steps(engine, 5);
  const glm::vec3 midway = obj.transform().position();
  ASSERT_GT(midway.x, 0.f);
  ASSERT_LT(midway.x, 10.f);
  const glm::vec3 second(0, 5, 0);
  tween.MoveTo(second, 0.2f, 0.f);
  steps(engine);
  // The curve starts over at its first step with the midway point as its start. Had the old start
  // been kept, the object would jump back.
  expectNear(obj.transform().position(), glm::mix(midway, second, easeOut(kStep, 0.2f)));
  steps(engine, 20);
  EXPECT_EQ(obj.transform().position(), second);
}

TEST_F(MoveAndTurn, ASceneObjectMovesInWorldSpaceUnderAMovedParent) {
  GameObject& parent = GameObject::create("canvasAnchor");
  parent.transform().setPosition({100, 0, 0});
  // The parent is both shifted and turned, so writing the target as a local position would put the
  // object somewhere else entirely.
  parent.transform().setEulerAngles({0, 90, 0});
  obj.transform().setParent(&parent.transform());
  obj.transform().setPosition({100, 1, 0});
  tween.MoveTo({95, 1, 2}, 0.1f, 0.f);
  steps(engine, 10);
  expectNear(obj.transform().position(), {95, 1, 2});
}

TEST(MoveInterface, AnInterfaceElementMovesItsAnchoredPosition) {
  Engine engine;
  GameObject& canvas = GameObject::createUi("Canvas");
  canvas.rectTransform()->setRootSize({1080, 1920});
  // With the canvas away from the origin, a world position and an anchored position are different
  // numbers, which shows which of the two the move writes.
  canvas.transform().setPosition({540, 960, 0});  // a screen canvas: its centre is the screen's centre
  GameObject& label = GameObject::createUi("pop_t_score");
  label.transform().setParent(&canvas.transform(), false);
  label.rectTransform()->place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, -60}, {200, 80});
  // Gives the label a depth of its own, so the check at the end can tell that the 99 in the target
  // was not copied into it.
  label.transform().setLocalPosition({label.transform().localPosition().x, label.transform().localPosition().y, 5});
  auto& tween = label.addComponent<Transformer>();
  const glm::vec3 to(-120, 300, 99);  // z means nothing on the canvas
  tween.MoveTo(to, 0.2f, 0.f);
  steps(engine, 4);
  const glm::vec2 mid = label.rectTransform()->anchoredPosition;
  const glm::vec2 expected = glm::mix(glm::vec2(40, -60), glm::vec2(to), easeOut(4 * kStep, 0.2f));
  EXPECT_NEAR(mid.x, expected.x, kEps);
  EXPECT_NEAR(mid.y, expected.y, kEps);
  steps(engine, 10);
  EXPECT_EQ(label.rectTransform()->anchoredPosition, glm::vec2(to));
  EXPECT_EQ(label.transform().localPosition().z, 5.f);
  EXPECT_FALSE(tween.isMoving());
}

// The angles add up across accepted turns only: 30 plus 90 gives 120, the quarter turn about x
// leaves no trace, and the later 90 leads to 210.
TEST_F(MoveAndTurn, TurnAddsTheAnglesAndASecondTurnWaitsForTheFirstToEnd) {
  obj.transform().setEulerAngles({0, 30, 0});
  tween.RotateAdd({0, 90, 0}, 0.2f, 0.f);
  steps(engine, 3);
  tween.RotateAdd({90, 0, 0}, 0.2f, 0.f);  // ignored: a turn is running
  steps(engine, 20);
  expectSameTurn(obj.transform().rotation(), quatFromEuler({0, 120, 0}));
  EXPECT_FALSE(tween.isRotating());

  tween.RotateAdd({0, 90, 0}, 0.2f, 0.f);  // accepted now
  steps(engine, 20);
  expectSameTurn(obj.transform().rotation(), quatFromEuler({0, 210, 0}));
}

TEST_F(MoveAndTurn, ATurnWaitingOutItsDelayAlsoBlocksASecondTurn) {
  tween.RotateAdd({0, 0, 45}, 0.1f, 0.2f);
  steps(engine, 2);
  // The exact comparison holds because a waiting turn has not written the rotation at all.
  EXPECT_EQ(obj.transform().rotation(), glm::quat(1, 0, 0, 0)) << "still waiting";
  tween.RotateAdd({0, 0, 90}, 0.1f, 0.f);
  steps(engine, 30);
  expectSameTurn(obj.transform().rotation(), quatFromEuler({0, 0, 45}));
}

TEST_F(MoveAndTurn, TurnTakesTheShorterArc) {
  // Adding 270 degrees about y ends where -90 would, and the object gets there the short way: its
  // forward swings from +z through -x, never through +x.
  tween.RotateAdd({0, 270, 0}, 0.2f, 0.f);
  // Tracks the most negative x of the forward direction, which must reach -1 by the end of the
  // turn.
  float widest = 0;
  while (tween.isRotating()) {
    steps(engine);
    const glm::vec3 f = obj.transform().forward();
    EXPECT_LE(f.x, 1e-5f);
    widest = std::min(widest, f.x);
  }
  EXPECT_NEAR(widest, -1.f, 1e-4f);
  expectNear(obj.transform().forward(), {-1, 0, 0});
}

// The goal is found by adding to the start's world Euler angles, not by multiplying rotations, and
// the way there is a slerp. The parent's 40 degrees about z make a turn written as a local
// rotation come out differently.
TEST_F(MoveAndTurn, TurnSetsTheWorldRotationUnderATurnedParent) {
  GameObject& parent = GameObject::create("holder");
  parent.transform().setEulerAngles({0, 0, 40});
  obj.transform().setParent(&parent.transform());
  const glm::quat start = obj.transform().rotation();
  tween.RotateAdd({0, 60, 0}, 0.1f, 0.f);
  steps(engine, 3);
  // Three steps of 0.02 s into a turn of 0.1 s, so the check falls in the middle of the arc.
  const float a = easeOut(3 * kStep, 0.1f);
  const glm::quat goal = quatFromEuler(eulerFromQuat(start) + glm::vec3(0, 60, 0));
  expectSameTurn(obj.transform().rotation(), glm::slerp(start, goal, a));
  steps(engine, 10);
  expectSameTurn(obj.transform().rotation(), goal);
}

// The end pose must be exact after one step, and both channels must report that they are done in
// that same step.
TEST_F(MoveAndTurn, ZeroDurationsJumpToTheEndOnTheFirstStep) {
  tween.MoveTo({3, 4, 5}, 0.f, 0.f);
  tween.RotateAdd({0, 90, 0}, 0.f, 0.f);
  steps(engine);
  EXPECT_EQ(obj.transform().position(), glm::vec3(3, 4, 5));
  expectSameTurn(obj.transform().rotation(), quatFromEuler({0, 90, 0}));
  EXPECT_FALSE(tween.isMoving());
  EXPECT_FALSE(tween.isRotating());
}

}  // namespace
}  // namespace nock::test
