/*
 * Looks up the target face by name on waking, if a mode is set.
 */
#include "scenes/ActiveTargetFace.h"

#include "engine/game_object.h"
#include "modes/ControllerArcade.h"

namespace nock {

void ActiveTargetFace::awake() {
  if (mode) mode->target = GameObject::find("target");
}

}  // namespace nock
