#pragma once
// A rigid body on a scene object. Colliders on the object and on its children belong to it. A dynamic
// body writes its placement back to its object every physics step; a kinematic one follows its object
// (also when a parent moves it). Moving a dynamic body's object from game code puts the body there.
// A moving dynamic body is drawn between its last two stepped placements (see DrawnPoses).
// The body is in the world while the component is enabled in an active object.
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/component.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_types.h"

namespace nock {

class PhysicsSystem;

class Rigidbody final : public Behaviour<Rigidbody> {
 public:
  float mass = 1.f;          // kg
  bool isKinematic = false;  // a change made here takes effect at the next physics step; setKinematic at once

  Rigidbody() = default;
  Rigidbody(const Rigidbody& other);  // a copy gets its own body
  ~Rigidbody() override;

  // Kinematic on: the body stops where its object is. Off: it starts from rest there.
  void setKinematic(bool on);
  void addImpulse(glm::vec3 worldImpulse);
  void addRelativeImpulse(glm::vec3 localImpulse);        // in the body's own frame
  void addRelativeAngularImpulse(glm::vec3 localImpulse);  // in the body's own frame
  glm::vec3 velocity() const;
  void setVelocity(glm::vec3 v);
  glm::vec3 angularVelocity() const;  // radians per second, world space
  void setAngularVelocity(glm::vec3 w);
  // At rest (see PhysicsBody::isSleeping); false while the body is not in the world.
  bool isSleeping() const;
  void wakeUp();

  // The body in the physics world; null while the component is disabled.
  PhysicsBody* body() const { return body_.get(); }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsSystem;
  void leaveWorld();
  void syncBeforeStep();
  void writeBack();
  void noteWritten();
  // Shows the body between the start and the end of its last step, `fraction` of the way along.
  void publishDrawnPose(float fraction);

  PhysicsSystem* system_ = nullptr;
  std::unique_ptr<PhysicsBody> body_;
  std::unique_ptr<PhysicsBody> spare_;  // the body while the component is out of the world
  Placement written_;  // the object's placement as the physics last left it
  Placement stepStart_;  // where the last step took the body from
  bool stepMoved_ = false;  // the last step wrote the body back
  bool drawnShifted_ = false;  // drawn away from its stepped placement
  // The object's transform stamp (Transform::chainVersion) when written_ was taken, and, for a kinematic
  // body, when the body was last placed where its object stands; 0: not known.
  uint64_t writtenStamp_ = 0;
  uint64_t placedStamp_ = 0;
  // The mass and kind last handed to the body (which only this component changes): a step compares the
  // settings with these, without a look at the body.
  float appliedMass_ = 0.f;
  bool appliedKinematic_ = false;
};

}  // namespace nock
