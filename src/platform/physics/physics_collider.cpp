/*
 * Puts colliders into the Bullet world in one of two ways. A solid collider of a body becomes a
 * child of that body's compound shape; a trigger, or a collider without a body, gets a collision
 * object of its own. enter() and leave() mirror each other and keep the body's collider list,
 * solid count and mass in line, while PhysicsCollider is the handle that calls them.
 */
#include "platform/physics/physics_collider.h"

#include <algorithm>

#include "platform/physics/bullet_internal.h"

namespace nock {
namespace physics_detail {

ColliderState::~ColliderState() { leave(); }

btTransform ColliderState::worldTransform() const {
  return body ? body->rb->getWorldTransform() * toBt(placement) : toBt(placement);
}

void ColliderState::enter() {
  inWorld = true;
  if (body && !trigger) {
    body->compound.addChildShape(toBt(placement), shape.get());
    ++body->solidCount;
  } else {
    object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape.get());
    object->setUserPointer(this);
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    object->setWorldTransform(worldTransform());
    ws->worldOf(*this).addCollisionObject(object.get(), trigger ? kTriggerGroup : kFixedGroup,
                                          trigger ? 0 : kDynamicGroup);
    object->forceActivationState(ISLAND_SLEEPING);  // moved only by hand, never by the simulation
  }
  if (body) {
    body->colliders.push_back(this);
    // The collider must be in the list before the mass is shared out, and rejoin() comes last so
    // that the body is added with the new mass. A trigger does not change the compound, so it
    // needs no rejoin.
    body->updateMassProps();
    if (trigger) body->recheck = true;
    else body->rejoin();
  }
}

void ColliderState::leave() {
  // After detach() this returns at once, so a collider that outlives its body never reaches for
  // it.
  if (!inWorld) return;
  inWorld = false;
  if (object) {
    ws->worldOf(*this).removeCollisionObject(object.get());
    object.reset();
  }
  if (trigger) ws->forgetTrigger(id);
  if (body) {
    if (!trigger) {
      body->compound.removeChildShape(shape.get());
      --body->solidCount;
    }
    std::erase(body->colliders, this);
    std::erase_if(body->overlaps, [&](const Overlap& o) { return o.collider == id; });
    body->updateMassProps();
    if (!trigger) body->rejoin();
  }
}

// The body's retire() calls this while walking its collider list, so unlike leave() it must not
// erase itself from that list; the body clears it afterwards.
void ColliderState::detach() {
  if (object) {
    ws->worldOf(*this).removeCollisionObject(object.get());
    object.reset();
  }
  if (trigger && inWorld) ws->forgetTrigger(id);
  body = nullptr;
  inWorld = false;
}

void ColliderState::syncObject() {
  object->setWorldTransform(worldTransform());
  ws->worldOf(*this).updateSingleAabb(object.get());
}

}  // namespace physics_detail

using namespace physics_detail;

PhysicsCollider::PhysicsCollider(std::unique_ptr<ColliderState> state) : s_(std::move(state)) {}

PhysicsCollider::~PhysicsCollider() = default;

void PhysicsCollider::retire() { s_->leave(); }

std::uint64_t PhysicsCollider::id() const { return s_->id; }
void* PhysicsCollider::user() const { return s_->user; }
bool PhysicsCollider::isTrigger() const { return s_->trigger; }
PhysicsBody* PhysicsCollider::body() const { return s_->body ? s_->body->self : nullptr; }
bool PhysicsCollider::inWorld() const { return s_->inWorld; }
const ColliderShape& PhysicsCollider::shape() const { return s_->desc; }
const Placement& PhysicsCollider::placement() const { return s_->placement; }

void PhysicsCollider::setShape(const ColliderShape& shape) {
  if (shape == s_->desc) return;
  const bool wasIn = s_->inWorld;
  // Leaving comes before the swap because the compound finds its child by the old shape's pointer.
  // Entering again shares out the mass by the new volume.
  s_->leave();
  s_->desc = shape;
  s_->shape = makeShape(shape);
  s_->probe.setCollisionShape(s_->shape.get());
  if (wasIn) s_->enter();
}

void PhysicsCollider::setPlacement(const Placement& p) {
  ColliderState& s = *s_;
  s.placement = p;
  // Outside the world the placement is only stored; enter() uses it later.
  if (!s.inWorld) return;
  if (s.object) {
    s.syncObject();
  } else if (s.body) {
    btCompoundShape& compound = s.body->compound;
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
      if (compound.getChildShape(i) == s.shape.get()) compound.updateChildTransform(i, toBt(p), true);
    // The collider's offset counts towards the inertia, so moving it changes the body's.
    s.body->updateMassProps();
    s.ws->world.updateSingleAabb(s.body->rb.get());
  }
  if (s.body) s.body->recheck = true;
}

Bounds PhysicsCollider::bounds() const {
  btVector3 lo, hi;
  s_->shape->getAabb(s_->worldTransform(), lo, hi);
  // Midpoint first, then full size: corners (0, 0, 0) and (2, 4, 2) give (1, 2, 1) and (2, 4, 2).
  return {toGlm((lo + hi) * 0.5f), toGlm(hi - lo)};
}

}  // namespace nock
