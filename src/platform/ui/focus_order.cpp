#include "platform/ui/focus_order.h"

#include <algorithm>
#include <cmath>

namespace nock {

int focusInDirection(const std::vector<FocusTarget>& targets, int from, glm::vec2 direction) {
  if (from < 0 || from >= static_cast<int>(targets.size())) return -1;
  const glm::vec2 c = targets[static_cast<size_t>(from)].centre;
  int best = -1;
  float bestScore = 0;
  for (int i = 0; i < static_cast<int>(targets.size()); ++i) {
    if (i == from) continue;
    const glm::vec2 v = targets[static_cast<size_t>(i)].centre - c;
    const float along = v.x * direction.x + v.y * direction.y;
    if (along < 1.f) continue;  // beside or behind
    const float aside = std::abs(v.x * direction.y - v.y * direction.x);
    if (aside > 2.f * along) continue;  // more beside than ahead: not in that direction
    const float score = along + 2.f * aside;
    if (best < 0 || score < bestScore) {
      best = i;
      bestScore = score;
    }
  }
  return best;
}

namespace {
// Whether a comes before b in reading order.
bool readsBefore(const FocusTarget& a, const FocusTarget& b) {
  const float rowTolerance = 0.5f * std::min(a.height, b.height);
  if (std::abs(a.centre.y - b.centre.y) > rowTolerance) return a.centre.y > b.centre.y;  // higher rows first
  return a.centre.x < b.centre.x;
}
}  // namespace

void focusReadingOrder(const std::vector<FocusTarget>& targets, std::vector<int>& order) {
  order.clear();
  for (int i = 0; i < static_cast<int>(targets.size()); ++i) order.push_back(i);
  // An insertion sort: stable, and sound with the row tolerance, which is no strict ordering for a library
  // sort. A panel has a handful of controls.
  for (size_t i = 1; i < order.size(); ++i)
    for (size_t j = i; j > 0 && readsBefore(targets[static_cast<size_t>(order[j])], targets[static_cast<size_t>(order[j - 1])]); --j)
      std::swap(order[j - 1], order[j]);
}

int focusStep(const std::vector<FocusTarget>& targets, const std::vector<int>& order, int from, int step) {
  const int n = static_cast<int>(order.size());
  if (n == 0 || targets.empty()) return -1;
  int at = -1;
  for (int k = 0; k < n; ++k)
    if (order[static_cast<size_t>(k)] == from) at = k;
  if (at < 0) return order[static_cast<size_t>(step > 0 ? 0 : n - 1)];
  return order[static_cast<size_t>(((at + step) % n + n) % n)];
}

}  // namespace nock
