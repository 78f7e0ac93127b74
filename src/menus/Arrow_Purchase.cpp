/*
 * Sells through one path: each ArrowBuy method hands a fixed price and a marker to buy, which
 * compares the price with the coin balance and either takes the coins or calls for the low-balance
 * message. The balance is kept in PlayerPrefs rather than in a field, so buy reads it afresh and
 * the main menu's coin label follows it. start seeds it before a first purchase can need it.
 */
#include "menus/Arrow_Purchase.h"

#include "ads/AdsScript.h"
#include "engine/game_object.h"
#include "platform/prefs/player_prefs.h"

namespace nock {

namespace {

// A panel or marker that is not set is skipped, so a shop with parts left out still sells.
void show(GameObject* o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

// buy invokes "Insufficent" by this string, so the spelling has to match in both places.
const MethodTable& Arrow_Purchase::methods() const {
  static const MethodTable t = MethodTable()
                                   .add("Shop", &Arrow_Purchase::Shop)
                                   .add("SelectArrow", &Arrow_Purchase::SelectArrow)
                                   .add("selectArrowPanel", &Arrow_Purchase::selectArrowPanel)
                                   .add("selectBowsPanel", &Arrow_Purchase::selectBowsPanel)
                                   .add("ArrowBuy5000", &Arrow_Purchase::ArrowBuy5000)
                                   .add("ArrowBuy8000", &Arrow_Purchase::ArrowBuy8000)
                                   .add("ArrowBuy10000", &Arrow_Purchase::ArrowBuy10000)
                                   .add("ArrowBuy12000", &Arrow_Purchase::ArrowBuy12000)
                                   .add("ArrowBuy14000", &Arrow_Purchase::ArrowBuy14000)
                                   .add("Insufficent", &Arrow_Purchase::Insufficent);
  return t;
}

void Arrow_Purchase::start() {
  // The starting balance is a gift for a new player only: coins won in the story mode and the change left
  // after purchases stay when the menu opens again.
  if (!PlayerPrefs::hasKey("TotalCoins")) PlayerPrefs::setInt("TotalCoins", kStartingCoins);
}

void Arrow_Purchase::Shop() {
  show(mainmanu, false);
  show(Shop_Penal, true);
}

void Arrow_Purchase::SelectArrow() {
  show(mainmanu, true);
  show(Shop_Penal, false);
  AdsScript::videowithstartapp();
}

void Arrow_Purchase::selectArrowPanel() {
  show(arrowpanel, true);
  show(bowpanel, false);
}

void Arrow_Purchase::selectBowsPanel() {
  show(arrowpanel, false);
  show(bowpanel, true);
}

void Arrow_Purchase::ArrowBuy5000() { buy(5000, Select); }
void Arrow_Purchase::ArrowBuy8000() { buy(8000, Select1); }
void Arrow_Purchase::ArrowBuy10000() { buy(10000, Select2); }
void Arrow_Purchase::ArrowBuy12000() { buy(12000, Select3); }
void Arrow_Purchase::ArrowBuy14000() { buy(14000, Select); }

// With the starting 20000 coins, ArrowBuy12000 leaves 8000; a second one finds 8000 < 12000 and
// takes nothing, while ArrowBuy8000 still goes through and leaves 0.
void Arrow_Purchase::buy(int price, GameObject* marker) {
  const int balance = PlayerPrefs::getInt("TotalCoins");
  if (balance < price) {
    invoke("Insufficent", 0.f);
    return;
  }
  show(marker, true);
  PlayerPrefs::setInt("TotalCoins", balance - price);
}

void Arrow_Purchase::Insufficent() {
  show(insuficient_Balance, true);
  startRoutine(wait());
}

// Each shortfall runs its own wait, so the first one to finish hides the message.
Routine Arrow_Purchase::wait() {
  // A shortfall 1.5 seconds into an earlier one's wait keeps its message for only the remaining
  // 0.5 seconds.
  co_await WaitSeconds{kMessageSeconds};
  show(insuficient_Balance, false);
}

}  // namespace nock
