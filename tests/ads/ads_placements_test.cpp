#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../camera/arcade_fixture.h"
#include "ads/AdsManager.h"
#include "modes/ControllerArcade.h"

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

// Every advertising operation the service is asked for, as "op unit".
struct AdOps {
  explicit AdOps(Engine& e) : engine(e) {
    id = engine.trace().addListener([this](std::string_view ev, std::string_view primary, std::string_view) {
      if (ev == "ad") ops.emplace_back(primary);
    });
  }
  ~AdOps() { engine.trace().removeListener(id); }
  Engine& engine;
  int id = 0;
  std::vector<std::string> ops;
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

// The moments the game only marks for advertising (the hooks at game completion, restart and the story's
// next level) ask the service for nothing, with an interstitial ready to show.
struct Marked {
  const char* what;
  void (*moment)(ArcadeRange&);
};
const Marked kMarked[] = {
    {"time or distance game complete", [](ArcadeRange& r) { r.gc().Complete(); }},
    {"restart", [](ArcadeRange& r) { r.gc().Restart(); }},
    {"story next level",
     [](ArcadeRange&) { GameObject::find("GameController")->getComponent<ControllerArcade>()->NEXT(); }},
};

TEST(AdPlacements, TheMomentsMarkedForAdvertisingAskTheServiceForNothing) {
  for (const Marked& m : kMarked) {
    SCOPED_TRACE(m.what);
    ArcadeRange r;
    r.frames(static_cast<int>(OfflineAdProvider::kLoadSeconds * 60) + 6);
    AdOps ads(r.engine);
    const float timeScale = r.engine.timeScale();
    m.moment(r);
    r.frames(2);  // a scene that the moment loads is built, and its advertising manager started
    EXPECT_TRUE(ads.ops.empty()) << ads.ops.front();
    EXPECT_EQ(r.ads.card(), nullptr);
    EXPECT_EQ(r.engine.timeScale(), timeScale);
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
