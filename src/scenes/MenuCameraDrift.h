#pragma once
// The menu's backdrop camera: it sways slowly around a point of the range, always looking at it, so the
// world behind the panels is alive without pulling the eye from them.
#include <glm/vec3.hpp>

#include "engine/component.h"

namespace nock {

class MenuCameraDrift : public Behaviour<MenuCameraDrift> {
 public:
  glm::vec3 lookAt{0.f, 1.7f, 0.f};
  float distance = 11.f;        // from lookAt, along the ground
  float height = 2.2f;          // of the camera above the ground
  float centreYaw = -100.f;     // degrees; the camera looks along this heading at the middle of its sway
  float swayDegrees = 22.f;     // either side of centreYaw
  float periodSeconds = 40.f;   // one sway there and back, in game time

  // Places the camera for a moment of the sway (seconds since the scene began).
  void place(double seconds);

 protected:
  void start() override { place(0.0); }
  void update() override;

 private:
  double elapsed_ = 0;
};

}  // namespace nock
