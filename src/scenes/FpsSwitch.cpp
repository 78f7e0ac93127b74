/*
 * Keeps the on/off choice as 1 or 0 in the preferences and applies it to the readout at start and
 * on each change.
 */
#include "scenes/FpsSwitch.h"

#include "engine/game_object.h"
#include "platform/prefs/player_prefs.h"

namespace nock {

const MethodTable& FpsSwitch::methods() const {
  static const MethodTable t = MethodTable().add("ShowFPS", &FpsSwitch::ShowFPS);
  return t;
}

bool FpsSwitch::chosen() { return PlayerPrefs::getInt(kPreference) != 0; }

void FpsSwitch::start() {
  if (readout) readout->setActive(chosen());
}

void FpsSwitch::ShowFPS(bool on) {
  PlayerPrefs::setInt(kPreference, on ? 1 : 0);
  // With no readout set, the choice is still stored.
  if (readout) readout->setActive(on);
}

}  // namespace nock
