/*
 * Builds the static trigger boxes that enclose the range, told apart by tag: one ground slab, and
 * five dead zones grouped under a single root.
 */
#include "scenes/RangeBounds.h"

#include "engine/game_object.h"
#include "platform/physics/box_collider.h"

namespace nock {

namespace {
// The root stays at the origin, so a centre given here is also a world position; size is the full
// extent, half to each side.
void addZone(GameObject& parent, const char* name, glm::vec3 centre, glm::vec3 size) {
  GameObject& z = GameObject::create(name);
  z.transform().setParent(&parent.transform(), false);
  z.transform().setLocalPosition(centre);
  z.setTag("deadZone");
  auto& box = z.addComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = size;
}
}  // namespace

GameObject& buildGroundTrigger() {
  GameObject& g = GameObject::create("Ground");
  g.setTag("ground");
  g.transform().setPosition({0.f, -1.f, 0.f});
  auto& box = g.addComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = {600.f, 2.f, 600.f};  // its top is the ground at y = 0
  return g;
}

GameObject& buildDeadZones() {
  GameObject& root = GameObject::create("DeadZones");
  // Spans x from -130 to -110 and y from -20 to 100, so it starts below the ground and ends where
  // the sky slab begins.
  addZone(root, "DeadZoneFar", {-120.f, 40.f, 0.f}, {20.f, 120.f, 300.f});
  addZone(root, "DeadZoneBehind", {140.f, 40.f, 0.f}, {20.f, 120.f, 300.f});
  addZone(root, "DeadZoneLeft", {10.f, 40.f, 110.f}, {300.f, 120.f, 20.f});
  addZone(root, "DeadZoneRight", {10.f, 40.f, -110.f}, {300.f, 120.f, 20.f});
  addZone(root, "DeadZoneSky", {10.f, 110.f, 0.f}, {300.f, 20.f, 300.f});
  return root;
}

}  // namespace nock
