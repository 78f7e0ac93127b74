// The physics components in the engine's frame: bodies following and writing back their objects, colliders
// on children, trigger callbacks, copies of templates, joining and leaving the world, hinges, bounds.
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/disc_collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_collider.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace nock {
namespace {

constexpr double kStep = 0.02;

// Writes down the triggers its object enters; optionally stops the body at the first, as the arrow does.
class Recorder final : public Behaviour<Recorder> {
 public:
  bool stopAtFirst = false;
  std::vector<std::string> entered;
  std::vector<glm::vec3> enteredAt;

 protected:
  void onTriggerEnter(Collider& other) override {
    entered.push_back(other.name());
    enteredAt.push_back(transform().position());
    if (stopAtFirst) gameObject().getComponent<Rigidbody>()->setKinematic(true);
  }
};

class PhysicsEngineTest : public ::testing::Test {
 protected:
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kStep);
  }

  // An arrow as the game builds it: the body on the root, the collider on the head, a child of a child.
  GameObject& arrow(glm::vec3 at) {
    GameObject& root = GameObject::create("Arrow");
    GameObject& shaft = GameObject::create("Shaft");
    GameObject& head = GameObject::create("Head");
    shaft.transform().setParent(&root.transform(), false);
    head.transform().setParent(&shaft.transform(), false);
    head.transform().setLocalPosition({0, 0, 0.3f});
    auto& cap = head.addComponent<CapsuleCollider>();
    cap.radius = 0.005f;
    cap.height = 0.2f;
    cap.direction = Axis::Z;
    root.addComponent<Rigidbody>().mass = 0.1f;
    root.addComponent<Recorder>();
    root.transform().setPosition(at);
    return root;
  }

  // The target: ring discs 10 (smallest, in front) to 6 on layer 8, named after their score.
  void target(float z) {
    for (int score = 10; score >= 6; --score) {
      GameObject& ring = GameObject::create(std::to_string(score));
      ring.setLayer(8);
      ring.transform().setPosition({0, 1, z + 0.03f * static_cast<float>(10 - score)});
      auto& disc = ring.addComponent<DiscCollider>();
      disc.radius = 0.1f * static_cast<float>(11 - score);
      disc.isTrigger = true;
    }
  }

  Engine engine;
  PhysicsSystem physics{engine};
};

TEST_F(PhysicsEngineTest, FlyingArrowEntersTheRingsInPathOrderOnce) {
  Physics::setGravity({0, 0, 0});
  target(3.f);
  GameObject& a = arrow({0, 1, 0});
  frames(1);
  a.getComponent<Rigidbody>()->addImpulse({0, 0, 4.5f});  // 45 m/s: the whole stack in one step
  frames(20);
  const auto& rec = *a.getComponent<Recorder>();
  EXPECT_EQ(rec.entered, (std::vector<std::string>{"10", "9", "8", "7", "6"}));
  // Each callback saw the arrow where it entered that ring, front to back.
  for (size_t i = 1; i < rec.enteredAt.size(); ++i) EXPECT_GT(rec.enteredAt[i].z, rec.enteredAt[i - 1].z);
  EXPECT_GT(a.transform().position().z, 3.5f);  // it flew on
}

TEST_F(PhysicsEngineTest, ArrowStoppedAtItsFirstRingStaysWhereItEntered) {
  target(3.f);
  GameObject& a = arrow({0, 1.2f, 0});
  a.getComponent<Recorder>()->stopAtFirst = true;
  frames(1);
  a.getComponent<Rigidbody>()->addImpulse({0, 0.05f, 4.5f});
  frames(20);
  const auto& rec = *a.getComponent<Recorder>();
  // Aimed above ring 10 (radius 0.1 about y = 1): the first disc its head reaches is ring 9.
  ASSERT_EQ(rec.entered.size(), 1u);
  EXPECT_EQ(rec.entered[0], "9");
  // The head's tip (0.4 m ahead of the root) rests at ring 9's front face, not where the step ended.
  EXPECT_NEAR(a.transform().position().z + 0.4f, 3.02f, 0.01f);
  EXPECT_TRUE(a.getComponent<Rigidbody>()->body()->isKinematic());
  frames(30);
  EXPECT_EQ(rec.entered.size(), 1u);
  EXPECT_TRUE(a.getComponent<Rigidbody>()->isSleeping());
}

TEST_F(PhysicsEngineTest, KinematicBodyFollowsItsParentIntoATrigger) {
  GameObject& zone = GameObject::create("zone");
  zone.transform().setPosition({5, 0, 0});
  zone.addComponent<BoxCollider>().isTrigger = true;
  GameObject& carrier = GameObject::create("carrier");  // no body of its own
  GameObject& rider = GameObject::create("rider");
  rider.transform().setParent(&carrier.transform(), false);
  rider.transform().setLocalPosition({0, 0, 1});
  rider.addComponent<SphereCollider>().radius = 0.1f;
  rider.addComponent<Rigidbody>().isKinematic = true;
  auto& rec = rider.addComponent<Recorder>();
  for (int i = 0; i < 60; ++i) {
    carrier.transform().setPosition({0.1f * static_cast<float>(i), 0, -1});
    frames(1);
    EXPECT_NEAR(rider.getComponent<Rigidbody>()->body()->placement().position.x, 0.1f * static_cast<float>(i), 1e-4f);
  }
  EXPECT_EQ(rec.entered, (std::vector<std::string>{"zone"}));
}

TEST_F(PhysicsEngineTest, DynamicBodyWritesBackAndGameMovesTeleportIt) {
  GameObject& ball = GameObject::create("ball");
  ball.transform().setPosition({0, 10, 0});
  ball.addComponent<SphereCollider>();
  ball.addComponent<Rigidbody>();
  frames(25);
  const float y = ball.transform().position().y;
  EXPECT_LT(y, 10.f - 0.5f * 9.81f * 0.25f + 0.01f);
  EXPECT_GT(y, 8.f);
  ball.transform().setPosition({3, 20, 0});  // the game moves it: the body goes there, keeping its fall
  frames(1);
  EXPECT_NEAR(ball.transform().position().x, 3.f, 1e-4f);
  EXPECT_GT(ball.transform().position().y, 19.5f);
  EXPECT_LT(ball.getComponent<Rigidbody>()->velocity().y, -4.f);
}

TEST_F(PhysicsEngineTest, CopiesOfATemplateGetTheirOwnBodies) {
  GameObject& tpl = GameObject::createTemplate("ArrowPrefab");
  GameObject& head = GameObject::create("Head");
  head.transform().setParent(&tpl.transform(), false);
  head.addComponent<BoxCollider>().size = {0.02f, 0.02f, 0.2f};
  tpl.addComponent<Rigidbody>().mass = 0.2f;
  tpl.transform().setPosition({0, 5, 0});
  GameObject& a = GameObject::instantiate(tpl);
  GameObject& b = GameObject::instantiate(tpl);
  Rigidbody* ra = a.getComponent<Rigidbody>();
  Rigidbody* rb = b.getComponent<Rigidbody>();
  ASSERT_TRUE(ra->body() && rb->body());
  EXPECT_NE(ra->body(), rb->body());
  EXPECT_EQ(tpl.getComponent<Rigidbody>()->body(), nullptr);  // the template takes no part
  EXPECT_FLOAT_EQ(ra->body()->mass(), 0.2f);
  ra->addImpulse({1, 0, 0});
  frames(10);
  EXPECT_GT(a.transform().position().x, 0.9f);
  EXPECT_NEAR(b.transform().position().x, 0.f, 1e-5f);
  EXPECT_LT(b.transform().position().y, 5.f);
  EXPECT_FLOAT_EQ(tpl.transform().position().y, 5.f);
  // The copy's collider belongs to the copy's body.
  EXPECT_EQ(a.child(0).getComponent<BoxCollider>()->attachedRigidbody(), ra);
}

TEST_F(PhysicsEngineTest, HiddenObjectsLeaveTheWorld) {
  Physics::setGravity({0, 0, 0});
  GameObject& gate = GameObject::create("gate");
  gate.transform().setPosition({0, 0, 2});
  gate.addComponent<BoxCollider>().isTrigger = true;
  GameObject& a = arrow({0, 0, 0});
  auto& rec = *a.getComponent<Recorder>();
  gate.setActive(false);
  frames(1);
  a.getComponent<Rigidbody>()->setVelocity({0, 0, 10});
  frames(20);
  EXPECT_TRUE(rec.entered.empty());  // a hidden trigger is not there
  // A hidden arrow neither moves nor collides; shown again, it starts from where its object is.
  a.setActive(false);
  EXPECT_EQ(a.getComponent<Rigidbody>()->body(), nullptr);
  a.transform().setPosition({0, 0, 0});
  gate.setActive(true);
  frames(5);
  EXPECT_FLOAT_EQ(a.transform().position().z, 0.f);
  a.setActive(true);
  a.getComponent<Rigidbody>()->setVelocity({0, 0, 10});
  frames(20);
  EXPECT_EQ(rec.entered, (std::vector<std::string>{"gate"}));
}

// An object switched off and on again gets a body made of its old one's parts, and it behaves as a new one:
// it starts at rest where its object stands, under its settings of now, with its collider on it, and it
// enters again a trigger it was inside of before.
TEST_F(PhysicsEngineTest, ABodySwitchedOffAndOnAgainIsAsNew) {
  Physics::setGravity({0, 0, 0});
  GameObject& zone = GameObject::create("zone");
  zone.transform().setPosition({0, 0, 2});
  zone.addComponent<BoxCollider>().size = {1, 1, 1};
  zone.getComponent<BoxCollider>()->isTrigger = true;
  GameObject& a = arrow({0, 0, 0});
  auto& rb = *a.getComponent<Rigidbody>();
  auto& rec = *a.getComponent<Recorder>();
  auto& head = *a.child(0).child(0).getComponent<CapsuleCollider>();
  frames(1);
  rb.setVelocity({0, 0, 10});
  frames(15);
  ASSERT_EQ(rec.entered, (std::vector<std::string>{"zone"}));
  const std::uint64_t before = rb.body()->id();
  const PhysicsBody* bodyBefore = rb.body();
  a.setActive(false);
  EXPECT_EQ(rb.body(), nullptr);
  EXPECT_EQ(head.physicsCollider(), nullptr);
  a.transform().setPosition({0, 0, 2});  // into the zone, while out of the world
  rb.isKinematic = true;
  a.setActive(true);
  frames(1);
  ASSERT_NE(rb.body(), nullptr);
  EXPECT_EQ(rb.body(), bodyBefore) << "made of the old one's parts";
  EXPECT_NE(rb.body()->id(), before) << "yet a body of its own";
  EXPECT_TRUE(rb.body()->isKinematic());
  EXPECT_EQ(rb.body()->velocity(), glm::vec3(0.f));
  EXPECT_NEAR(rb.body()->placement().position.z, 2.f, 1e-5f);
  EXPECT_EQ(head.attachedRigidbody(), &rb);
  EXPECT_TRUE(head.physicsCollider()->inWorld());
  EXPECT_EQ(rec.entered, (std::vector<std::string>{"zone", "zone"})) << "it starts inside it: an entry";
  rb.setKinematic(false);
  a.transform().setPosition({0, 0, -3});
  frames(1);
  rb.setVelocity({0, 0, 10});
  frames(40);
  EXPECT_EQ(rec.entered, (std::vector<std::string>{"zone", "zone", "zone"}));
}

TEST_F(PhysicsEngineTest, ColliderMovesToTheBodyThatAppearsAboveIt) {
  GameObject& root = GameObject::create("root");
  GameObject& child = GameObject::create("child");
  child.transform().setParent(&root.transform(), false);
  child.transform().setLocalPosition({1, 0, 0});
  auto& box = child.addComponent<BoxCollider>();
  frames(1);
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  auto& rb = root.addComponent<Rigidbody>();
  frames(1);
  EXPECT_EQ(box.attachedRigidbody(), &rb);
  rb.setEnabled(false);
  frames(1);
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  EXPECT_NE(box.physicsCollider(), nullptr);  // it stands on its own again
}

// A collider's own settings changed while nothing moves reach the physics at the next step, and so does
// the body it stands on coming and going.
TEST_F(PhysicsEngineTest, ColliderSettingsChangedWhileNothingMovesReachThePhysics) {
  GameObject& root = GameObject::create("root");
  GameObject& child = GameObject::create("child");
  child.transform().setParent(&root.transform(), false);
  auto& box = child.addComponent<BoxCollider>();
  frames(2);
  const auto core = [&] { return box.physicsCollider(); };
  box.size = {2, 3, 4};
  frames(1);
  EXPECT_EQ(core()->shape().size, glm::vec3(2, 3, 4));
  box.isTrigger = true;
  frames(1);
  EXPECT_TRUE(core()->isTrigger());
  box.center = {0, 1, 0};
  frames(1);
  EXPECT_NEAR(core()->placement().position.y, 1.f, 1e-6f);
  box.isTrigger = false;
  box.size = {1, 1, 1};
  frames(1);
  EXPECT_FALSE(core()->isTrigger());
  EXPECT_EQ(core()->shape().size, glm::vec3(1, 1, 1));
  auto& rb = root.addComponent<Rigidbody>();
  rb.isKinematic = true;
  frames(1);
  EXPECT_EQ(box.attachedRigidbody(), &rb);
  EXPECT_TRUE(core()->inWorld());
  box.size = {0.5f, 0.5f, 0.5f};  // on a body now
  frames(1);
  EXPECT_EQ(core()->shape().size, glm::vec3(0.5f));
  rb.setEnabled(false);
  frames(1);
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  EXPECT_TRUE(core()->inWorld()) << "it stands on its own again";
  rb.setEnabled(true);
  frames(1);
  EXPECT_EQ(box.attachedRigidbody(), &rb);
  EXPECT_TRUE(core()->inWorld());
  EXPECT_EQ(core()->shape().size, glm::vec3(0.5f));
}

TEST_F(PhysicsEngineTest, BowLimbOnAHingeBendsToItsSpringAndFollowsTheBow) {
  Physics::setGravity({0, 0, 0});
  GameObject& bow = GameObject::create("Bow");
  auto& bowBody = bow.addComponent<Rigidbody>();
  bowBody.isKinematic = true;
  GameObject& limb = GameObject::create("Limb");
  limb.transform().setParent(&bow.transform(), false);
  limb.transform().setLocalPosition({0, 0.1f, 0});
  auto& bar = limb.addComponent<BoxCollider>();
  bar.size = {0.04f, 0.5f, 0.04f};
  bar.center = {0, 0.25f, 0};
  limb.addComponent<Rigidbody>().mass = 0.2f;
  auto& hinge = limb.addComponent<HingeJoint>();
  hinge.connectedBody = &bowBody;
  hinge.axis = {0, 0, 1};
  hinge.useSpring = true;
  frames(1);
  hinge.setSpring({1000, 40, 30});
  frames(150);
  EXPECT_NEAR(hinge.angle(), 30.f, 0.5f);
  // The bow moves to a new spawn point: the limb goes with it and keeps its bend.
  bow.transform().setPosition({4, 2, 0});
  frames(100);
  EXPECT_NEAR(glm::length(limb.transform().position() - glm::vec3(4, 2.1f, 0)), 0.f, 0.01f);
  EXPECT_NEAR(hinge.angle(), 30.f, 0.5f);
  hinge.setSpring({1000, 1, 0});  // the shot: the limb swings back
  frames(300);
  EXPECT_NEAR(hinge.angle(), 0.f, 0.5f);
}

TEST_F(PhysicsEngineTest, BoxBoundsTakeScaleAndTurn) {
  GameObject& spawn = GameObject::create("spawnCollider");
  spawn.transform().setPosition({2, 3, 4});
  spawn.transform().setLocalScale({2, 1, 1});
  spawn.transform().setEulerAngles({0, 90, 0});
  auto& box = spawn.addComponent<BoxCollider>();
  box.size = {1, 2, 3};
  box.center = {0, 1, 0};
  box.isTrigger = true;
  const Bounds b = box.bounds();
  EXPECT_NEAR(b.center.x, 2.f, 1e-4f);
  EXPECT_NEAR(b.center.y, 4.f, 1e-4f);
  EXPECT_NEAR(b.size.x, 3.f, 1e-4f);
  EXPECT_NEAR(b.size.y, 2.f, 1e-4f);
  EXPECT_NEAR(b.size.z, 2.f, 1e-4f);
}

TEST_F(PhysicsEngineTest, GravitySettingsReachTheWorld) {
  EXPECT_EQ(Physics::gravity(), glm::vec3(0, -9.81f, 0));
  EXPECT_EQ(glm::length(Physics::gravity2D()), glm::length(Physics::gravity()));
  Physics::setGravity2D({0, -5});
  EXPECT_EQ(physics.world().gravity2D(), glm::vec2(0, -5));
}

}  // namespace
}  // namespace nock

namespace nock {
namespace {

// An arrow standing in a target is not placed again while nothing moves; whatever moves it, or a change of
// its collider, still reaches the world at the next step.
TEST_F(PhysicsEngineTest, AStandingBodyFollowsEveryChangeAfterStandingStill) {
  GameObject& stand = GameObject::create("stand");
  GameObject& face = GameObject::create("face");
  face.transform().setParent(&stand.transform(), false);
  face.transform().setLocalPosition({0, 1.5f, 0});
  GameObject& rider = GameObject::create("rider");
  GameObject& head = GameObject::create("head");
  rider.transform().setParent(&face.transform(), false);
  head.transform().setParent(&rider.transform(), false);
  head.transform().setLocalPosition({0, 0, 0.4f});
  auto& ball = head.addComponent<SphereCollider>();
  ball.radius = 0.01f;
  rider.addComponent<Rigidbody>().isKinematic = true;
  struct Case {
    const char* change;
    std::function<void()> apply;
  };
  const Case cases[] = {
      {"nothing", [] {}},
      {"the face moved", [&] { face.transform().setLocalPosition({0.2f, 1.4f, 0}); }},
      {"the stand turned", [&] { stand.transform().setEulerAngles({0, 30, 0}); }},
      {"the stand scaled", [&] { stand.transform().setLocalScale(glm::vec3(2.f)); }},
      {"the head moved on the arrow", [&] { head.transform().setLocalPosition({0, 0.1f, 0.3f}); }},
      {"the head's size", [&] { ball.radius = 0.03f; }},
      {"the head's centre", [&] { ball.center = {0, 0, 0.05f}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    frames(10);  // standing still
    c.apply();
    frames(1);
    const PhysicsBody& body = *rider.getComponent<Rigidbody>()->body();
    EXPECT_LT(glm::distance(body.placement().position, rider.transform().position()), 1e-5f);
    const Bounds world = ball.physicsCollider()->bounds(), scene = ball.bounds();
    EXPECT_LT(glm::distance(world.center, scene.center), 1e-5f);
    EXPECT_LT(glm::distance(world.size, scene.size), 1e-5f);
  }
}

}  // namespace
}  // namespace nock
