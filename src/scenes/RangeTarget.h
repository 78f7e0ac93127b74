#pragma once
// A target set-up that arrows can hit: the painted face with its ten score rings as thin trigger discs,
// the straw boss and the stand. The rings are stacked so that the smallest lies frontmost: the first disc
// an arrow head enters is the highest ring under it, and that is the ring it scores.
#include <array>

#include <glm/vec3.hpp>

#include "scenes/RangeVisualsTarget.h"

namespace nock {

class GameObject;

struct RangeTarget {
  GameObject* root = nullptr;  // the target's parent: stuck arrows ride along with it
  GameObject* face = nullptr;  // "target"
  std::array<GameObject*, 10> rings{};
  std::array<float, 10> ringRadii{};
};

// Layer of the score rings, and the head radius the ring discs allow for.
inline constexpr int kScoreRingLayer = 8;
inline constexpr float kArrowHeadRadius = 0.004f;

// At `position` on the ground (the root's origin, under the face's centre), facing +x.
RangeTarget buildRangeTarget(const TargetVisualOptions& look, glm::vec3 position);

}  // namespace nock
