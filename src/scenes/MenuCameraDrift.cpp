#include "scenes/MenuCameraDrift.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/engine.h"
#include "engine/transform.h"

namespace nock {

void MenuCameraDrift::place(double seconds) {
  const double phase = 2.0 * 3.14159265358979 * seconds / static_cast<double>(periodSeconds);
  const float yaw = centreYaw + swayDegrees * static_cast<float>(std::sin(phase));
  // Heading yaw looks along (sin yaw, 0, cos yaw); the camera stands back from the point along it.
  const glm::vec3 forward{std::sin(glm::radians(yaw)), 0.f, std::cos(glm::radians(yaw))};
  const glm::vec3 from{lookAt.x - forward.x * distance, height, lookAt.z - forward.z * distance};
  const float drop = glm::degrees(std::atan2(height - lookAt.y, distance));  // positive x turns +y into +z: down
  transform().setPosition(from);
  transform().setEulerAngles({drop, yaw, 0.f});
}

void MenuCameraDrift::update() {
  elapsed_ += Time::deltaTime();
  place(elapsed_);
}

}  // namespace nock
