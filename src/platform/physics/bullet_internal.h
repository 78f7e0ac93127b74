#pragma once
// Private to the physics backend's .cpp files: the Bullet side of the world and its handles. No header
// that engine or game code includes may include this one.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/physics_body.h"
#include "platform/physics/physics_collider.h"
#include "platform/physics/physics_hinge.h"
#include "platform/physics/physics_world.h"

namespace nock {

inline btVector3 toBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// A zero quaternion (what `glm::quat{}` gives) is read as no turn rather than poisoning the world with NaN.
inline btQuaternion toBt(const glm::quat& q) {
  const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  return n > 1e-12f ? btQuaternion(q.x, q.y, q.z, q.w).normalized() : btQuaternion::getIdentity();
}
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform toBt(const Placement& p) { return btTransform(toBt(p.rotation), toBt(p.position)); }
inline Placement toGlm(const btTransform& t) { return {toGlm(t.getOrigin()), toGlm(t.getRotation())}; }

namespace physics_detail {

// Broadphase groups. Triggers never pair in the broadphase: they are found by the world's own sweeps and
// overlap queries.
enum Group : int { kDynamicGroup = 1, kFixedGroup = 2, kTriggerGroup = 4 };

// How close counts as touching a trigger: the sweeps stop about this far from first contact.
constexpr btScalar kTouchDistance = btScalar(0.001);
// A body of no mass would be static to Bullet.
constexpr float kMinMass = 1e-4f;
// Below these speeds a body counts as still; once still for long enough it is put to sleep.
constexpr btScalar kSleepSpeed = btScalar(0.2);  // m/s
constexpr btScalar kSleepSpin = btScalar(0.3);   // rad/s
constexpr btScalar kRollingFriction = btScalar(0.02);

struct BodyState;
struct ColliderState;
struct HingeState;

// A body collider's start of overlap with a trigger, kept by collider and trigger id.
struct Overlap {
  std::uint64_t collider;
  std::uint64_t trigger;
  bool operator==(const Overlap&) const = default;
};

struct TriggerHit {
  ColliderState* trigger;
  btScalar fraction;
};

struct WorldState {
  WorldState();
  ~WorldState();
  WorldState(const WorldState&) = delete;
  WorldState& operator=(const WorldState&) = delete;

  void step(btScalar dt);
  void markTouching();  // which bodies the step left in contact with something
  void restStillKinematics(btScalar dt);
  void detectEntries(BodyState& body);
  void forgetTrigger(std::uint64_t triggerId);

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;
  // Triggers live apart from the simulated world: they push nothing, and the trigger queries of a
  // thousand arrows must not wade through each other's boxes.
  btCollisionDispatcher triggerDispatcher;
  btDbvtBroadphase triggerBroadphase;
  btCollisionWorld triggers;
  btCollisionWorld& worldOf(const ColliderState& c);
  glm::vec2 gravity2D{0.f, -PhysicsWorld::kDefaultGravity};
  std::vector<BodyState*> bodies;  // creation order: the order in which entries are listed
  std::vector<TriggerEntry> entries;
  std::uint64_t nextId = 1;
  // Scratch of the trigger queries, kept to avoid allocating every step.
  std::vector<TriggerHit> sweepHits;
  std::vector<TriggerHit> touchHits;
  // The boxes that the moving bodies may sweep through in the coming step.
  std::vector<std::pair<btVector3, btVector3>> reach;
  std::uint64_t steps = 0;
};

struct ColliderState {
  ~ColliderState();
  btTransform worldTransform() const;
  void enter();   // joins the world (and its body)
  void leave();   // leaves them again
  void detach();  // the body is going away: the collider takes no further part
  void syncObject();  // moves the collision object of a trigger or a fixed solid collider

  std::shared_ptr<WorldState> ws;
  PhysicsCollider* self = nullptr;
  std::uint64_t id = 0;
  void* user = nullptr;
  ColliderShape desc;
  Placement placement;
  bool trigger = false;
  bool inWorld = true;
  BodyState* body = nullptr;
  std::unique_ptr<btConvexShape> shape;
  // Triggers and solid colliders without a body are collision objects of their own; solid colliders of a
  // body are children of its compound shape.
  std::unique_ptr<btCollisionObject> object;
  // Stands in for a body collider in overlap queries.
  btCollisionObject probe;
};

struct BodyState {
  ~BodyState();
  // Out of the world for good: its colliders and hinges let go, the body out of the simulation.
  void retire();
  // Retired, and back to what a body new to the world holds (the lists' room kept), for its parts to make
  // a body of again.
  void reset();
  void applyKind();  // sets Bullet up for a dynamic or a kinematic body
  void applySleepPolicy();
  void rejoin();  // re-enters the world with the current shape, group and mask
  void updateMassProps();
  void syncColliders();  // moves the body's trigger objects along
  void clampSpin();
  bool sleeping() const;

  std::shared_ptr<WorldState> ws;
  PhysicsBody* self = nullptr;
  std::uint64_t id = 0;
  void* user = nullptr;
  float mass = 1.f;
  bool kinematic = false;
  btCompoundShape compound{false};
  btEmptyShape empty;
  std::unique_ptr<btRigidBody> rb;
  std::vector<ColliderState*> colliders;  // attach order
  std::vector<HingeState*> hinges;
  int solidCount = 0;
  btTransform stepStart = btTransform::getIdentity();
  bool touching = false;  // in contact after the last step
  std::uint64_t pairedStep = 0;  // a kinematic body: the step at which a dynamic body's box last met its own
  bool moved = false;   // a kinematic body was placed somewhere else since the last step
  bool recheck = true;  // test overlaps at the next step although the body did not move (joined, moved)
  float stillSeconds = 0.f;
  std::vector<Overlap> overlaps;
  std::vector<Overlap> nextOverlaps;
};

struct HingeState {
  ~HingeState();
  void detach();
  void applySpring();

  std::shared_ptr<WorldState> ws;
  BodyState* body = nullptr;
  BodyState* connected = nullptr;  // null: the world
  bool inWorld = true;
  JointSpring spring;
  bool useSpring = false;
  std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
};

// Bullet's shape for a collider shape, and its volume (for sharing a body's mass among its colliders).
std::unique_ptr<btConvexShape> makeShape(const ColliderShape& shape);
float shapeVolume(const ColliderShape& shape);

}  // namespace physics_detail
}  // namespace nock
