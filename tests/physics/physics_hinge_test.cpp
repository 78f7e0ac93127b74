// Hinges: the spring settles at its target angle, can be changed while running, and the angle reads with
// the ordinary rotation sense about the axis.
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "platform/physics/physics_body.h"
#include "platform/physics/physics_collider.h"
#include "platform/physics/physics_hinge.h"
#include "platform/physics/physics_world.h"

namespace nock {
namespace {

constexpr float kDt = 0.02f;

// A bow limb: a thin bar standing up from the hinge, which turns about world z.
struct Limb {
  std::unique_ptr<PhysicsBody> body;
  std::unique_ptr<PhysicsCollider> bar;
  std::unique_ptr<PhysicsHinge> hinge;
};

Limb makeLimb(PhysicsWorld& w, PhysicsBody* to, JointSpring spring, bool useSpring = true) {
  Limb l;
  l.body = w.createBody({{{0, 1, 0}}, 0.2f});
  l.bar = w.createCollider({ColliderShape::box({0.04f, 0.5f, 0.04f}), {{0, 0.25f, 0}}, false}, l.body.get());
  l.hinge = w.createHinge(*l.body, to, {{0, 0, 0}, {0, 0, 1}, spring, useSpring});
  return l;
}

float settle(PhysicsWorld& w, const Limb& l, float seconds) {
  for (int s = 0; s < static_cast<int>(seconds / kDt); ++s) w.step(kDt);
  return l.hinge->angle();
}

class HingeSpringTest : public ::testing::TestWithParam<JointSpring> {};

TEST_P(HingeSpringTest, SettlesAtTheTargetAngle) {
  PhysicsWorld w;
  w.setGravity({0, 0, 0});
  Limb l = makeLimb(w, nullptr, GetParam());
  EXPECT_NEAR(settle(w, l, 6.f), GetParam().targetPosition, 0.5f);
  EXPECT_LT(glm::length(l.body->angularVelocity()), 0.05f);
  // The hinge holds its anchor: the limb only turns.
  EXPECT_NEAR(glm::length(l.body->placement().position - glm::vec3(0, 1, 0)), 0.f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Springs, HingeSpringTest,
                         ::testing::Values(JointSpring{1000, 40, 30}, JointSpring{1000, 1, -20}, JointSpring{50, 2, 45},
                                           JointSpring{5, 0.5f, 10}));

TEST(Hinge, SpringChangedWhileRunningMovesToTheNewTarget) {
  PhysicsWorld w;
  w.setGravity({0, 0, 0});
  Limb l = makeLimb(w, nullptr, {1000, 40, 30});
  EXPECT_NEAR(settle(w, l, 3.f), 30.f, 0.5f);
  l.hinge->setSpring({1000, 1, 0});  // the bow relaxes at the shot
  EXPECT_EQ(l.hinge->spring(), (JointSpring{1000, 1, 0}));
  EXPECT_NEAR(settle(w, l, 6.f), 0.f, 0.5f);
}

TEST(Hinge, WithoutTheSpringTheLimbHangsFree) {
  PhysicsWorld w;  // gravity pulls the bar down about the hinge once it is tipped
  Limb l = makeLimb(w, nullptr, {1000, 40, 30}, false);
  l.body->setAngularVelocity({0, 0, 0.5f});
  const float a = settle(w, l, 2.f);
  EXPECT_GT(std::abs(a), 45.f);
  l.hinge->setUseSpring(true);
  EXPECT_NEAR(settle(w, l, 6.f), 30.f, 3.f);  // gravity bends it a little off the target
}

TEST(Hinge, AngleFollowsTheRotationSenseAboutTheAxis) {
  PhysicsWorld w;
  w.setGravity({0, 0, 0});
  auto bow = w.createBody({{{0, 1, 0}}, 1.f, true});
  Limb l = makeLimb(w, bow.get(), {}, false);
  l.body->setPlacement({{0, 1, 0}, glm::angleAxis(glm::radians(20.f), glm::vec3(0, 0, 1))});
  EXPECT_NEAR(l.hinge->angle(), 20.f, 0.01f);
  // Turning both together leaves the hinge angle as it is.
  const glm::quat t = glm::angleAxis(glm::radians(50.f), glm::vec3(0, 1, 0));
  bow->setPlacement({{0, 1, 0}, t});
  l.body->setPlacement({{0, 1, 0}, t * glm::angleAxis(glm::radians(20.f), glm::vec3(0, 0, 1))});
  EXPECT_NEAR(l.hinge->angle(), 20.f, 0.01f);
}

TEST(Hinge, KinematicBowCarriesItsLimb) {
  PhysicsWorld w;
  w.setGravity({0, 0, 0});
  auto bow = w.createBody({{{0, 1, 0}}, 1.f, true});
  Limb l = makeLimb(w, bow.get(), {1000, 40, 25});
  EXPECT_NEAR(settle(w, l, 3.f), 25.f, 0.5f);
  for (int s = 0; s < 100; ++s) {  // the bow walks off slowly; the limb keeps its anchor on it
    bow->setPlacement({{0.01f * s, 1, 0}});
    w.step(kDt);
  }
  EXPECT_NEAR(settle(w, l, 2.f), 25.f, 0.5f);
  EXPECT_NEAR(l.body->placement().position.x, 0.99f, 0.02f);
}

}  // namespace
}  // namespace nock
