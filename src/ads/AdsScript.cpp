/*
 * Puts the time scale back to 1 when the component wakes.
 */
#include "ads/AdsScript.h"

#include "engine/engine.h"

namespace nock {

void AdsScript::awake() { Time::setTimeScale(1.f); }

}  // namespace nock
