#include "platform/services/offline_ads.h"

#include <algorithm>
#include <limits>
#include <type_traits>
#include <utility>

#include "engine/engine.h"
#include "platform/render/input.h"
#include "platform/services/ad_card.h"
#include "platform/ui/ui_system.h"

namespace nock {

namespace {

}  // namespace

struct OfflineAdProvider::Slot {
  enum class State { Idle, Loading, Loaded, Showing, Shown };

  // The provider may be gone at the end of the run while the game still holds its advertisements.
  void load() {
    if (!alive.expired()) provider->load(*this);
  }
  void show() {
    if (!alive.expired()) provider->show(*this);
  }
  bool loaded() const { return state == State::Loaded && !alive.expired() && provider->enabled(); }

  OfflineAdProvider* provider = nullptr;
  std::weak_ptr<int> alive;
  std::weak_ptr<Slot> self;  // shares ownership with the advertisement that holds this slot
  std::string unitId;
  Ad* ad = nullptr;
  RewardedAd* rewarded = nullptr;  // null for an interstitial
  State state = State::Idle;
  double due = 0;
};

namespace {

// Calls one of an advertisement's handlers without a copy of it (copying a handler allocates): it is taken
// out for the call and put back after, unless the call gave the advertisement a new one. Whoever calls
// holds the advertisement, so it stays alive while its handler runs.
template <class Handler, class... Args>
void callHandler(Handler& handler, const Args&... args) {
  Handler taken;
  taken.swap(handler);
  if (taken) taken(args...);
  if (!handler) handler.swap(taken);
}

template <class Base>
class OfflineAd final : public Base {
 public:
  void load(const AdRequest&) override { slot.load(); }
  bool isLoaded() const override { return slot.loaded(); }
  void show() override { slot.show(); }

  OfflineAdProvider::Slot slot;
};

template <class Base>
std::shared_ptr<OfflineAd<Base>> makeAd(OfflineAdProvider* provider, const std::shared_ptr<int>& alive,
                                        std::string_view unitId) {
  auto ad = std::make_shared<OfflineAd<Base>>();
  auto& slot = ad->slot;
  slot.provider = provider;
  slot.alive = alive;
  slot.self = std::shared_ptr<OfflineAdProvider::Slot>(ad, &slot);
  slot.unitId = unitId;
  slot.ad = ad.get();
  if constexpr (std::is_same_v<Base, RewardedAd>) slot.rewarded = ad.get();
  return ad;
}

}  // namespace

OfflineAdProvider::OfflineAdProvider(Engine& engine, bool enabled, const AdHouse& house)
    : engine_(engine), enabled_(enabled), house_(house) {
  engine_.addSystem(this);
  AdService::install(this);
}

OfflineAdProvider::~OfflineAdProvider() {
  if (AdCard* view = view_.get()) view->dismiss();
  if (AdService::current() == this) AdService::install(nullptr);
  engine_.removeSystem(this);
}

void OfflineAdProvider::trace(std::string_view op, const Slot& slot) const {
  TraceEvent(engine_.trace(), "ad")
      .field("op", op)
      .field("unit", slot.unitId)
      .field("format", slot.rewarded ? "rewarded" : "interstitial");
}

void OfflineAdProvider::initialize(std::string_view appId) {
  TraceEvent(engine_.trace(), "ad").field("op", "init").field("app", appId);
}

void OfflineAdProvider::initialize(std::string_view appId, std::function<void()> onComplete) {
  initialize(appId);
  if (onComplete) initDone_.push_back(std::move(onComplete));
}

std::shared_ptr<InterstitialAd> OfflineAdProvider::createInterstitial(std::string_view unitId) {
  return makeAd<InterstitialAd>(this, alive_, unitId);
}

std::shared_ptr<RewardedAd> OfflineAdProvider::createRewarded(std::string_view unitId) {
  return makeAd<RewardedAd>(this, alive_, unitId);
}

void OfflineAdProvider::load(Slot& slot) {
  trace("load", slot);
  // A request that is under way or filled is not started over; one that was shown may load again.
  if (slot.state == Slot::State::Loading || slot.state == Slot::State::Loaded || slot.state == Slot::State::Showing)
    return;
  slot.state = Slot::State::Loading;
  slot.due = engine_.unscaledTime() + kLoadSeconds;
  loading_.push_back(slot.self);
}

void OfflineAdProvider::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  TraceEvent(engine_.trace(), "ad").field("op", on ? "enabled" : "disabled");
  if (!on) return;
  const double now = engine_.unscaledTime();
  for (const auto& weak : loading_)
    if (std::shared_ptr<Slot> slot = weak.lock(); slot && slot->state == Slot::State::Loading)
      slot->due = std::min(slot->due, now + kLoadSeconds);
}

void OfflineAdProvider::show(Slot& slot) {
  if (!slot.loaded() || showing_) {
    trace("show-ignored", slot);
    return;
  }
  slot.state = Slot::State::Showing;
  showing_ = slot.self.lock();
  const AdHouse::Card& text = house_.cards[nextCard_++ % house_.cards.size()];
  card_ = Card{text.title, text.body, slot.rewarded != nullptr};
  shownAt_ = engine_.unscaledTime();
  trace("show", slot);
  if (UiSystem::current()) view_ = &AdCard::open(*this);
}

double OfflineAdProvider::rewardSecondsLeft() const {
  if (!showing_ || !showing_->rewarded) return 0;
  return std::max(0.0, shownAt_ + kRewardSeconds - engine_.unscaledTime());
}

void OfflineAdProvider::closeCard() {
  if (!showing_) return;
  // Holding the advertisement keeps it alive while its handlers replace it with a fresh one.
  std::shared_ptr<Slot> slot = std::move(showing_);
  slot->state = Slot::State::Shown;
  if (AdCard* view = view_.get()) view->dismiss();
  view_ = nullptr;
  if (slot->rewarded && engine_.unscaledTime() >= shownAt_ + kRewardSeconds) {
    TraceEvent(engine_.trace(), "ad")
        .field("op", "reward")
        .field("unit", slot->unitId)
        .field("format", "rewarded")
        .field("amount", static_cast<float>(house_.rewardAmount))
        .field("type", house_.rewardType);
    callHandler(slot->rewarded->onUserEarnedReward, house_.rewardAmount, house_.rewardType);
  }
  trace("closed", *slot);
  callHandler(slot->ad->onClosed);
}

void OfflineAdProvider::beginFrame() {
  // The back key closes a card that covers the game, as it closes an advertisement on a phone; the game
  // underneath never sees that press.
  if (showing_) {
    if (Input* input = Input::currentOrNull(); input && input->getKeyDown("escape")) {
      input->consumeKeyDown("escape");
      closeCard();
    }
  }
  // Handlers may initialise again; swapping keeps both lists' storage for the next time.
  delivering_.swap(initDone_);
  for (auto& done : delivering_) done();
  delivering_.clear();

  const double now = engine_.unscaledTime();
  // Handlers may start new requests, which land at the end of the list: index, don't iterate.
  for (size_t i = 0; i < loading_.size(); ++i) {
    std::shared_ptr<Slot> slot = loading_[i].lock();
    if (!slot || slot->state != Slot::State::Loading || now < slot->due) continue;
    if (enabled_) {
      slot->state = Slot::State::Loaded;
      trace("loaded", *slot);
      continue;
    }
    // No network to fill it: an interstitial waits for good, a rewarded request fails and may be retried.
    if (!slot->rewarded) {
      slot->due = std::numeric_limits<double>::infinity();
      continue;
    }
    slot->state = Slot::State::Idle;
    TraceEvent(engine_.trace(), "ad")
        .field("op", "failed")
        .field("unit", slot->unitId)
        .field("format", "rewarded")
        .field("message", kNoFill);
    callHandler(slot->rewarded->onFailedToLoad, std::string(kNoFill));
  }
  // Requests waiting for good stay listed: switching advertising on again lets them fill.
  std::erase_if(loading_, [](const std::weak_ptr<Slot>& w) {
    auto slot = w.lock();
    return !slot || slot->state != Slot::State::Loading;
  });
}

}  // namespace nock
