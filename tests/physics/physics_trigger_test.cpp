// Trigger entry: once per entry, in path order, and never missed by a thin or fast body.
#include <random>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>
#include <gtest/gtest.h>

#include "platform/physics/physics_body.h"
#include "platform/physics/physics_collider.h"
#include "platform/physics/physics_world.h"

namespace nock {
namespace {

constexpr float kDt = 0.02f;

// An arrow along its own +z, its collider on the head half like the game's arrow template.
struct Arrow {
  std::unique_ptr<PhysicsBody> body;
  std::unique_ptr<PhysicsCollider> head;
};

Arrow makeArrow(PhysicsWorld& w, glm::vec3 at, glm::quat facing, bool triggerHead) {
  Arrow a;
  a.body = w.createBody({{at, facing}, 0.1f});
  a.head = w.createCollider({ColliderShape::capsule(0.005f, 0.4f, Axis::Z), {{0, 0, 0.2f}}, triggerHead}, a.body.get());
  return a;
}

glm::quat facing(glm::vec3 dir) { return glm::rotation(glm::vec3(0, 0, 1), glm::normalize(dir)); }

// The target: thin discs one behind the other, the smallest (10) in front.
struct Stack {
  std::vector<std::unique_ptr<PhysicsCollider>> rings;
  int scoreOf(const PhysicsCollider* c) const {
    for (size_t i = 0; i < rings.size(); ++i)
      if (rings[i].get() == c) return 10 - static_cast<int>(i);
    return -1;
  }
};

Stack makeStack(PhysicsWorld& w, float frontZ, int count) {
  Stack s;
  for (int i = 0; i < count; ++i)
    s.rings.push_back(w.createCollider(
        {ColliderShape::disc(0.1f + 0.1f * i, 0.02f, Axis::Z), {{0, 1, frontZ + 0.03f * i}}, true}));
  return s;
}

struct StackCase {
  const char* name;
  float speed;
  bool triggerHead;
};

class StackTest : public ::testing::TestWithParam<StackCase> {};

TEST_P(StackTest, EntriesArriveOnceInPathOrder) {
  PhysicsWorld w;
  w.setGravity({0, 0, 0});
  Stack stack = makeStack(w, 2.f, 5);
  // Started so that at 45 m/s no end of step finds the head inside a disc: only the sweep sees them.
  Arrow a = makeArrow(w, {0, 1, 0.35f}, facing({0, 0, 1}), GetParam().triggerHead);
  a.body->setVelocity({0, 0, GetParam().speed});
  std::vector<int> scores;
  for (int s = 0; s < 200; ++s) {
    w.step(kDt);
    float last = -1;
    for (const TriggerEntry& e : w.triggerEntries()) {
      EXPECT_EQ(e.body, a.body.get());
      EXPECT_EQ(e.collider, a.head.get());
      EXPECT_GE(e.fraction, last);
      last = e.fraction;
      scores.push_back(stack.scoreOf(e.trigger));
    }
  }
  EXPECT_EQ(scores, (std::vector<int>{10, 9, 8, 7, 6}));
}

INSTANTIATE_TEST_SUITE_P(Speeds, StackTest,
                         ::testing::Values(StackCase{"FastSolid", 45.f, false}, StackCase{"FastTrigger", 45.f, true},
                                           StackCase{"SlowSolid", 1.5f, false}, StackCase{"SlowTrigger", 1.5f, true}),
                         [](const auto& p) { return p.param.name; });

TEST(TriggerEntry, PlacementIsWhereTheBodyEntered) {
  PhysicsWorld w;
  w.setGravity({0, 0, 0});
  Stack stack = makeStack(w, 2.f, 1);
  Arrow a = makeArrow(w, {0, 1, 0}, facing({0, 0, 1}), false);
  a.body->setVelocity({0, 0, 45});
  for (int s = 0; s < 10 && w.triggerEntries().empty(); ++s) w.step(kDt);
  ASSERT_EQ(w.triggerEntries().size(), 1u);
  const TriggerEntry& e = w.triggerEntries()[0];
  // The head's tip (0.4 m ahead of the body's origin) touches the disc's front face at z = 1.99.
  EXPECT_NEAR(e.placement.position.z + 0.4f, 1.99f, 0.01f);
  EXPECT_GT(a.body->placement().position.z, e.placement.position.z);
}

TEST(TriggerEntry, LeavingAndComingBackIsANewEntry) {
  PhysicsWorld w;
  w.setGravity({0, 0, 0});
  auto gate = w.createCollider({ColliderShape::box({2, 2, 0.02f}), {{0, 0, 1}}, true});
  auto b = w.createBody({{}, 1.f});
  auto c = w.createCollider({ColliderShape::sphere(0.05f), {}, false}, b.get());
  int entries = 0;
  auto run = [&](glm::vec3 v, int steps) {
    b->setVelocity(v);
    for (int s = 0; s < steps; ++s) {
      w.step(kDt);
      entries += static_cast<int>(w.triggerEntries().size());
    }
  };
  run({0, 0, 5}, 20);   // through the gate
  EXPECT_EQ(entries, 1);
  run({0, 0, -5}, 20);  // and back through it
  EXPECT_EQ(entries, 2);
  run({0, 0, 5}, 10);   // into it and stop there
  run({0, 0, 0}, 20);
  EXPECT_EQ(entries, 3);
}

TEST(TriggerEntry, TeleportIsNotSweptButLandingInsideCounts) {
  PhysicsWorld w;
  w.setGravity({0, 0, 0});
  auto gate = w.createCollider({ColliderShape::box({2, 2, 0.02f}), {{0, 0, 1}}, true});
  auto b = w.createBody({{}, 1.f});
  auto c = w.createCollider({ColliderShape::sphere(0.05f), {}, false}, b.get());
  b->setPlacement({{0, 0, 2}});  // jumps across the gate
  w.step(kDt);
  EXPECT_TRUE(w.triggerEntries().empty());
  b->setPlacement({{0, 0, 1}});  // lands in it
  w.step(kDt);
  ASSERT_EQ(w.triggerEntries().size(), 1u);
  EXPECT_EQ(w.triggerEntries()[0].fraction, 1.f);
}

TEST(TriggerEntry, KinematicBodyPlacedIntoATriggerEntersItOnce) {
  PhysicsWorld w;
  auto zone = w.createCollider({ColliderShape::sphere(1.f), {{5, 0, 0}}, true});
  auto b = w.createBody({{}, 1.f, true});
  auto c = w.createCollider({ColliderShape::box({0.1f, 0.1f, 0.1f}), {}, false}, b.get());
  int entries = 0;
  for (int s = 0; s < 60; ++s) {
    b->setPlacement({{0.2f * s, 0, 0}});
    w.step(kDt);
    entries += static_cast<int>(w.triggerEntries().size());
  }
  EXPECT_EQ(entries, 1);
}

TEST(TriggerEntry, ATriggerThatLeftTheWorldIsEnteredAnew) {
  PhysicsWorld w;
  w.setGravity({0, 0, 0});
  auto zone = w.createCollider({ColliderShape::sphere(1.f), {}, true});
  auto b = w.createBody({{}, 1.f});
  auto c = w.createCollider({ColliderShape::sphere(0.1f), {}, false}, b.get());
  w.step(kDt);
  EXPECT_EQ(w.triggerEntries().size(), 1u);
  zone.reset();
  zone = w.createCollider({ColliderShape::sphere(1.f), {}, true});
  b->setVelocity({0.1f, 0, 0});
  w.step(kDt);
  ASSERT_EQ(w.triggerEntries().size(), 1u);
  EXPECT_EQ(w.triggerEntries()[0].trigger, zone.get());
}

TEST(TriggerEntry, ThousandFastShotsThroughAThinTriggerAreAllReported) {
  PhysicsWorld w;  // with gravity: the shots arc
  const float plateZ = 10.f;
  auto plate = w.createCollider({ColliderShape::disc(1.5f, 0.02f, Axis::Z), {{0, 1, plateZ}}, true});
  std::mt19937 rng(20261222);
  std::uniform_real_distribution<float> unit(-1.f, 1.f);
  int missed = 0;
  for (int shot = 0; shot < 1000; ++shot) {
    // Aim at a random point of the plate, lifted for the drop over the flight time.
    const glm::vec3 aim(0.9f * unit(rng), 1.f + 0.9f * unit(rng) + 0.25f, plateZ);
    const glm::vec3 start(0.3f * unit(rng), 1.f + 0.3f * unit(rng), 0.5f * unit(rng));
    const glm::vec3 dir = glm::normalize(aim - start);
    // The arrow need not point where it flies: a spun or badly released one tumbles.
    const glm::quat q = facing(dir) * glm::angleAxis(unit(rng) * 0.3f, glm::normalize(glm::vec3(unit(rng), unit(rng), 1)));
    Arrow a = makeArrow(w, start, q, shot % 2 == 0);
    a.body->setVelocity(dir * 45.f);
    a.body->setAngularVelocity({unit(rng) * 7, unit(rng) * 7, unit(rng) * 7});
    int entries = 0;
    for (int s = 0; s < 40 && a.body->placement().position.z < plateZ + 2; ++s) {
      w.step(kDt);
      for (const TriggerEntry& e : w.triggerEntries()) entries += e.trigger == plate.get() ? 1 : 100;
    }
    if (entries != 1) ++missed;
  }
  EXPECT_EQ(missed, 0);
}

}  // namespace
}  // namespace nock
