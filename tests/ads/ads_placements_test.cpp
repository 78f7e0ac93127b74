#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../camera/arcade_fixture.h"
#include "ads/AdsManager.h"

namespace nock::test {
namespace {

// Counts the interstitials that went up on the screen.
struct Shows {
  explicit Shows(Engine& e) : engine(e) {
    id = engine.trace().addListener([this](std::string_view ev, std::string_view, std::string_view line) {
      if (ev == "ad" && line.find(R"("op":"show","unit":"nock-interstitial")") != std::string_view::npos) ++count;
    });
  }
  ~Shows() { engine.trace().removeListener(id); }
  Engine& engine;
  int id = 0;
  int count = 0;
};

struct Placement {
  const char* what;
  bool helpPanel;  // the game still in its start-up state
  void (GameController::*operation)();
  bool shows;
};

// The game controller's moments for an interstitial, and the ones that have none.
const Placement kPlacements[] = {
    {"pause toggle", false, &GameController::TogglePause, true},
    {"pause toggle refused at start-up", true, &GameController::TogglePause, true},
    {"story level complete", false, &GameController::Level_Complete, true},
    {"story level failed", false, &GameController::Level_Fail, true},
    {"back to the menu", false, &GameController::LoadMenu, true},
    {"time or distance game complete", false, &GameController::Complete, false},
    {"restart", false, &GameController::Restart, false},
    {"view switch", false, &GameController::SwitchViewMode, false},
    {"play starts", true, &GameController::StartPlay, false},
};

TEST(AdPlacements, TheInterstitialShowsAtTheGameControllersMomentsAndNoOthers) {
  for (const Placement& p : kPlacements) {
    SCOPED_TRACE(p.what);
    ArcadeRange r(!p.helpPanel);
    r.frames(static_cast<int>(OfflineAdProvider::kLoadSeconds * 60) + 6);
    ASSERT_EQ(r.gc().gameState, p.helpPanel ? GameController::State::StartUp : GameController::State::InGame);
    Shows shows(r.engine);
    (r.gc().*p.operation)();
    r.frames(2);
    EXPECT_EQ(shows.count, p.shows ? 1 : 0);
    EXPECT_EQ(r.ads.card() != nullptr, p.shows);
  }
}

TEST(AdPlacements, EveryPausePressAsksAgainAndShowsWhatHasLoadedSinceTheLastClose) {
  ArcadeRange r;
  r.frames(100);
  Shows shows(r.engine);
  r.gc().TogglePause();
  ASSERT_EQ(shows.count, 1);
  r.ads.closeCard();
  r.gc().TogglePause();  // resume: the fresh one is still loading
  EXPECT_EQ(shows.count, 1);
  EXPECT_EQ(r.gc().gameState, GameController::State::InGame);
  r.frames(100);
  r.gc().TogglePause();
  EXPECT_EQ(shows.count, 2);
  EXPECT_EQ(r.gc().gameState, GameController::State::Paused);
}

TEST(AdPlacements, ARepeatedLevelCompleteAsksAgainForAnInterstitial) {
  ArcadeRange r;
  r.frames(100);
  Shows shows(r.engine);
  r.gc().Level_Complete();
  r.ads.closeCard();
  r.frames(100);
  r.gc().Level_Complete();
  EXPECT_EQ(shows.count, 2);
}

TEST(AdPlacements, TheMenuKeepsTheManagerOfTheGameSceneAndItsLoadedInterstitial) {
  ArcadeRange r;
  r.frames(100);
  AdsManager* manager = AdsManager::instance.get();
  r.gc().LoadMenu();
  r.ads.closeCard();
  r.frames(100);
  EXPECT_EQ(r.engine.activeSceneName(), "Menu");
  EXPECT_EQ(AdsManager::instance.get(), manager);
  r.engine.loadSceneNow("1_Arcade");
  r.frames(2);
  EXPECT_EQ(AdsManager::instance.get(), manager);
  Shows shows(r.engine);
  r.gc().TogglePause();
  EXPECT_EQ(shows.count, 1);
}

}  // namespace
}  // namespace nock::test
