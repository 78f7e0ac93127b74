#pragma once
// The distance gauge of the distance scene's HUD: an archer marker that walks away from the target along a
// ruler as the running distance grows. The ruler reads 0 to 40 m and doubles its reach whenever the
// distance passes its end, relabelling its four marks.
#include <array>

#include "engine/component.h"

namespace nock {

class ControllerDistance;
class RectTransform;
class Text;

class DistanceTrack : public Behaviour<DistanceTrack> {
 public:
  static constexpr float kFirstReach = 40.f;  // metres at the ruler's end

  ControllerDistance* mode = nullptr;
  RectTransform* marker = nullptr;  // anchored at the ruler's left end; moved along it
  float length = 0.f;               // canvas units from the target end to the far end
  std::array<Text*, 4> marks{};     // at a quarter, half, three quarters and the end

  float reach() const { return reach_; }

 protected:
  void start() override;
  void update() override;

 private:
  void labelMarks();
  float reach_ = kFirstReach;
};

}  // namespace nock
