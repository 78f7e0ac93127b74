// The game scenes' share of the effects, in the story scene's real interface: the end cards rise into view
// when the game shows them, and the frame-rate readout follows the player's switch.
#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "flow/GameController.h"
#include "gameui_fixture.h"
#include "menus/HUDFPS.h"
#include "menus/UI_SlideIn.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"

namespace nock::test {
namespace {

using GamePanels = GameUiFixture;

struct EndCase {
  const char* name;
  void (GameController::*end)();
  const char* panel;
};

TEST_F(GamePanels, EndCardsRiseFromBelowTheScreenWhenShown) {
  const EndCase cases[] = {{"won", &GameController::Level_Complete, "Panel_Success"},
                           {"lost", &GameController::Level_Fail, "Panel_Fail"},
                           {"over", &GameController::Complete, "PanelComplete"}};
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    build();
    frame();
    (gc->*c.end)();
    GameObject* panel = GameObject::find(c.panel);
    ASSERT_NE(panel, nullptr);
    RectTransform& card = *panel->child(0).rectTransform();
    ASSERT_NE(panel->child(0).getComponent<UI_SlideIn>(), nullptr);
    // The card rests 26 units under the centre; it starts one screen (1080 pixels) lower.
    EXPECT_FLOAT_EQ(card.anchoredPosition.y, -1106.f);
    frame();
    EXPECT_NEAR(card.anchoredPosition.y, -993.68f, 0.01f) << "s = 0.104 of the way on the first frame";
    frames(90);
    EXPECT_NEAR(card.anchoredPosition.y, -26.f, 0.1f);
    EXPECT_FLOAT_EQ(card.anchoredPosition.x, 0.f);
  }
}

TEST_F(GamePanels, TheFrameRateReadoutIsOffUnlessThePlayerSwitchedItOn) {
  for (int chosen : {0, 1}) {
    SCOPED_TRACE(chosen);
    PlayerPrefs::deleteAll();
    if (chosen) PlayerPrefs::setInt("ShowFPS", 1);
    build();
    frames(61);
    GameObject* readout = GameObject::find("HUDFPS");
    EXPECT_EQ(readout != nullptr, chosen == 1);
    if (readout) {
      EXPECT_EQ(readout->getComponent<Text>()->text(), "FPS 60.0");
    }
  }
}

}  // namespace
}  // namespace nock::test
