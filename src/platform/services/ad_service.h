#pragma once
// The advertising service as the game sees it: interstitial and rewarded advertisements per unit
// identifier, loaded with a request, shown once loaded, and their events. A provider may deliver the events
// from the frame loop; handlers should only log or ask for a new advertisement.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace nock {

// What a load asks for. The game asks for nothing in particular: no keywords, targeting or extras.
struct AdRequest {};

class Ad {
 public:
  virtual ~Ad() = default;
  virtual void load(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  // Shows the advertisement if it has loaded; otherwise nothing happens. An advertisement shows once.
  virtual void show() = 0;

  std::function<void()> onClosed;
};

class InterstitialAd : public Ad {};

class RewardedAd : public Ad {
 public:
  std::function<void(const std::string& message)> onFailedToLoad;
  std::function<void(double amount, const std::string& type)> onUserEarnedReward;
};

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void initialize(std::string_view appId) = 0;
  virtual void initialize(std::string_view appId, std::function<void()> onComplete) = 0;
  virtual std::shared_ptr<InterstitialAd> createInterstitial(std::string_view unitId) = 0;
  virtual std::shared_ptr<RewardedAd> createRewarded(std::string_view unitId) = 0;
  // True while an advertisement covers the screen; the game underneath must not take the pointer then.
  virtual bool cardShowing() const = 0;

  // The run's service; null when the app has none.
  static AdService* current();
  static void install(AdService* service);
};

}  // namespace nock
