#pragma once
// The target: a round straw boss on a wooden stand, with a ten-ring face in the standard colours (two white,
// two black, two blue, two red, two gold from the outside in) and thin lines between the rings.
//
// The root stands on the ground at its origin, right under the face's centre; the face looks along world +x
// when the root is not turned. Tree, in child order:
//   root (the target's parent: it carries the motions, and arrows that stick ride along with it)
//     0 "target"  the face. Local x = world up, local z = across (world +z, the shooter's right), local
//                 y = world -x, into the boss; the painted side is at local y = 0, facing local -y (the
//                 shooter). A hit's local (x, z) is its place on the face: z across, x up.
//         0..9 "Ring1" .. "Ring10"  empty frames at the face's centre, unturned and unscaled, one per ring,
//                                   for the score triggers (moving them moves no paint)
//         10 "Paint"  the ten painted bands
//         11 "Lines"  the thin lines between the rings and the inner ten
//     1 "Boss"   the straw boss behind the face: its frame is unscaled, its local y (the cylinder's axis) along
//                world -x, centred bossDepth / 2 behind the face
//     2 "Stand"  the wooden stand: every child is a unit box scaled to its size (a unit box collider fits)
//     3 "Shadow"
// The stand's posts reach 1.6 m into the ground, so a target that rises in its motions still stands.
#include <array>
#include <string>

namespace nock {

class GameObject;

struct TargetVisualOptions {
  std::string name = "Target";
  float faceRadius = 1.0f;    // the outer edge of ring 1
  float centreHeight = 1.7f;  // of the face's centre above the ground
};

struct TargetVisual {
  GameObject* root = nullptr;
  GameObject* face = nullptr;                 // "target"
  std::array<GameObject*, 10> rings{};        // rings[k - 1] is ring k ("Ring<k>")
  std::array<float, 10> ringRadii{};          // ringRadii[k - 1]: outer radius of ring k, faceRadius * (11 - k) / 10
  GameObject* boss = nullptr;
  float bossRadius = 0.f, bossDepth = 0.f;  // the straw cylinder's radius and its length along x
  GameObject* stand = nullptr;
};

TargetVisual buildTargetVisual(const TargetVisualOptions& options = {});

}  // namespace nock
