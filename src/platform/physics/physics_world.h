#pragma once
// The rigid-body world, stepped by the engine's fixed step. Bodies, colliders and hinges are made by the
// world and handed out as owning handles; each leaves the world when its handle is destroyed. A handle may
// outlive the world object: the simulation it belongs to stays alive until its last handle is gone.
//
// Trigger entry: after each step the world lists every (body collider, trigger collider) pair that started
// to overlap during the step. Moving dynamic bodies are swept along their path, so a thin or fast body
// cannot cross a trigger unseen; entries of one body are listed in the order it reached the triggers.
#include <cstdint>
#include <memory>
#include <span>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/physics_types.h"

namespace nock {

class PhysicsBody;
class PhysicsCollider;
class PhysicsHinge;
namespace physics_detail {
struct WorldState;
}

struct BodySettings {
  Placement placement;
  float mass = 1.f;
  bool kinematic = false;
  void* user = nullptr;  // the owner's handle, handed back in trigger entries
};

struct ColliderSettings {
  ColliderShape shape;
  // Relative to the owning body's placement, or in world space for a collider without a body.
  Placement placement;
  bool isTrigger = false;
  void* user = nullptr;
};

struct HingeSettings {
  glm::vec3 anchor{0.f};           // in the body's own frame
  glm::vec3 axis{1.f, 0.f, 0.f};   // in the body's own frame
  JointSpring spring;
  bool useSpring = false;
};

struct TriggerEntry {
  PhysicsBody* body;
  PhysicsCollider* collider;  // the body's collider that entered
  PhysicsCollider* trigger;   // the trigger it entered
  float fraction;             // how far along the step's path, 0..1
  Placement placement;        // the body's placement at the moment of entry
};

class PhysicsWorld {
 public:
  static constexpr float kDefaultGravity = 9.81f;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  glm::vec3 gravity() const;
  void setGravity(glm::vec3 g);
  // Read by the trajectory preview; the world itself is three-dimensional and does not use it.
  glm::vec2 gravity2D() const;
  void setGravity2D(glm::vec2 g);

  std::unique_ptr<PhysicsBody> createBody(const BodySettings& settings);
  // The same, made of the parts of a body that is no longer wanted (`old`, taken out of the world as it
  // goes), so that nothing has to be allocated: what a component does that leaves the world and comes back.
  // `old` may be null, or of another world: then this is createBody.
  std::unique_ptr<PhysicsBody> createBody(const BodySettings& settings, std::unique_ptr<PhysicsBody> old);
  // With a body the collider moves with it and enters triggers; without one it stays where it is put.
  std::unique_ptr<PhysicsCollider> createCollider(const ColliderSettings& settings, PhysicsBody* body = nullptr);
  // The same, made of the parts of a collider that is no longer wanted, as createBody above.
  std::unique_ptr<PhysicsCollider> createCollider(const ColliderSettings& settings, PhysicsBody* body,
                                                  std::unique_ptr<PhysicsCollider> old);
  // Hinges `body` to `connected`, or to a fixed point in the world when `connected` is null. The angle
  // counts from the two bodies' placement at this call.
  std::unique_ptr<PhysicsHinge> createHinge(PhysicsBody& body, PhysicsBody* connected, const HingeSettings& settings);

  // One step of dt seconds; dt <= 0 does nothing. Replaces the list of trigger entries.
  void step(float dt);
  // The entries of the last step, grouped by body in creation order, each body's in path order.
  std::span<const TriggerEntry> triggerEntries() const;

 private:
  std::shared_ptr<physics_detail::WorldState> state_;
};

}  // namespace nock
