#pragma once
// The shooter's bow as a working body: a kinematic riser that follows the bow's placement and two limbs on
// sprung hinges that the draw bends and the shot lets go, with the string drawn through its three points.
#include "scenes/RangeVisualsBow.h"

namespace nock {

class LineRenderer;
class Transform;

struct RangeBow {
  GameObject* root = nullptr;  // "Bow"
  LineRenderer* string = nullptr;
  Transform* stringStart = nullptr;
  Transform* stringEnd = nullptr;
};

RangeBow buildRangeBow();

}  // namespace nock
