// The level locks: 23 lock images, one over each level button, and the lock component beside them.
#include "menus/unlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/prefs/player_prefs.h"

namespace nock::test {
namespace {

// The expected values follow from the two stored numbers. The status afterwards is the higher of
// the two, with a missing key counting as 0: 3 and 5 give 5, 5 and 2 stay at 5. The open levels
// are that status plus one, capped at the number of locks: status 7 opens 8, status 30 opens 23,
// and with no locks the count is 0.
struct LockCase {
  const char* name;
  bool hasStatus, hasUnlock;  // whether each key is stored at all
  int status, unlocked;       // "UnlockStatus" and "Unlock" before the menu opens
  int statusAfter;
  int open;                   // levels open afterwards: locks 0 .. open - 1 are hidden
  int lockCount = 23;
};

class LockTest : public ::testing::TestWithParam<LockCase> {
 protected:
  // Preferences are reached through static calls rather than through the engine, so they are
  // cleared on both sides of a case and no value passes from one to the next.
  LockTest() { PlayerPrefs::deleteAll(); }
  ~LockTest() override { PlayerPrefs::deleteAll(); }
  Engine engine;
};

TEST_P(LockTest, OpenLevelsLoseTheirLocks) {
  const LockCase& c = GetParam();
  if (c.hasStatus) PlayerPrefs::setInt("UnlockStatus", c.status);
  if (c.hasUnlock) PlayerPrefs::setInt("Unlock", c.unlocked);
  std::vector<GameObject*> locks;
  // This builder runs inside loadSceneNow, after the preferences are set. It copies the lock
  // pointers out because the component reference ends with it.
  engine.registerScene("Menu", [&] {
    auto& component = GameObject::create("LevelLocks").addComponent<unlock>();
    for (int i = 0; i < c.lockCount; ++i)
      component.Locks.push_back(&GameObject::create("Locks[" + std::to_string(i) + "]"));
    locks = component.Locks;
  });
  ASSERT_TRUE(engine.loadSceneNow("Menu"));
  engine.frame(1.0 / 60.0);
  EXPECT_EQ(PlayerPrefs::getInt("UnlockStatus"), c.statusAfter);
  // With lockCount 0 this loop has no turn, and the case rests on the load, the frame and the
  // unchanged status.
  for (int i = 0; i < c.lockCount; ++i)
    EXPECT_EQ(locks[static_cast<size_t>(i)]->activeSelf(), i >= c.open) << "Locks[" << i << "]";
}

INSTANTIATE_TEST_SUITE_P(
    Menu, LockTest,
    ::testing::Values(LockCase{"FreshInstallation", false, false, 0, 0, 0, 1},
                      LockCase{"BothZero", true, true, 0, 0, 0, 1},
                      LockCase{"NewHighRaisesTheStatus", true, true, 3, 5, 5, 6},
                      LockCase{"FirstLevelWon", false, true, 0, 1, 1, 2},
                      LockCase{"ReplayingALowerLevelKeepsTheStatus", true, true, 5, 2, 5, 6},
                      LockCase{"StatusAlone", true, false, 7, 0, 7, 8},
                      LockCase{"LastButOneWonOpensTheLast", true, true, 21, 22, 22, 23},
                      LockCase{"AllLevelsWon", true, true, 22, 23, 23, 23},
                      LockCase{"StatusBeyondTheLocks", true, true, 30, 25, 30, 23},
                      LockCase{"NoLocksAtAll", true, true, 4, 4, 4, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace nock::test
