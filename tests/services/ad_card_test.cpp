/*
 * Shows advertisement cards and the share notice in a headless app and works them with injected
 * clicks and keys. The fixture loads a scene with one full-screen button whose hits tell whether a
 * press got through to the game. A card test creates an ad, sets its handlers, loads it, runs
 * frames past the load delay, shows it and runs one more frame before looking up the card's
 * objects by name. The back key test builds its own engine, because there the order of input,
 * provider and game decides the result.
 */
#include "platform/services/ad_card.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/render/input.h"
#include "platform/render/screen.h"
#include "platform/services/app_services.h"
#include "platform/services/offline_ads.h"
#include "platform/services/share_notice.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "test_house.h"
#include "trace_log.h"

namespace nock {
namespace {

// A control of the game under the card, counting its clicks.
class Counter : public Behaviour<Counter> {
 public:
  void Hit() { ++hits; }
  // The button's binding names its method as text, and this table is where "Hit" is turned into
  // the member function. The table is built once and shared by all counters.
  const MethodTable& methods() const override {
    static const MethodTable table = MethodTable().add("Hit", &Counter::Hit);
    return table;
  }
  int hits = 0;
};

class AdCardTest : public ::testing::Test {
 protected:
  // The scenes must be registered before Game is loaded. Loading it runs makeGameButton, so
  // counter is set before a test body starts.
  AdCardTest() {
    Screen::setSize(1920, 1080);
    engine.addSystem(&input);
    engine.addSystem(&ui);
    engine.registerScene("Menu", [] {});
    engine.registerScene("Game", [this] { makeGameButton(); });
    engine.loadSceneNow("Game");
    ServiceSettings s;
    s.headless = true;
    AppServices::configure(s);
  }
  // The service settings are static and would carry over into the next test, so the defaults are
  // put back.
  ~AdCardTest() override { AppServices::configure({}); }

  // A full-screen button of the game, the way a menu's panel fills the screen.
  void makeGameButton() {
    GameObject& canvas = GameObject::createUi("GameCanvas");
    canvas.addComponent<Canvas>();
    GameObject& button = GameObject::createUi("Play_Button");
    button.transform().setParent(&canvas.transform(), false);
    // Anchors from corner to corner with no offset or extra size stretch the button over its
    // canvas, so even a click at (20, 20) lands on it when nothing lies above.
    button.rectTransform()->place({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    button.addComponent<Image>();
    counter = &button.addComponent<Counter>();
    button.addComponent<Button>().onClick.push_back(UiBinding{counter, "Hit", {}});
  }

  void frame(double seconds = 1.0 / 60.0) { engine.frame(seconds); }
  void run(double seconds) {
    for (double t = 0; t < seconds; t += 0.1) frame(0.1);
  }
  // Press and release over a pixel, as the headless runner's click does.
  void clickAt(glm::vec2 p) {
    // Press and release each get a frame of their own, so the UI sees the button go down before it
    // comes up.
    input.injectPointerDown(p);
    frame();
    input.injectPointerUp(p);
    frame();
  }
  // A failed assertion here leaves only this helper, not the calling test, which goes on with its
  // next line.
  void clickObject(const char* name) {
    GameObject* o = GameObject::find(name);
    ASSERT_NE(o, nullptr) << name;
    auto p = ui.events().clickPoint(*o);
    ASSERT_TRUE(p.has_value()) << name;
    clickAt(*p);
  }
  // The caller must keep the returned pointer, as a dropped advertisement never finishes loading.
  // The closed handler counts into the fixture, so tests compare closed with the number of cards
  // they shut.
  std::shared_ptr<InterstitialAd> loadedInterstitial() {
    auto ad = ads.createInterstitial("inter-unit");
    ad->onClosed = [this] { ++closed; };
    ad->load(AdRequest{});
    run(OfflineAdProvider::kLoadSeconds + 0.1);
    EXPECT_TRUE(ad->isLoaded());
    return ad;
  }

  // Declared first and so destroyed last, after the trace and the provider that were given a
  // reference to it.
  Engine engine;
  test::TraceLog trace{engine};
  Input input;
  UiSystem ui{input, NOCK_UI_FONT_DIR};
  OfflineAdProvider ads{engine, true, test::kHouse};
  // Owned by the button's game object and set whenever the Game scene is built.
  Counter* counter = nullptr;
  int closed = 0;
};

TEST_F(AdCardTest, TheCloseButtonClosesTheCard) {
  auto ad = loadedInterstitial();
  ad->show();
  frame();
  ASSERT_NE(GameObject::find(AdCard::kObjectName), nullptr);
  auto* title = GameObject::find("AdTitle");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getComponent<Text>()->text(), ads.card()->title);

  clickObject(AdCard::kCloseButton);
  EXPECT_FALSE(ads.cardShowing());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(GameObject::find(AdCard::kObjectName), nullptr);
  EXPECT_EQ(GameObject::find(AdCard::kCloseButton), nullptr);
  EXPECT_EQ(counter->hits, 0);
}

TEST_F(AdCardTest, TheGameUnderTheCardDoesNotGetThePointer) {
  // Shows that the button does take clicks at this point, so a count that stays at 1 later is the
  // card's doing.
  clickAt({960, 540});
  ASSERT_EQ(counter->hits, 1);
  auto ad = loadedInterstitial();
  ad->show();
  frame();
  clickAt({960, 540});
  clickAt({20, 20});  // the corner, outside the card's panel
  EXPECT_EQ(counter->hits, 1);
  EXPECT_TRUE(ads.cardShowing());
  ads.closeCard();
  frame();
  clickAt({960, 540});
  EXPECT_EQ(counter->hits, 2);
}

TEST_F(AdCardTest, TheCardStaysOverASceneLoad) {
  auto ad = loadedInterstitial();
  ad->show();
  frame();
  engine.loadSceneNow("Menu");
  frame();
  EXPECT_NE(GameObject::find(AdCard::kObjectName), nullptr);
  clickObject(AdCard::kCloseButton);
  EXPECT_EQ(closed, 1);
}

TEST_F(AdCardTest, ARewardedCardCountsDownToItsReward) {
  auto ad = ads.createRewarded("video-unit");
  bool rewarded = false;
  ad->onUserEarnedReward = [&](double, const std::string&) { rewarded = true; };
  ad->load(AdRequest{});
  run(OfflineAdProvider::kLoadSeconds + 0.1);
  ad->show();
  frame();
  // The pointer is kept over the following frames, so the card has to update this text in place
  // rather than build a new one.
  Text* countdown = GameObject::find("AdCountdown")->getComponent<Text>();
  EXPECT_EQ(countdown->text(), "Reward in 5");
  // Steps of 0.1 make this 21 frames, or 2.1 seconds, which leaves about 2.9 of the 5 and shows as
  // 3.
  run(2.05);
  EXPECT_EQ(countdown->text(), "Reward in 3");
  // Takes the total past 5 seconds, so the countdown text gives way to the thanks.
  run(3.0);
  EXPECT_EQ(countdown->text(), "Thanks for watching!");
  clickObject(AdCard::kCloseButton);
  EXPECT_TRUE(rewarded);
}

TEST_F(AdCardTest, TheShareNoticeShowsAndGoesAway) {
  AppServices::share("Nock", "link");
  frame();
  GameObject* notice = GameObject::find("ShareNoticeText");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->getComponent<Text>()->text(), "Copied to the clipboard");
  clickAt({960, 90});  // the notice lets presses through
  EXPECT_EQ(counter->hits, 1);
  run(AppServices::kNoticeSeconds + 0.2);
  EXPECT_EQ(GameObject::find(ShareNotice::kObjectName), nullptr);
}

}  // namespace
}  // namespace nock

namespace nock {
namespace {

// Notes whether the game sees the back key pressed.
class BackKeyWatcher : public Behaviour<BackKeyWatcher> {
 public:
  int presses = 0;

 protected:
  // Runs in the game's own update, so it counts a press only if the provider has not taken it
  // earlier in the frame.
  void update() override { presses += Input::current().getKeyDown("escape") ? 1 : 0; }
};

TEST(AdCardBackKey, TheBackKeyClosesTheCardAndTheGameDoesNotSeeIt) {
  Screen::setSize(1280, 720);
  Engine engine;
  Input input;
  engine.addSystem(&input);  // as the app orders them: the input first, the provider after
  OfflineAdProvider ads(engine, true, test::kHouse);
  auto& watcher = GameObject::create("Game").addComponent<BackKeyWatcher>();
  auto ad = ads.createInterstitial("inter-unit");
  int closed = 0;
  ad->onClosed = [&] { ++closed; };
  ad->load(AdRequest{});
  for (double t = 0; t < OfflineAdProvider::kLoadSeconds + 0.1; t += 0.1) engine.frame(0.1);
  ad->show();
  engine.frame(1.0 / 60.0);
  ASSERT_TRUE(ads.cardShowing());

  input.injectKeyDown("escape");
  engine.frame(1.0 / 60.0);
  EXPECT_FALSE(ads.cardShowing());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(watcher.presses, 0) << "the press that closed the card is not the game's";
  // The key has to come up first, or the next injection would not be a new press.
  input.injectKeyUp("escape");
  engine.frame(1.0 / 60.0);

  input.injectKeyDown("escape");  // with no card up, the game has the key again
  engine.frame(1.0 / 60.0);
  EXPECT_EQ(watcher.presses, 1);
}

}  // namespace
}  // namespace nock
