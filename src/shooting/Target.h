#pragma once
// Sits on the target's parent and wraps its animator: the modes pick one of the four motions and how
// fast it plays. Arrows stuck in the target are parented here, so they ride along.
#include "engine/component.h"
#include "engine/weak.h"
#include "platform/animation/animator.h"

namespace nock {

class Target : public Behaviour<Target> {
 public:
  Target() = default;
  // A copied target drives the animator of its own object, not the original's.
  Target(const Target& other) : Behaviour(other) {}

  // 1 to 4 play "target_1" to "target_4" from their beginning; any other value leaves the motion as it is.
  void SetTargetMode(int mode_id);
  // 1 is the motion's authored speed.
  void SetTargetSpeed(float newSpeed);

 protected:
  void start() override;

 private:
  // Takes the animator on first need: before the first frame, or earlier when a mode that started before
  // us calls in, so its choice is not lost to our own start-up.
  Animator* animator();

  Weak<Animator> thisAnimator;
};

}  // namespace nock
