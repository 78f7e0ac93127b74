/*
 * Drives the game controller through start-up, pause, view switching, the ends of a game and its
 * menu buttons, on a range scene run frame by frame. The fixture's load adds a canvas with the
 * panels, labels and slider and wires them into the controller before the first frame. Tests then
 * call the controller's methods or inject keys, and check its state, the panels, the time scale,
 * the stored preferences and the trace events collected in log. That log is usually cleared just
 * before the action, so that the counts belong to it alone.
 */
#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "range_fixture.h"

namespace nock::test {
namespace {

// The game controller's interface, as a scene author wires it: every panel starts shown, so that hiding
// them at start-up is seen.
struct Panels {
  GameObject* gameUi = nullptr;
  GameObject* pause = nullptr;
  GameObject* complete = nullptr;
  GameObject* success = nullptr;
  GameObject* fail = nullptr;
  GameObject* rate = nullptr;
  GameObject* debug = nullptr;
  Text* playerName = nullptr;
  Text* goodJob = nullptr;
  Slider* slider = nullptr;
  RectTransform* canvas = nullptr;
};

// Holds one engine and one set of panel pointers for a test; loading again points the panels at
// the new scene's objects.
class GameControllerTest : public ::testing::Test {
 protected:
  // The range with the controller's panels; `startAtOnce` false keeps the help panel up (state StartUp).
  RangeScene load(bool startAtOnce, bool ads = false) {
    RangeOptions o;
    o.startAtOnce = startAtOnce;
    o.ads = ads;
    // Runs while the scene is being built, again on each reload, so the panel pointers follow the
    // objects of the latest load. It captures the fixture, which must outlive any later load.
    o.extra = [this](RangeScene& s) {
      GameObject& canvas = GameObject::createUi("Canvas");
      panels.canvas = canvas.rectTransform();
      // The size behind the numbers in WorldToCanvasPosition: the half extents are 400 and 225.
      panels.canvas->setRootSize({800.f, 450.f});
      auto panel = [&](const char* name) {
        GameObject& p = GameObject::createUi(name);
        p.transform().setParent(&canvas.transform(), false);
        return &p;
      };
      panels.gameUi = panel("GameUI");
      panels.pause = panel("PanelPause");
      panels.complete = panel("PanelComplete");
      panels.success = panel("Panel_Success");
      panels.fail = panel("Panel_Fail");
      panels.rate = panel("RatePanel");
      panels.debug = panel("DebugButtonsPanel");
      panels.playerName = &panel("Player_Name")->addComponent<Text>();
      panels.goodJob = &panel("Good_Job_Text")->addComponent<Text>();
      panels.slider = &panel("sensivitySlider")->addComponent<Slider>();
      // The range has to contain the sensitivities the tests use, 2.5 and 1.75 among them.
      panels.slider->minValue = 0.f;
      panels.slider->maxValue = 5.f;
      GameController& gc = *s.game;
      gc.GameUI = panels.gameUi;
      gc.PanelPause = panels.pause;
      gc.PanelComplete = panels.complete;
      gc.Panel_Success = panels.success;
      gc.Panel_Fail = panels.fail;
      gc.RatePanel = panels.rate;
      gc.DebugButtonsPanel = panels.debug;
      gc.Player_Name = panels.playerName;
      gc.Good_Job_Text = panels.goodJob;
      gc.sensivitySlider = panels.slider;
      gc.canvasRect = panels.canvas;
    };
    return range.load(o);
  }

  // The offline provider fills the interstitial after a short wait of real time.
  void waitForInterstitial() {
    // Counts from now on, so an interstitial that was loaded earlier does not end the wait; a
    // second call waits for a fresh one. If none arrives within the 200 frames allowed, the
    // assertion fails.
    const int before = loaded_;
    ASSERT_TRUE(range.framesUntil([&] { return loaded_ > before; }, 200));
  }
  int interstitialsShown() const { return log.count("ad", "show"); }

  Range range;
  // Listens on the engine inside range, so it must stay declared after it.
  TraceEvents log{range.engine};
  Panels panels;

 private:
  // Declared before the listener that increments it, so that it is initialised when the listener
  // is registered.
  int loaded_ = 0;
  // Other kinds of advertisement may report the same event, so the kind is looked for in the whole
  // line.
  int loadListener_ = range.engine.trace().addListener([this](std::string_view ev, std::string_view op, std::string_view line) {
    if (ev == "ad" && op == "loaded" && line.find("\"interstitial\"") != std::string_view::npos) ++loaded_;
  });
};

TEST_F(GameControllerTest, StartUpHidesTheInterfaceAndWaitsForTheMode) {
  PlayerPrefs::setString("PlayerName", "Robin");
  RangeScene s = load(false);
  // Set after the load but before the first frame, which is when the controller copies it to the
  // slider.
  IO::data->sensivity = 2.5f;
  log.clear();
  range.frames(1);

  EXPECT_EQ(s.game->gameState, GameController::State::StartUp);
  EXPECT_FALSE(s.game->isPlaying);
  EXPECT_FALSE(panels.gameUi->activeSelf());
  EXPECT_FALSE(panels.pause->activeSelf());
  EXPECT_FALSE(panels.complete->activeSelf());
  EXPECT_FLOAT_EQ(range.engine.timeScale(), 1.5f);
  EXPECT_TRUE(s.game->fpvMode) << "every game begins in the first-person view";
  EXPECT_FLOAT_EQ(panels.slider->value(), 2.5f);
  EXPECT_EQ(panels.playerName->text(), "Robin");
  // A single state event: without a mode to start play, the controller stays where start-up put
  // it.
  EXPECT_EQ(log.values("state"), std::vector<std::string>{"StartUp"});

  // The mode's play button, later.
  s.game->StartPlay();
  EXPECT_EQ(s.game->gameState, GameController::State::InGame);
  EXPECT_TRUE(s.game->isPlaying);
  EXPECT_TRUE(panels.gameUi->activeSelf());
}

TEST_F(GameControllerTest, AModeThatStartsFromTheBroadcastEndsInGame) {
  RangeScene s = load(true);
  log.clear();
  range.frames(1);
  EXPECT_EQ(s.game->gameState, GameController::State::InGame);
  EXPECT_TRUE(s.game->isPlaying);
  EXPECT_TRUE(panels.gameUi->activeSelf());
  // Both states are passed within the one frame, start-up first, so the mode's start is not
  // overwritten by the controller's own.
  EXPECT_EQ(log.values("state"), (std::vector<std::string>{"StartUp", "InGame"}));
  EXPECT_FLOAT_EQ(range.engine.timeScale(), 1.5f);
  EXPECT_EQ(panels.playerName->text(), "") << "a missing name reads as empty";
}

TEST_F(GameControllerTest, PauseDuringStartUpOnlyRequestsTheInterstitial) {
  RangeScene s = load(false, true);
  range.frames(1);
  waitForInterstitial();
  log.clear();
  // The escape key and the pause button go the same way.
  range.input.injectKeyDown("escape");
  range.frames(1);
  range.input.injectKeyUp("escape");
  range.frames(1);

  // The request for the advertisement is the sole effect: state, panel and time scale stay as they
  // were, and no event for state or time scale is traced.
  EXPECT_EQ(interstitialsShown(), 1);
  EXPECT_EQ(s.game->gameState, GameController::State::StartUp);
  EXPECT_FALSE(s.game->isPlaying);
  EXPECT_FALSE(panels.pause->activeSelf());
  EXPECT_FLOAT_EQ(range.engine.timeScale(), 1.5f);
  EXPECT_EQ(log.count("state"), 0);
  EXPECT_EQ(log.count("timescale"), 0);
}

// Names each parameterised test after its case, so a failure reads FirstPerson and not an index.
// The names must be unique within a suite and fit for a test name.
template <class Case>
std::string nameOf(const ::testing::TestParamInfo<Case>& c) {
  return c.param.name;
}

struct ViewCase {
  const char* name;
  bool firstPerson;
  // The time scale expected after a resume: 1 in first person, 1.5 in third person.
  float runningScale;
};

class PauseInEachView : public GameControllerTest, public ::testing::WithParamInterface<ViewCase> {};

INSTANTIATE_TEST_SUITE_P(Views, PauseInEachView,
                         ::testing::Values(ViewCase{"FirstPerson", true, 1.f}, ViewCase{"ThirdPerson", false, 1.5f}),
                         nameOf<ViewCase>);

TEST_P(PauseInEachView, PauseStopsTimeAndResumeSetsTheViewsScale) {
  RangeScene s = load(true);
  range.frames(1);
  // A game begins in first person, so the third-person case needs one switch before the pause.
  if (!GetParam().firstPerson) {
    s.game->SwitchViewMode();
  }
  ASSERT_EQ(s.game->fpvMode, GetParam().firstPerson);

  s.game->TogglePause();
  EXPECT_EQ(s.game->gameState, GameController::State::Paused);
  EXPECT_FALSE(s.game->isPlaying);
  EXPECT_TRUE(panels.pause->activeSelf());
  EXPECT_FLOAT_EQ(range.engine.timeScale(), 0.f);
  // Game time stands still while paused: no delayed call, no physics, no arrow moves.
  const double before = range.engine.time();
  range.frames(30);
  // Thirty frames of real time add nothing to game time at a scale of 0.
  EXPECT_DOUBLE_EQ(range.engine.time(), before);

  s.game->TogglePause();
  EXPECT_EQ(s.game->gameState, GameController::State::InGame);
  EXPECT_TRUE(s.game->isPlaying);
  EXPECT_FALSE(panels.pause->activeSelf());
  EXPECT_FLOAT_EQ(range.engine.timeScale(), GetParam().runningScale);
}

TEST_F(GameControllerTest, StartUpScaleHoldsUntilTheFirstPauseInFirstPerson) {
  RangeScene s = load(true);
  range.frames(1);
  ASSERT_TRUE(s.game->fpvMode);
  // Start-up sets 1.5 although the view is first person; the view's own scale of 1 arrives with
  // the first resume.
  EXPECT_FLOAT_EQ(range.engine.timeScale(), 1.5f);
  s.game->TogglePause();
  s.game->TogglePause();
  EXPECT_FLOAT_EQ(range.engine.timeScale(), 1.f);
}

TEST_F(GameControllerTest, PauseDuringTheHitPauseTurnsPlayOn) {
  RangeScene s = load(true);
  range.frames(1);
  // A mode's hit pause: play blocked, the game still running.
  s.game->isPlaying = false;
  log.clear();
  // The toggle looks at isPlaying: with play already blocked it takes the resume path, so no pause
  // panel appears. The state was InGame throughout, which is why no state event is traced.
  s.game->TogglePause();
  EXPECT_TRUE(s.game->isPlaying);
  EXPECT_FALSE(panels.pause->activeSelf());
  EXPECT_EQ(s.game->gameState, GameController::State::InGame);
  EXPECT_FLOAT_EQ(range.engine.timeScale(), 1.f);
  EXPECT_EQ(log.count("state"), 0);
}

TEST_F(GameControllerTest, SwitchingTheViewWhilePausedSetsTheRunningScale) {
  RangeScene s = load(true);
  range.frames(1);
  s.game->TogglePause();
  ASSERT_FLOAT_EQ(range.engine.timeScale(), 0.f);

  s.game->SwitchViewMode();
  EXPECT_FALSE(s.game->fpvMode);
  // The switch sets the new view's running scale even though the game is still paused; the state,
  // the panel and isPlaying remain those of a pause.
  EXPECT_FLOAT_EQ(range.engine.timeScale(), 1.5f);
  EXPECT_FALSE(s.game->isPlaying);
  EXPECT_TRUE(panels.pause->activeSelf());
  EXPECT_EQ(s.game->gameState, GameController::State::Paused);
  EXPECT_FALSE(s.aim.fpvCrossHair->activeSelf()) << "the first-person mark shows only in the first-person view";

  s.game->SwitchViewMode();
  EXPECT_TRUE(s.game->fpvMode);
  EXPECT_FLOAT_EQ(range.engine.timeScale(), 1.f);
  EXPECT_TRUE(s.aim.fpvCrossHair->activeSelf());
  EXPECT_TRUE(panels.pause->activeSelf());
}

TEST_F(GameControllerTest, LevelCompleteCreditsTheCoinsOnce) {
  PlayerPrefs::setInt("TotalCoins", 40);
  PlayerPrefs::setString("PlayerName", "Robin");
  RangeScene s = load(true, true);
  range.frames(1);
  waitForInterstitial();
  log.clear();

  s.game->Level_Complete();
  EXPECT_EQ(PlayerPrefs::getInt("TotalCoins"), 140);
  // This counter is what keeps the second call below from crediting again.
  EXPECT_EQ(s.game->counter_c, 1);
  EXPECT_EQ(s.game->gameState, GameController::State::Complete);
  EXPECT_FALSE(s.game->isPlaying);
  EXPECT_TRUE(panels.success->activeSelf());
  EXPECT_EQ(panels.goodJob->text(), "Good Job Robin");
  EXPECT_EQ(log.values("sound"), std::vector<std::string>{"wonapplause"});
  EXPECT_EQ(log.count("save"), 1);
  EXPECT_EQ(interstitialsShown(), 1);

  // The player closes the advertisement; a fresh one loads. A second call only asks for it.
  range.ads.closeCard();
  waitForInterstitial();
  // Hidden by hand, so that a second call showing it again would be noticed.
  panels.success->setActive(false);
  log.clear();
  s.game->Level_Complete();
  EXPECT_EQ(PlayerPrefs::getInt("TotalCoins"), 140);
  EXPECT_FALSE(panels.success->activeSelf());
  EXPECT_EQ(log.count("sound"), 0);
  EXPECT_EQ(log.count("save"), 0);
  // Still one, now counted from the cleared log: the second call asks for the advertisement but
  // repeats nothing else.
  EXPECT_EQ(interstitialsShown(), 1);
}

TEST_F(GameControllerTest, LevelCompleteWithoutCoinsStartsFromNothing) {
  RangeScene s = load(true);
  range.frames(1);
  s.game->Level_Complete();
  EXPECT_EQ(PlayerPrefs::getInt("TotalCoins"), 100);
  EXPECT_EQ(panels.goodJob->text(), "Good Job ");
}

// However long the stored name, the labels show at most the characters the name field takes, cut between
// characters, never inside one.
TEST_F(GameControllerTest, TheNameOnTheLabelsIsCappedWhereItIsRead) {
  // Thirty characters of two bytes each, 60 bytes in all. The cap is 24 characters, so 48 bytes
  // are expected; a cap counted in bytes would keep half as many.
  std::string accents;
  for (int i = 0; i < 30; ++i) accents += "\xC3\xA9";  // é
  struct Case {
    std::string stored, shown;
  };
  // The last case puts a three-byte character in the 24th place: it must survive whole, giving 26
  // bytes, and the tail after it must go.
  const Case cases[] = {
      {"Robin", "Robin"},
      {std::string(24, 'x'), std::string(24, 'x')},
      {std::string(10 * 1024 * 1024, 'x'), std::string(24, 'x')},
      {accents, accents.substr(0, 48)},
      {std::string(23, 'a') + "\xE2\x82\xAC" + "tail", std::string(23, 'a') + "\xE2\x82\xAC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    PlayerPrefs::setString("PlayerName", c.stored);
    RangeScene s = load(true);
    range.frames(1);
    EXPECT_EQ(panels.playerName->text(), c.shown);
    // Complete builds the congratulation from the stored name too, so the cap has to hold on both
    // labels.
    s.game->Complete();
    EXPECT_EQ(panels.goodJob->text(), "Good Job " + c.shown);
  }
}

// The credit saturates: a balance near the largest the store holds stops there instead of turning negative.
TEST_F(GameControllerTest, TheCoinCreditStopsAtTheLargestBalance) {
  struct Case {
    int before, after;
  };
  const int most = std::numeric_limits<int>::max(), least = std::numeric_limits<int>::min();
  // The credit is 100. From most - 50 it would overflow and stops at most; most - 101 still fits
  // and gives most - 1. Negative balances are credited as usual, so -250 becomes -150.
  const Case cases[] = {{most - 50, most}, {most - 100, most}, {most, most}, {most - 101, most - 1},
                        {-250, -150}, {least, least + 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    PlayerPrefs::setInt("TotalCoins", c.before);
    RangeScene s = load(true);
    range.frames(1);
    s.game->Level_Complete();
    EXPECT_EQ(PlayerPrefs::getInt("TotalCoins"), c.after);
  }
}

// A balance some other tool stored as text is still the player's: the credit adds to it.
TEST_F(GameControllerTest, TheCoinCreditAddsToABalanceStoredAsText) {
  // Stored as a string but credited and read back as a number: 500 + 100 = 600.
  PlayerPrefs::setString("TotalCoins", "500");
  RangeScene s = load(true);
  range.frames(1);
  s.game->Level_Complete();
  EXPECT_EQ(PlayerPrefs::getInt("TotalCoins"), 600);
}

TEST_F(GameControllerTest, TheCoinCreditComesBackWithANewSceneLoad) {
  RangeScene s = load(true);
  range.frames(1);
  s.game->Level_Complete();
  s.game->Restart();
  // The first frame ends with the reload, and the second lets the new scene's controller start.
  range.frames(2);
  ASSERT_NE(GameController::data.get(), nullptr);
  EXPECT_EQ(GameController::data->counter_c, 0);
  // Goes through data, because s.game belongs to the scene that was just unloaded. The new
  // controller's counter is 0, so a second 100 is credited.
  GameController::data->Level_Complete();
  EXPECT_EQ(PlayerPrefs::getInt("TotalCoins"), 200);
}

// One way for a game to end. The method and its panel are given as pointers to members, so that
// one test body can run each case on the controller and panels of its own fixture.
struct EndCase {
  const char* name;
  void (GameController::*end)();
  GameObject* Panels::*panel;
  bool interstitial;
  const char* goodJob;  // the congratulation line afterwards
};

class EndOfGame : public GameControllerTest, public ::testing::WithParamInterface<EndCase> {};

INSTANTIATE_TEST_SUITE_P(
    Ends, EndOfGame,
    ::testing::Values(EndCase{"Complete", &GameController::Complete, &Panels::complete, false, "Good Job Robin"},
                      EndCase{"LevelFail", &GameController::Level_Fail, &Panels::fail, true, ""}),
    nameOf<EndCase>);

TEST_P(EndOfGame, ShowsItsPanelPlaysGameOverSavesAndRefusesPause) {
  PlayerPrefs::setString("PlayerName", "Robin");
  RangeScene s = load(true, true);
  range.frames(1);
  waitForInterstitial();
  log.clear();

  (s.game->*GetParam().end)();
  // The two ends share everything checked here except the panel, the interstitial and the
  // congratulation; neither credits coins.
  EXPECT_TRUE((panels.*GetParam().panel)->activeSelf());
  EXPECT_FALSE(s.game->isPlaying);
  EXPECT_EQ(s.game->gameState, GameController::State::Complete);
  EXPECT_EQ(log.values("sound"), std::vector<std::string>{"gameOver"});
  EXPECT_EQ(log.count("save"), 1);
  EXPECT_EQ(interstitialsShown(), GetParam().interstitial ? 1 : 0);
  EXPECT_EQ(panels.goodJob->text(), GetParam().goodJob);
  EXPECT_EQ(PlayerPrefs::getInt("TotalCoins"), 0);

  // After the end a pause changes nothing.
  const float scale = range.engine.timeScale();
  // Complete is a final state for the toggle: it neither pauses nor resumes, and the time scale
  // keeps the value it had.
  s.game->TogglePause();
  EXPECT_EQ(s.game->gameState, GameController::State::Complete);
  EXPECT_FALSE(s.game->isPlaying);
  EXPECT_FALSE(panels.pause->activeSelf());
  EXPECT_FLOAT_EQ(range.engine.timeScale(), scale);
}

TEST_F(GameControllerTest, EscapePausesAndResumes) {
  RangeScene s = load(true);
  range.frames(1);
  // Press and release get a frame each, so the next tap is seen as a new press.
  auto tapEscape = [&] {
    range.input.injectKeyDown("escape");
    range.frames(1);
    range.input.injectKeyUp("escape");
    range.frames(1);
  };
  tapEscape();
  EXPECT_EQ(s.game->gameState, GameController::State::Paused);
  tapEscape();
  EXPECT_EQ(s.game->gameState, GameController::State::InGame);
}

TEST_F(GameControllerTest, HoldingRReloadsTheSceneOnEveryFrame) {
  load(true);
  range.frames(1);
  log.clear();
  range.input.injectKeyDown("r");
  range.frames(3);
  range.input.injectKeyUp("r");
  range.frames(3);
  // Three frames with the key held give three loads: each reloaded scene has a new controller that
  // finds the key still down. The frames after the release add none.
  EXPECT_EQ(log.values("scene"), (std::vector<std::string>{"Range", "Range", "Range"}));
}

TEST_F(GameControllerTest, RestartReloadsAndLoadMenuGoesToBuildIndexZero) {
  // Registered before the range is loaded, so that build index 0 is the menu when LoadMenu asks
  // for it.
  range.engine.registerScene(0, "Menu", [] {});
  RangeScene s = load(true);
  range.frames(1);
  log.clear();
  s.game->Restart();
  EXPECT_EQ(log.count("scene"), 0) << "the load waits for the end of the frame";
  range.frames(1);
  EXPECT_EQ(log.values("scene"), std::vector<std::string>{"Range"});
  range.frames(1);
  // The restart replaced the controller, so the one in data is used here and not s.game.
  GameController::data->LoadMenu();
  range.frames(1);
  EXPECT_EQ(range.engine.activeSceneName(), "Menu");
  EXPECT_EQ(GameController::data.get(), nullptr) << "the menu has no game controller";
}

TEST_F(GameControllerTest, WorldToCanvasPosition) {
  RangeScene s = load(true);
  range.frames(1);
  const Camera& cam = *Camera::main();
  // A viewport point runs from 0 to 1 across the screen, with the distance from the camera as its
  // third value. Turning such points into world positions first means the expected canvas
  // positions do not depend on where the camera stands.
  const glm::vec3 centre = cam.viewportToWorldPoint({0.5f, 0.5f, 10.f});
  const glm::vec3 corner = cam.viewportToWorldPoint({0.f, 0.f, 10.f});
  const glm::vec3 quarter = cam.viewportToWorldPoint({0.25f, 0.75f, 10.f});

  glm::vec2 p = s.game->WorldToCanvasPosition(centre);
  EXPECT_NEAR(p.x, 0.f, 1e-2f);
  EXPECT_NEAR(p.y, 0.f, 1e-2f);
  p = s.game->WorldToCanvasPosition(corner);
  // The canvas pivot is its centre, so the lower-left corner of the 800 by 450 canvas is
  // (-400,-225).
  EXPECT_NEAR(p.x, -400.f, 1e-2f);
  EXPECT_NEAR(p.y, -225.f, 1e-2f);
  // A canvas pivoted at its lower-left corner measures from there.
  panels.canvas->pivot = {0.f, 0.f};
  p = s.game->WorldToCanvasPosition(quarter);
  // From the lower-left pivot the point is a plain share of the size: 0.25 * 800 = 200 and 0.75 *
  // 450 = 337.5.
  EXPECT_NEAR(p.x, 200.f, 1e-2f);
  EXPECT_NEAR(p.y, 337.5f, 1e-2f);
}

TEST_F(GameControllerTest, RatingOpensTheStorePageAndHidesThePrompt) {
  RangeScene s = load(true);
  range.frames(1);
  log.clear();
  s.game->RateGameBtn("com.example.nock");
  // Asserted, because the next line reads the first entry.
  ASSERT_EQ(log.count("url"), 1);
  EXPECT_NE(log.values("url")[0].find("/store/apps/details?id=com.example.nock"), std::string::npos)
      << log.values("url")[0];
  EXPECT_FALSE(panels.rate->activeSelf());

  panels.rate->setActive(true);
  s.game->RateLaterBtn();
  EXPECT_FALSE(panels.rate->activeSelf());
  // The count is still the one from rating: putting it off hides the prompt but opens no page.
  EXPECT_EQ(log.count("url"), 1);
}

TEST_F(GameControllerTest, SensitivitySliderStoresAndSaves) {
  RangeScene s = load(true);
  range.frames(1);
  log.clear();
  panels.slider->setValue(1.75f);
  // Called by hand, in place of the slider's own change event, to copy the value into the settings
  // and save them.
  s.game->UpdateSensivitySlider();
  EXPECT_FLOAT_EQ(IO::data->sensivity, 1.75f);
  EXPECT_EQ(log.count("save"), 1);
  // What was saved is what the next run reads.
  IO::data->sensivity = 0.f;
  // The value in memory was wiped just before, so 1.75 can come from the saved data alone.
  IO::data->Load();
  EXPECT_FLOAT_EQ(IO::data->sensivity, 1.75f);
}

TEST_F(GameControllerTest, ClearDataResetsTheFileAndErasesThePreferences) {
  PlayerPrefs::setInt("TotalCoins", 500);
  RangeScene s = load(true);
  range.frames(1);
  IO::data->sensivity = 3.f;
  IO::data->bs_arcade = 77;
  // Puts values other than the defaults into the file first; otherwise the reload at the end would
  // prove nothing about what ClearData wrote.
  IO::data->Save();
  log.clear();
  s.game->ClearData();
  // The default sensitivity is 1, not 0, so a reset is more than zeroing the fields.
  EXPECT_FLOAT_EQ(IO::data->sensivity, 1.f);
  EXPECT_EQ(IO::data->bs_arcade, 0);
  EXPECT_FALSE(PlayerPrefs::hasKey("TotalCoins"));
  EXPECT_EQ(log.count("prefs-cleared"), 1);
  IO::data->Load();
  EXPECT_EQ(IO::data->bs_arcade, 0) << "the file holds the defaults too";
}

TEST_F(GameControllerTest, DebugPanelToggles) {
  RangeScene s = load(true);
  range.frames(1);
  // This panel is still shown after the first frame, unlike the ones start-up hides, so the first
  // toggle hides it.
  ASSERT_TRUE(panels.debug->activeSelf());
  s.game->ToggleDebugPanel();
  EXPECT_FALSE(panels.debug->activeSelf());
  s.game->ToggleDebugPanel();
  EXPECT_TRUE(panels.debug->activeSelf());
}

}  // namespace
}  // namespace nock::test
