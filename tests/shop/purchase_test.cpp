// The bow shop in a small menu of its own: a main panel, the shop panel with its two tabs, four markers
// and the low-balance message, all real scene objects, with the shop component beside them.
#include "menus/Arrow_Purchase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "trace_log.h"

namespace nock::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class ShopTest : public ::testing::Test {
 protected:
  // The preferences are static and outlive a test, so they are emptied on both sides of each one.
  // A leftover TotalCoins would keep the starting coins from being granted.
  ShopTest() { PlayerPrefs::deleteAll(); }
  ~ShopTest() override { PlayerPrefs::deleteAll(); }

  // Builds the menu as a scene load does and runs its first frame.
  void open() {
    // A test may open the menu more than once. Each time the builder runs again and points shop at
    // the new component, so pointers taken from an earlier menu must not be used after it.
    engine.registerScene("Menu", [this] {
      auto hidden = [](const char* name) -> GameObject* {
        GameObject& o = GameObject::create(name);
        o.setActive(false);
        return &o;
      };
      GameObject& holder = GameObject::create("Shop");
      shop = &holder.addComponent<Arrow_Purchase>();
      // The references are filled in by the same builder that adds the component, so they are in
      // place before the first frame runs.
      shop->mainmanu = &GameObject::create("mainmanu");
      shop->Shop_Penal = hidden("Shop_Penal");
      // The arrows tab starts active and the bows tab hidden, inside a shop panel that is itself
      // hidden. This is the state from which the panel operations are traced.
      shop->arrowpanel = &GameObject::create("arrowpanel");
      shop->bowpanel = hidden("bowpanel");
      shop->Select = hidden("Select");
      shop->Select1 = hidden("Select1");
      shop->Select2 = hidden("Select2");
      shop->Select3 = hidden("Select3");
      shop->insuficient_Balance = hidden("insuficient_Balance");
    });
    ASSERT_TRUE(engine.loadSceneNow("Menu"));
    frame();
  }
  void frame() { engine.frame(kFrame); }
  // Runs a whole number of frames. The added 0.5 rounds to the nearest, so a product that falls
  // just under 114 for 1.9 s still gives 114 frames and not 113.
  void seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) frame();
  }
  static int coins() { return PlayerPrefs::getInt("TotalCoins"); }
  // Reads the object's own flag through a pointer the shop holds, which works for hidden objects
  // without looking them up by name.
  bool shown(const GameObject* o) const { return o->activeSelf(); }
  // Calls the operation by its name, as a connected button does. A failed assertion here leaves
  // only this helper, and the calling test goes on.
  void buy(const char* operation) {
    ASSERT_TRUE(shop->call(operation));
    frame();  // the low-balance message comes through a delayed call
  }

  Engine engine;
  // Declared after the engine it listens to, so it is destroyed before it.
  TraceLog trace{engine};
  Arrow_Purchase* shop = nullptr;
};

TEST_F(ShopTest, AFreshInstallationStartsWithTwentyThousandCoins) {
  ASSERT_FALSE(PlayerPrefs::hasKey("TotalCoins"));
  open();
  EXPECT_EQ(coins(), 20000);
  // Exactly one preference is written while the menu opens, the granted balance.
  ASSERT_EQ(trace.lines("pref").size(), 1u);
  EXPECT_NE(trace.lines("pref")[0].find(R"("key":"TotalCoins","value":20000)"), std::string::npos);
}

// The balance a player has, won in the story or left after buying, is theirs when the menu opens again.
TEST_F(ShopTest, AnExistingBalanceSurvivesOpeningTheMenu) {
  // Zero is in the list because a player who has spent everything still has a balance. The grant
  // depends on the key being absent, not on its value.
  for (int balance : {0, 100, 6000, 20100, 150000}) {
    PlayerPrefs::setInt("TotalCoins", balance);
    // Cleared after the test's own setInt and before the menu opens, so that only what the menu
    // writes is counted.
    trace.clear();
    open();
    EXPECT_EQ(coins(), balance);
    EXPECT_TRUE(trace.lines("pref").empty()) << "nothing is written for a balance of " << balance;
  }
}

TEST_F(ShopTest, ABalanceLeftAfterBuyingIsStillThereWhenTheMenuOpensAgain) {
  open();
  buy("ArrowBuy12000");
  ASSERT_EQ(coins(), 8000);
  open();
  EXPECT_EQ(coins(), 8000);
  // This is the marker of the newly built menu. Which items were bought is not restored with the
  // balance.
  EXPECT_FALSE(shown(shop->Select3)) << "the markers come back as the scene has them";
}

struct Purchase {
  const char* operation;
  int balanceAfter;
  const char* marker;  // shown by it; nullptr when the balance was too low
};

// The purchases run in order on one balance, so each balanceAfter includes the effect of those
// before it.
struct PurchaseCase {
  const char* name;
  int startBalance;
  std::vector<Purchase> purchases;
};

class PurchaseSequence : public ShopTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(PurchaseSequence, EachPurchaseDeductsItsPriceOrLeavesTheBalance) {
  const PurchaseCase& c = GetParam();
  PlayerPrefs::setInt("TotalCoins", c.startBalance);
  open();
  for (const Purchase& p : c.purchases) {
    // Cleared for each purchase, so the count of writes below belongs to this one alone.
    trace.clear();
    buy(p.operation);
    EXPECT_EQ(coins(), p.balanceAfter) << p.operation;
    if (p.marker) {
      // The lookup by name passes over hidden objects, so finding the marker means that it is
      // shown.
      GameObject* marker = GameObject::find(p.marker);
      EXPECT_NE(marker, nullptr) << p.marker << " is shown after " << p.operation;
      EXPECT_EQ(trace.lines("pref").size(), 1u) << p.operation << " writes the new balance once";
    } else {
      EXPECT_TRUE(shown(shop->insuficient_Balance)) << p.operation;
      EXPECT_TRUE(trace.lines("pref").empty()) << p.operation << " writes nothing when the balance is too low";
    }
  }
}

// The first case goes 20000 - 14000 = 6000, then 8000 is refused and 6000 stays, then 6000 - 5000
// = 1000. A refusal does not stop later, cheaper purchases. The cases at 12000 and 9999 fix the
// boundary: a balance equal to the price is enough, one coin less is not.
INSTANTIATE_TEST_SUITE_P(
    Shop, PurchaseSequence,
    ::testing::Values(
        PurchaseCase{"FourteenThenEightThenFive", 20000,
                     {{"ArrowBuy14000", 6000, "Select"}, {"ArrowBuy8000", 6000, nullptr}, {"ArrowBuy5000", 1000, "Select"}}},
        PurchaseCase{"FiveThenFourteenShareTheirMarker", 20000,
                     {{"ArrowBuy5000", 15000, "Select"}, {"ArrowBuy14000", 1000, "Select"}}},
        PurchaseCase{"EachPriceHasItsMarker", 100000,
                     {{"ArrowBuy8000", 92000, "Select1"}, {"ArrowBuy10000", 82000, "Select2"},
                      {"ArrowBuy12000", 70000, "Select3"}, {"ArrowBuy5000", 65000, "Select"}}},
        PurchaseCase{"ABalanceEqualToThePriceBuysAndLeavesNothing", 12000, {{"ArrowBuy12000", 0, "Select3"}}},
        PurchaseCase{"OneCoinShortBuysNothing", 9999, {{"ArrowBuy10000", 9999, nullptr}}},
        PurchaseCase{"TheSameItemCanBeBoughtAgain", 20000,
                     {{"ArrowBuy8000", 12000, "Select1"}, {"ArrowBuy8000", 4000, "Select1"},
                      {"ArrowBuy8000", 4000, nullptr}}},
        PurchaseCase{"AnEmptyPurseBuysNothing", 0, {{"ArrowBuy5000", 0, nullptr}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ShopTest, TheFiveThousandAndFourteenThousandItemsShowTheSameMarker) {
  open();
  buy("ArrowBuy5000");
  EXPECT_TRUE(shown(shop->Select));
  for (GameObject* other : {shop->Select1, shop->Select2, shop->Select3}) EXPECT_FALSE(shown(other));
  // The marker is hidden by hand between the two purchases. Left up, it would let the next check
  // pass on what the first purchase did.
  shop->Select->setActive(false);
  buy("ArrowBuy14000");
  EXPECT_TRUE(shown(shop->Select));
  for (GameObject* other : {shop->Select1, shop->Select2, shop->Select3}) EXPECT_FALSE(shown(other));
  EXPECT_EQ(coins(), 1000) << "19000 deducted in all";
}

TEST_F(ShopTest, TheLowBalanceMessageComesThroughTheDelayedCallAndStaysTwoSeconds) {
  PlayerPrefs::setInt("TotalCoins", 100);
  open();
  // Called directly and not through buy(), which would run a frame and so skip the moment between
  // the request and the message.
  ASSERT_TRUE(shop->call("ArrowBuy5000"));
  EXPECT_TRUE(shop->isInvoking("Insufficent"));
  EXPECT_FALSE(shown(shop->insuficient_Balance)) << "not before the delayed call runs";
  frame();
  EXPECT_TRUE(shown(shop->insuficient_Balance));
  // 1.9 s is 114 frames, just inside the two seconds. The 0.2 s that follow add 12, which passes
  // the 120th.
  seconds(1.9);
  EXPECT_TRUE(shown(shop->insuficient_Balance));
  seconds(0.2);
  EXPECT_FALSE(shown(shop->insuficient_Balance));
  EXPECT_EQ(coins(), 100);
}

// The first shortfall's wait ends first and hides the message, though the second one's time is not up.
TEST_F(ShopTest, TwoShortfallsOneSecondApartHideTheMessageTwoSecondsAfterTheFirst) {
  PlayerPrefs::setInt("TotalCoins", 100);
  open();
  // Building the menu switches objects too, so the trace is emptied before the shows and hides are
  // counted.
  trace.clear();
  buy("ArrowBuy5000");
  seconds(1.0);
  buy("ArrowBuy14000");
  EXPECT_TRUE(shown(shop->insuficient_Balance));
  seconds(0.9);
  EXPECT_TRUE(shown(shop->insuficient_Balance)) << "1.9 s after the first shortfall";
  seconds(0.2);
  EXPECT_FALSE(shown(shop->insuficient_Balance)) << "2.1 s after the first, 1.1 s after the second";
  // Runs past the end of the second shortfall's own wait, about three seconds after the first. The
  // message is already hidden by then, so the hide count below stays at one.
  seconds(1.0);
  EXPECT_FALSE(shown(shop->insuficient_Balance));
  int shows = 0, hides = 0;
  for (const std::string& l : trace.lines("active")) {
    // The trace holds the active events of all objects, so the others are skipped.
    if (l.find(R"("obj":"insuficient_Balance")") == std::string::npos) continue;
    (l.find(R"("on":true)") != std::string::npos ? shows : hides)++;
  }
  EXPECT_EQ(shows, 1) << "the second shortfall finds the message already shown";
  EXPECT_EQ(hides, 1);
}

TEST_F(ShopTest, TheMessageWaitsOnGameTime) {
  PlayerPrefs::setInt("TotalCoins", 100);
  open();
  buy("ArrowBuy8000");
  // At scale zero 300 frames pass without moving the wait on. Once the scale is back at one,
  // nearly the full two seconds are still to run.
  engine.setTimeScale(0.f);
  seconds(5.0);
  EXPECT_TRUE(shown(shop->insuficient_Balance));
  engine.setTimeScale(1.f);
  seconds(2.1);
  EXPECT_FALSE(shown(shop->insuficient_Balance));
}

struct PanelCase {
  const char* operation;
  bool mainmanu, shop, arrows, bows;
};

TEST_F(ShopTest, PanelOperationsSwitchThePanelsAndTabs) {
  open();
  // The rows run one after another on the same menu, so each gives the state left by all the
  // operations up to it. Choosing the open tab again changes nothing. SelectArrow closes the shop
  // but leaves the bows tab chosen, so the last Shop opens on bows.
  const PanelCase cases[] = {
      {"Shop", false, true, true, false},
      {"selectBowsPanel", false, true, false, true},
      {"selectBowsPanel", false, true, false, true},
      {"selectArrowPanel", false, true, true, false},
      {"selectBowsPanel", false, true, false, true},
      {"SelectArrow", true, false, false, true},
      {"Shop", false, true, false, true},
  };
  for (const PanelCase& c : cases) {
    ASSERT_TRUE(shop->call(c.operation));
    frame();
    EXPECT_EQ(shown(shop->mainmanu), c.mainmanu) << c.operation;
    EXPECT_EQ(shown(shop->Shop_Penal), c.shop) << c.operation;
    EXPECT_EQ(shown(shop->arrowpanel), c.arrows) << c.operation;
    EXPECT_EQ(shown(shop->bowpanel), c.bows) << c.operation;
  }
}

TEST_F(ShopTest, BuyingWritesNoBowChoice) {
  open();
  for (const char* op : {"ArrowBuy5000", "ArrowBuy8000"}) buy(op);
  // Buying touches the balance and the markers only. Which bow is in use is a separate preference
  // that a purchase must leave unset.
  EXPECT_FALSE(PlayerPrefs::hasKey("UseBow"));
}

}  // namespace
}  // namespace nock::test
