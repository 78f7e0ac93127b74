#pragma once
// Spins its object about its own vertical axis by a fixed step every rendered frame. The step is per
// frame on purpose: it ignores game time, keeps turning while the game is paused, and runs faster at a
// higher frame rate.
#include "engine/component.h"

namespace nock {

class Rotation : public Behaviour<Rotation> {
 protected:
  void update() override;
};

}  // namespace nock
