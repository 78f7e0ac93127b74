#pragma once
// The arrow as the player sees it: a wooden shaft, three feather vanes at the back, a steel point at the
// front and a nock at the back end that the string's middle follows.
//
// Frame: the arrow's long axis is its local +z, the point at +z. The root is the arrow's balance point,
// halfway along: the nock throat (where the string sits) is at z = -length / 2, the very tip at
// z = +length / 2. Tree, in child order:
//   root (the body: Arrow component, rigid body and collider go here)
//     0 "Arrow_Model"
//         0 "ArrowHead"  at the base of the point, z = length / 2 - kArrowPointLength
//             0 "HitMark"  empty, at the very tip
//             1 "Point", 2 "Ferrule"
//         1 "Shaft"
//         2 "NockPoint"  empty frame at the nock throat, z = -length / 2; the nock's renderer below it
//         3 "Fletching"  three vanes
//         4 "Cresting"   two painted bands
#include <string>

#include <glm/vec4.hpp>

namespace nock {

class GameObject;

// Long for an arrow, on purpose: the bow's draw pulls it back 1.5 units, and at this length the drawn
// arrow's point still rests just in front of the grip.
inline constexpr float kArrowLength = 1.8f;
inline constexpr float kArrowPointLength = 0.09f;
inline constexpr float kArrowShaftRadius = 0.016f;

struct ArrowVisualOptions {
  std::string name = "Arrow";
  float length = kArrowLength;         // nock throat to tip
  glm::vec4 cockVaneColor{0.86f, 0.12f, 0.10f, 1.f};  // the odd vane and the cresting
  glm::vec4 henVaneColor{0.96f, 0.95f, 0.90f, 1.f};
  bool asTemplate = false;             // the arrow pool copies a template that is never shown itself
};

struct ArrowVisual {
  GameObject* root = nullptr;
  GameObject* model = nullptr;      // "Arrow_Model"
  GameObject* head = nullptr;       // "ArrowHead"
  GameObject* hitMark = nullptr;    // "HitMark"
  GameObject* nockPoint = nullptr;  // "NockPoint"
};

ArrowVisual buildArrowVisual(const ArrowVisualOptions& options = {});

}  // namespace nock
