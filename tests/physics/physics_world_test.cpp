// The world's bodies: ballistic flight, impulses, the kinematic switch, rest, lifetimes, determinism.
#include <cstring>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>
#include <gtest/gtest.h>

#include "platform/physics/physics_body.h"
#include "platform/physics/physics_collider.h"
#include "platform/physics/physics_hinge.h"
#include "platform/physics/physics_world.h"

namespace nock {
namespace {

// Every step in these tests has this fixed length, so 50 steps make one simulated second.
constexpr float kDt = 0.02f;
// Has to equal the world's default gravity: the ballistic test never calls setGravity and compares
// its flights with this value.
const glm::vec3 kG(0, -9.81f, 0);

glm::quat turn(float degrees, glm::vec3 axis) { return glm::angleAxis(glm::radians(degrees), axis); }

// Hands the collider back through col, so the caller ends up owning both handles. The collider is
// solid, not a trigger, and centred on the body.
std::unique_ptr<PhysicsBody> ball(PhysicsWorld& w, glm::vec3 at, float mass, std::unique_ptr<PhysicsCollider>& col,
                                  float radius = 0.1f) {
  auto b = w.createBody({{at}, mass});
  col = w.createCollider({ColliderShape::sphere(radius), {}, false}, b.get());
  return b;
}

struct Throw {
  const char* name;
  glm::vec3 v0;
};

class BallisticTest : public ::testing::TestWithParam<Throw> {};

TEST_P(BallisticTest, FollowsTheBallisticFormula) {
  PhysicsWorld w;
  std::unique_ptr<PhysicsCollider> col;
  const glm::vec3 start(0, 100, 0);
  auto b = ball(w, start, 0.5f, col);
  b->setVelocity(GetParam().v0);
  int steps = 0;
  // The times must rise, because steps and the world carry over from one checkpoint to the next.
  for (float t : {0.2f, 0.5f, 1.f, 2.f}) {
    // The slack keeps rounding from adding a step: for t = 0.2 the loop has to stop after 10
    // steps, even if 10 * kDt comes out a hair below t.
    while (steps * kDt < t - 1e-4f) {
      w.step(kDt);
      ++steps;
    }
    // One percent of the path is tight early on. A free fall of 0.2 s covers 0.196 m, which leaves
    // about 2 mm. Updating velocity and then position once per 0.02 s step would give 0.216 m and
    // fail.
    const glm::vec3 exact = GetParam().v0 * t + 0.5f * kG * t * t;
    const glm::vec3 got = b->placement().position - start;
    EXPECT_LE(glm::length(got - exact), 0.01f * glm::length(exact)) << "t=" << t;
    const glm::vec3 v = GetParam().v0 + kG * t;
    // The absolute term keeps the bound from shrinking to nothing where the expected speed is
    // close to zero.
    EXPECT_LE(glm::length(b->velocity() - v), 0.01f * glm::length(v) + 1e-3f) << "t=" << t;
  }
}

INSTANTIATE_TEST_SUITE_P(Flights, BallisticTest,
                         ::testing::Values(Throw{"FreeFall", {0, 0, 0}}, Throw{"Thrown", {-12, 9, 3}},
                                           Throw{"ThrownDown", {4, -6, 0}}),
                         [](const auto& p) { return p.param.name; });

struct ImpulseCase {
  float mass;
  glm::vec3 impulse;
};

class ImpulseTest : public ::testing::TestWithParam<ImpulseCase> {};

TEST_P(ImpulseTest, WorldImpulseGivesImpulseOverMass) {
  PhysicsWorld w;
  // Without gravity the impulse is the only thing that can change the velocity, so the same value
  // must hold after the step too.
  w.setGravity({0, 0, 0});
  std::unique_ptr<PhysicsCollider> col;
  auto b = ball(w, {}, GetParam().mass, col);
  b->setPlacement({{}, turn(37, glm::normalize(glm::vec3(1, 2, 3)))});  // a world impulse ignores the turn
  b->addImpulse(GetParam().impulse);
  // For 0.25 kg and {-30, 20, 0} this is {-120, 80, 0}, about 144 m/s, so a limit on linear speed
  // below that would break the test.
  const glm::vec3 expected = GetParam().impulse / GetParam().mass;
  // Read before any step: an impulse shows in the velocity at once. The second check, after the
  // step, rules out damping.
  EXPECT_NEAR(glm::length(b->velocity() - expected), 0.f, 1e-4f * glm::length(expected));
  w.step(kDt);
  EXPECT_NEAR(glm::length(b->velocity() - expected), 0.f, 1e-4f * glm::length(expected));
}

INSTANTIATE_TEST_SUITE_P(Masses, ImpulseTest,
                         ::testing::Values(ImpulseCase{1.f, {-10, 0, 0}}, ImpulseCase{0.25f, {-30, 20, 0}},
                                           ImpulseCase{4.f, {0, 0, 45}}));

TEST(BodyFrame, RelativeImpulseTurnsWithTheBody) {
  PhysicsWorld w;
  w.setGravity({0, 0, 0});
  std::unique_ptr<PhysicsCollider> col;
  auto b = ball(w, {}, 2.f, col);
  // +90 degrees about y turns the body's forward (+z) into world +x.
  b->setPlacement({{}, turn(90, {0, 1, 0})});
  // The impulse of 10 on a mass of 2 gives a speed of 5, all of it along world x.
  b->addRelativeImpulse({0, 0, 10});
  EXPECT_NEAR(b->velocity().x, 5.f, 1e-4f);
  EXPECT_NEAR(b->velocity().y, 0.f, 1e-4f);
  EXPECT_NEAR(b->velocity().z, 0.f, 1e-4f);
  // A further turn of the body turns the next impulse too: +90 about x turns +z into -y.
  b->setVelocity({});
  // The placement replaces the rotation and does not add to it. Were the earlier turn about y
  // still in effect, the impulse would end up along x again instead of -y.
  b->setPlacement({{}, turn(90, {1, 0, 0})});
  b->addRelativeImpulse({0, 0, 10});
  EXPECT_NEAR(b->velocity().y, -5.f, 1e-4f);
  EXPECT_NEAR(b->velocity().x, 0.f, 1e-4f);
}

TEST(BodyFrame, RelativeAngularImpulseTurnsWithTheBodyAndIsCapped) {
  PhysicsWorld w;
  w.setGravity({0, 0, 0});
  std::unique_ptr<PhysicsCollider> col;
  const float m = 2.f, r = 0.5f;
  auto b = ball(w, {}, m, col, r);
  b->setPlacement({{}, turn(90, {0, 1, 0})});
  // Moment of inertia of a solid sphere, 2/5 m r²: 0.4 * 2 * 0.25 = 0.2. The first impulse of 0.5
  // therefore gives 2.5 rad/s.
  const float inertia = 0.4f * m * r * r;
  b->addRelativeAngularImpulse({0, 0, 0.5f});  // about the body's z, which is world +x
  EXPECT_NEAR(b->angularVelocity().x, 0.5f / inertia, 1e-3f);
  EXPECT_NEAR(glm::length(glm::vec3(0, b->angularVelocity().y, b->angularVelocity().z)), 0.f, 1e-4f);
  // Uncapped, this would add 100 / 0.2 = 500 rad/s. The limit has to hold as soon as the call
  // returns, since no step follows.
  b->addRelativeAngularImpulse({0, 0, 100.f});
  EXPECT_NEAR(glm::length(b->angularVelocity()), PhysicsBody::kMaxAngularSpeed, 1e-3f);
}

TEST(Kinematic, SwitchingOnStopsTheBodyWhereItIs) {
  PhysicsWorld w;
  std::unique_ptr<PhysicsCollider> col;
  auto b = ball(w, {0, 10, 0}, 1.f, col);
  b->addImpulse({-20, 5, 0});
  for (int i = 0; i < 10; ++i) w.step(kDt);
  // Taken before the switch, so the checks below also catch a jump caused by the switch itself.
  const Placement at = b->placement();
  b->setKinematic(true);
  EXPECT_EQ(b->velocity(), glm::vec3(0));
  for (int i = 0; i < 20; ++i) w.step(kDt);
  // Compared exactly, without a tolerance: with no new placement, a kinematic body must not drift
  // even by rounding.
  EXPECT_EQ(b->placement().position, at.position);
  b->addImpulse({5, 0, 0});  // a kinematic body takes no impulse
  w.step(kDt);
  EXPECT_EQ(b->placement().position, at.position);
  // Switched back, it falls from rest.
  b->setKinematic(false);
  w.step(kDt);
  // Neither the motion from before the switch (-20 along x) nor the impulse given while kinematic
  // (5 along x) may come back.
  EXPECT_NEAR(b->velocity().x, 0.f, 1e-6f);
  EXPECT_LT(b->velocity().y, 0.f);
}

TEST(Kinematic, FollowsWhereItIsPlacedAndSettles) {
  PhysicsWorld w;
  std::unique_ptr<PhysicsCollider> col;
  // The last field makes the body kinematic from the start, so it moves only by being placed.
  auto b = w.createBody({{}, 1.f, true});
  col = w.createCollider({ColliderShape::box({1, 1, 1}), {}, false}, b.get());
  for (int i = 0; i < 30; ++i) {
    // In the first round this places the body where it already is. It must still be awake then,
    // because the settling time has not yet passed.
    b->setPlacement({{0.1f * i, 0, 0}});
    w.step(kDt);
    EXPECT_FALSE(b->isSleeping()) << i;
    EXPECT_FLOAT_EQ(b->placement().position.x, 0.1f * i);
  }
  // The body must stay awake for settle - 1 steps without a move and be asleep after settle + 1.
  // The step in between is left open, as rounding may tip it either way.
  const int settle = static_cast<int>(PhysicsBody::kKinematicSettleSeconds / kDt);
  for (int i = 0; i < settle - 1; ++i) {
    w.step(kDt);
    EXPECT_FALSE(b->isSleeping()) << i;
  }
  for (int i = 0; i < 2; ++i) w.step(kDt);
  EXPECT_TRUE(b->isSleeping());
  b->setPlacement(b->placement());  // placed where it is: not a move
  w.step(kDt);
  EXPECT_TRUE(b->isSleeping());
}

struct Lander {
  const char* name;
  ColliderShape shape;
  glm::quat rotation;
};

class RestTest : public ::testing::TestWithParam<Lander> {};

TEST_P(RestTest, LandingBodyIsReportedAtRestWithinTwoSeconds) {
  PhysicsWorld w;
  // A box 1 thick centred at y = -0.5 puts the top face at y = 0, the height the last position
  // check relies on. With no body given, the ground stays fixed.
  auto ground = w.createCollider({ColliderShape::box({20, 1, 20}), {{0, -0.5f, 0}}, false});
  auto b = w.createBody({{{0, 1.5f, 0}, GetParam().rotation}, 0.3f});
  auto col = w.createCollider({GetParam().shape, {}, false}, b.get());
  b->addImpulse({0.3f, 0, 0.2f});
  int landedAt = -1;
  int step = 0;
  // The cap of 500 steps, 10 simulated seconds, ends the test even if the body never comes to
  // rest.
  for (; step < 500 && !b->isSleeping(); ++step) {
    w.step(kDt);
    // Landing is judged by the centre dropping below 0.6, from a start at 1.5, and not by contact.
    // Only the first such step is kept.
    if (landedAt < 0 && b->placement().position.y < 0.6f) landedAt = step;
    if (landedAt < 0) {
      EXPECT_FALSE(b->isSleeping()) << "asleep in the air";
    }
  }
  // Stops here if the body never came down, since the time to rest below would then be counted
  // from -1.
  ASSERT_GE(landedAt, 0);
  EXPECT_TRUE(b->isSleeping());
  // Two seconds are 100 steps, counted from the landing step.
  EXPECT_LE((step - landedAt) * kDt, 2.f);
  EXPECT_GT(b->placement().position.y, 0.f);  // on the ground, not through it
  // An impulse wakes it up again.
  b->addImpulse({0, 1, 0});
  EXPECT_FALSE(b->isSleeping());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RestTest,
    ::testing::Values(Lander{"Box", ColliderShape::box({0.4f, 0.2f, 0.6f}), turn(10, {1, 0, 0})},
                      Lander{"Capsule", ColliderShape::capsule(0.05f, 0.8f, Axis::Z), turn(20, {0, 1, 0})},
                      Lander{"Cylinder", ColliderShape::cylinder(0.2f, 0.3f, Axis::Y), glm::quat(1, 0, 0, 0)}),
    [](const auto& p) { return p.param.name; });

TEST(Bounds, BoxBoundsFollowItsPlacement) {
  PhysicsWorld w;
  auto box = w.createCollider({ColliderShape::box({2, 4, 6}), {{1, 2, 3}, turn(90, {0, 1, 0})}, true});
  Bounds b = box->bounds();
  EXPECT_NEAR(b.center.x, 1.f, 1e-4f);
  EXPECT_NEAR(b.center.z, 3.f, 1e-4f);
  EXPECT_NEAR(b.size.x, 6.f, 1e-4f);  // the turn swaps x and z
  EXPECT_NEAR(b.size.y, 4.f, 1e-4f);
  EXPECT_NEAR(b.size.z, 2.f, 1e-4f);
  // The new placement also drops the quarter turn, so the x size goes back from 6 to 2. The bounds
  // must follow without a step.
  box->setPlacement({{-5, 0, 0}});
  b = box->bounds();
  EXPECT_NEAR(b.center.x, -5.f, 1e-4f);
  EXPECT_NEAR(b.size.x, 2.f, 1e-4f);
  // A collider of a body follows the body.
  auto body = w.createBody({{{0, 7, 0}}, 1.f, true});
  // The placement is relative to the body: 1 along x on a body at height 7 puts the centre at (1,
  // 7, 0). The radius of 0.5 gives a size of 1.
  auto onBody = w.createCollider({ColliderShape::sphere(0.5f), {{1, 0, 0}}, false}, body.get());
  EXPECT_NEAR(onBody->bounds().center.y, 7.f, 1e-4f);
  EXPECT_NEAR(onBody->bounds().center.x, 1.f, 1e-4f);
  EXPECT_NEAR(onBody->bounds().size.x, 1.f, 1e-4f);
}

TEST(Lifetime, DestroyingABodyReleasesItsCollidersAndHinges) {
  PhysicsWorld w;
  auto b = w.createBody({{{0, 1, 0}}, 1.f});
  auto other = w.createBody({{{0, 2, 0}}, 1.f});
  auto col = w.createCollider({ColliderShape::sphere(0.1f), {}, false}, b.get());
  auto trig = w.createCollider({ColliderShape::box({0.1f, 0.1f, 0.1f}), {}, true}, b.get());
  // The hinge hangs the other body on the one about to be destroyed, so its removal has to reach a
  // joint that a surviving body shares.
  auto hinge = w.createHinge(*other, b.get(), {});
  // The handles of both colliders and the hinge are still held here. They must stay usable and
  // report that they have left the world.
  b.reset();
  EXPECT_FALSE(col->inWorld());
  EXPECT_FALSE(trig->inWorld());
  EXPECT_EQ(col->body(), nullptr);
  EXPECT_FALSE(hinge->inWorld());
  w.step(kDt);  // the rest of the world carries on
  EXPECT_LT(other->velocity().y, 0.f);
}

TEST(Lifetime, HandlesMayOutliveTheWorldObject) {
  std::unique_ptr<PhysicsBody> b;
  std::unique_ptr<PhysicsCollider> c;
  {
    PhysicsWorld w;
    b = w.createBody({{}, 1.f});
    c = w.createCollider({ColliderShape::sphere(0.1f), {}, true}, b.get());
  }
  // The world object is gone by now, yet the body must still take an impulse and answer with its
  // velocity: 1 on a mass of 1 gives 1.
  b->addImpulse({1, 0, 0});
  EXPECT_NEAR(b->velocity().x, 1.f, 1e-5f);
  // The body goes first on purpose of the case: its collider's handle is then released with both
  // world and body already destroyed.
  b.reset();
  c.reset();
}

// One shared scene: bodies colliding, resting, hinged and entering triggers.
std::vector<float> runScene() {
  // A new world for each call, so nothing carries over between the two runs being compared.
  PhysicsWorld w;
  // Declared after the world and before the bodies: on return the hinge and bodies are destroyed
  // first, then the colliders, and the world last.
  std::vector<std::unique_ptr<PhysicsCollider>> cols;
  std::vector<std::unique_ptr<PhysicsBody>> bodies;
  cols.push_back(w.createCollider({ColliderShape::box({20, 1, 20}), {{0, -0.5f, 0}}, false}));
  // Five thin trigger discs, 0.05 apart from z = 3 on, stand in the way of the bodies pushed along
  // +z below.
  for (int i = 0; i < 5; ++i)
    cols.push_back(w.createCollider({ColliderShape::disc(1.f, 0.02f, Axis::Z), {{0, 1, 3.f + 0.05f * i}}, true}));
  // Spheres and boxes in turn start 0.45 above one another and fall together. Masses run from 0.5
  // to 1.6, so the same forward push gives 3 m/s to the first and about 0.94 to the last.
  for (int i = 0; i < 12; ++i) {
    bodies.push_back(w.createBody({{{0.1f * i, 0.5f + 0.45f * i, 0.03f * i}, turn(7.f * i, {1, 1, 0})}, 0.5f + 0.1f * i}));
    cols.push_back(w.createCollider({i % 2 ? ColliderShape::box({0.3f, 0.3f, 0.3f}) : ColliderShape::sphere(0.2f), {}, false},
                                    bodies.back().get()));
    bodies.back()->addImpulse({0.2f * (i % 3), 0, 1.5f});
    bodies.back()->addRelativeAngularImpulse({0.01f, 0, 0.02f * i});
  }
  auto limb = w.createBody({{{5, 2, 0}}, 0.2f});
  // Raising the 0.5 tall box by 0.25 puts the body's origin, where the hinge sits, at the limb's
  // lower end.
  cols.push_back(w.createCollider({ColliderShape::box({0.05f, 0.5f, 0.05f}), {{0, 0.25f, 0}}, false}, limb.get()));
  auto hinge = w.createHinge(*limb, nullptr, {{0, 0, 0}, {0, 0, 1}, {300, 2, 25}, true});
  std::vector<float> out;
  int entries = 0;
  for (int s = 0; s < 200; ++s) {
    w.step(kDt);
    // Summed over all 200 steps, so the total depends on every trigger entry along the way and not
    // just on the final state.
    entries += static_cast<int>(w.triggerEntries().size());
  }
  for (auto& b : bodies) {
    const Placement p = b->placement();
    out.insert(out.end(), {p.position.x, p.position.y, p.position.z, p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w});
  }
  out.push_back(hinge->angle());
  // Must stay the last value, because the test reads the entry count with back(). The result holds
  // 12 * 7 + 2 = 86 floats.
  out.push_back(static_cast<float>(entries));
  return out;
}

TEST(Determinism, SameInputsGiveTheSameBits) {
  const std::vector<float> a = runScene();
  const std::vector<float> b = runScene();
  ASSERT_EQ(a.size(), b.size());
  // Compares bits, which is stricter than ==: 0 and -0 would count as different. The size check
  // above keeps the comparison within both buffers.
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
  EXPECT_GT(a.back(), 0.f);  // the scene did enter triggers
}

}  // namespace
}  // namespace nock
