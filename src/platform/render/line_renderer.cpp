#include "platform/render/line_renderer.h"

#include <algorithm>

namespace nock {

namespace {
Registry<LineRenderer>& registry() {
  static Registry<LineRenderer> r;
  return r;
}
}  // namespace

LineRenderer::~LineRenderer() { registry().remove(slot_); }
void LineRenderer::onEnable() { registry().add(this, slot_); }
void LineRenderer::onDisable() { registry().remove(slot_); }
const std::vector<LineRenderer*>& LineRenderer::all() { return registry().items(); }

void LineRenderer::setPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(0, count)), glm::vec3(0.f)); }

void LineRenderer::setPosition(int index, glm::vec3 world) {
  if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = world;
}

glm::vec3 LineRenderer::getPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : glm::vec3(0.f);
}

}  // namespace nock
