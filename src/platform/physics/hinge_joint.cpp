/*
 * Keeps a physics hinge in step with a component's fields. Enabling only registers with the
 * current physics system; the hinge itself is built in sync(), which the system runs before each
 * world step, and built again when either body's id changes. Disabling drops both the registration
 * and the hinge.
 */
#include "platform/physics/hinge_joint.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_hinge.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace nock {

// Copies the settings only; system_, core_ and the ids keep their defaults, so a copy holds no
// hinge until its own sync().
HingeJoint::HingeJoint(const HingeJoint& other)
    : Behaviour<HingeJoint>(other),
      connectedBody(other.connectedBody),
      anchor(other.anchor),
      axis(other.axis),
      spring(other.spring),
      useSpring(other.useSpring) {}

HingeJoint::~HingeJoint() {
  if (system_) system_->remove(this);
}

void HingeJoint::onEnable() {
  system_ = PhysicsSystem::current();
  if (!system_) {
    logLine("HingeJoint on " + gameObject().name() + " has no physics world to join");
    return;
  }
  system_->add(this);
}

void HingeJoint::onDisable() {
  if (system_) system_->remove(this);
  system_ = nullptr;
  core_.reset();
}

void HingeJoint::setSpring(const JointSpring& s) {
  spring = s;
  if (core_) core_->setSpring(s);
}

float HingeJoint::angle() const { return core_ && core_->inWorld() ? core_->angle() : 0.f; }

void HingeJoint::sync() {
  // The hinge holds while both ends are in the world; it is made anew when either end came back.
  Rigidbody* own = gameObject().getComponent<Rigidbody>();
  PhysicsBody* body = own ? own->body() : nullptr;
  Rigidbody* other = connectedBody.get();
  PhysicsBody* to = other ? other->body() : nullptr;
  // A connected Rigidbody without a body means no hinge for now, rather than one fixed to the
  // world.
  if (!body || (other && !to)) {
    core_.reset();
    return;
  }
  // 0 marks a hinge that has no connected body.
  const std::uint64_t toId = to ? to->id() : 0;
  if (!core_ || !core_->inWorld() || bodyId_ != body->id() || connectedId_ != toId) {
    core_.reset();
    core_ = system_->world().createHinge(*body, to, {anchor, axis, spring, useSpring});
    bodyId_ = body->id();
    connectedId_ = toId;
    return;
  }
  if (!(core_->spring() == spring)) core_->setSpring(spring);
  if (core_->useSpring() != useSpring) core_->setUseSpring(useSpring);
}

}  // namespace nock
