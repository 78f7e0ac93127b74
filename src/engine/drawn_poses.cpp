/*
 * Keeps a short list of world-space shifts keyed by transform address and applies them when a
 * drawn matrix or offset is asked for. Lookups climb from a transform through its parents, so
 * children move with a shifted body. Where no shift is found, the transform's own placement is
 * used.
 */
#include "engine/drawn_poses.h"

#include <algorithm>
#include <vector>

#include "engine/transform.h"

namespace nock {

namespace {
struct Entry {
  const Transform* body;
  glm::mat4 shift;
};
// Few bodies move at once (an arrow, a bow's limbs): a short list kept from frame to frame.
std::vector<Entry>& entries() {
  static std::vector<Entry> list = [] {
    std::vector<Entry> l;
    l.reserve(32);
    return l;
  }();
  return list;
}
bool gDrawing = true;
}  // namespace

void DrawnPoses::setDrawing(bool drawing) {
  gDrawing = drawing;
  if (!drawing) clear();
}

bool DrawnPoses::drawing() { return gDrawing; }

void DrawnPoses::set(const Transform& body, const glm::mat4& shift) {
  for (Entry& e : entries())
    if (e.body == &body) {
      e.shift = shift;
      return;
    }
  entries().push_back({&body, shift});
}

void DrawnPoses::remove(const Transform& body) {
  std::erase_if(entries(), [&](const Entry& e) { return e.body == &body; });
}

void DrawnPoses::clear() { entries().clear(); }

bool DrawnPoses::empty() { return entries().empty(); }

const glm::mat4* DrawnPoses::shiftFor(const Transform& t) {
  const std::vector<Entry>& list = entries();
  if (list.empty()) return nullptr;
  // The outer loop climbs, so the nearest shifted body wins and shifts don't add up. The returned
  // pointer goes into the list and holds only until the list changes.
  for (const Transform* at = &t; at; at = at->parent())
    for (const Entry& e : list)
      if (e.body == at) return &e.shift;
  return nullptr;
}

glm::mat4 DrawnPoses::shift(const Transform& t) {
  const glm::mat4* s = shiftFor(t);
  return s ? *s : glm::mat4(1.f);
}

glm::mat4 DrawnPoses::worldMatrix(const Transform& t) {
  const glm::mat4 world = t.worldMatrix();
  const glm::mat4* shift = shiftFor(t);
  return shift ? *shift * world : world;
}

glm::vec3 DrawnPoses::offset(const Transform& t) {
  const glm::mat4* shift = shiftFor(t);
  if (!shift) return glm::vec3(0.f);
  const glm::vec3 p = t.position();
  // With w at 1 the shift's translation counts: a pure move by (0, 0, 0.5) gives that vector back.
  return glm::vec3(*shift * glm::vec4(p, 1.f)) - p;
}

}  // namespace nock
