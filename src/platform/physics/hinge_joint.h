#pragma once
// A hinge from this object's Rigidbody to a connected body (or to a fixed point in the world when there
// is none): the body turns about `axis` through `anchor`, both in the object's own frame. With useSpring
// the spring pulls it towards spring.targetPosition degrees. The angle counts from the placement of the
// two bodies when the hinge joined the world.
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/weak.h"
#include "platform/physics/physics_hinge.h"
#include "platform/physics/physics_types.h"

namespace nock {

class PhysicsSystem;
class Rigidbody;

class HingeJoint final : public Behaviour<HingeJoint> {
 public:
  Weak<Rigidbody> connectedBody;
  glm::vec3 anchor{0.f};
  glm::vec3 axis{1.f, 0.f, 0.f};
  JointSpring spring;
  bool useSpring = false;  // changes made to these fields take effect at the next physics step

  HingeJoint() = default;
  HingeJoint(const HingeJoint& other);
  ~HingeJoint() override;

  // Sets the spring at once (the bow bends and relaxes its limbs this way).
  void setSpring(const JointSpring& s);
  // The current angle in degrees; 0 while the hinge is not in the world.
  float angle() const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsSystem;
  void sync();

  PhysicsSystem* system_ = nullptr;
  std::unique_ptr<PhysicsHinge> core_;
  std::uint64_t bodyId_ = 0;
  std::uint64_t connectedId_ = 0;
};

}  // namespace nock
