#pragma once
// An environment's light: the "Sun" object whose forward is the way the sunlight travels, carrying the
// environment's SceneLighting.
#include <glm/vec3.hpp>

namespace nock {

class GameObject;
class SceneLighting;
struct Lighting;

SceneLighting& addSun(GameObject& environment, const Lighting& lighting, glm::vec3 travel);

}  // namespace nock
