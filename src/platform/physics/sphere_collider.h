/*
 * Gives a collider a sphere shape that stays round under uneven scale by following the largest
 * axis.
 */
#pragma once
#include <algorithm>
#include <cmath>

#include "platform/physics/collider.h"

namespace nock {

class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;

  std::unique_ptr<Component> clone() const override { return std::make_unique<SphereCollider>(*this); }

 protected:
  ColliderShape shape(glm::vec3 s) const override {
    // Mirrored axes count by size: radius 0.5 at scale (1, -3, 2) gives 1.5.
    return ColliderShape::sphere(radius * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)}));
  }
};

}  // namespace nock
