#pragma once
// Plans a shot: where the arrow head crosses the target's face for a launch velocity, and the launch that
// puts it on a chosen point.
#include <optional>

#include <glm/vec3.hpp>

namespace nock {

struct Flight {
  glm::vec3 headStart;  // the arrow head's world position at release
  glm::vec3 gravity;
};

// The point where the head first reaches the plane x = planeX, flying towards negative x; nothing when it
// never gets there within a few seconds.
std::optional<glm::vec3> crossing(const Flight& f, glm::vec3 velocity, float planeX);

// The vertical velocity that puts the head through (planeX, aimY) for a given horizontal velocity, found by
// bisection; nothing when no such launch exists in [low, high].
std::optional<float> solveVertical(const Flight& f, glm::vec3 velocity, float planeX, float aimY, float low, float high);

}  // namespace nock
