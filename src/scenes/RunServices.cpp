/*
 * Creates the run's saved-data and advertising objects, one component on each, and gives the
 * manager its ids before the ads script is added.
 */
#include "scenes/RunServices.h"

#include "ads/AdsManager.h"
#include "ads/AdsScript.h"
#include "engine/game_object.h"
#include "flow/IO.h"

namespace nock {

namespace {

// The advertising account of the offline provider.
constexpr const char* kAdsAppId = "nock-offline";
constexpr const char* kAdsInterstitialId = "nock-interstitial";
constexpr const char* kAdsRewardedId = "nock-rewarded";

}  // namespace

void buildRunServices() {
  GameObject::create("IO").addComponent<IO>();
  auto& ads = GameObject::create("AdsManager").addComponent<AdsManager>();
  // Set once addComponent has returned, so nothing that runs inside that call sees these ids.
  ads.AndroidAppID = kAdsAppId;
  ads.AndroidInterstitialID = kAdsInterstitialId;
  ads.AndroidVideoID = kAdsRewardedId;
  GameObject::create("AdsScript").addComponent<AdsScript>();
}

}  // namespace nock
