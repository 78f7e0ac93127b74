/*
 * Drives the advertising component through scenes of a real engine, with the offline provider
 * answering its requests, and checks the order of the operations that come out. The fixture
 * listens to the engine's trace and sorts it into advertising operations, log lines and other
 * events. A typical test loads a scene, runs frames until the loads are done, empties the record
 * with take(), shows or closes an advertisement and compares what was recorded since. Without that
 * take() the start-up operations would be part of the comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/AdsScript.h"
#include "ads/HouseAds.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/services/offline_ads.h"

namespace nock::test {
namespace {

using Ops = std::vector<std::string>;
constexpr double kFrame = 0.05;

// Finds the first "name":" in the line and returns the text up to the next quote, so {"op":"show"}
// gives show for op. A missing field gives an empty string. Escapes are not undone: a value
// holding an escaped quote would end there.
std::string field(const std::string& line, const std::string& name) {
  const std::string key = "\"" + name + "\":\"";
  const size_t at = line.find(key);
  if (at == std::string::npos) return {};
  const size_t from = at + key.size();
  return line.substr(from, line.find('"', from) - from);
}

// Two scenes that carry the advertising component, as the menu and a game scene do.
class AdsTest : public ::testing::Test {
 protected:
  explicit AdsTest(bool adsEnabled = true) : ads(engine, adsEnabled, HouseAds()) {
    auto scene = [] {
      auto& m = GameObject::create("AdsManager").addComponent<AdsManager>();
      m.AndroidAppID = "app-1";
      m.AndroidInterstitialID = "inter-1";
      m.AndroidVideoID = "video-1";
      GameObject::create("AdsScript").addComponent<AdsScript>();
    };
    engine.registerScene("Menu", scene);
    engine.registerScene("Game", scene);
    // An operation without a format keeps the joining space, which is why the tests expect "init "
    // with a blank at its end.
    engine.trace().addListener([this](std::string_view ev, std::string_view, std::string_view line) {
      if (ev == "ad") trace.push_back(field(std::string(line), "op") + " " + field(std::string(line), "format"));
      if (ev == "log") logs.emplace_back(field(std::string(line), "text"));
      if (ev != "ad" && ev != "log") others.emplace_back(ev);
    });
  }
  void run(double seconds) {
    // The small slack absorbs the rounding that builds up in t, so run(0.2) is four frames and not
    // five. A part of a frame counts as a whole one.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) engine.frame(kFrame);
  }
  // Frames until both advertisements have had their time to load.
  void untilLoaded() { run(OfflineAdProvider::kLoadSeconds + 0.1); }
  Ops take() {
    Ops out;
    // Swapping hands over the record and leaves the member empty, so the next take() holds only
    // later operations.
    out.swap(trace);
    return out;
  }

  // The engine is declared before the provider, which is constructed with it and is destroyed
  // first.
  Engine engine;
  OfflineAdProvider ads;
  Ops trace;
  std::vector<std::string> logs, others;
};

class AdsWithoutFillTest : public AdsTest {
 protected:
  // Turns the provider's advertisements off, so that loads end in failure.
  AdsWithoutFillTest() : AdsTest(false) {}
};

TEST_F(AdsTest, StartInitialisesTwiceAndLoadsOneOfEachFormat) {
  engine.loadSceneNow("Menu");
  engine.frame(kFrame);
  EXPECT_EQ(take(), (Ops{"init ", "init ", "load interstitial", "load rewarded"}));
  untilLoaded();
  EXPECT_EQ(take(), (Ops{"loaded interstitial", "loaded rewarded"}));
}

TEST_F(AdsTest, ShowingAsksForNothingUntilTheInterstitialHasLoaded) {
  engine.loadSceneNow("Menu");
  AdsManager::instance->ShowInterstitialAds();  // before its first request
  engine.frame(kFrame);
  take();
  AdsManager::instance->ShowInterstitialAds();  // requested, still loading
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(ads.card(), nullptr);
  untilLoaded();
  take();
  AdsManager::instance->ShowInterstitialAds();
  EXPECT_EQ(take(), Ops{"show interstitial"});
  ASSERT_NE(ads.card(), nullptr);
  EXPECT_FALSE(ads.card()->rewarded);
}

TEST_F(AdsTest, EveryClosedInterstitialIsReplacedByAFreshRequest) {
  engine.loadSceneNow("Menu");
  untilLoaded();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    take();
    AdsManager::instance->ShowInterstitialAds();
    // Closing alone sets off the next request: no frame runs between this call and the comparison.
    ads.closeCard();
    EXPECT_EQ(take(), (Ops{"show interstitial", "closed interstitial", "load interstitial"}));
    // The fresh one is still loading: asking again shows nothing.
    AdsManager::instance->ShowInterstitialAds();
    // This stops 0.3 seconds short of the load time, and the 0.5 seconds further down end 0.2
    // seconds past it, so the load must finish in that second stretch.
    run(OfflineAdProvider::kLoadSeconds - 0.3);
    AdsManager::instance->ShowInterstitialAds();
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(ads.card(), nullptr);
    run(0.5);
    EXPECT_EQ(take(), Ops{"loaded interstitial"});
  }
}

TEST_F(AdsTest, EarningARewardOnlyWritesItsLogLineAndTheRewardedReloads) {
  engine.loadSceneNow("Menu");
  untilLoaded();
  take();
  const float speed = engine.timeScale();
  // Loading the scene has put events of its own here. They are dropped so that what remains comes
  // from the reward.
  others.clear();
  AdsManager::instance->ShowRewardedVideo();
  run(OfflineAdProvider::kRewardSeconds + 0.1);
  ads.closeCard();
  EXPECT_EQ(take(), (Ops{"show rewarded", "reward rewarded", "closed rewarded", "load rewarded"}));
  EXPECT_EQ(logs, std::vector<std::string>{"HandleRewardedAdRewarded event received for 1 coins"});
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(others.empty()) << "no preference, save or anything else a player would notice: " << others.front();
  EXPECT_EQ(engine.timeScale(), speed);
  untilLoaded();
  AdsManager::instance->ShowRewardedVideo();
  EXPECT_EQ(take(), (Ops{"loaded rewarded", "show rewarded"}));
}

TEST_F(AdsTest, ARewardedCardClosedEarlyEarnsNothingAndStillReloads) {
  engine.loadSceneNow("Menu");
  untilLoaded();
  take();
  AdsManager::instance->ShowRewardedVideo();
  run(1.0);
  ads.closeCard();
  EXPECT_EQ(take(), (Ops{"show rewarded", "closed rewarded", "load rewarded"}));
  EXPECT_TRUE(logs.empty());
}

TEST_F(AdsWithoutFillTest, AFailedRewardedLoadIsLoggedAndNotTriedAgain) {
  engine.loadSceneNow("Menu");
  untilLoaded();
  EXPECT_EQ(logs, std::vector<std::string>{"HandleRewardedAdFailedToLoad event received with message: No fill"});
  take();
  // Ten more seconds with an empty record: a second attempt at loading would show up as an
  // operation.
  run(10);
  AdsManager::instance->ShowInterstitialAds();
  AdsManager::instance->ShowRewardedVideo();
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(logs.size(), 1u);
  EXPECT_EQ(ads.card(), nullptr);
}

TEST_F(AdsTest, OneManagerServesTheWholeRunAcrossSceneLoads) {
  engine.loadSceneNow("Menu");
  // Kept only to compare addresses, which shows that the same component survives the scene loads
  // below.
  AdsManager* first = AdsManager::instance.get();
  ASSERT_NE(first, nullptr);
  untilLoaded();
  take();
  for (const char* scene : {"Game", "Menu", "Game"}) {
    SCOPED_TRACE(scene);
    engine.loadSceneNow(scene);
    run(0.2);
    EXPECT_EQ(AdsManager::instance.get(), first);
    int managers = 0;
    // The scene builder makes another manager on each load. One whose object is already marked for
    // destruction is not counted, even if the engine still lists it.
    for (const auto& o : engine.objects())
      if (!o->destroyPending() && o->getComponent<AdsManager>()) ++managers;
    EXPECT_EQ(managers, 1);
    EXPECT_TRUE(take().empty()) << "the scene's own copy neither initialises nor requests";
  }
  // What the first one loaded is still there to show.
  AdsManager::instance->ShowInterstitialAds();
  EXPECT_EQ(take(), Ops{"show interstitial"});
}

TEST_F(AdsTest, EnteringASceneWithTheHookComponentResetsTheTimeScale) {
  engine.loadSceneNow("Menu");
  engine.setTimeScale(0.f);  // left paused
  engine.loadSceneNow("Game");
  EXPECT_EQ(engine.timeScale(), 1.f);
  // A speed above normal must return to 1 as well, so the reset is not just an end to the pause.
  engine.setTimeScale(1.5f);
  engine.loadSceneNow("Menu");
  EXPECT_EQ(engine.timeScale(), 1.f);
}

}  // namespace
}  // namespace nock::test
