#include "scenes/ScenerySun.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/game_object.h"
#include "platform/render/scene_lighting.h"
#include "scenes/SceneryParts.h"

namespace nock {

SceneLighting& addSun(GameObject& environment, const Lighting& lighting, glm::vec3 travel) {
  const glm::vec3 d = glm::normalize(travel);
  // Forward (+z) turned by x (pitch, positive looks down) and then y (yaw): (cos p sin y, -sin p, cos p cos y).
  const float pitch = glm::degrees(std::asin(-d.y));
  const float yaw = glm::degrees(std::atan2(d.x, d.z));
  GameObject& sun = addGroup(environment, "Sun", glm::vec3(0.f), {pitch, yaw, 0.f});
  SceneLighting& light = sun.addComponent<SceneLighting>();
  light.lighting = lighting;
  light.lighting.sunDirection = d;
  return light;
}

}  // namespace nock
