#pragma once
// Keeps one interstitial and one rewarded advertisement loaded and shows the interstitial when the game
// asks. It lives for the whole run; the identifiers belong to the publisher's account and come from the scene.
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/weak.h"

namespace nock {

class InterstitialAd;
class RewardedAd;

class AdsManager : public Behaviour<AdsManager> {
 public:
  static Weak<AdsManager> instance;

  std::string AndroidAppID;
  std::string AndroidInterstitialID;
  std::string AndroidVideoID;

  void ShowInterstitialAds();
  void ShowRewardedVideo();

  void HandleOnAdClosed();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleUserEarnedReward(double amount, const std::string& type);
  void HandleRewardedAdClosed();

  const MethodTable& methods() const override;

 protected:
  void awake() override;
  void start() override;

 private:
  void RequestInterstitial();
  void RequestRewardedVideo();

  std::shared_ptr<InterstitialAd> interstitial_;
  std::shared_ptr<RewardedAd> rewarded_;
  std::string line_;  // the failed load's log line
};

}  // namespace nock
