#pragma once
// Where the focus goes among the controls a player can reach with keys or a gamepad: the nearest control in
// a direction, and the reading order (rows from the top, left to right in a row) that Tab walks.
#include <vector>

#include <glm/vec2.hpp>

namespace nock {

struct FocusTarget {
  glm::vec2 centre{0.f};  // pixels from the bottom-left corner
  float height = 0.f;     // pixels
};

// The index of the target nearest to `from` in the direction (a unit step on one axis, +y up): the one
// ahead of it (no more than twice as far aside as ahead) whose distance along the direction plus twice its
// distance aside is smallest. -1: none ahead.
int focusInDirection(const std::vector<FocusTarget>& targets, int from, glm::vec2 direction);

// The targets' indices in reading order into `order` (reusing its room). Two targets share a row when their
// centres are closer in height than half the lower of the two controls.
void focusReadingOrder(const std::vector<FocusTarget>& targets, std::vector<int>& order);

// The next (step 1) or previous (step -1) target in reading order after `from`, wrapping round; `from` -1
// starts at the first (or, going back, the last). -1 when there are no targets.
int focusStep(const std::vector<FocusTarget>& targets, const std::vector<int>& order, int from, int step);

}  // namespace nock
