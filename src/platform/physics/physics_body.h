#pragma once
// A rigid body of the physics world. Dynamic bodies move under gravity, impulses and contacts; kinematic
// bodies go only where they are placed.
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "platform/physics/physics_types.h"

namespace nock {

namespace physics_detail {
struct WorldState;
struct BodyState;
}

class PhysicsBody {
 public:
  // A kinematic body counts as at rest once it has not been moved for this long.
  static constexpr float kKinematicSettleSeconds = 0.25f;
  // A spun arrow keeps a readable roll and the solver stays stable: faster turns are cut to this.
  static constexpr float kMaxAngularSpeed = 7.f;  // radians per second

  ~PhysicsBody();
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  std::uint64_t id() const;
  void* user() const;

  float mass() const;
  void setMass(float kg);  // at least 1e-4 kg
  bool isKinematic() const;
  // Turning kinematic on stops the body where it is; turning it off lets it fall from rest.
  void setKinematic(bool on);

  Placement placement() const;
  // Kinematic: moves it there. Dynamic: teleports it, keeping its velocity; it is not swept along the jump.
  void setPlacement(const Placement& p);

  void addImpulse(glm::vec3 worldImpulse);             // N s, world space
  void addRelativeImpulse(glm::vec3 localImpulse);     // N s, the body's own frame
  void addRelativeAngularImpulse(glm::vec3 localImpulse);  // N m s, the body's own frame

  glm::vec3 velocity() const;
  void setVelocity(glm::vec3 v);
  glm::vec3 angularVelocity() const;  // radians per second, world space
  void setAngularVelocity(glm::vec3 w);

  // At rest: a dynamic body once the simulation has put it to sleep, a kinematic one once it has not been
  // moved for kKinematicSettleSeconds.
  bool isSleeping() const;
  void wakeUp();

  // Counts the body's collider as inside the trigger already, so that it is not entered again: for a body
  // taken back along its path to where it entered, which never went on to where the step left it.
  void markInside(std::uint64_t colliderId, std::uint64_t triggerId);

  // Takes the body out of the world for good, as its end would (its colliders and hinges let go); its
  // parts stay, for PhysicsWorld::createBody to make a body of again.
  void retire();

 private:
  friend class PhysicsWorld;
  friend class PhysicsCollider;
  friend class PhysicsHinge;
  friend struct physics_detail::WorldState;
  explicit PhysicsBody(std::unique_ptr<physics_detail::BodyState> state);
  std::unique_ptr<physics_detail::BodyState> s_;
};

}  // namespace nock
