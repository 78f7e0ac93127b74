#include "menus/HUDFPS.h"

#include <cstdio>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/ui/text.h"

namespace nock {

void HUDFPS::start() {
  timeleft = updateInterval;
  thisText = gameObject().getComponent<Text>();
}

void HUDFPS::update() {
  const float dt = Time::deltaTime();
  // A paused frame (time scale 0) has no rate to measure; it neither counts nor moves the interval on, so
  // the label keeps its last readout until play resumes.
  if (dt <= 0.f) return;
  timeleft -= dt;
  accum += Time::timeScale() / dt;
  ++frames;
  if (timeleft <= 0.f) {
    std::snprintf(buffer_, sizeof buffer_, "FPS %.1f", static_cast<double>(accum / static_cast<float>(frames)));
    if (thisText) thisText->setText(buffer_);
    accum = 0.f;
    frames = 0;
    timeleft = updateInterval;
  }
}

}  // namespace nock
