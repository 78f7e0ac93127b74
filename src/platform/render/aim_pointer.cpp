#include "platform/render/aim_pointer.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace nock {

glm::vec2 AimPointer::velocity(const AimControls& c) {
  glm::vec2 v = c.keys;
  const float deflection = glm::length(c.stick);
  if (deflection > kStickDeadZone) {
    // Past the dead zone the speed grows from nothing to full, so a light touch aims finely.
    const float scaled = (std::min(deflection, 1.f) - kStickDeadZone) / (1.f - kStickDeadZone);
    v += c.stick / deflection * scaled;
  }
  // Two keys at once (a diagonal) or keys and stick together go no faster than one.
  const float len = glm::length(v);
  if (len > 1.f) v /= len;
  return v * kSpeed;
}

AimPointer::Step AimPointer::update(const AimControls& c, bool enabled, bool pointerBusy, float seconds,
                                    glm::vec2 screen) {
  Step s;
  if (!drawing_) {
    if (!c.draw || !enabled || pointerBusy) return s;
    drawing_ = true;
    position_ = kHome * screen;
    s.press = true;
    s.position = position_;
    return s;
  }
  if (!c.draw) {
    drawing_ = false;
    s.release = true;
    s.position = position_;
    return s;
  }
  const glm::vec2 next =
      glm::clamp(position_ + velocity(c) * std::max(seconds, 0.f) * screen, glm::vec2(0.f), screen);
  s.move = next != position_;
  position_ = next;
  s.position = position_;
  return s;
}

}  // namespace nock
