#pragma once
// The parts of the land where each kind of scenery may stand, so that the backdrop frames both views and
// never gets in the way of either (see SceneryLayout.h).
#include <glm/vec3.hpp>

#include "scenes/SceneryLayout.h"
#include "scenes/SceneryRandom.h"

namespace nock {

struct Region {
  float x0, x1, z0, z1;
};

// Behind the range as the side view sees it: the backdrop of the side view, the right-hand side from the bow.
inline constexpr Region kFarSide{-40.f, 170.f, kRangeHalfWidth + 7.f, 50.f};
// Down the range beyond the targets, on the far half: straight ahead from the bow.
inline constexpr Region kDownRange{-150.f, kRangeMinX - 8.f, -6.f, 40.f};
// Beyond the side camera: the left-hand side from the bow; the side view never sees it.
inline constexpr Region kNearSide{-110.f, 70.f, -90.f, kNearSideClearZ - 8.f};
// Between the ground's cut edge and the range: only things lower than kNearSideMaxHeight. (In front of the
// edge a level side view would see whatever reaches below the ground.)
inline constexpr Region kNearStrip{-30.f, 80.f, kGroundEdgeZ + 1.f, -(kRangeHalfWidth + 1.f)};
// The same strip for things that sink into the ground (heaps, drifts) up to `reach` from their centre: they
// keep that far from the cut edge, whichever way they turn.
constexpr Region kLowStrip(float reach) {
  return {kNearStrip.x0, kNearStrip.x1, kGroundEdgeZ + 1.f + reach, kNearStrip.z1};
}
// The sky ahead of the bow and behind the range in the side view, for clouds.
inline constexpr Region kSkyAhead{-430.f, -260.f, -280.f, 280.f};
inline constexpr Region kSkySide{-60.f, 260.f, 320.f, 380.f};
// The far horizons, as lines for ridges of hills: across the end of the range, and along its far side.
inline constexpr glm::vec3 kHorizonAheadFrom{-300.f, 0.f, -320.f}, kHorizonAheadTo{-300.f, 0.f, 320.f};
inline constexpr glm::vec3 kHorizonSideFrom{-100.f, 0.f, 190.f}, kHorizonSideTo{300.f, 0.f, 190.f};

inline glm::vec3 pick(SceneryRandom& rng, const Region& r) {
  return {rng.range(r.x0, r.x1), 0.f, rng.range(r.z0, r.z1)};
}

}  // namespace nock
