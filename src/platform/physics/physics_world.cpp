#include "platform/physics/physics_world.h"

#include <algorithm>
#include <new>

#include <glm/gtx/quaternion.hpp>

#include "platform/physics/bullet_internal.h"

namespace nock {
namespace physics_detail {

namespace {
// A body that has stayed this slow for this long is put to sleep. Bullet's own defaults (0.8 m/s, 2 s)
// would keep an arrow on the ground awake for well over two seconds.
constexpr btScalar kSleepSeconds = 0.5f;

bool isOtherTrigger(const btBroadphaseProxy* proxy, const BodyState& body) {
  if (!(proxy->m_collisionFilterGroup & kTriggerGroup)) return false;
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  const auto* collider = static_cast<const ColliderState*>(object->getUserPointer());
  return collider && collider->body != &body;
}

void addHit(std::vector<TriggerHit>& hits, ColliderState* trigger, btScalar fraction) {
  for (TriggerHit& h : hits)
    if (h.trigger == trigger) {
      h.fraction = std::min(h.fraction, fraction);
      return;
    }
  hits.push_back({trigger, fraction});
}

const TriggerHit* findHit(const std::vector<TriggerHit>& hits, const ColliderState* trigger) {
  for (const TriggerHit& h : hits)
    if (h.trigger == trigger) return &h;
  return nullptr;
}

// Every trigger the swept shape reaches along its path, each with its first time of contact.
struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
  SweepCollector(const BodyState& b, std::vector<TriggerHit>& out) : body(b), hits(out) {
    m_collisionFilterGroup = kTriggerGroup;
    m_collisionFilterMask = kTriggerGroup;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override { return isOtherTrigger(proxy, body); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
    addHit(hits, static_cast<ColliderState*>(r.m_hitCollisionObject->getUserPointer()), r.m_hitFraction);
    return m_closestHitFraction;  // left at 1: all hits are wanted, not just the nearest
  }
  const BodyState& body;
  std::vector<TriggerHit>& hits;
};

// Every trigger that the shape touches where it stands.
struct TouchCollector final : btCollisionWorld::ContactResultCallback {
  TouchCollector(const BodyState& b, const btCollisionObject& p, std::vector<TriggerHit>& out)
      : body(b), probe(p), hits(out) {
    m_collisionFilterGroup = kTriggerGroup;
    m_collisionFilterMask = kTriggerGroup;
    m_closestDistanceThreshold = kTouchDistance;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override { return isOtherTrigger(proxy, body); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (cp.getDistance() > kTouchDistance) return 0;
    const btCollisionObject* other = a->getCollisionObject() == &probe ? b->getCollisionObject() : a->getCollisionObject();
    addHit(hits, static_cast<ColliderState*>(other->getUserPointer()), 1);
    return 0;
  }
  const BodyState& body;
  const btCollisionObject& probe;
  std::vector<TriggerHit>& hits;
};

Placement placementAt(const btTransform& from, const btTransform& to, btScalar fraction) {
  if (fraction >= 1) return toGlm(to);
  return {toGlm(from.getOrigin().lerp(to.getOrigin(), fraction)),
          toGlm(from.getRotation().slerp(to.getRotation(), fraction))};
}
}  // namespace

WorldState::WorldState()
    : dispatcher(&config),
      world(&dispatcher, &broadphase, &solver, &config),
      triggerDispatcher(&config),
      triggers(&triggerDispatcher, &triggerBroadphase, &config) {
  gDeactivationTime = kSleepSeconds;  // Bullet keeps this one setting process-wide
  // The lists a step fills, at a size a hit never outgrows: the step of a hit allocates nothing.
  entries.reserve(64);
  sweepHits.reserve(64);
  touchHits.reserve(64);
  reach.reserve(16);
  world.setGravity(btVector3(0, -PhysicsWorld::kDefaultGravity, 0));
  // Only moving objects need their boxes refreshed; the world refreshes the ones it moves by hand.
  world.setForceUpdateAllAabbs(false);
  triggers.setForceUpdateAllAabbs(false);
}

btCollisionWorld& WorldState::worldOf(const ColliderState& c) { return c.trigger ? triggers : world; }

WorldState::~WorldState() = default;

void WorldState::step(btScalar dt) {
  entries.clear();
  if (!(dt > 0)) return;
  // Where a free body's sweep starts; a kinematic body is placed, not swept.
  for (BodyState* b : bodies)
    if (!b->kinematic) b->stepStart = b->rb->getWorldTransform();
  restStillKinematics(dt);
  world.stepSimulation(dt, 0, dt);  // exactly one step of dt: the engine owns the fixed step
  markTouching();
  for (BodyState* b : bodies) {
    if (b->kinematic) {
      b->stillSeconds = b->moved ? 0.f : b->stillSeconds + dt;
    } else if (b->rb->isActive()) {
      // Bullet's step moves a body by its speed at the end of the step, which drops a free body half a
      // step of gravity too far every step. Taking that back makes a flight follow the ballistic curve
      // that the trajectory preview draws. Bodies in contact or held by a hinge are left to the solver.
      if (!b->touching && b->hinges.empty()) {
        btTransform t = b->rb->getWorldTransform();
        t.setOrigin(t.getOrigin() - b->rb->getGravity() * (btScalar(0.5) * dt * dt));
        b->rb->setWorldTransform(t);
        b->rb->setInterpolationWorldTransform(t);
        world.updateSingleAabb(b->rb.get());
      }
      b->clampSpin();
      b->syncColliders();
    }
  }
  // Queries only after every body and trigger stands at its end of step. Keeps the trigger tree tidy;
  // triggers never pair, so this finds no pairs.
  triggerBroadphase.calculateOverlappingPairs(&triggerDispatcher);
  for (BodyState* b : bodies) detectEntries(*b);
}

void WorldState::restStillKinematics(btScalar dt) {
  // Bullet works out the speed of every awake kinematic body and refreshes its box at every step, also of
  // an arrow that has long stood in a target. One that has stood still for the settling time sleeps in
  // Bullet instead, unless a dynamic body's box meets its own already or a moving body could reach it in
  // this step: an awake kinematic body keeps awake what it touches, and that stays as it was.
  ++steps;
  reach.clear();
  for (BodyState* b : bodies) {
    if (b->kinematic) continue;
    const btBroadphaseProxy* proxy = b->rb->getBroadphaseHandle();
    if (!proxy || !b->rb->isActive()) continue;
    btVector3 centre;
    btScalar radius = 0;
    b->rb->getCollisionShape()->getBoundingSphere(centre, radius);
    const btScalar travel = (b->rb->getLinearVelocity().length() + b->rb->getAngularVelocity().length() * radius) * dt * 2 +
                            btScalar(0.1);
    const btVector3 grow(travel, travel, travel);
    reach.emplace_back(proxy->m_aabbMin - grow, proxy->m_aabbMax + grow);
  }
  btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    const btRigidBody* a = btRigidBody::upcast(static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject));
    const btRigidBody* c = btRigidBody::upcast(static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject));
    if (!a || !c) continue;
    auto* first = static_cast<BodyState*>(a->getUserPointer());
    auto* second = static_cast<BodyState*>(c->getUserPointer());
    if (first->kinematic != second->kinematic) (first->kinematic ? first : second)->pairedStep = steps;
  }
  for (BodyState* b : bodies) {
    if (!b->kinematic) continue;
    bool rest = !b->moved && b->stillSeconds + 1e-4f >= PhysicsBody::kKinematicSettleSeconds && b->pairedStep != steps;
    if (const btBroadphaseProxy* proxy = b->rb->getBroadphaseHandle(); rest && proxy)
      for (const auto& [lo, hi] : reach)
        if (TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax)) {
          rest = false;
          break;
        }
    const int state = rest ? ISLAND_SLEEPING : DISABLE_DEACTIVATION;
    if (b->rb->getActivationState() != state) b->rb->forceActivationState(state);
  }
}

void WorldState::markTouching() {
  for (BodyState* b : bodies) b->touching = false;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    for (const btCollisionObject* o : {m->getBody0(), m->getBody1()})
      if (const btRigidBody* rb = btRigidBody::upcast(o)) static_cast<BodyState*>(rb->getUserPointer())->touching = true;
  }
}

void WorldState::detectEntries(BodyState& b) {
  const bool look = b.recheck || (b.kinematic ? b.moved : b.rb->isActive());
  b.moved = false;
  b.recheck = false;
  if (!look) return;

  const size_t first = entries.size();
  const btTransform end = b.rb->getWorldTransform();
  // Kinematic bodies are placed, not moved along a path: only where they stand counts.
  const bool sweep = !b.kinematic && !(b.stepStart == end);
  b.nextOverlaps.clear();
  for (ColliderState* c : b.colliders) {
    const btTransform local = toBt(c->placement);
    const btTransform to = end * local;
    sweepHits.clear();
    touchHits.clear();
    if (sweep) {
      SweepCollector sc(b, sweepHits);
      triggers.convexSweepTest(c->shape.get(), b.stepStart * local, to, sc);
    }
    c->probe.setWorldTransform(to);
    TouchCollector tc(b, c->probe, touchHits);
    triggers.contactTest(&c->probe, tc);

    auto report = [&](ColliderState* trigger, btScalar fraction) {
      const Overlap pair{c->id, trigger->id};
      if (std::find(b.overlaps.begin(), b.overlaps.end(), pair) != b.overlaps.end()) return;  // still inside
      entries.push_back({b.self, c->self, trigger->self, static_cast<float>(fraction),
                         placementAt(b.stepStart, end, fraction)});
    };
    for (const TriggerHit& h : sweepHits) report(h.trigger, h.fraction);
    for (const TriggerHit& h : touchHits) {
      b.nextOverlaps.push_back({c->id, h.trigger->id});
      if (!findHit(sweepHits, h.trigger)) report(h.trigger, 1);
    }
  }
  b.overlaps.swap(b.nextOverlaps);
  std::sort(entries.begin() + static_cast<std::ptrdiff_t>(first), entries.end(),
            [](const TriggerEntry& x, const TriggerEntry& y) {
              if (x.fraction != y.fraction) return x.fraction < y.fraction;
              if (x.collider->id() != y.collider->id()) return x.collider->id() < y.collider->id();
              return x.trigger->id() < y.trigger->id();
            });
}

void WorldState::forgetTrigger(std::uint64_t triggerId) {
  for (BodyState* b : bodies)
    std::erase_if(b->overlaps, [&](const Overlap& o) { return o.trigger == triggerId; });
}

}  // namespace physics_detail

using namespace physics_detail;

PhysicsWorld::PhysicsWorld() : state_(std::make_shared<WorldState>()) {}

PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::gravity() const { return toGlm(state_->world.getGravity()); }

void PhysicsWorld::setGravity(glm::vec3 g) {
  state_->world.setGravity(toBt(g));
  // Bullet hands the new gravity only to awake bodies; sleeping ones must not keep the old one.
  for (BodyState* b : state_->bodies)
    if (!b->kinematic) {
      b->rb->setGravity(toBt(g));
      b->rb->activate(true);
    }
}

glm::vec2 PhysicsWorld::gravity2D() const { return state_->gravity2D; }

void PhysicsWorld::setGravity2D(glm::vec2 g) { state_->gravity2D = g; }

void PhysicsWorld::step(float dt) { state_->step(dt); }

std::span<const TriggerEntry> PhysicsWorld::triggerEntries() const { return state_->entries; }

std::unique_ptr<PhysicsBody> PhysicsWorld::createBody(const BodySettings& settings) {
  return createBody(settings, nullptr);
}

std::unique_ptr<PhysicsBody> PhysicsWorld::createBody(const BodySettings& settings, std::unique_ptr<PhysicsBody> old) {
  std::unique_ptr<PhysicsBody> body = std::move(old);
  if (body && body->s_->ws != state_) body.reset();
  if (body) {
    body->s_->reset();
  } else {
    auto fresh = std::make_unique<BodyState>();
    fresh->ws = state_;
    // Room for the triggers it can be inside of at once, kept when its parts are used again.
    fresh->overlaps.reserve(8);
    fresh->nextOverlaps.reserve(8);
    body.reset(new PhysicsBody(std::move(fresh)));
  }
  BodyState* s = body->s_.get();
  s->id = state_->nextId++;
  s->user = settings.user;
  s->mass = std::max(settings.mass, kMinMass);
  s->kinematic = settings.kinematic;
  btRigidBody::btRigidBodyConstructionInfo info(s->mass, nullptr, &s->empty, btVector3(1, 1, 1));
  info.m_startWorldTransform = toBt(settings.placement);
  if (s->rb) {
    s->rb->~btRigidBody();
    new (s->rb.get()) btRigidBody(info);
  } else {
    s->rb = std::make_unique<btRigidBody>(info);
  }
  s->rb->setUserPointer(s);
  s->rb->setSleepingThresholds(kSleepSpeed, kSleepSpin);
  // Round bodies would otherwise roll on for ever on flat ground and never come to rest.
  s->rb->setRollingFriction(kRollingFriction);
  s->rb->setSpinningFriction(kRollingFriction);
  s->self = body.get();
  s->applyKind();
  state_->bodies.push_back(s);
  return body;
}

std::unique_ptr<PhysicsCollider> PhysicsWorld::createCollider(const ColliderSettings& settings, PhysicsBody* body) {
  return createCollider(settings, body, nullptr);
}

std::unique_ptr<PhysicsCollider> PhysicsWorld::createCollider(const ColliderSettings& settings, PhysicsBody* body,
                                                              std::unique_ptr<PhysicsCollider> old) {
  std::unique_ptr<PhysicsCollider> collider = std::move(old);
  if (collider && collider->s_->ws != state_) collider.reset();
  if (collider) {
    collider->s_->leave();
  } else {
    auto fresh = std::make_unique<ColliderState>();
    fresh->ws = state_;
    collider.reset(new PhysicsCollider(std::move(fresh)));
  }
  ColliderState* s = collider->s_.get();
  s->id = state_->nextId++;
  s->user = settings.user;
  // The Bullet shape is kept when it is the same one.
  if (!s->shape || !(s->desc == settings.shape)) s->shape = makeShape(settings.shape);
  s->desc = settings.shape;
  s->placement = settings.placement;
  s->trigger = settings.isTrigger;
  s->body = body ? body->s_.get() : nullptr;
  s->probe.setCollisionShape(s->shape.get());
  s->probe.setUserPointer(s);
  s->self = collider.get();
  s->enter();
  return collider;
}

std::unique_ptr<PhysicsHinge> PhysicsWorld::createHinge(PhysicsBody& body, PhysicsBody* connected,
                                                        const HingeSettings& settings) {
  auto s = std::make_unique<HingeState>();
  s->ws = state_;
  s->body = body.s_.get();
  s->connected = connected ? connected->s_.get() : nullptr;
  s->spring = settings.spring;
  s->useSpring = settings.useSpring;
  btRigidBody& own = *s->body->rb;
  btRigidBody& other = s->connected ? *s->connected->rb : btTypedConstraint::getFixedBody();
  // The joint frame in the body: origin at the anchor, x along the hinge axis. The other frame is where
  // that one stands now, so the hinge starts at angle 0.
  glm::vec3 axis = settings.axis;
  axis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(1, 0, 0);
  const btTransform frameOwn(toBt(glm::rotation(glm::vec3(1, 0, 0), axis)), toBt(settings.anchor));
  const btTransform frameOther = other.getWorldTransform().inverse() * own.getWorldTransform() * frameOwn;
  s->constraint = std::make_unique<btGeneric6DofSpring2Constraint>(other, own, frameOther, frameOwn, RO_XYZ);
  s->constraint->setLinearLowerLimit(btVector3(0, 0, 0));
  s->constraint->setLinearUpperLimit(btVector3(0, 0, 0));
  s->constraint->setAngularLowerLimit(btVector3(1, 0, 0));  // lower above upper: x turns freely
  s->constraint->setAngularUpperLimit(btVector3(-1, 0, 0));
  s->body->hinges.push_back(s.get());
  if (s->connected) s->connected->hinges.push_back(s.get());
  s->applySpring();
  state_->world.addConstraint(s->constraint.get(), true);
  return std::unique_ptr<PhysicsHinge>(new PhysicsHinge(std::move(s)));
}

}  // namespace nock
