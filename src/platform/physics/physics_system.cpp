#include "platform/physics/physics_system.h"

#include <algorithm>
#include <cmath>

#include "engine/drawn_poses.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_collider.h"
#include "platform/physics/rigidbody.h"

namespace nock {

namespace {
PhysicsSystem* gCurrent = nullptr;

template <class T>
void removeFrom(std::vector<T*>& list, T* item, bool stepping) {
  // While a step walks the list, a removed entry is only nulled, so that the walk stays valid.
  if (stepping) std::replace(list.begin(), list.end(), item, static_cast<T*>(nullptr));
  else std::erase(list, item);
}
}  // namespace

Placement worldPlacement(const GameObject& object) {
  return {object.transform().position(), object.transform().rotation()};
}

void setWorldPlacement(GameObject& object, const Placement& p) {
  object.transform().setPositionAndRotation(p.position, p.rotation);
}

bool samePlacement(const Placement& a, const Placement& b) {
  // Reading a world placement back through a parent chain rounds a little; that is no move.
  constexpr float kPositionSlack = 1e-5f;
  constexpr float kRotationSlack = 1e-6f;
  const glm::vec3 d = a.position - b.position;
  return glm::dot(d, d) <= kPositionSlack * kPositionSlack &&
         std::abs(glm::dot(a.rotation, b.rotation)) >= 1.f - kRotationSlack;
}

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine) {
  deliveries_.reserve(64);  // a step's trigger entries: a hit frame allocates nothing for them
  spareNodes_.reserve(16);
  engine_.addSystem(this);
  gCurrent = this;
}

PhysicsSystem::~PhysicsSystem() {
  engine_.removeSystem(this);
  // Components that outlive the system keep their handles (the simulation stays alive for them) but no
  // longer report to it.
  for (Rigidbody* r : bodies_)
    if (r) r->system_ = nullptr;
  for (Collider* c : colliders_)
    if (c) c->system_ = nullptr;
  for (HingeJoint* h : hinges_)
    if (h) h->system_ = nullptr;
  DrawnPoses::clear();
  if (gCurrent == this) gCurrent = nullptr;
}

PhysicsSystem* PhysicsSystem::current() { return gCurrent; }

void PhysicsSystem::add(Rigidbody* r) {
  ++bodyChanges_;
  bodies_.push_back(r);
  const GameObject* object = &r->gameObject();
  if (auto it = bodyByObject_.find(object); it != bodyByObject_.end()) {
    it->second = r;
  } else if (!spareNodes_.empty()) {
    // The entry of a body that left: a body switched off and on again makes no new one.
    auto node = std::move(spareNodes_.back());
    spareNodes_.pop_back();
    node.key() = object;
    node.mapped() = r;
    bodyByObject_.insert(std::move(node));
  } else {
    bodyByObject_.emplace(object, r);
  }
}

void PhysicsSystem::remove(Rigidbody* r) {
  ++bodyChanges_;
  removeFrom(bodies_, r, stepping_);
  auto it = bodyByObject_.find(&r->gameObject());
  if (it != bodyByObject_.end() && it->second == r) spareNodes_.push_back(bodyByObject_.extract(it));
}

void PhysicsSystem::add(Collider* c) { colliders_.push_back(c); }
void PhysicsSystem::remove(Collider* c) { removeFrom(colliders_, c, stepping_); }
void PhysicsSystem::add(HingeJoint* h) { hinges_.push_back(h); }
void PhysicsSystem::remove(HingeJoint* h) { removeFrom(hinges_, h, stepping_); }

Rigidbody* PhysicsSystem::bodyFor(const GameObject& object) const {
  for (const GameObject* o = &object; o; o = o->parentObject()) {
    auto it = bodyByObject_.find(o);
    if (it != bodyByObject_.end() && it->second->body()) return it->second;
  }
  return nullptr;
}

void PhysicsSystem::physicsStep(float dt) {
  stepping_ = true;
  // Bodies first, so that colliders and hinges measure against where their bodies stand now.
  for (size_t i = 0; i < bodies_.size(); ++i)
    if (bodies_[i]) bodies_[i]->syncBeforeStep();
  for (size_t i = 0; i < colliders_.size(); ++i)
    if (colliders_[i]) colliders_[i]->sync();
  for (size_t i = 0; i < hinges_.size(); ++i)
    if (hinges_[i]) hinges_[i]->sync();
  world_.step(dt);
  for (size_t i = 0; i < bodies_.size(); ++i)
    if (bodies_[i]) bodies_[i]->writeBack();
  deliverEntries();
  stepping_ = false;
  std::erase(bodies_, nullptr);
  std::erase(colliders_, nullptr);
  std::erase(hinges_, nullptr);
}

void PhysicsSystem::render() {
  if (!DrawnPoses::drawing()) return;
  if (engine_.timeScale() > 0.f) drawnFraction_ = engine_.fixedStepFraction();
  for (Rigidbody* r : bodies_)
    if (r) r->publishDrawnPose(drawnFraction_);
}

void PhysicsSystem::deliverEntries() {
  // Copied out first: the callbacks may add or remove bodies and colliders.
  deliveries_.clear();
  for (const TriggerEntry& e : world_.triggerEntries()) {
    auto* body = static_cast<Rigidbody*>(e.body->user());
    auto* other = static_cast<Collider*>(e.trigger->user());
    if (!body || !other) continue;
    deliveries_.push_back({body, e.body->id(), e.collider->id(), other, e.trigger->id(), e.placement});
  }
  const auto alive = [](const Delivery& d) { return d.body->body() && d.body->body()->id() == d.bodyId; };
  size_t i = 0;
  while (i < deliveries_.size()) {
    // One body's entries, in the order it reached the triggers. During each callback the body's object
    // stands where it entered that trigger, so a body stopped there (the arrow turned kinematic) stays at
    // the point of entry and never reaches the triggers further along its path.
    size_t end = i;
    while (end < deliveries_.size() && deliveries_[end].body == deliveries_[i].body &&
           deliveries_[end].bodyId == deliveries_[i].bodyId)
      ++end;
    Rigidbody& rb = *deliveries_[i].body;
    GameObject& object = rb.gameObject();
    const Placement stepEnd = worldPlacement(object);
    bool leftPath = false;
    for (size_t k = i; k < end && !leftPath; ++k) {
      const Delivery& d = deliveries_[k];
      if (!alive(d)) break;
      const PhysicsCollider* otherCore = d.other->physicsCollider();
      if (!otherCore || otherCore->id() != d.otherId) continue;  // the trigger left the world meanwhile
      setWorldPlacement(object, d.placement);
      rb.noteWritten();
      const auto& components = object.components();
      for (size_t c = 0; c < components.size(); ++c) components[c]->deliverTriggerEnter(*d.other);
      if (!alive(d)) break;
      if (rb.body()->isKinematic()) {
        // Stopped here: what it has entered so far it is inside of now.
        for (size_t j = i; j <= k; ++j) rb.body()->markInside(deliveries_[j].colliderId, deliveries_[j].otherId);
        leftPath = true;
      } else if (!samePlacement(worldPlacement(object), d.placement)) {
        leftPath = true;  // the game put it somewhere else
      }
    }
    if (!leftPath && deliveries_[i].body->body() && deliveries_[i].body->body()->id() == deliveries_[i].bodyId) {
      setWorldPlacement(object, stepEnd);
      rb.noteWritten();
    }
    i = end;
  }
}

}  // namespace nock
