#pragma once
// Turns the text label on its object into a frames-per-second readout: every updateInterval seconds of game
// time it shows "FPS " and the mean of the frame rates seen since the last readout, to one decimal.
#include "engine/component.h"

namespace nock {

class Text;

class HUDFPS : public Behaviour<HUDFPS> {
 public:
  float updateInterval = 0.5f;

  float accum = 0.f;    // sum of the frame rates since the last readout
  int frames = 0;       // frames since the last readout
  float timeleft = 0.f; // until the next readout
  Text* thisText = nullptr;

 protected:
  void start() override;
  void update() override;

 private:
  char buffer_[32] = {};  // the readout is formatted here: no allocation per readout beyond the label's own
};

}  // namespace nock
