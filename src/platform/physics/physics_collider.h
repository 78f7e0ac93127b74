#pragma once
// A collider of the physics world: solid (bodies bounce off it) or a trigger (bodies pass through and are
// reported entering it). A collider of a body moves with it; one without a body stays where it is put.
#include <cstdint>
#include <memory>

#include "platform/physics/physics_types.h"

namespace nock {

class PhysicsBody;
namespace physics_detail {
struct ColliderState;
struct WorldState;
}

class PhysicsCollider {
 public:
  ~PhysicsCollider();
  PhysicsCollider(const PhysicsCollider&) = delete;
  PhysicsCollider& operator=(const PhysicsCollider&) = delete;

  std::uint64_t id() const;
  void* user() const;
  bool isTrigger() const;
  // The owning body; null for a collider without one, and once the body has been destroyed.
  PhysicsBody* body() const;
  // False once the owning body has been destroyed: the collider then takes no further part.
  bool inWorld() const;

  const ColliderShape& shape() const;
  void setShape(const ColliderShape& shape);
  // Relative to the body, or in world space without one.
  const Placement& placement() const;
  void setPlacement(const Placement& p);

  // World-space box around the collider as it is now.
  Bounds bounds() const;

  // Takes it out of the world for good, as its end would; its parts stay, for PhysicsWorld::createCollider
  // to make a collider of again.
  void retire();

 private:
  friend class PhysicsWorld;
  friend class PhysicsBody;
  friend struct physics_detail::WorldState;
  explicit PhysicsCollider(std::unique_ptr<physics_detail::ColliderState> state);
  std::unique_ptr<physics_detail::ColliderState> s_;
};

// The world-space box around a shape at a placement; needs no world.
Bounds shapeBounds(const ColliderShape& shape, const Placement& placement);

}  // namespace nock
