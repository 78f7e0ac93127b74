#include "menus/unlock.h"

#include <cstddef>

#include "engine/game_object.h"
#include "platform/prefs/player_prefs.h"

namespace nock {

void unlock::start() {
  int status = PlayerPrefs::getInt("UnlockStatus");
  const int last = PlayerPrefs::getInt("Unlock");
  // Replaying an earlier level writes a lower "Unlock"; the highest one reached stays.
  if (status < last) {
    status = last;
    PlayerPrefs::setInt("UnlockStatus", status);
  }
  for (int i = 0; i <= status && static_cast<size_t>(i) < Locks.size(); ++i)
    if (Locks[static_cast<size_t>(i)]) Locks[static_cast<size_t>(i)]->setActive(false);
}

}  // namespace nock
