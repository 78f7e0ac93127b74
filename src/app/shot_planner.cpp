/*
 * Finds a crossing in closed form and inverts it numerically: solveVertical feeds trial vertical
 * velocities to crossing and halves the bracket around the aim height.
 */
#include "app/shot_planner.h"

namespace nock {

std::optional<glm::vec3> crossing(const Flight& f, glm::vec3 velocity, float planeX) {
  // A free arrow follows the ballistic formula exactly (the physics corrects its integration for that).
  if (f.headStart.x <= planeX) return f.headStart;
  if (velocity.x >= 0) return std::nullopt;
  // Both differences are negative here, so t is positive: from x = 10 to a plane at 2 with
  // velocity -4 takes 2 seconds.
  const float t = (planeX - f.headStart.x) / velocity.x;
  return f.headStart + velocity * t + 0.5f * f.gravity * t * t;
}

std::optional<float> solveVertical(const Flight& f, glm::vec3 velocity, float planeX, float aimY, float low, float high) {
  auto heightAt = [&](float vy) -> std::optional<float> {
    velocity.y = vy;
    auto c = crossing(f, velocity, planeX);
    if (!c) return std::nullopt;
    return c->y;
  };
  auto lo = heightAt(low), hi = heightAt(high);
  // Bisection needs the aim height between the two ends' heights.
  if (!lo || !hi || *lo > aimY || *hi < aimY) return std::nullopt;
  for (int i = 0; i < 60; ++i) {
    const float mid = 0.5f * (low + high);
    auto h = heightAt(mid);
    if (!h) return std::nullopt;
    if (*h < aimY) low = mid;
    else high = mid;
  }
  return 0.5f * (low + high);
}

}  // namespace nock
