#include "platform/physics/collider.h"

#include <cmath>

#include "engine/log.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace nock {

Collider::Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger), center(other.center) {}

Collider::~Collider() {
  if (system_) system_->remove(this);
}

void Collider::onEnable() {
  system_ = PhysicsSystem::current();
  if (!system_) {
    logLine("Collider on " + gameObject().name() + " has no physics world to join");
    return;
  }
  system_->add(this);
  sync();
}

void Collider::onDisable() {
  if (system_) system_->remove(this);
  system_ = nullptr;
  // Kept, out of the world, for the collider's next time in it.
  if (core_) core_->retire();
  spare_ = std::move(core_);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (!core_ || !core_->body()) return nullptr;
  return static_cast<Rigidbody*>(core_->body()->user());
}

Placement Collider::centerPlacement() const {
  return {transform().transformPoint(center), transform().rotation()};
}

Bounds Collider::bounds() const { return shapeBounds(shape(transform().lossyScale()), centerPlacement()); }

void Collider::sync() {
  const uint64_t stamp = transform().chainVersion();
  if (stamp == syncedStamp_ && system_->bodyChanges() == syncedBodies_ && center == syncedCenter_ && core_ &&
      isTrigger == syncedTrigger_) {
    // Nothing it stands on has moved and no body came or went: only its own size may have changed.
    const ColliderShape s = shape(syncedScale_);
    if (!(syncedShape_ == s)) {
      core_->setShape(s);
      syncedShape_ = s;
    }
    return;
  }
  syncedStamp_ = stamp;
  syncedBodies_ = system_->bodyChanges();
  syncedCenter_ = center;
  syncedScale_ = transform().lossyScale();
  Rigidbody* rb = system_->bodyFor(gameObject());
  PhysicsBody* body = rb ? rb->body() : nullptr;
  const ColliderShape s = shape(syncedScale_);
  Placement at = centerPlacement();
  if (body) {
    // Relative to the body's object, which is where the body stands.
    const Placement owner = worldPlacement(rb->gameObject());
    const glm::quat inv = glm::inverse(owner.rotation);
    at = {inv * (at.position - owner.position), inv * at.rotation};
  }
  syncedTrigger_ = isTrigger;
  syncedShape_ = s;
  if (!core_ || !core_->inWorld() || core_->body() != body || core_->isTrigger() != isTrigger) {
    // Made of the parts of the one it replaces, or of the one kept while switched off (it leaves the world).
    core_ = system_->world().createCollider({s, at, isTrigger, this}, body, core_ ? std::move(core_) : std::move(spare_));
    return;
  }
  if (!(core_->shape() == s)) core_->setShape(s);
  if (!samePlacement(core_->placement(), at)) core_->setPlacement(at);
}

}  // namespace nock
