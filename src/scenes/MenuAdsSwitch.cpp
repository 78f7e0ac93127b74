#include "scenes/MenuAdsSwitch.h"

#include "platform/prefs/player_prefs.h"
#include "platform/services/offline_ads.h"
#include "platform/ui/toggle.h"

namespace nock {

namespace {
OfflineAdProvider* provider() { return dynamic_cast<OfflineAdProvider*>(AdService::current()); }
}  // namespace

const MethodTable& MenuAdsSwitch::methods() const {
  static const MethodTable t = MethodTable().add("SetAdsOn", &MenuAdsSwitch::SetAdsOn);
  return t;
}

void MenuAdsSwitch::start() {
  // The provider knows best: a run started with --ads off shows the switch off.
  const OfflineAdProvider* ads = provider();
  const bool on = ads ? ads->enabled() : PlayerPrefs::getInt(OfflineAdProvider::kOffPreference) == 0;
  if (toggle) toggle->setIsOnWithoutNotify(on);
}

void MenuAdsSwitch::SetAdsOn(bool on) {
  PlayerPrefs::setInt(OfflineAdProvider::kOffPreference, on ? 0 : 1);
  if (OfflineAdProvider* ads = provider()) ads->setEnabled(on);
}

}  // namespace nock
