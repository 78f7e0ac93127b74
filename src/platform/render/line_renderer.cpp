/*
 * Edits the line's point list, with counts and indices checked before they reach the vector.
 */
#include "platform/render/line_renderer.h"

#include <algorithm>

namespace nock {

// Clamped before the cast: as a size_t, -1 would ask for a huge vector.
void LineRenderer::setPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(0, count)), glm::vec3(0.f)); }

void LineRenderer::setPosition(int index, glm::vec3 world) {
  if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = world;
}

glm::vec3 LineRenderer::getPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : glm::vec3(0.f);
}

}  // namespace nock
