#pragma once
// A flat mark in the world: a square, a disc or a ring of one colour, size x size world units before the
// object's scale. It lies in its object's xy plane (turned with the object), or always faces the camera.
// Sprites are drawn after the opaque world, lower sortingOrder first, then the farther first.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/component.h"
#include "platform/render/registry.h"

namespace nock {

class SpriteRenderer : public Registered<SpriteRenderer> {
 public:
  enum class Shape { Square, Circle, Ring };

  SpriteRenderer() = default;
  explicit SpriteRenderer(Shape s, glm::vec4 c = glm::vec4(1.f)) : shape(s), color(c) {}

  Shape shape = Shape::Square;
  glm::vec4 color{1.f};
  glm::vec2 size{1.f};
  float ringInnerRadius = 0.35f;  // Ring: the hole's radius as a fraction of the size (outer radius 0.5)
  bool faceCamera = false;
  int sortingOrder = 0;
};

}  // namespace nock
