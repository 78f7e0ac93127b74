/*
 * Reads the engine's scene once to build Bullet objects, then steps them with no further link to
 * the engine, so later changes to the scene do not reach the copy. The copy goes in three passes:
 * loose colliders and triggers, bodies with their solid colliders, then hinges, which need the
 * bodies made before them. Frame time collects in an accumulator and is spent in fixed steps, and
 * a step also tracks the one flying ball if there is one. The Bullet world holds plain pointers,
 * while the vectors of the class own the shapes, objects and constraints behind them.
 */
#pragma once
// A bare Bullet world with the same bodies and colliders as a Nock scene, stepped as a game on Bullet alone
// would step it: fixed steps of 0.02 s out of frames of 1/60 s, and each moving body's step swept against the
// triggers (a fast arrow must not pass through a trigger unseen). The baseline the frame benchmark compares
// against.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include <glm/gtx/quaternion.hpp>

#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_collider.h"
#include "platform/physics/rigidbody.h"

namespace nock::bench {

class BareWorld {
 public:
  BareWorld() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
  }
  // The vectors are destroyed before world_, so what they own must leave the world here, or it
  // would be left with dangling pointers. Constraints go first because they refer to the bodies.
  ~BareWorld() {
    for (auto& c : hinges_) world_.removeConstraint(c.get());
    for (auto& o : objects_) world_.removeCollisionObject(o.get());
    // A compound shape does not own its children. copyScene released them from their unique_ptr,
    // so they are deleted here by hand, while the compounds still exist to list them.
    for (auto& shape : shapes_)
      if (auto* compound = dynamic_cast<btCompoundShape*>(shape.get()))
        for (int i = 0; i < compound->getNumChildShapes(); ++i) delete compound->getChildShape(i);
  }
  // Bullet's world keeps pointers to the members of this very object, so a copy would point into
  // the original.
  BareWorld(const BareWorld&) = delete;
  BareWorld& operator=(const BareWorld&) = delete;

  // Copies every body and collider of the engine's scene that is in the physics world now: a body carries
  // its colliders in one compound shape, as the game's bodies do.
  void copyScene(const Engine& engine) {
    // Solid colliders that belong to a body wait here until the second pass builds that body's
    // compound shape.
    std::vector<const PhysicsCollider*> onBodies;
    for (const auto& object : engine.objects()) {
      for (const auto& c : object->components()) {
        const auto* collider = dynamic_cast<const Collider*>(c.get());
        const PhysicsCollider* core = collider ? collider->physicsCollider() : nullptr;
        if (!core || !core->inWorld()) continue;
        // A trigger becomes a fixed object even when it has a body; a solid collider does so only
        // when it has none.
        if (core->isTrigger() || !core->body()) addFixed(shapeOf(core->shape()), transformOf(core->placement()), core->isTrigger());
        else onBodies.push_back(core);
      }
    }
    // Hinges name their bodies by Rigidbody component, so each copy is remembered next to its
    // original.
    std::vector<std::pair<const Rigidbody*, btRigidBody*>> copies;
    for (const auto& object : engine.objects()) {
      const Rigidbody* rb = object->getComponent<Rigidbody>();
      const PhysicsBody* body = rb ? rb->body() : nullptr;
      if (!body) continue;
      auto compound = std::make_unique<btCompoundShape>();
      for (const PhysicsCollider* core : onBodies) {
        if (core->body() != body) continue;
        // The collider's placement serves as the child's transform within the compound. The
        // compound takes a plain pointer, hence the release; the destructor deletes it.
        compound->addChildShape(transformOf(core->placement()), shapeOf(core->shape()).release());
      }
      copies.emplace_back(rb, addBody(std::move(compound), transformOf(body->placement()), body->mass(), body->isKinematic()));
    }
    // Gives null when the component has no copy, which the hinge pass below relies on.
    const auto copyOf = [&](const Rigidbody* rb) -> btRigidBody* {
      for (const auto& [original, copy] : copies)
        if (original == rb) return copy;
      return nullptr;
    };
    // The hinges (the bow's limbs), sprung about their axis as the game's are.
    for (const auto& object : engine.objects()) {
      const HingeJoint* hinge = object->getComponent<HingeJoint>();
      btRigidBody* own = hinge && hinge->isActiveAndEnabled() ? copyOf(object->getComponent<Rigidbody>()) : nullptr;
      if (!own) continue;
      btRigidBody* other = hinge->connectedBody ? copyOf(hinge->connectedBody.get()) : nullptr;
      // With no connected body, or one that was not copied, the hinge is tied to Bullet's shared
      // immovable body, that is, to the world.
      btRigidBody& to = other ? *other : btTypedConstraint::getFixedBody();
      const glm::vec3 axis = glm::normalize(hinge->axis);
      // The constraint is freed and sprung about its x axis, so this frame turns x onto the
      // hinge's own axis.
      const btTransform frameOwn(transformOf({hinge->anchor, glm::rotation(glm::vec3(1, 0, 0), axis)}));
      // Expresses the same world frame in the other body's space. The two frames coincide at this
      // moment, so the pose at copying counts as angle zero.
      const btTransform frameOther = to.getWorldTransform().inverse() * own->getWorldTransform() * frameOwn;
      auto c = std::make_unique<btGeneric6DofSpring2Constraint>(to, *own, frameOther, frameOwn, RO_XYZ);
      // Equal limits lock a direction and a lower limit above the upper one frees it. Position is
      // locked, and so are the turns about y and z (0 to 0), while x (1 to -1) turns freely.
      c->setLinearLowerLimit(btVector3(0, 0, 0));
      c->setLinearUpperLimit(btVector3(0, 0, 0));
      c->setAngularLowerLimit(btVector3(1, 0, 0));
      c->setAngularUpperLimit(btVector3(-1, 0, 0));
      if (hinge->useSpring) {
        // Index 3 is the first rotation, about x; 0 to 2 are the translations.
        c->enableSpring(3, true);
        c->setStiffness(3, hinge->spring.spring, true);
        c->setDamping(3, hinge->spring.damper, true);
        // The target goes from degrees to radians and changes sign: 30 becomes about -0.524.
        c->setEquilibriumPoint(3, -glm::radians(hinge->spring.targetPosition));
        // A sprung limb creeps to its target slower than Bullet's sleep test: it stays awake, as the game's.
        own->forceActivationState(DISABLE_DEACTIVATION);
      }
      // The true turns off collisions between the two joined bodies.
      world_.addConstraint(c.get(), true);
      hinges_.push_back(std::move(c));
    }
  }

  // A dynamic body flying down the range, put back at its start when it has fallen to the ground.
  void addFlight(float radius, btVector3 from, btVector3 velocity) {
    // Kept for step, which puts the ball back with these values once it is below y = 0.
    flightStart_ = from;
    flightVelocity_ = velocity;
    flight_ = addBody(std::make_unique<btSphereShape>(radius), btTransform(btQuaternion::getIdentity(), from), 1.f, false);
  }

  // At 1/60 s a frame, the first call only gathers 0.0167 s and the second reaches 0.0333 and
  // steps, leaving 0.0133. The sixth arrives at 0.02 with rounding error, and the 1e-6 lets it
  // step then rather than a frame late: five steps in six frames.
  void frame(double seconds) {
    accumulator_ += seconds;
    while (accumulator_ + 1e-6 >= 0.02) {
      accumulator_ -= 0.02;
      step(0.02f);
    }
  }

  size_t bodies() const { return bodies_; }
  // objects_ holds bodies and fixed objects together, so the difference is the fixed ones,
  // triggers included.
  size_t fixed() const { return objects_.size() - bodies_; }
  size_t triggers() const { return triggers_.size(); }
  size_t hinges() const { return hinges_.size(); }

 private:
  // Returning the closest fraction unchanged does not shorten the sweep, so one hit does not hide
  // others further along the path.
  struct TriggerSweep final : btCollisionWorld::ConvexResultCallback {
    int hits = 0;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult&, bool) override {
      ++hits;
      return m_closestHitFraction;
    }
  };

  // Components are passed by name because Bullet's quaternion takes w last, whereas glm's
  // constructor takes it first by default.
  static btTransform transformOf(const Placement& p) {
    return btTransform(btQuaternion(p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w),
                       btVector3(p.position.x, p.position.y, p.position.z));
  }

  static std::unique_ptr<btCollisionShape> shapeOf(const ColliderShape& s) {
    // Takes half extents with the length in y and moves it to the shape's axis: radius 0.5 and
    // height 0.02 arrive as (0.5, 0.01, 0.5) and become (0.5, 0.5, 0.01) along Z.
    const auto axial = [&](btVector3 half) -> std::unique_ptr<btCollisionShape> {
      if (s.axis == Axis::X) return std::make_unique<btCylinderShapeX>(btVector3(half.y(), half.x(), half.z()));
      if (s.axis == Axis::Z) return std::make_unique<btCylinderShapeZ>(btVector3(half.x(), half.z(), half.y()));
      return std::make_unique<btCylinderShape>(half);
    };
    switch (s.kind) {
      case ColliderShape::Kind::Box:
        return std::make_unique<btBoxShape>(btVector3(s.size.x, s.size.y, s.size.z) * 0.5f);
      case ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(s.radius);
      case ColliderShape::Kind::Capsule: {
        // Bullet's capsule height leaves out the round ends: height 0.4 and radius 0.005 give
        // 0.39. A height under two radii is clamped to 0, which leaves a sphere.
        const float straight = std::max(s.height - 2.f * s.radius, 0.f);
        if (s.axis == Axis::X) return std::make_unique<btCapsuleShapeX>(s.radius, straight);
        if (s.axis == Axis::Z) return std::make_unique<btCapsuleShapeZ>(s.radius, straight);
        return std::make_unique<btCapsuleShape>(s.radius, straight);
      }
      case ColliderShape::Kind::Cylinder:
      case ColliderShape::Kind::Disc: return axial(btVector3(s.radius, s.height * 0.5f, s.radius));
    }
    return std::make_unique<btSphereShape>(s.radius);
  }

  void addFixed(std::unique_ptr<btCollisionShape> shape, const btTransform& at, bool trigger) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape.get());
    o->setWorldTransform(at);
    // The flag lets the object be detected without pushing anything; adding it with | keeps the
    // static flag a new collision object starts with.
    if (trigger) {
      o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      triggers_.push_back(o.get());
    }
    world_.addCollisionObject(o.get());
    shapes_.push_back(std::move(shape));
    objects_.push_back(std::move(o));
  }

  // A kinematic body gets zero mass and inertia, since forces must not move it. With no motion
  // state passed, the starting pose has to come through the construction info.
  btRigidBody* addBody(std::unique_ptr<btCollisionShape> shape, const btTransform& at, float mass, bool kinematic) {
    btVector3 inertia(0, 0, 0);
    if (!kinematic) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0.f : mass, nullptr, shape.get(), inertia);
    info.m_startWorldTransform = at;
    auto body = std::make_unique<btRigidBody>(info);
    if (kinematic) {
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body->setActivationState(DISABLE_DEACTIVATION);
    }
    btRigidBody* raw = body.get();
    world_.addRigidBody(raw);
    shapes_.push_back(std::move(shape));
    objects_.push_back(std::move(body));
    ++bodies_;
    return raw;
  }

  // Zero substeps make Bullet advance by exactly dt, without its own accumulator. The pose is
  // copied before the step so that the sweep covers the path just travelled, and the return to the
  // start comes after the sweep, so the jump back is never swept.
  void step(float dt) {
    btTransform before;
    if (flight_) before = flight_->getWorldTransform();
    world_.stepSimulation(dt, 0, dt);
    if (!flight_) return;
    const btTransform after = flight_->getWorldTransform();
    TriggerSweep sweep;
    // The cast holds because addFlight gives the ball a sphere, which is convex.
    world_.convexSweepTest(static_cast<const btConvexShape*>(flight_->getCollisionShape()), before, after, sweep);
    if (after.getOrigin().y() < 0.f) {
      flight_->setWorldTransform(btTransform(btQuaternion::getIdentity(), flightStart_));
      flight_->setLinearVelocity(flightVelocity_);
      flight_->setAngularVelocity(btVector3(0, 0, 0));
      // Forced, so that a ball that had gone to sleep moves again.
      flight_->activate(true);
    }
  }

  // Order matters: world_ is built from pointers to the four members above it and is destroyed
  // before them.
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  // Not owning: these point into objects_ and serve for the count.
  std::vector<btCollisionObject*> triggers_;
  std::vector<std::unique_ptr<btTypedConstraint>> hinges_;
  size_t bodies_ = 0;
  btRigidBody* flight_ = nullptr;
  btVector3 flightStart_{0, 0, 0}, flightVelocity_{0, 0, 0};
  double accumulator_ = 0;
};

}  // namespace nock::bench
