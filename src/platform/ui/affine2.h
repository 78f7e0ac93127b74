#pragma once
// The 2D part of an interface element's placement in window pixels: pixel = origin + x * local.x + y * local.y.
// Interface rectangles lie in their canvas plane, so this is all that drawing and hit testing need.
#include <cmath>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace nock {

struct Affine2 {
  glm::vec2 x{1, 0}, y{0, 1}, origin{0, 0};

  static Affine2 fromMatrix(const glm::mat4& m) {
    return {glm::vec2(m[0][0], m[0][1]), glm::vec2(m[1][0], m[1][1]), glm::vec2(m[3][0], m[3][1])};
  }
  glm::vec2 apply(glm::vec2 p) const { return origin + x * p.x + y * p.y; }
  float determinant() const { return x.x * y.y - y.x * x.y; }
  // A rectangle squashed to a line or a point (scale 0, a quarter turn about x) shows nothing and takes no
  // pointer.
  bool degenerate() const { return std::abs(determinant()) < 1e-6f; }
  // Local point under a pixel; only meaningful when not degenerate.
  glm::vec2 inverseApply(glm::vec2 px) const {
    const glm::vec2 d = px - origin;
    const float det = determinant();
    return {(d.x * y.y - d.y * y.x) / det, (x.x * d.y - x.y * d.x) / det};
  }
};

}  // namespace nock
