/*
 * Checks that the static PlayerPrefs keeps entries in memory until a folder is opened, and finds
 * them in that folder again after a close.
 */
#include "platform/prefs/player_prefs.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "temp_dir.h"

namespace nock {
namespace {

class PlayerPrefsTest : public ::testing::Test {
 protected:
  // The preferences are shared by the whole process, so closing them keeps one test's entries out
  // of the next. It runs while engine and dir still exist.
  void TearDown() override { PlayerPrefs::close(); }
  Engine engine;
  test::TempDir dir;
};

TEST_F(PlayerPrefsTest, WithoutADataFolderEntriesLastForTheRunOnly) {
  PlayerPrefs::setInt("TotalCoins", 20000);
  EXPECT_EQ(PlayerPrefs::getInt("TotalCoins"), 20000);
  EXPECT_TRUE(PlayerPrefs::store().file().empty());
  PlayerPrefs::close();
  EXPECT_FALSE(PlayerPrefs::hasKey("TotalCoins"));
}

TEST_F(PlayerPrefsTest, OpeningTheDataFolderUsesItsEntries) {
  PlayerPrefs::open(dir.path());
  PlayerPrefs::setString("PlayerName", "Robin");
  PlayerPrefs::setFloat("BestDistance", 12.5f);
  PlayerPrefs::close();

  PlayerPrefs::open(dir.path());
  EXPECT_EQ(PlayerPrefs::getString("PlayerName"), "Robin");
  EXPECT_EQ(PlayerPrefs::getFloat("BestDistance"), 12.5f);
  PlayerPrefs::deleteAll();
  // Opened again without a close, to show that the wipe holds for the folder's entries too.
  PlayerPrefs::open(dir.path());
  EXPECT_FALSE(PlayerPrefs::hasKey("PlayerName"));
}

}  // namespace
}  // namespace nock
