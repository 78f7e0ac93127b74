#pragma once
// What every mode's game scene does around its rules, played through taps on its controls as a player makes
// them: the pause button pauses the game with an advertisement and the panel's resume button plays on, the
// eye button switches views and the game's speed with them, the home button loads the menu, and music plays
// from the start. A mode's test world brings the engine with its input and interface (`input`, `ui`,
// `frame()`, `runFor()`), the game controller (`game()`) and a count of its trace (`count(ev, primary)`);
// its tests run these checks and add what is the mode's own (its end panel, what a restart resets).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "audio/SoundController.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "flow/GameController.h"
#include "platform/audio/audio_source.h"
#include "platform/services/ad_card.h"

namespace nock::test {

// The shown object of that name in the subtree of `root`, root included, depth first; null when there is none.
inline GameObject* shownIn(GameObject& root, std::string_view name) {
  if (!root.activeInHierarchy()) return nullptr;
  if (root.name() == name) return &root;
  for (int i = 0; i < root.childCount(); ++i)
    if (GameObject* found = shownIn(root.child(i), name)) return found;
  return nullptr;
}

// A tap on the centre of a shown control, through the input, as the headless runner's click makes it: a
// control that something else covers takes no tap. False when the control is not shown.
template <class World>
bool tap(World& w, GameObject* control) {
  if (!control) return false;
  // Panels slide in as they open: a player taps a control once it has come to rest.
  std::optional<glm::vec2> at = w.ui.events().clickPoint(*control);
  for (int i = 0; i < 120 && at; ++i) {
    w.frame();
    const std::optional<glm::vec2> next = w.ui.events().clickPoint(*control);
    if (next && glm::distance(*next, *at) < 0.5f) break;
    at = next;
  }
  if (!at) return false;
  w.input.injectPointerDown(*at);
  w.frame();
  w.input.injectPointerUp(*at);
  w.frame();
  return true;
}
// The same for the first shown control of that name, or the one inside `within`.
template <class World>
bool tap(World& w, std::string_view name, GameObject* within = nullptr) {
  return tap(w, within ? shownIn(*within, name) : GameObject::find(name));
}

// How often the world's trace holds that event, whatever type the world counts in.
template <class World>
int traced(const World& w, std::string_view ev, std::string_view primary) {
  return static_cast<int>(w.count(ev, primary));
}

// The game is in play, in the first-person view, long enough for the interstitial to have loaded (the
// offline provider fills it a second and a half of real time after the request).
template <class World>
void expectPausesWithAnAdvertisementAndResumes(World& w) {
  GameController& gc = w.game();
  ASSERT_EQ(gc.gameState, GameController::State::InGame);
  ASSERT_TRUE(gc.fpvMode);
  w.events.clear();
  ASSERT_TRUE(tap(w, "TogglePause", gc.GameUI));
  EXPECT_EQ(gc.gameState, GameController::State::Paused);
  EXPECT_FALSE(gc.isPlaying);
  EXPECT_TRUE(gc.PanelPause->activeInHierarchy());
  EXPECT_EQ(traced(w, "ad", "show"), 1);
  EXPECT_EQ(traced(w, "timescale", "0"), 1);
  // Paused, the game's clock stands still.
  const double at = w.engine.time();
  for (int i = 0; i < 30; ++i) w.frame();
  EXPECT_EQ(w.engine.time(), at);

  // The advertisement covers the pause panel until the player closes it; closing it asks for the next one.
  ASSERT_TRUE(tap(w, AdCard::kCloseButton));
  EXPECT_EQ(traced(w, "ad", "closed"), 1);
  EXPECT_GE(traced(w, "ad", "load"), 1);
  ASSERT_TRUE(tap(w, "TogglePause", gc.PanelPause));
  EXPECT_EQ(gc.gameState, GameController::State::InGame);
  EXPECT_TRUE(gc.isPlaying);
  EXPECT_FALSE(gc.PanelPause->activeInHierarchy());
  // Back at the first-person view's speed; the next advertisement has not loaded yet, so none shows.
  EXPECT_EQ(traced(w, "timescale", "1"), 1);
  EXPECT_EQ(traced(w, "ad", "show"), 1);
  for (int i = 0; i < 30; ++i) w.frame();
  EXPECT_GT(w.engine.time(), at);
}

// The eye button leaves the first-person view for the side view, which plays at one and a half times the
// speed, comes back to normal speed in the first-person view, and goes to the side view again.
template <class World>
void expectTheEyeButtonSwitchesViews(World& w) {
  GameController& gc = w.game();
  ASSERT_TRUE(gc.fpvMode);
  ASSERT_TRUE(tap(w, "SwitchViewMode", gc.GameUI));
  EXPECT_FALSE(gc.fpvMode);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.5f);
  w.runFor(2.0);
  w.events.clear();
  ASSERT_TRUE(tap(w, "SwitchViewMode", gc.GameUI));
  EXPECT_TRUE(gc.fpvMode);
  EXPECT_EQ(traced(w, "timescale", "1"), 1);
  w.runFor(2.0);
  ASSERT_TRUE(tap(w, "SwitchViewMode", gc.GameUI));
  EXPECT_FALSE(gc.fpvMode);
  EXPECT_EQ(traced(w, "timescale", "1.5"), 1);
}

// The home button of `panel` loads the menu, build index 0, and shows the interstitial on the way; it has
// loaded by now.
template <class World>
void expectTheHomeButtonLoadsTheMenu(World& w, GameObject& panel) {
  w.events.clear();
  ASSERT_TRUE(tap(w, "LoadMenu", &panel));
  EXPECT_EQ(traced(w, "scene", "Menu"), 1);
  EXPECT_EQ(traced(w, "ad", "show"), 1);
}

// Music plays from the scene's start: one track of the playlist has started and is playing.
inline void expectMusicPlays() {
  ASSERT_NE(SoundController::data.get(), nullptr);
  ASSERT_NE(SoundController::data->musicSource, nullptr);
  EXPECT_TRUE(SoundController::data->musicSource->isPlaying());
}

}  // namespace nock::test
