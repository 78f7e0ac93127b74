#pragma once
// A hinge between a body and a connected body (or the world): the body turns about one axis through the
// anchor; an optional spring pulls it towards a target angle.
#include <memory>

#include "platform/physics/physics_types.h"

namespace nock {

namespace physics_detail {
struct HingeState;
}

class PhysicsHinge {
 public:
  ~PhysicsHinge();
  PhysicsHinge(const PhysicsHinge&) = delete;
  PhysicsHinge& operator=(const PhysicsHinge&) = delete;

  const JointSpring& spring() const;
  void setSpring(const JointSpring& spring);  // takes effect at the next step
  bool useSpring() const;
  void setUseSpring(bool on);
  // The body's turn about the axis relative to the connected body, in degrees (-180, 180], counted from
  // their placement when the hinge was made.
  float angle() const;
  // False once either body has been destroyed: the hinge then holds nothing.
  bool inWorld() const;

 private:
  friend class PhysicsWorld;
  friend class PhysicsBody;
  explicit PhysicsHinge(std::unique_ptr<physics_detail::HingeState> state);
  std::unique_ptr<physics_detail::HingeState> s_;
};

}  // namespace nock
