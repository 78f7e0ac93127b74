// Moving bodies as they are drawn: between their last two stepped placements by the part of a step the
// frame has run into the next, while their transforms keep the stepped placement.
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/drawn_poses.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace nock {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr glm::vec3 kVelocity{6.f, 0.f, 0.f};  // 0.1 m a frame, 0.12 m a step

glm::vec3 drawnPosition(const Transform& t) { return glm::vec3(DrawnPoses::worldMatrix(t)[3]); }

class DrawnPoseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Physics::setGravity({0.f, 0.f, 0.f});
    GameObject& root = GameObject::create("Ball");
    root.addComponent<SphereCollider>();
    body = &root.addComponent<Rigidbody>();
    // A child a metre up and turned, as the visuals under an arrow's body are.
    GameObject& look = GameObject::create("Look");
    look.transform().setParent(&root.transform(), false);
    look.transform().setLocalPosition({0.f, 1.f, 0.f});
    look.transform().setLocalEulerAngles({0.f, 30.f, 0.f});
    child = &look.transform();
    engine.frame(kFrame);  // wakes everything: the body joins the world
    body->setVelocity(kVelocity);
  }

  Engine engine;
  PhysicsSystem physics{engine};
  Rigidbody* body = nullptr;
  Transform* child = nullptr;
};

TEST_F(DrawnPoseTest, ABodyInFlightIsDrawnMovingTheSameDistanceOnEveryFrame) {
  std::vector<glm::vec3> drawn, stepped, drawnChild;
  for (int i = 0; i < 36; ++i) {
    engine.frame(kFrame);
    drawn.push_back(drawnPosition(body->transform()));
    stepped.push_back(body->transform().position());
    drawnChild.push_back(drawnPosition(*child));
  }
  int framesWithoutStep = 0;
  for (size_t i = 2; i < drawn.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(glm::length(drawn[i] - drawn[i - 1]), 0.1f, 1e-3f);
    if (stepped[i] == stepped[i - 1]) ++framesWithoutStep;
    // Never ahead of the physics, and never more than a step behind it.
    const float behind = stepped[i].x - drawn[i].x;
    EXPECT_GE(behind, -1e-4f);
    EXPECT_LE(behind, 0.12f + 1e-4f);
    // What hangs under the body is drawn moved with it.
    EXPECT_NEAR(glm::length(drawnChild[i] - drawn[i] - glm::vec3(0.f, 1.f, 0.f)), 0.f, 1e-4f);
  }
  EXPECT_GE(framesWithoutStep, 5) << "the game's transform moves only on frames with a step";
  // The drawn turn of the child is the turn it has.
  const glm::mat4 m = DrawnPoses::worldMatrix(*child);
  EXPECT_NEAR(glm::dot(glm::vec3(m[2]), child->forward()), 1.f, 1e-5f);
}

// Cases in which the body is drawn exactly where the game has it.
struct StillCase {
  const char* name;
  void (*after)(Rigidbody& body);  // done after a frame, before the next
  bool frameAfter;                 // whether a frame runs after it
};

const StillCase kStill[] = {
    {"put somewhere by game code after the step",
     [](Rigidbody& b) { b.transform().setPosition(b.transform().position() + glm::vec3(0.f, 5.f, 0.f)); }, false},
    {"stopped (made kinematic)", [](Rigidbody& b) { b.setKinematic(true); }, true},
    {"out of the world", [](Rigidbody& b) { b.setEnabled(false); }, false},
};

TEST_F(DrawnPoseTest, ABodyMovedByTheGameStoppedOrGoneIsDrawnWhereItIs) {
  for (const StillCase& c : kStill) {
    SCOPED_TRACE(c.name);
    body->setEnabled(true);
    body->setKinematic(false);
    body->setVelocity(kVelocity);
    engine.frame(kFrame);
    engine.frame(kFrame);
    ASSERT_FALSE(DrawnPoses::empty()) << "in flight, it is drawn between its steps";
    c.after(*body);
    if (c.frameAfter) engine.frame(kFrame);
    else physics.render();  // what runs before the frame is drawn
    EXPECT_EQ(drawnPosition(body->transform()), body->transform().position());
    EXPECT_EQ(DrawnPoses::worldMatrix(*child), child->worldMatrix());
  }
}

// Where nothing draws the game (a run without a window), no drawn pose is worked out or kept; once
// something draws again, a flight is drawn between its steps again.
TEST_F(DrawnPoseTest, WithNothingDrawingNoPoseIsKept) {
  engine.frame(kFrame);
  engine.frame(kFrame);
  ASSERT_FALSE(DrawnPoses::empty());
  DrawnPoses::setDrawing(false);
  EXPECT_TRUE(DrawnPoses::empty()) << "what was kept goes";
  for (int i = 0; i < 6; ++i) {
    engine.frame(kFrame);
    EXPECT_TRUE(DrawnPoses::empty());
    EXPECT_EQ(drawnPosition(body->transform()), body->transform().position());
  }
  DrawnPoses::setDrawing(true);
  engine.frame(kFrame);
  engine.frame(kFrame);
  EXPECT_FALSE(DrawnPoses::empty());
}

TEST_F(DrawnPoseTest, PausedTheDrawnPoseHolds) {
  for (int i = 0; i < 4; ++i) engine.frame(kFrame);
  const glm::vec3 before = drawnPosition(body->transform());
  ASSERT_NE(before, body->transform().position()) << "the fourth frame ends between two steps";
  engine.setTimeScale(0.f);
  for (int i = 0; i < 3; ++i) {
    engine.frame(kFrame);
    EXPECT_EQ(drawnPosition(body->transform()), before);
  }
}

}  // namespace
}  // namespace nock
