#include "platform/physics/physics_hinge.h"

#include <algorithm>

#include <glm/trigonometric.hpp>

#include "platform/physics/bullet_internal.h"

namespace nock {
namespace physics_detail {

HingeState::~HingeState() { detach(); }

void HingeState::detach() {
  if (!inWorld) return;
  inWorld = false;
  ws->world.removeConstraint(constraint.get());
  constraint.reset();  // it refers to the bodies, which may be going away
  std::erase(body->hinges, this);
  body->applySleepPolicy();
  if (connected) {
    std::erase(connected->hinges, this);
    connected->applySleepPolicy();
  }
  body = nullptr;
  connected = nullptr;
}

void HingeState::applySpring() {
  constexpr int kTurn = 3;  // the free rotation about the frame's x axis
  constraint->enableSpring(kTurn, useSpring);
  body->applySleepPolicy();
  if (connected) connected->applySleepPolicy();
  // Bullet softens a spring too stiff for the step instead of letting it blow up (the bow's limbs are).
  constraint->setStiffness(kTurn, spring.spring, true);
  constraint->setDamping(kTurn, spring.damper, true);
  constraint->setEquilibriumPoint(kTurn, -glm::radians(spring.targetPosition));
  // A sleeping limb must feel its new spring.
  if (!body->kinematic) body->rb->activate(true);
  if (connected && !connected->kinematic) connected->rb->activate(true);
}

}  // namespace physics_detail

using namespace physics_detail;

PhysicsHinge::PhysicsHinge(std::unique_ptr<HingeState> state) : s_(std::move(state)) {}

PhysicsHinge::~PhysicsHinge() = default;

const JointSpring& PhysicsHinge::spring() const { return s_->spring; }

void PhysicsHinge::setSpring(const JointSpring& spring) {
  s_->spring = spring;
  if (s_->inWorld) s_->applySpring();
}

bool PhysicsHinge::useSpring() const { return s_->useSpring; }

void PhysicsHinge::setUseSpring(bool on) {
  s_->useSpring = on;
  if (s_->inWorld) s_->applySpring();
}

float PhysicsHinge::angle() const {
  if (!s_->inWorld) return 0.f;
  s_->constraint->calculateTransforms();
  // Bullet measures the connected frame against the body's; the hinge reports the body's own turn.
  return -glm::degrees(s_->constraint->getAngle(0));
}

bool PhysicsHinge::inWorld() const { return s_->inWorld; }

}  // namespace nock
