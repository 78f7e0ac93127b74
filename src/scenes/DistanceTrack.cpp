/*
 * Each frame places the marker in proportion to the mode's distance; the reach only ever grows.
 */
#include "scenes/DistanceTrack.h"

#include <algorithm>
#include <string>

#include "engine/transform.h"
#include "modes/ControllerDistance.h"
#include "platform/ui/text.h"

namespace nock {

void DistanceTrack::start() { labelMarks(); }

void DistanceTrack::update() {
  if (!mode || !marker) return;
  const float d = std::max(mode->currentDistance(), 0.f);
  // A distance of 100 m takes the reach from 40 through 80 to 160, so the marks read 40, 80, 120,
  // 160.
  if (d > reach_) {
    while (d > reach_) reach_ *= 2.f;
    labelMarks();
  }
  marker->anchoredPosition.x = length * d / reach_;
}

void DistanceTrack::labelMarks() {
  for (size_t i = 0; i < marks.size(); ++i)
    if (marks[i]) marks[i]->setText(std::to_string(static_cast<int>(reach_ * static_cast<float>(i + 1) / 4.f)));
}

}  // namespace nock
