/*
 * Gives a collider component its box shape.
 */
#pragma once
#include <glm/common.hpp>

#include "platform/physics/collider.h"

namespace nock {

class BoxCollider final : public Collider {
 public:
  glm::vec3 size{1.f};  // edge lengths in the object's frame

  std::unique_ptr<Component> clone() const override { return std::make_unique<BoxCollider>(*this); }

 protected:
  // A mirroring scale would make edges negative: size 2 at scale -1.5 gives 3, not -3.
  ColliderShape shape(glm::vec3 scale) const override { return ColliderShape::box(glm::abs(size * scale)); }
};

}  // namespace nock
