#pragma once
// A collider on a scene object: solid, or a trigger that reports bodies entering it. Its layer, tag and
// name are its object's. A collider belongs to the nearest Rigidbody on its object or above it, and moves
// with that body; without one it stands where its object stands (and follows the object when it moves).
// It is in the world while the component is enabled in an active object.
#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/game_object.h"
#include "platform/physics/physics_collider.h"
#include "platform/physics/physics_types.h"

namespace nock {

class PhysicsSystem;
class Rigidbody;

class Collider : public Component {
 public:
  bool isTrigger = false;
  glm::vec3 center{0.f};  // in the object's own frame

  ~Collider() override;

  const std::string& tag() const { return gameObject().tag(); }
  const std::string& name() const { return gameObject().name(); }
  int layer() const { return gameObject().layer(); }
  bool compareTag(std::string_view t) const { return gameObject().compareTag(t); }

  // The body this collider belongs to; null when it stands on its own or is not in the world.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the collider where its object stands now.
  Bounds bounds() const;
  // The collider in the physics world; null while not in it.
  PhysicsCollider* physicsCollider() const { return core_.get(); }

 protected:
  Collider() = default;
  Collider(const Collider& other);  // a copy gets its own physics collider
  // The shape in the object's frame, stretched by the object's world scale.
  virtual ColliderShape shape(glm::vec3 scale) const = 0;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsSystem;
  void sync();
  Placement centerPlacement() const;

  PhysicsSystem* system_ = nullptr;
  std::unique_ptr<PhysicsCollider> core_;
  std::unique_ptr<PhysicsCollider> spare_;  // the physics collider while the component is out of the world
  // What the last sync measured against: the object's transform stamp (Transform::chainVersion), the
  // system's count of body changes, the centre, and the world scale it read.
  uint64_t syncedStamp_ = 0;
  uint64_t syncedBodies_ = 0;
  glm::vec3 syncedCenter_{0.f};
  glm::vec3 syncedScale_{1.f};
  // What the physics collider was last given. It changes it only when told, and it leaves the world
  // only with its body, which the body count above sees; so a collider in step need not look at it.
  bool syncedTrigger_ = false;
  ColliderShape syncedShape_;
};

}  // namespace nock
