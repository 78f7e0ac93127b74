// The shop, the locks and the frame-rate switch in the real menu scene, built by its own builder in a
// headless engine and driven through its controls.
#include <gtest/gtest.h>

#include <string>

#include "menu_world.h"
#include "platform/ui/text.h"

namespace nock::test {

TEST(MenuShop, EveryLevelButtonHasItsLockAndOnlyOpenLevelsCanBeChosen) {
  MenuWorld w;
  PlayerPrefs::setInt("Unlock", 2);
  w.openMenu();
  // Unlock carries the level just completed, and opening the menu takes it over into UnlockStatus,
  // where the locks' progress is kept.
  EXPECT_EQ(PlayerPrefs::getInt("UnlockStatus"), 2);
  w.parts.menu->StoryMode();
  // The level panel needs some frames after StoryMode before its locks are looked up and its
  // buttons tapped.
  w.frames(60);
  for (int i = 0; i < kMenuLevelCount; ++i) {
    const std::string lock = "Locks[" + std::to_string(i) + "]";
    ASSERT_NE(w.object(lock), nullptr) << lock;
    // With level 2 completed, levels 1 to 3 are open, so Locks[0] to Locks[2] are hidden and the
    // rest shown.
    EXPECT_EQ(w.shown(lock), i > 2) << lock;
  }
  // The locked level is tapped first, while Levels has not been written. After the tap on level 3
  // the key exists, and its absence could no longer show that the lock held.
  ASSERT_TRUE(w.click("Select_Level(4)"));
  EXPECT_FALSE(PlayerPrefs::hasKey("Levels")) << "level 4 is locked: its lock takes the tap";
  ASSERT_TRUE(w.click("Select_Level(3)"));
  EXPECT_EQ(PlayerPrefs::getInt("Levels"), 3);
}

TEST(MenuShop, APurchaseIsStillPaidForWhenTheMenuOpensAgain) {
  MenuWorld w;
  w.openMenu();
  EXPECT_EQ(PlayerPrefs::getInt("TotalCoins"), 20000);
  ASSERT_TRUE(w.click("Shop"));
  EXPECT_TRUE(w.shown("Shop_Penal"));
  EXPECT_FALSE(w.shown("mainmanu"));
  ASSERT_TRUE(w.click("selectBowsPanel"));
  ASSERT_TRUE(w.click("ArrowBuy12000"));
  EXPECT_TRUE(w.shown("Select3"));
  EXPECT_EQ(w.object("ShopCoins")->getComponent<Text>()->text(), "8000");
  ASSERT_TRUE(w.click("SelectArrow"));
  EXPECT_TRUE(w.shown("mainmanu"));
  // The second opening finds a stored balance, 20000 - 12000 = 8000, and must not grant the
  // starting coins over it.
  w.openMenu();
  w.frames(2);
  EXPECT_EQ(PlayerPrefs::getInt("TotalCoins"), 8000);
  EXPECT_EQ(w.object("Total_Coins")->getComponent<Text>()->text(), "8000");
}

TEST(MenuShop, TheFrameRateSwitchInTheSettingsShowsTheReadoutAndIsKept) {
  MenuWorld w;
  w.openMenu();
  EXPECT_FALSE(w.shown("HUDFPS")) << "off by default";
  ASSERT_TRUE(w.click("switchSettings"));
  ASSERT_TRUE(w.click("ShowFPS"));
  EXPECT_TRUE(w.shown("HUDFPS"));
  EXPECT_EQ(PlayerPrefs::getInt("ShowFPS"), 1);
  // The switch was tapped in the previous menu, so the readout can be shown here only through the
  // stored preference.
  w.openMenu();
  w.frames(40);
  EXPECT_TRUE(w.shown("HUDFPS"));
  EXPECT_EQ(w.object("HUDFPS")->getComponent<Text>()->text(), "FPS 60.0");
  ASSERT_TRUE(w.click("switchSettings"));
  ASSERT_TRUE(w.click("ShowFPS"));
  EXPECT_FALSE(w.shown("HUDFPS"));
  EXPECT_EQ(PlayerPrefs::getInt("ShowFPS"), 0);
}

}  // namespace nock::test
