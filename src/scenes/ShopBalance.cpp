#include "scenes/ShopBalance.h"

#include <string>

#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"

namespace nock {

void ShopBalance::update() {
  const int balance = PlayerPrefs::getInt("TotalCoins");
  // Only a change is written, so a steady balance costs the frame nothing.
  if (!coins || (!first_ && balance == shown_)) return;
  first_ = false;
  shown_ = balance;
  coins->setText(std::to_string(balance));
}

}  // namespace nock
