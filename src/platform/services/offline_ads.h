#pragma once
// The advertising provider of a game that has no advertising network: requests fill after a short wait of
// real time (so they also fill while the game is paused), and showing one puts up a full-screen card of the
// game's own (AdHouse), until the player closes it. A rewarded card earns its reward
// when it has been up for its countdown. With advertising turned off nothing ever fills; a rewarded request
// then fails with "No fill" after the same wait. Every operation is traced as `ad`.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system.h"
#include "engine/weak.h"
#include "platform/services/ad_house.h"
#include "platform/services/ad_service.h"

namespace nock {

class AdCard;
class Engine;

class OfflineAdProvider final : public AdService, public System {
 public:
  static constexpr double kLoadSeconds = 1.5;
  static constexpr double kRewardSeconds = 5.0;
  static constexpr const char* kNoFill = "No fill";
  // The preference that keeps advertising off from one run to the next (1 = off).
  static constexpr const char* kOffPreference = "AdsOff";

  struct Card {
    std::string_view title;
    std::string_view body;
    bool rewarded = false;
  };

  // Joins the engine's frame and becomes the run's advertising service until it is destroyed. `house` must
  // outlive the provider.
  OfflineAdProvider(Engine& engine, bool enabled, const AdHouse& house);
  ~OfflineAdProvider() override;
  OfflineAdProvider(const OfflineAdProvider&) = delete;
  OfflineAdProvider& operator=(const OfflineAdProvider&) = delete;

  void initialize(std::string_view appId) override;
  void initialize(std::string_view appId, std::function<void()> onComplete) override;
  std::shared_ptr<InterstitialAd> createInterstitial(std::string_view unitId) override;
  std::shared_ptr<RewardedAd> createRewarded(std::string_view unitId) override;
  bool cardShowing() const override { return showing_ != nullptr; }

  // Switched off, nothing loaded shows and no request fills; switched on again, the requests left waiting
  // fill after the usual wait.
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);

  // The card on screen; null when none shows. Where the game has an interface, the card is also drawn
  // (AdCard) and its close button closes it.
  const Card* card() const { return showing_ ? &card_ : nullptr; }
  const AdHouse& house() const { return house_; }
  // Real seconds until a rewarded card has earned its reward; 0 for an interstitial or once earned.
  double rewardSecondsLeft() const;
  // The player's close: the card goes, a rewarded card that ran its countdown raises the reward, then
  // the closed event.
  void closeCard();

  // Fills the requests whose wait is over and delivers the initialisation notices.
  void beginFrame() override;

  struct Slot;

 private:
  friend struct Slot;
  void load(Slot& slot);
  void show(Slot& slot);
  void trace(std::string_view op, const Slot& slot) const;

  Engine& engine_;
  bool enabled_;
  const AdHouse& house_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // ads outliving the provider find it gone
  std::vector<std::weak_ptr<Slot>> loading_;
  std::vector<std::function<void()>> initDone_, delivering_;
  std::shared_ptr<Slot> showing_;
  Weak<AdCard> view_;
  Card card_;
  double shownAt_ = 0;
  size_t nextCard_ = 0;
};

}  // namespace nock
