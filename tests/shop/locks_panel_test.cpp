// The locks over a level panel of 23 real buttons: an open level's button takes the tap, a locked one's
// lock takes it instead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_fixture.h"
#include "menus/unlock.h"
#include "platform/ui/button.h"
#include "scenes/GameUiKit.h"
#include "scenes/MenuLocks.h"

namespace nock::test {
namespace {

// Stands in for the menu's level choice: records the level each tap asks for.
class LevelChoice : public Behaviour<LevelChoice> {
 public:
  std::vector<int> chosen;
  void Select_Level(int level) { chosen.push_back(level); }
  // The buttons are connected by method name, so Select_Level has to be in this table under the
  // same string that build() passes to connect.
  const MethodTable& methods() const override {
    static const MethodTable t = MethodTable().add("Select_Level", &LevelChoice::Select_Level);
    return t;
  }
};

class LocksPanelTest : public MenuFixture {
 protected:
  // Preferences have to be set before this call, because the locks are built and the first frame
  // is run inside it.
  void build() {
    open([this](GameObject& c) {
      choice = &GameObject::create("Menu").addComponent<LevelChoice>();
      GameObject& panel = gameui::fill("level_Penal", c);
      std::vector<GameObject*> buttons;
      for (int i = 0; i < 23; ++i) {
        // Eight buttons to a row, 250 apart and 200 wide, so no two overlap and a tap on a centre
        // belongs to one level. The last, i = 22, is column 6 of row 2, at (620, -200).
        const glm::vec2 at{-880.f + static_cast<float>(i % 8) * 250.f, 300.f - static_cast<float>(i / 8) * 250.f};
        Button& b = gameui::button("Level" + std::to_string(i + 1), panel, gameui::kCentre, at, {200.f, 200.f},
                                   gameui::kSecondary, std::to_string(i + 1));
        gameui::connect(b, *choice, "Select_Level", i + 1);
        buttons.push_back(&b.gameObject());
      }
      locks = &buildLevelLocks(buttons);
    });
  }
  LevelChoice* choice = nullptr;
  unlock* locks = nullptr;
};

TEST_F(LocksPanelTest, EveryLevelButtonHasItsLockNamedAfterItsPlace) {
  PlayerPrefs::setInt("Unlock", 4);
  build();
  ASSERT_EQ(locks->Locks.size(), 23u);
  for (int i = 0; i < 23; ++i) {
    const std::string name = "Locks[" + std::to_string(i) + "]";
    EXPECT_EQ(locks->Locks[static_cast<size_t>(i)]->name(), name);
    // A stored level of 4 opens one more than that: Locks[0] to Locks[4] are hidden, so levels 1
    // to 5 are open.
    EXPECT_EQ(shown(name.c_str()), i >= 5) << name;
  }
}

TEST_F(LocksPanelTest, OnlyOpenLevelsCanBeChosen) {
  PlayerPrefs::setInt("UnlockStatus", 2);
  build();
  // A click on a locked level also returns true, since it says only that a tap was sent. The
  // chosen list tells who received it.
  for (const char* level : {"Level1", "Level3", "Level4", "Level23", "Level2"}) ASSERT_TRUE(click(level));
  EXPECT_EQ(choice->chosen, (std::vector<int>{1, 3, 2})) << "levels 4 and 23 are still locked";
}

}  // namespace
}  // namespace nock::test
