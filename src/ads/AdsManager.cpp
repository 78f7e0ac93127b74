/*
 * Keeps an interstitial and a rewarded video ready by asking for a new one whenever the old one is
 * closed. awake settles which component holds the shared instance, and start, which must come
 * after it, sets up the service and sends the first two requests. The show methods use what those
 * requests left behind, and the close handlers send the next ones. With no current service nothing
 * is requested, so the pointers stay null and the show methods do nothing.
 */
#include "ads/AdsManager.h"

#include <charconv>

#include "engine/game_object.h"
#include "engine/log.h"
#include "platform/services/ad_service.h"

namespace nock {

Weak<AdsManager> AdsManager::instance;

const MethodTable& AdsManager::methods() const {
  static const MethodTable t = MethodTable()
                                   .add("ShowInterstitialAds", &AdsManager::ShowInterstitialAds)
                                   .add("ShowRewardedVideo", &AdsManager::ShowRewardedVideo);
  return t;
}

void AdsManager::awake() {
  line_.reserve(128);
  // The game needs exactly one advertising component: a scene that brings another one while the first
  // lives on keeps the first, with its advertisements already loaded.
  if (instance && instance.get() != this) {
    gameObject().destroy();
    return;
  }
  instance = this;
  gameObject().dontDestroyOnLoad();
}

void AdsManager::start() {
  // Only the component that won in awake goes on, so a duplicate sends no requests of its own.
  if (instance.get() != this) return;
  AdService* service = AdService::current();
  if (!service) return;
  service->initialize(AndroidAppID);
  service->initialize(AndroidAppID, [] {});
  RequestInterstitial();
  RequestRewardedVideo();
}

void AdsManager::RequestInterstitial() {
  AdService* service = AdService::current();
  if (!service) return;
  interstitial_ = service->createInterstitial(AndroidInterstitialID);
  // The callback holds a weak handle, so a close reported after this component is gone does
  // nothing.
  Weak<AdsManager> self = this;
  interstitial_->onClosed = [self] {
    if (self) self->HandleOnAdClosed();
  };
  interstitial_->load(AdRequest{});
}

void AdsManager::RequestRewardedVideo() {
  AdService* service = AdService::current();
  if (!service) return;
  rewarded_ = service->createRewarded(AndroidVideoID);
  Weak<AdsManager> self = this;
  // All three callbacks are in place before load, so even an early answer finds its handler.
  rewarded_->onFailedToLoad = [self](const std::string& message) {
    if (self) self->HandleRewardedAdFailedToLoad(message);
  };
  rewarded_->onUserEarnedReward = [self](double amount, const std::string& type) {
    if (self) self->HandleUserEarnedReward(amount, type);
  };
  rewarded_->onClosed = [self] {
    if (self) self->HandleRewardedAdClosed();
  };
  rewarded_->load(AdRequest{});
}

void AdsManager::ShowInterstitialAds() {
  // A call that comes before loading has finished is dropped, not kept for later.
  if (interstitial_ && interstitial_->isLoaded()) interstitial_->show();
}

void AdsManager::ShowRewardedVideo() {
  if (rewarded_ && rewarded_->isLoaded()) rewarded_->show();
}

void AdsManager::HandleOnAdClosed() { RequestInterstitial(); }

void AdsManager::HandleRewardedAdFailedToLoad(const std::string& message) {
  constexpr std::string_view kLine = "HandleRewardedAdFailedToLoad event received with message: ";
  // Written into kept room: the line is the same every time.
  if (line_.capacity() < kLine.size() + message.size()) line_.reserve(kLine.size() + message.size() + 64);
  // The fixed part is 58 characters, so the 128 reserved in awake take a message of 70 without
  // growing.
  line_.assign(kLine);
  line_ += message;
  logLine(line_);
}

void AdsManager::HandleUserEarnedReward(double amount, const std::string& type) {
  // The amount in its shortest decimal form: 1 rather than 1.000000.
  char buf[32];
  // The shortest form of a double needs at most 24 characters, so the buffer always suffices. It
  // isn't null-terminated, hence the string built from the range.
  auto res = std::to_chars(buf, buf + sizeof buf, amount);
  logLine("HandleRewardedAdRewarded event received for " + std::string(buf, res.ptr) + " " + type);
}

void AdsManager::HandleRewardedAdClosed() { RequestRewardedVideo(); }

}  // namespace nock
