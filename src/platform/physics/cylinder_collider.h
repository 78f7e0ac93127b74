/*
 * Builds the collider's shape by scaling the radius across the chosen axis and the height along
 * it, so an uneven scale stretches each in its own way.
 */
#pragma once
#include "platform/physics/collider.h"
#include "platform/physics/round_shapes.h"

namespace nock {

class CylinderCollider final : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.f;
  Axis direction = Axis::Y;

  std::unique_ptr<Component> clone() const override { return std::make_unique<CylinderCollider>(*this); }

 protected:
  ColliderShape shape(glm::vec3 s) const override {
    return ColliderShape::cylinder(radius * scaleAcross(s, direction), height * scaleAlong(s, direction), direction);
  }
};

}  // namespace nock
