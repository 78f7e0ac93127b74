/*
 * Runs the Bullet rigid body behind each PhysicsBody: joining and leaving the world, switching
 * between kinematic and dynamic, and deriving mass and inertia from the colliders. PhysicsBody is
 * a thin handle; BodyState holds the Bullet objects, the collider and hinge lists and the
 * overlaps. A change of kind or of solid colliders goes through updateMassProps() and then
 * rejoin(), in that order, so that the body is added with its new mass.
 */
#include "platform/physics/physics_body.h"

#include <algorithm>

#include "platform/physics/bullet_internal.h"

namespace nock {
namespace physics_detail {

BodyState::~BodyState() { retire(); }

// Retiring leaves the compound's children and solidCount as they were, because a collider's
// detach() touches neither, so both are cleared here before the state is used again.
void BodyState::reset() {
  retire();
  while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
  solidCount = 0;
  stepStart = btTransform::getIdentity();
  touching = false;
  pairedStep = 0;
  moved = false;
  recheck = true;
  stillSeconds = 0.f;
  overlaps.clear();
  nextOverlaps.clear();
}

// Hinges go first, since their constraints refer to the rigid body. Each detach() erases its hinge
// from the list, which is what ends the loop. A second call finds empty lists and a body already
// out of the world.
void BodyState::retire() {
  while (!hinges.empty()) hinges.back()->detach();
  for (ColliderState* c : colliders) c->detach();
  colliders.clear();
  if (rb && rb->isInWorld()) ws->world.removeRigidBody(rb.get());
  std::erase(ws->bodies, this);
}

void BodyState::applyKind() {
  const int flags = rb->getCollisionFlags();
  if (kinematic) {
    rb->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
    // Bullet works out a kinematic body's velocity from the gap between these two transforms;
    // closing it keeps the stop from reading as motion.
    rb->setInterpolationWorldTransform(rb->getWorldTransform());
  } else {
    rb->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
  }
  stillSeconds = 0.f;
  updateMassProps();
  rejoin();
}

// Takes the body out and adds it again, because Bullet reads the collision group and mask when a
// body is added.
void BodyState::rejoin() {
  btDiscreteDynamicsWorld& w = ws->world;
  if (rb->isInWorld()) w.removeRigidBody(rb.get());
  // A body whose colliders are all triggers still moves, but touches nothing.
  rb->setCollisionShape(solidCount > 0 ? static_cast<btCollisionShape*>(&compound) : &empty);
  // Bullet pairs two objects only if each one's group is in the other's mask. Kinematic bodies
  // therefore meet dynamic ones only, and a mask of 0 meets nothing.
  const int group = kinematic ? kFixedGroup : kDynamicGroup;
  const int mask = solidCount == 0 ? 0 : kinematic ? kDynamicGroup : (kDynamicGroup | kFixedGroup);
  w.addRigidBody(rb.get(), group, mask);
  rb->forceActivationState(ACTIVE_TAG);
  rb->setDeactivationTime(0);
  applySleepPolicy();
  recheck = true;
}

void BodyState::applySleepPolicy() {
  // Kinematic bodies have their own rest test. A body on a sprung hinge creeps towards the spring's
  // target slower than any sleep threshold, so it stays awake to get there.
  const bool sprung = std::any_of(hinges.begin(), hinges.end(), [](const HingeState* h) { return h->useSpring; });
  if (kinematic || sprung) {
    rb->forceActivationState(DISABLE_DEACTIVATION);
  } else if (rb->getActivationState() == DISABLE_DEACTIVATION) {
    // Only a body that was being kept awake is changed here; one that has fallen asleep by itself
    // stays asleep.
    rb->forceActivationState(ACTIVE_TAG);
    rb->setDeactivationTime(0);
  }
}

void BodyState::updateMassProps() {
  if (kinematic) {
    // Bullet takes zero mass as infinite, so contacts cannot push the body. The mass field keeps
    // its value for when the body turns dynamic.
    rb->setMassProps(0, btVector3(0, 0, 0));
    rb->updateInertiaTensor();
    return;
  }
  // The mass is shared among the colliders by volume; the inertia about the body's origin sums each
  // collider's own inertia and its offset (products of inertia are left out).
  float total = 0.f;
  for (const ColliderState* c : colliders) total += shapeVolume(c->desc);
  btVector3 inertia(0, 0, 0);
  if (total <= 0.f) {
    inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a ball of half a metre's radius
  } else {
    for (const ColliderState* c : colliders) {
      // With a mass of 3 kg and volumes of 1 and 2, the colliders get 1 kg and 2 kg.
      const btScalar m = mass * shapeVolume(c->desc) / total;
      btVector3 own;
      c->shape->calculateLocalInertia(m, own);
      const btMatrix3x3 r(toBt(c->placement.rotation));
      const btVector3 d = toBt(c->placement.position);
      // The inner sum turns the collider's own inertia into the body's axes, and the last term
      // adds its offset by the parallel axis rule. For 1 kg at (0, 2, 0) that term is 4 about x
      // and z, and 0 about y.
      for (int k = 0; k < 3; ++k) {
        btScalar turned = 0;
        for (int j = 0; j < 3; ++j) turned += r[k][j] * r[k][j] * own[j];
        inertia[k] += turned + m * (d.length2() - d[k] * d[k]);
      }
    }
  }
  rb->setMassProps(mass, inertia);
  rb->updateInertiaTensor();
}

void BodyState::syncColliders() {
  for (ColliderState* c : colliders)
    if (c->object) c->syncObject();
}

void BodyState::clampSpin() {
  const btVector3 w = rb->getAngularVelocity();
  const btScalar speed = w.length();
  // Scales the whole vector, so the axis of the spin is kept: 14 radians per second about y
  // becomes 7 about y.
  if (speed > PhysicsBody::kMaxAngularSpeed) rb->setAngularVelocity(w * (PhysicsBody::kMaxAngularSpeed / speed));
}

bool BodyState::sleeping() const {
  // The small slack lets a total that rounding left just short, such as 0.24995, count as 0.25.
  if (kinematic) return stillSeconds + 1e-4f >= PhysicsBody::kKinematicSettleSeconds;
  return rb->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace physics_detail

using namespace physics_detail;

PhysicsBody::PhysicsBody(std::unique_ptr<BodyState> state) : s_(std::move(state)) {}

PhysicsBody::~PhysicsBody() = default;

std::uint64_t PhysicsBody::id() const { return s_->id; }
void* PhysicsBody::user() const { return s_->user; }
float PhysicsBody::mass() const { return s_->mass; }

void PhysicsBody::setMass(float kg) {
  // The floor matters because a mass of zero would make Bullet treat a dynamic body as immovable.
  s_->mass = std::max(kg, kMinMass);
  s_->updateMassProps();
}

bool PhysicsBody::isKinematic() const { return s_->kinematic; }

void PhysicsBody::setKinematic(bool on) {
  if (s_->kinematic == on) return;
  s_->kinematic = on;
  s_->applyKind();
}

Placement PhysicsBody::placement() const { return toGlm(s_->rb->getWorldTransform()); }

void PhysicsBody::setPlacement(const Placement& p) {
  btRigidBody& rb = *s_->rb;
  const btTransform t = toBt(p);
  if (s_->kinematic) {
    if (t == rb.getWorldTransform()) return;  // unmoved: the settle time runs on
    s_->moved = true;
  } else {
    s_->recheck = true;
    rb.activate(true);
  }
  // Placing is a jump: no speed is made up from it, and it is not swept for triggers.
  rb.setWorldTransform(t);
  rb.setInterpolationWorldTransform(t);
  // The world-space inertia depends on the rotation, which may just have changed.
  rb.updateInertiaTensor();
  // The broadphase box and the colliders' separate objects do not follow the transform by
  // themselves; without these two calls they would stay at the old place.
  s_->ws->world.updateSingleAabb(&rb);
  s_->syncColliders();
}

void PhysicsBody::addImpulse(glm::vec3 worldImpulse) {
  if (s_->kinematic) return;
  s_->rb->activate(true);
  s_->rb->applyCentralImpulse(toBt(worldImpulse));
}

void PhysicsBody::addRelativeImpulse(glm::vec3 localImpulse) {
  // Only the rotation is applied, since an impulse is a direction and not a point. addImpulse()
  // ignores the call for a kinematic body.
  addImpulse(toGlm(s_->rb->getWorldTransform().getBasis() * toBt(localImpulse)));
}

void PhysicsBody::addRelativeAngularImpulse(glm::vec3 localImpulse) {
  if (s_->kinematic) return;
  btRigidBody& rb = *s_->rb;
  rb.activate(true);
  rb.applyTorqueImpulse(rb.getWorldTransform().getBasis() * toBt(localImpulse));
  s_->clampSpin();
}

glm::vec3 PhysicsBody::velocity() const { return toGlm(s_->rb->getLinearVelocity()); }

void PhysicsBody::setVelocity(glm::vec3 v) {
  if (s_->kinematic) return;
  s_->rb->activate(true);
  s_->rb->setLinearVelocity(toBt(v));
}

glm::vec3 PhysicsBody::angularVelocity() const { return toGlm(s_->rb->getAngularVelocity()); }

void PhysicsBody::setAngularVelocity(glm::vec3 w) {
  if (s_->kinematic) return;
  s_->rb->activate(true);
  s_->rb->setAngularVelocity(toBt(w));
  s_->clampSpin();
}

void PhysicsBody::retire() { s_->retire(); }

bool PhysicsBody::isSleeping() const { return s_->sleeping(); }

void PhysicsBody::markInside(std::uint64_t colliderId, std::uint64_t triggerId) {
  const Overlap pair{colliderId, triggerId};
  // A pair already listed is not added twice.
  if (std::find(s_->overlaps.begin(), s_->overlaps.end(), pair) == s_->overlaps.end()) s_->overlaps.push_back(pair);
}

void PhysicsBody::wakeUp() {
  if (!s_->kinematic) s_->rb->activate(true);
}

}  // namespace nock
