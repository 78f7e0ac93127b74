#pragma once
// A thin disc, as the target's score rings are: the rings stack one behind the other, the smallest in front.
#include "platform/physics/collider.h"
#include "platform/physics/round_shapes.h"

namespace nock {

class DiscCollider final : public Collider {
 public:
  float radius = 0.5f;
  float thickness = 0.02f;
  Axis normal = Axis::Z;  // the axis the disc faces along

  std::unique_ptr<Component> clone() const override { return std::make_unique<DiscCollider>(*this); }

 protected:
  ColliderShape shape(glm::vec3 s) const override {
    return ColliderShape::disc(radius * scaleAcross(s, normal), thickness * scaleAlong(s, normal), normal);
  }
};

}  // namespace nock
