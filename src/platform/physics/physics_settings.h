#pragma once
// Gravity as game code reads and sets it: the 3D vector that moves the bodies, and the 2D setting of the
// same magnitude that the trajectory preview reads.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace nock {

struct Physics {
  static glm::vec3 gravity();
  static void setGravity(glm::vec3 g);
  static glm::vec2 gravity2D();
  static void setGravity2D(glm::vec2 g);
};

}  // namespace nock
