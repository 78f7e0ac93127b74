/*
 * Plays and paces the target's motion. Both setters go through animator(), which keeps the
 * component it finds and sets the 0.5 speed only then, so start() leaves a speed chosen earlier
 * alone.
 */
#include "shooting/Target.h"

#include <string>

#include "engine/game_object.h"
#include "engine/log.h"

namespace nock {

namespace {
constexpr float kDefaultSpeed = 0.5f;
const char* const kModeStates[] = {"target_1", "target_2", "target_3", "target_4"};
}  // namespace

Animator* Target::animator() {
  if (!thisAnimator) {
    Animator* found = gameObject().getComponent<Animator>();
    if (!found) {
      logLine("Target on " + gameObject().name() + " has no Animator; its motion cannot play");
      return nullptr;
    }
    thisAnimator = found;
    found->speed = kDefaultSpeed;
  }
  return thisAnimator.get();
}

void Target::start() { animator(); }

void Target::SetTargetMode(int mode_id) {
  if (mode_id < 1 || mode_id > 4) return;
  // Mode 3 reads index 2, "target_3"; the check above keeps the index within 0 to 3.
  if (Animator* a = animator()) a->Play(kModeStates[mode_id - 1]);
}

void Target::SetTargetSpeed(float newSpeed) {
  if (Animator* a = animator()) a->speed = newSpeed;
}

}  // namespace nock
