/*
 * Keeps the enabled SceneLighting components in one list, in the order they were enabled. active()
 * answers from the last one, so disabling it gives the scene back to the one enabled before it.
 */
#include "platform/render/scene_lighting.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/transform.h"

namespace nock {

namespace {
std::vector<SceneLighting*>& enabledLightings() {
  static std::vector<SceneLighting*> list;
  return list;
}

Lighting defaultLighting() {
  Lighting l;
  // A sun high over the shooter's left shoulder, as at midday.
  l.sunDirection = quatFromEuler({50.f, -30.f, 0.f}) * glm::vec3(0, 0, 1);
  return l;
}
}  // namespace

SceneLighting::~SceneLighting() { std::erase(enabledLightings(), this); }

void SceneLighting::onEnable() {
  // Erasing first keeps a component in the list once; enabling it again only moves it to the end.
  std::erase(enabledLightings(), this);
  enabledLightings().push_back(this);
}

void SceneLighting::onDisable() { std::erase(enabledLightings(), this); }

Lighting SceneLighting::active() {
  if (enabledLightings().empty()) return defaultLighting();
  const SceneLighting& s = *enabledLightings().back();
  Lighting l = s.lighting;
  l.sunDirection = glm::normalize(s.transform().forward());
  return l;
}

}  // namespace nock
