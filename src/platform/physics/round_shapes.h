#pragma once
// How the round colliders take their object's scale: the radius stretches with the larger of the two
// scales across the axis, the length with the scale along it.
#include <algorithm>
#include <cmath>

#include <glm/vec3.hpp>

#include "platform/physics/physics_types.h"

namespace nock {

inline float scaleAlong(glm::vec3 scale, Axis axis) { return std::abs(scale[static_cast<int>(axis)]); }

inline float scaleAcross(glm::vec3 scale, Axis axis) {
  const int a = static_cast<int>(axis);
  return std::max(std::abs(scale[(a + 1) % 3]), std::abs(scale[(a + 2) % 3]));
}

}  // namespace nock
