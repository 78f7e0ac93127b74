#pragma once
// A line through world points, `width` world units wide, turned to face the camera: the bow string is one
// of three points (end, middle at the arrow's nock, end).
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/component.h"
#include "platform/render/registry.h"

namespace nock {

class LineRenderer : public Registered<LineRenderer> {
 public:
  LineRenderer() = default;

  glm::vec4 color{1.f};
  float width = 0.02f;
  int sortingOrder = 0;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Keeps the points already set; new ones start at the origin.
  void setPositionCount(int count);
  // Out of range indices are ignored.
  void setPosition(int index, glm::vec3 world);
  glm::vec3 getPosition(int index) const;
  const std::vector<glm::vec3>& positions() const { return positions_; }

 private:
  std::vector<glm::vec3> positions_ = std::vector<glm::vec3>(2, glm::vec3(0.f));
};

}  // namespace nock
