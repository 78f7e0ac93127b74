// "My_Time_Mode" is a whole game scene: its controls reach the mode and the game controller by name, it
// pauses with an advertisement, switches views, ends on its panel with the score and the record, restarts
// itself, returns to the menu, and plays music.
#include <gtest/gtest.h>

#include <string>

#include "audio/SoundController.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "time_world.h"

namespace nock::test {
namespace {

// Presses the shown button of that name, as a tap on it does.
bool click(const char* name) {
  GameObject* o = GameObject::find(name);
  Button* b = o && o->activeInHierarchy() ? o->getComponent<Button>() : nullptr;
  if (!b) return false;
  b->click();
  return true;
}

TEST(TimeScene, ThePlayButtonAndTheHelpTogglePlayTheMode) {
  TimeWorld world;
  world.load(/*skipHelp=*/false);
  world.runFor(8.1);
  GameObject* box = GameObject::find("ToggleNoShowAgain");
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->getComponent<Toggle>(), nullptr);
  box->getComponent<Toggle>()->setIsOn(true);  // as a tap on the box does
  EXPECT_EQ(PlayerPrefs::getInt("TimeSkipHelp"), 1);
  ASSERT_TRUE(click("Play_Button"));
  EXPECT_EQ(world.game().gameState, GameController::State::InGame);
  EXPECT_FALSE(world.mode().PanelStart->activeInHierarchy());
  EXPECT_TRUE(world.parts.clock->isPlaying());
}

TEST(TimeScene, PausesWithAnAdvertisementAndSwitchesViews) {
  TimeWorld world;
  world.load();
  world.runFor(3.0);  // the interstitial has loaded by now (it takes a second and a half of real time)
  ASSERT_TRUE(click("TogglePause"));
  EXPECT_EQ(world.game().gameState, GameController::State::Paused);
  EXPECT_TRUE(world.game().PanelPause->activeInHierarchy());
  EXPECT_EQ(world.count("ad", "show"), 1u);
  world.frame();
  EXPECT_FALSE(world.parts.clock->isPlaying());

  world.game().TogglePause();
  world.frame();
  ASSERT_TRUE(world.game().fpvMode);
  ASSERT_TRUE(click("SwitchViewMode"));
  EXPECT_FALSE(world.game().fpvMode);
  EXPECT_EQ(world.count("timescale", "1.5"), 1u);
}

TEST(TimeScene, EndsOnItsPanelWithTheScoreAndTheRecordThenRestartsOrGoesToTheMenu) {
  TimeWorld world;
  world.load(true, /*storedBest=*/25);
  world.hit(10);
  world.runFor(1.1);
  world.hit(9);  // 10 + 19
  world.setFill(0.005f);
  world.runUntil([&] { return world.game().gameState == GameController::State::Complete; }, 1.0);
  GameObject* panel = world.game().PanelComplete;
  ASSERT_TRUE(panel->activeInHierarchy());
  EXPECT_TRUE(world.mode().FinalScoreValue->gameObject().activeInHierarchy());
  EXPECT_EQ(world.textOf(world.mode().FinalScoreValue), "29");
  EXPECT_TRUE(world.mode().My_Final_Best_Score->gameObject().activeInHierarchy());
  EXPECT_EQ(world.textOf(world.mode().My_Final_Best_Score), "29");
  ASSERT_NE(SoundController::data.get(), nullptr);
  EXPECT_TRUE(SoundController::data->musicSource->isPlaying());

  world.mode().setEnabled(false);  // as the scene's unload does
  ASSERT_TRUE(click("Restart"));
  world.parts = {};
  world.frame();
  EXPECT_EQ(world.count("scene", "My_Time_Mode"), 1u);
  GameObject* game = GameObject::find("GameController");
  ASSERT_NE(game, nullptr);
  ControllerTimeAttack* again = game->getComponent<ControllerTimeAttack>();
  ASSERT_NE(again, nullptr);
  world.frame();
  EXPECT_EQ(world.textOf(again->scoreTxt), "0");
  EXPECT_EQ(world.textOf(again->bestScoreTxt), "29");

  again->setEnabled(false);
  GameController* gc = GameController::data.get();
  ASSERT_NE(gc, nullptr);
  gc->LoadMenu();
  world.frame();
  EXPECT_EQ(world.count("scene", "Menu"), 1u);
}

}  // namespace
}  // namespace nock::test
