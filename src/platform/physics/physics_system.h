#pragma once
// The physics facility in the engine's frame. Each fixed step, after the components' fixedUpdate, it
// brings the world up to date with the scene (kinematic bodies follow their objects, also when a parent
// moved them; colliders follow theirs), steps the world, writes the dynamic bodies' placement back to
// their objects, and hands each trigger entry to the components of the entering body's object. Before
// each frame is drawn it tells drawing where the moving bodies are between their last two steps.
//
// Make one after the engine and keep it for the engine's life: `PhysicsSystem physics(engine);`; add the render
// system after it, so that drawing reads this frame's poses.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/system.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"

namespace nock {

class Engine;
class GameObject;
class Rigidbody;
class Collider;
class HingeJoint;

class PhysicsSystem final : public System {
 public:
  explicit PhysicsSystem(Engine& engine);
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // The system of the running engine; null before one is made.
  static PhysicsSystem* current();

  PhysicsWorld& world() { return world_; }
  void physicsStep(float dt) override;
  // Before drawing: where each moving body is drawn between its last two steps.
  void render() override;

  // The body that a collider on this object belongs to: the nearest Rigidbody in the world on the object
  // or above it; null for a collider that stands on its own.
  Rigidbody* bodyFor(const GameObject& object) const;
  // Counts the bodies that joined or left the world: a collider's body is the same while it stands still.
  uint64_t bodyChanges() const { return bodyChanges_; }

 private:
  friend class Rigidbody;
  friend class Collider;
  friend class HingeJoint;
  void add(Rigidbody* r);
  void remove(Rigidbody* r);
  void add(Collider* c);
  void remove(Collider* c);
  void add(HingeJoint* h);
  void remove(HingeJoint* h);
  void deliverEntries();

  struct Delivery {
    Rigidbody* body;
    std::uint64_t bodyId;
    std::uint64_t colliderId;
    Collider* other;
    std::uint64_t otherId;
    Placement placement;
  };

  Engine& engine_;
  PhysicsWorld world_;
  // Enable order, which keeps the steps deterministic; entries removed during a step are nulled and
  // swept out after it.
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> colliders_;
  std::vector<HingeJoint*> hinges_;
  std::unordered_map<const GameObject*, Rigidbody*> bodyByObject_;
  std::vector<std::unordered_map<const GameObject*, Rigidbody*>::node_type> spareNodes_;  // of bodies that left
  std::vector<Delivery> deliveries_;
  bool stepping_ = false;
  float drawnFraction_ = 1.f;  // held while the game is paused, so the picture holds too
  uint64_t bodyChanges_ = 0;
};

// Placement helpers shared by the components.
Placement worldPlacement(const GameObject& object);
void setWorldPlacement(GameObject& object, const Placement& p);
bool samePlacement(const Placement& a, const Placement& b);

}  // namespace nock
