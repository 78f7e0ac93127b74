#include "platform/physics/rigidbody.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/drawn_poses.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_system.h"

namespace nock {

Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour<Rigidbody>(other), mass(other.mass), isKinematic(other.isKinematic) {}

Rigidbody::~Rigidbody() { leaveWorld(); }

void Rigidbody::onEnable() {
  system_ = PhysicsSystem::current();
  if (!system_) {
    logLine("Rigidbody on " + gameObject().name() + " has no physics world to join");
    return;
  }
  noteWritten();
  placedStamp_ = 0;
  body_ = system_->world().createBody({written_, mass, isKinematic, this}, std::move(spare_));
  appliedMass_ = mass;
  appliedKinematic_ = isKinematic;
  system_->add(this);
}

void Rigidbody::onDisable() { leaveWorld(); }

void Rigidbody::leaveWorld() {
  if (drawnShifted_) DrawnPoses::remove(transform());
  drawnShifted_ = stepMoved_ = false;
  if (system_) system_->remove(this);
  system_ = nullptr;
  // Kept, out of the world, for the body's next time in it: an object switched off and on again (an arrow
  // of the pool) makes nothing new.
  if (body_) body_->retire();
  spare_ = std::move(body_);
}

void Rigidbody::setKinematic(bool on) {
  isKinematic = on;
  if (!body_) return;
  // Either way the body goes on from where its object stands now.
  body_->setPlacement(worldPlacement(gameObject()));
  body_->setKinematic(on);
  appliedKinematic_ = on;
  noteWritten();
  placedStamp_ = 0;
}

void Rigidbody::addImpulse(glm::vec3 worldImpulse) {
  if (body_) body_->addImpulse(worldImpulse);
}

void Rigidbody::addRelativeImpulse(glm::vec3 localImpulse) {
  if (body_) body_->addRelativeImpulse(localImpulse);
}

void Rigidbody::addRelativeAngularImpulse(glm::vec3 localImpulse) {
  if (body_) body_->addRelativeAngularImpulse(localImpulse);
}

glm::vec3 Rigidbody::velocity() const { return body_ ? body_->velocity() : glm::vec3(0.f); }

void Rigidbody::setVelocity(glm::vec3 v) {
  if (body_) body_->setVelocity(v);
}

glm::vec3 Rigidbody::angularVelocity() const { return body_ ? body_->angularVelocity() : glm::vec3(0.f); }

void Rigidbody::setAngularVelocity(glm::vec3 w) {
  if (body_) body_->setAngularVelocity(w);
}

bool Rigidbody::isSleeping() const { return body_ && body_->isSleeping(); }

void Rigidbody::wakeUp() {
  if (body_) body_->wakeUp();
}

void Rigidbody::syncBeforeStep() {
  if (!body_) return;
  if (appliedMass_ != mass) {
    body_->setMass(mass);
    appliedMass_ = mass;
  }
  if (appliedKinematic_ != isKinematic) setKinematic(isKinematic);
  stepMoved_ = false;
  // An object that has not moved since the body was placed, or since the physics wrote it, is where its
  // body is: nothing to work out or to place.
  const uint64_t stamp = gameObject().transform().chainVersion();
  if (isKinematic) {
    if (stamp == placedStamp_) return;
    body_->setPlacement(worldPlacement(gameObject()));
    placedStamp_ = stamp;
    return;
  }
  // Where this step takes the body from: as the physics left it, unless game code has moved it since.
  if (stamp == writtenStamp_) {
    stepStart_ = written_;
    return;
  }
  const Placement p = worldPlacement(gameObject());
  stepStart_ = p;
  if (!samePlacement(p, written_)) {
    body_->setPlacement(p);  // game code moved the object (or its parent)
    written_ = p;
    writtenStamp_ = stamp;
  }
}

void Rigidbody::writeBack() {
  // The setting is the body's own since the step began.
  if (!body_ || appliedKinematic_ || body_->isSleeping()) return;
  setWorldPlacement(gameObject(), body_->placement());
  noteWritten();
  stepMoved_ = true;
}

void Rigidbody::noteWritten() {
  written_ = worldPlacement(gameObject());
  writtenStamp_ = gameObject().transform().chainVersion();
}

void Rigidbody::publishDrawnPose(float fraction) {
  // A body that stands still, stopped, or was put somewhere by game code since the step is drawn where it is.
  if (!stepMoved_ && !drawnShifted_) return;
  const Transform& t = gameObject().transform();
  const bool moving = body_ && stepMoved_ && !body_->isKinematic();
  const Placement now = moving ? worldPlacement(gameObject()) : Placement{};
  if (!moving || !samePlacement(now, written_)) {
    if (drawnShifted_) DrawnPoses::remove(t);
    drawnShifted_ = false;
    return;
  }
  const glm::vec3 position = glm::mix(stepStart_.position, written_.position, fraction);
  const glm::quat rotation = glm::slerp(stepStart_.rotation, written_.rotation, fraction);
  // The rigid motion that takes the stepped placement to the drawn one.
  const glm::mat4 drawn = glm::translate(glm::mat4(1.f), position) * glm::mat4_cast(rotation);
  const glm::mat4 stepped = glm::translate(glm::mat4(1.f), now.position) * glm::mat4_cast(now.rotation);
  DrawnPoses::set(t, drawn * glm::inverse(stepped));
  drawnShifted_ = true;
}

}  // namespace nock
