// The shop panel as the menu builds it: real buttons tapped through the input, the balance on the card,
// the markers and the low-balance message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_fixture.h"
#include "menus/Arrow_Purchase.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/GameUiKit.h"
#include "scenes/MenuShop.h"

namespace nock::test {
namespace {

class ShopPanelTest : public MenuFixture {
 protected:
  // The main panel comes first because buildShop takes it as an argument, and the Shop button
  // comes last because it is connected to the component that buildShop returns. A test that needs
  // a certain balance sets it before this call.
  void build() {
    open([this](GameObject& c) {
      GameObject& main = gameui::fill("mainmanu", c);
      objects = buildShop(c, main, buildShopKeeper(), nullptr);
      Button& open = gameui::button("Shop", main, gameui::kCentre, {0.f, 0.f}, {360.f, 120.f}, gameui::kAward, "SHOP");
      gameui::connect(open, *objects.shop, "Shop");
    });
  }
  // The lookup finds nothing while the shop is closed. The placeholder then makes a comparison
  // fail with a readable text instead of going through a null pointer.
  static std::string coinsLabel() {
    GameObject* o = GameObject::find("ShopCoins");
    return o ? o->getComponent<Text>()->text() : "(hidden)";
  }
  // Filled in by the builder, which open() runs before it returns.
  ShopObjects objects;
};

TEST_F(ShopPanelTest, TheShopOpensOnTheArrowsTabWithTheBalanceShown) {
  build();
  EXPECT_FALSE(shown("Shop_Penal"));
  ASSERT_TRUE(click("Shop"));
  EXPECT_TRUE(shown("Shop_Penal"));
  EXPECT_FALSE(shown("mainmanu"));
  EXPECT_TRUE(shown("arrowpanel"));
  EXPECT_FALSE(shown("bowpanel"));
  for (const char* ware : {"ArrowBuy5000", "ArrowBuy8000", "ArrowBuy14000"}) EXPECT_TRUE(shown(ware)) << ware;
  EXPECT_EQ(coinsLabel(), "20000");
  for (const char* marker : {"Select", "Select1", "Select2", "Select3", "insuficient_Balance"})
    EXPECT_FALSE(shown(marker)) << marker;
}

TEST_F(ShopPanelTest, TabsShowTheirWares) {
  build();
  ASSERT_TRUE(click("Shop"));
  ASSERT_TRUE(click("selectBowsPanel"));
  EXPECT_TRUE(shown("bowpanel"));
  EXPECT_FALSE(shown("arrowpanel"));
  for (const char* ware : {"ArrowBuy10000", "ArrowBuy12000"}) EXPECT_TRUE(shown(ware)) << ware;
  // A ware goes out of view with its tab: shown() asks for the whole chain of parents, so the
  // button's own flag does not have to change.
  EXPECT_FALSE(shown("ArrowBuy5000"));
  ASSERT_TRUE(click("selectArrowPanel"));
  EXPECT_TRUE(shown("arrowpanel"));
  EXPECT_FALSE(shown("ArrowBuy10000"));
}

TEST_F(ShopPanelTest, BuyingShowsTheMarkerAndTheNewBalance) {
  build();
  ASSERT_TRUE(click("Shop"));
  ASSERT_TRUE(click("ArrowBuy14000"));
  EXPECT_TRUE(shown("Select")) << "the steel quiver's marker is the steel arrows' one";
  EXPECT_EQ(coinsLabel(), "6000");
  ASSERT_TRUE(click("ArrowBuy8000"));
  // A click runs two frames, one for the press and one for the release, which leaves time for the
  // delayed message to appear.
  EXPECT_TRUE(shown("insuficient_Balance"));
  EXPECT_FALSE(shown("Select1"));
  EXPECT_EQ(coinsLabel(), "6000");
  // The balance is still 6000 after the refusal, so this purchase succeeds and leaves 1000.
  ASSERT_TRUE(click("ArrowBuy5000")) << "the message does not keep the wares from the pointer";
  EXPECT_EQ(coinsLabel(), "1000");
  // 125 frames are a little over two seconds, enough for the message to go. It must be down before
  // the bow is tapped, or the check after that would see the old message.
  frames(125);
  EXPECT_FALSE(shown("insuficient_Balance"));
  ASSERT_TRUE(click("selectBowsPanel"));
  ASSERT_TRUE(click("ArrowBuy10000"));
  EXPECT_TRUE(shown("insuficient_Balance"));
  EXPECT_FALSE(shown("Select2"));
}

TEST_F(ShopPanelTest, BackReturnsToTheMainPanel) {
  build();
  ASSERT_TRUE(click("Shop"));
  // Despite its likeness to selectArrowPanel, which chooses a tab, SelectArrow is the way back: it
  // closes the shop and shows the main panel.
  ASSERT_TRUE(click("SelectArrow"));
  EXPECT_TRUE(shown("mainmanu"));
  EXPECT_FALSE(shown("Shop_Penal"));
}

TEST_F(ShopPanelTest, TheBalanceLabelFollowsCoinsWonElsewhere) {
  PlayerPrefs::setInt("TotalCoins", 300);
  build();
  ASSERT_TRUE(click("Shop"));
  EXPECT_EQ(coinsLabel(), "300");
  // Written straight to the preferences, past the shop component. The label has to notice the new
  // value by itself within one frame.
  PlayerPrefs::setInt("TotalCoins", 400);
  frame();
  EXPECT_EQ(coinsLabel(), "400");
}

}  // namespace
}  // namespace nock::test
