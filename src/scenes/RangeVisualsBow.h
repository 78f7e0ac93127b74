#pragma once
// The bow: a wooden take-down recurve, standing upright in its local frame.
//
// Frame: the limbs stand along local ±y, the arrow lies along local +x (the way it flies) and the string is
// behind the grip, on the -x side; local z is across the bow. With the bow's world rotation Euler
// (0, -180, 0) the arrow therefore points along world -x. The root is where the arrow's balance point rests
// (an arrow placed at the root's origin along +x has its nock on the string), so the grip stands
// length / 2 minus the brace height in front of the root, along +x.
//
// Tree, in child order:
//   root
//     0 "Riser"       the grip and the riser
//     1 "Limb_Upper"  origin on the hinge at the riser's top end; the limb runs along its local +y
//         0 "BowStringStart"  empty, the string's notch at the upper tip
//     2 "Limb_Lower"  the same limb turned 180 degrees about x, so it runs down along the bow's -y
//         0 "BowStringEnd"    empty, the notch at the lower tip
// Both limbs bend towards the string when turned by a positive angle about their own local +z axis (a
// hinge through the limb's origin along its local z): the upper limb first, then the lower one.
#include <glm/vec4.hpp>

#include "scenes/RangeVisualsArrow.h"

namespace nock {

class GameObject;

// For the line renderer that draws the string through its three points.
inline constexpr float kBowStringWidth = 0.012f;
inline constexpr glm::vec4 kBowStringColor{0.93f, 0.90f, 0.80f, 1.f};

struct BowVisual {
  GameObject* root = nullptr;
  GameObject* riser = nullptr;
  GameObject* upperLimb = nullptr;
  GameObject* lowerLimb = nullptr;
  GameObject* stringStart = nullptr;  // "BowStringStart"
  GameObject* stringEnd = nullptr;    // "BowStringEnd"
};

// arrowLength: the arrows it shoots (buildArrowVisual's length), which puts the string at x = -length / 2.
BowVisual buildBowVisual(float arrowLength = kArrowLength);

}  // namespace nock
