#pragma once
// Where the range's parts stand, shared by the scenery and the scenes that place the shooter and cameras.
//
// The shooter stands at x = kShooterX and shoots towards -x; targets stand around x = 0, facing +x. The
// third-person camera is an orthographic side view: it looks along +z from the near side (negative z), so
// the scenery keeps the strip between that camera and the range low, and builds its backdrop on the far side.
namespace nock {

inline constexpr float kShooterX = 34.f;

// Suggested placement of the third-person camera along z; anything between kNearSideClearZ and -3 is at
// most kNearSideMaxHeight tall, and the ground's cut edge (seen below the horizon by a level side view) is at
// kGroundEdgeZ. So a side camera anywhere between kNearSideClearZ + 1 and kGroundEdgeZ - 1 sees the range
// unblocked, and the near side's trees (beyond kNearSideClearZ) stand behind it.
inline constexpr float kSideCameraZ = -20.f;
inline constexpr float kNearSideClearZ = -28.f;
inline constexpr float kNearSideMaxHeight = 0.6f;
inline constexpr float kGroundEdgeZ = -12.f;

// The range itself, kept free of scenery: the arrows' corridor from behind the farthest target to behind
// the shooter, and the margin either side of it.
inline constexpr float kRangeMinX = -14.f;
inline constexpr float kRangeMaxX = 48.f;
inline constexpr float kRangeHalfWidth = 6.f;
// The side view's left edge (its pivot) stays behind the farthest target but never further left than this;
// the backstop at the end of the range stands beyond it.
inline constexpr float kSideViewMinX = kRangeMinX + 2.f;

}  // namespace nock
