#pragma once
// The template of the pool's arrows: the feathered arrow with its body, a small solid head at the tip that
// meets the triggers, and the Arrow component that reports its fate.
#include <glm/vec3.hpp>

namespace nock {

class GameObject;

inline constexpr float kArrowMass = 1.f;

// A template (never shown itself) at `position`, where new copies measure their first distance from.
GameObject& buildArrowTemplate(glm::vec3 position);

}  // namespace nock
