/*
 * Runs the offline ad provider through its life: initialise, load after a delay, show a card,
 * count down a reward, close, and request again. Time moves only through engine frames, so each
 * test steps up to a deadline and then just past it. Results are read from the handlers the test
 * sets and from the trace, where ops() reduces the ad lines to their operation names in order.
 * Placement stands in for the game by requesting a new ad from inside the closed handler, which
 * tests how long the provider keeps the old one alive.
 */
#include "platform/services/offline_ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "test_house.h"
#include "trace_log.h"

namespace nock {
namespace {

constexpr double kFrame = 0.05;

class OfflineAdsTest : public ::testing::Test {
 protected:
  // Real seconds of frames; unscaled time moves on whatever the time scale.
  void run(double seconds) {
    // The small allowance stops a sum of steps that falls a hair short of the target from adding a
    // frame; run(0.15) is three frames.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) engine.frame(kFrame);
  }
  std::vector<std::string> ops() const {
    std::vector<std::string> out;
    for (const auto& line : trace.lines("ad")) {
      // Skips the six characters of the key and opening quote, then takes everything up to the
      // next quote, so "op":"load" yields load.
      auto at = line.find(R"("op":")") + 6;
      out.push_back(line.substr(at, line.find('"', at) - at));
    }
    return out;
  }

  Engine engine;
  test::TraceLog trace{engine};
};

// The way the game keeps its advertisements: a fresh one is requested from inside the closed handler,
// which drops the object whose handler is running.
struct Placement {
  // The closed handler captures this object's address and the service is held by reference, so a
  // Placement must stay where it was built and not outlive its provider.
  explicit Placement(AdService& ads) : service(ads) { request(); }
  void request() {
    // When called from the handler, this assignment gives up the last reference held here to the
    // ad whose handler is still running. The provider has to hold that ad until the handler
    // returns.
    interstitial = service.createInterstitial("inter-unit");
    interstitial->onClosed = [this] {
      ++closed;
      request();
    };
    interstitial->load(AdRequest{});
  }
  AdService& service;
  std::shared_ptr<InterstitialAd> interstitial;
  int closed = 0;
};

TEST_F(OfflineAdsTest, InitialisationNoticeComesFromTheNextFrame) {
  OfflineAdProvider ads(engine, true, test::kHouse);
  EXPECT_EQ(AdService::current(), &ads);
  int done = 0;
  ads.initialize("app-id");
  // A second call must still get its notice, even though the first was made without a handler.
  ads.initialize("app-id", [&] { ++done; });
  EXPECT_EQ(done, 0);
  engine.frame(kFrame);
  // The extra frame shows that the notice is given once and not on each frame.
  engine.frame(kFrame);
  EXPECT_EQ(done, 1);
  auto lines = trace.lines("ad");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find(R"("op":"init","app":"app-id")"), std::string::npos) << lines[0];
}

TEST_F(OfflineAdsTest, LoadsAfterTheDelayInRealTimeEvenWhilePaused) {
  OfflineAdProvider ads(engine, true, test::kHouse);
  engine.setTimeScale(0);
  auto ad = ads.createInterstitial("inter-unit");
  ad->load(AdRequest{});
  run(OfflineAdProvider::kLoadSeconds - 0.1);
  EXPECT_FALSE(ad->isLoaded());
  // Together the two runs end 0.05 past the load time, one frame after the ad is due.
  run(0.15);
  EXPECT_TRUE(ad->isLoaded());
  auto lines = trace.lines("ad");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find(R"("op":"load","unit":"inter-unit","format":"interstitial")"), std::string::npos);
  EXPECT_NE(lines[1].find(R"("op":"loaded","unit":"inter-unit")"), std::string::npos);
}

TEST_F(OfflineAdsTest, ShowBeforeLoadedIsIgnored) {
  OfflineAdProvider ads(engine, true, test::kHouse);
  auto ad = ads.createInterstitial("inter-unit");
  // Refused because nothing was requested; the second show below is refused because the load is
  // still running.
  ad->show();
  ad->load(AdRequest{});
  ad->show();
  EXPECT_FALSE(ads.cardShowing());
  EXPECT_EQ(ads.card(), nullptr);
  EXPECT_EQ(ops(), (std::vector<std::string>{"show-ignored", "load", "show-ignored"}));
}

// Show, close, a fresh request from the handler, and the same again: the game's interstitial cycle.
TEST_F(OfflineAdsTest, CloseRaisesClosedAndTheNextRequestLoadsAgain) {
  OfflineAdProvider ads(engine, true, test::kHouse);
  Placement placement(ads);
  run(OfflineAdProvider::kLoadSeconds + kFrame);
  ASSERT_TRUE(placement.interstitial->isLoaded());

  // Watches the first ad without keeping it alive, so its release can be checked after the close.
  std::weak_ptr<InterstitialAd> first = placement.interstitial;
  placement.interstitial->show();
  ASSERT_TRUE(ads.cardShowing());
  ASSERT_NE(ads.card(), nullptr);
  EXPECT_FALSE(ads.card()->title.empty());
  EXPECT_FALSE(ads.card()->rewarded);
  EXPECT_FALSE(placement.interstitial->isLoaded());  // shown once, gone
  // Copied because the card is gone by the time the two titles are compared.
  std::string firstTitle(ads.card()->title);

  ads.closeCard();
  EXPECT_FALSE(ads.cardShowing());
  EXPECT_EQ(placement.closed, 1);
  EXPECT_TRUE(first.expired());  // the old one is dropped once its handler is done
  placement.interstitial->show();  // the new one is still loading
  EXPECT_FALSE(ads.cardShowing());

  run(OfflineAdProvider::kLoadSeconds + kFrame);
  placement.interstitial->show();
  ASSERT_TRUE(ads.cardShowing());
  // The house must hold at least two cards with different titles for this to pass.
  EXPECT_NE(ads.card()->title, firstTitle);  // the house shows its cards in turn
  ads.closeCard();
  EXPECT_EQ(placement.closed, 2);
  // The final load comes from the second closed handler, which requests another ad straight away.
  EXPECT_EQ(ops(), (std::vector<std::string>{"load", "loaded", "show", "closed", "load", "show-ignored", "loaded",
                                             "show", "closed", "load"}));
}

TEST_F(OfflineAdsTest, OnlyOneCardShowsAtATime) {
  OfflineAdProvider ads(engine, true, test::kHouse);
  auto a = ads.createInterstitial("a");
  auto b = ads.createRewarded("b");
  a->load(AdRequest{});
  b->load(AdRequest{});
  run(OfflineAdProvider::kLoadSeconds + kFrame);
  a->show();
  // Refused while the first card is up. The refusal must not use the ad up, so the same object can
  // be shown after the close.
  b->show();
  EXPECT_FALSE(ads.card()->rewarded);
  EXPECT_TRUE(b->isLoaded());  // still there for later
  ads.closeCard();
  b->show();
  EXPECT_TRUE(ads.card()->rewarded);
}

struct RewardCase {
  const char* name;
  double secondsShown;
  bool earned;
  // Found by the test framework through the argument's type; failures then print the case name
  // instead of raw bytes.
  friend void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }
};

// The base fixture is an ordinary one, so the parameter interface is added beside it.
class RewardedAdTest : public OfflineAdsTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardedAdTest, TheRewardComesBeforeClosedOnlyAfterTheCountdown) {
  OfflineAdProvider ads(engine, true, test::kHouse);
  auto ad = ads.createRewarded("video-unit");
  std::vector<std::string> events;
  ad->onFailedToLoad = [&](const std::string& m) { events.push_back("failed " + m); };
  ad->onUserEarnedReward = [&](double amount, const std::string& type) {
    // Gives "1.000000" for an amount of 1; the expected text below is built by the same call.
    events.push_back("reward " + std::to_string(amount) + " " + type);
  };
  ad->onClosed = [&] { events.push_back("closed"); };
  ad->load(AdRequest{});
  run(OfflineAdProvider::kLoadSeconds + kFrame);
  ad->show();
  ASSERT_TRUE(ads.cardShowing());
  // No frame has run since the show, so the full time is left.
  EXPECT_DOUBLE_EQ(ads.rewardSecondsLeft(), OfflineAdProvider::kRewardSeconds);
  run(GetParam().secondsShown);
  // The exact comparison with 0 needs the countdown to stop at zero rather than run below it.
  EXPECT_EQ(ads.rewardSecondsLeft() == 0, GetParam().earned);
  ads.closeCard();
  if (GetParam().earned) {
    EXPECT_EQ(events, (std::vector<std::string>{"reward " + std::to_string(1.0) + " coins", "closed"}));
    auto lines = trace.lines("ad");
    // The line before the last, as the closing is traced after the reward.
    EXPECT_NE(lines[lines.size() - 2].find(R"("op":"reward","unit":"video-unit","format":"rewarded","amount":1,"type":"coins")"),
              std::string::npos)
        << lines[lines.size() - 2];
  } else {
    EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
  }
}

// The margins are whole frames of 0.05: four short of the end in the second case and two past it
// in the third.
INSTANTIATE_TEST_SUITE_P(Countdown, RewardedAdTest,
                         ::testing::Values(RewardCase{"ClosedAtOnce", 0, false},
                                           RewardCase{"ClosedJustBefore", OfflineAdProvider::kRewardSeconds - 0.2, false},
                                           RewardCase{"WatchedToTheEnd", OfflineAdProvider::kRewardSeconds + 0.1, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(OfflineAdsTest, TurnedOffNothingFillsAndRewardedRequestsFail) {
  OfflineAdProvider ads(engine, false, test::kHouse);
  auto inter = ads.createInterstitial("inter-unit");
  auto video = ads.createRewarded("video-unit");
  std::vector<std::string> failures;
  video->onFailedToLoad = [&](const std::string& m) { failures.push_back(m); };
  inter->load(AdRequest{});
  video->load(AdRequest{});
  run(OfflineAdProvider::kLoadSeconds - 0.1);
  // A refusal waits out the same delay as a successful load, so it must not have arrived yet.
  EXPECT_TRUE(failures.empty());
  run(10);
  EXPECT_EQ(failures, (std::vector<std::string>{"No fill"}));
  EXPECT_FALSE(inter->isLoaded());
  EXPECT_FALSE(video->isLoaded());
  inter->show();
  video->show();
  EXPECT_FALSE(ads.cardShowing());
  // There is one "failed" for two loads: the interstitial gets no fill without a trace line.
  EXPECT_EQ(ops(), (std::vector<std::string>{"load", "load", "failed", "show-ignored", "show-ignored"}));
  auto lines = trace.lines("ad");
  EXPECT_NE(lines[2].find(R"("op":"failed","unit":"video-unit","format":"rewarded","message":"No fill")"),
            std::string::npos)
      << lines[2];
}

// A handler is called as it was set, and it stays set after its call; one that gives its advertisement a
// new handler while it runs leaves the new one in place.
TEST_F(OfflineAdsTest, AHandlerStaysSetAfterItsCallUnlessItSetANewOne) {
  OfflineAdProvider ads(engine, false, test::kHouse);
  auto video = ads.createRewarded("video-unit");
  std::vector<std::string> calls;
  video->onFailedToLoad = [&](const std::string& m) { calls.push_back("first " + m); };
  video->load(AdRequest{});
  run(10);
  ASSERT_EQ(calls, (std::vector<std::string>{"first No fill"}));
  ASSERT_TRUE(video->onFailedToLoad) << "kept after its call";
  video->load(AdRequest{});
  run(10);
  EXPECT_EQ(calls, (std::vector<std::string>{"first No fill", "first No fill"}));

  // The handler captures a raw pointer, since a shared one stored inside the ad would keep the ad
  // alive for good.
  video->onFailedToLoad = [&, ad = video.get()](const std::string&) {
    calls.push_back("replacing");
    // Assigning here replaces the stored handler while it is running, so the provider must run it
    // from somewhere the assignment does not reach.
    ad->onFailedToLoad = [&](const std::string&) { calls.push_back("replacement"); };
  };
  video->load(AdRequest{});
  run(10);
  // The third failure reached the replacing handler; this fourth one goes to the handler it
  // installed.
  video->load(AdRequest{});
  run(10);
  EXPECT_EQ(calls, (std::vector<std::string>{"first No fill", "first No fill", "replacing", "replacement"}));
}

TEST_F(OfflineAdsTest, DroppedOrOrphanedAdvertisementsAreHarmless) {
  std::shared_ptr<InterstitialAd> orphan;
  {
    OfflineAdProvider ads(engine, true, test::kHouse);
    auto dropped = ads.createInterstitial("dropped");
    dropped->load(AdRequest{});
    // Dropped while its load is pending, so no "loaded" may follow even after the delay has
    // passed.
    dropped.reset();
    orphan = ads.createInterstitial("orphan");
    run(OfflineAdProvider::kLoadSeconds + kFrame);
    EXPECT_EQ(ops(), (std::vector<std::string>{"load"}));
  }
  // The provider's end also clears the current service, so nothing is left pointing at it.
  EXPECT_EQ(AdService::current(), nullptr);
  // The ad outlives its provider; load and show must then do nothing and add no trace line.
  orphan->load(AdRequest{});
  orphan->show();
  engine.frame(kFrame);
  EXPECT_FALSE(orphan->isLoaded());
  EXPECT_EQ(ops(), (std::vector<std::string>{"load"}));
}

}  // namespace
}  // namespace nock
