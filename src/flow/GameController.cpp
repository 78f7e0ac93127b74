/*
 * Moves a scene through start-up, play, pause and end, and keeps panels, time scale, sounds,
 * saving and advertising in step with that. State changes go through setState, while isPlaying is
 * a separate flag set beside it. The time scale is 0 when paused; on resuming it is 1 or 1.5
 * depending on fpvMode. Panels, sliders and the class-wide objects are tested before use, so a
 * scene can do without them.
 */
#include "flow/GameController.h"

#include <limits>

#include "ads/AdsManager.h"
#include "ads/AdsScript.h"
#include "audio/SoundController.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "flow/IO.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/render/input.h"
#include "platform/services/app_services.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "shooting/AdaptiveCamera.h"
#include "shooting/Shooter.h"

namespace nock {

Weak<GameController> GameController::data;

namespace {

// A balance that cannot grow further stays at the largest one the store holds, and one that some damage
// left below the smallest stays there, instead of wrapping round to the other end.
int addCoins(int balance, int amount) {
  int sum = 0;
  // The builtin returns true on overflow, which can only happen in the direction of amount, so its
  // sign picks the limit: 2147483600 + 100 gives 2147483647.
  if (!__builtin_add_overflow(balance, amount, &sum)) return sum;
  return amount > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace

const char* GameController::stateName(State s) {
  switch (s) {
    case State::InGame: return "InGame";
    case State::Paused: return "Paused";
    case State::Complete: return "Complete";
    case State::StartUp: return "StartUp";
  }
  return "?";
}

const MethodTable& GameController::methods() const {
  // Built on the first call and shared by all controllers. The keys are plain strings, so renaming
  // a method leaves its key as it was.
  static const MethodTable t = MethodTable()
                                   .add("StartPlay", &GameController::StartPlay)
                                   .add("TogglePause", &GameController::TogglePause)
                                   .add("SwitchViewMode", &GameController::SwitchViewMode)
                                   .add("Complete", &GameController::Complete)
                                   .add("Level_Complete", &GameController::Level_Complete)
                                   .add("Level_Fail", &GameController::Level_Fail)
                                   .add("Restart", &GameController::Restart)
                                   .add("LoadMenu", &GameController::LoadMenu)
                                   .add("RateGameBtn", &GameController::RateGameBtn)
                                   .add("RateLaterBtn", &GameController::RateLaterBtn)
                                   .add("UpdateSensivitySlider", &GameController::UpdateSensivitySlider)
                                   .add("ToggleDebugPanel", &GameController::ToggleDebugPanel)
                                   .add("ClearData", &GameController::ClearData);
  return t;
}

void GameController::setState(State s) {
  // Setting the current state again is silent, so the trace holds one entry for each real change.
  if (s == gameState) return;
  gameState = s;
  TraceEvent(Engine::current().trace(), "state").field("state", stateName(s));
}

void GameController::requestInterstitial() {
  if (AdsManager::instance) AdsManager::instance->ShowInterstitialAds();
}

void GameController::awake() { data = this; }

void GameController::start() {
  setState(State::StartUp);
  // Hidden before the broadcast below; done afterwards, this would switch off the game UI again
  // for a mode that calls StartPlay from inside it.
  if (GameUI) GameUI->setActive(false);
  if (PanelPause) PanelPause->setActive(false);
  if (PanelComplete) PanelComplete->setActive(false);
  // The state is set first, so a mode that starts play from inside the broadcast ends in game.
  gameObject().broadcastMessage("ShowPanelStart");
  // Comes after the broadcast and so replaces any time scale set during it.
  Time::setTimeScale(1.5f);
  if (sensivitySlider && IO::data) sensivitySlider->setValue(IO::data->sensivity);
  if (Player_Name) Player_Name->setText(PlayerPrefs::getPlayerName());
}

void GameController::update() {
  Input* input = Input::currentOrNull();
  if (!input) return;
  // A gamepad's start button pauses and resumes as escape does (its east button reads as escape).
  if (input->getKeyDown("escape") || input->padButtonDown("start")) TogglePause();
  // Held, not only pressed: the scene reloads on every frame the key is down.
  if (input->getKey("r")) SceneManager::LoadScene(SceneManager::activeSceneName());
}

void GameController::StartPlay() {
  if (GameUI) GameUI->setActive(true);
  // TogglePause flips this flag instead of looking at the state, so the two have to change
  // together.
  isPlaying = true;
  setState(State::InGame);
}

void GameController::TogglePause() {
  // Asked for before the state test, so a press on the start or end screen still makes the
  // request.
  requestInterstitial();
  // Without this, a press at start-up would flip isPlaying to true and enter play without
  // StartPlay, and a finished game could be resumed.
  if (gameState == State::Complete || gameState == State::StartUp) return;
  // From play the flag becomes false: the pause panel shows, time stops and the state is Paused.
  // The next press reverses all three.
  isPlaying = !isPlaying;
  if (PanelPause) PanelPause->setActive(!isPlaying);
  if (isPlaying) Time::setTimeScale(fpvMode ? 1.f : 1.5f);
  else Time::setTimeScale(0.f);
  setState(isPlaying ? State::InGame : State::Paused);
  AdsScript::ShowAdOnLevelCompleteOrPause();
}

void GameController::SwitchViewMode() {
  if (AdaptiveCamera::instance) {
    if (fpvMode) AdaptiveCamera::instance->GotoTPV();
    else AdaptiveCamera::instance->GotoFPV();
  }
  // fpvMode is not written in this method; it is read again here so that a change made during the
  // camera call decides the time scale.
  Time::setTimeScale(fpvMode ? 1.f : 1.5f);
  if (shooter) shooter->UpdateAim();
}

// Leaves the time scale alone, so scaled time keeps running behind the end panels.
void GameController::endGame() {
  isPlaying = false;
  setState(State::Complete);
}

void GameController::Complete() {
  if (PanelComplete) PanelComplete->setActive(true);
  endGame();
  if (Good_Job_Text) Good_Job_Text->setText("Good Job " + PlayerPrefs::getPlayerName());
  if (SoundController::data) SoundController::data->PlaySound(SoundController::data->gameOver);
  if (IO::data) IO::data->Save();
  AdsScript::ShowAdOnLevelCompleteOrPause();
}

void GameController::Level_Complete() {
  requestInterstitial();
  // Only a call that finds counter_c at 0 goes further, so repeated calls do not pay the reward
  // again. The interstitial request above is made on each call.
  if (counter_c != 0) return;
  if (Panel_Success) Panel_Success->setActive(true);
  if (Good_Job_Text) Good_Job_Text->setText("Good Job " + PlayerPrefs::getPlayerName());
  endGame();
  if (SoundController::data) SoundController::data->PlaySound(SoundController::data->wonapplause);
  if (IO::data) IO::data->Save();
  // The balance is kept in PlayerPrefs, apart from the record that IO saves, so it needs its own
  // write.
  PlayerPrefs::setInt("TotalCoins", addCoins(PlayerPrefs::getInt("TotalCoins"), 100));
  counter_c = 1;
}

void GameController::Level_Fail() {
  requestInterstitial();
  if (Panel_Fail) Panel_Fail->setActive(true);
  endGame();
  if (SoundController::data) SoundController::data->PlaySound(SoundController::data->gameOver);
  if (IO::data) IO::data->Save();
  AdsScript::ShowAdOnLevelCompleteOrPause();
}

void GameController::Restart() {
  SceneManager::LoadScene(SceneManager::activeSceneName());
  AdsScript::onlystartapp();
}

void GameController::LoadMenu() {
  requestInterstitial();
  SceneManager::LoadScene(0);
  AdsScript::videowithstartapp();
}

void GameController::RateGameBtn(std::string bundle_ID) {
  AppServices::openUrl(AppServices::storeWebPage(bundle_ID));
  // Closes whatever became of opening the page, as no result is looked at.
  if (RatePanel) RatePanel->setActive(false);
}

void GameController::RateLaterBtn() {
  if (RatePanel) RatePanel->setActive(false);
}

void GameController::UpdateSensivitySlider() {
  if (!IO::data || !sensivitySlider) return;
  // Copied into the shared record first, because Save() takes no argument and the new value has to
  // be there already.
  IO::data->sensivity = sensivitySlider->value();
  IO::data->Save();
}

void GameController::ToggleDebugPanel() {
  if (!DebugButtonsPanel) return;
  DebugButtonsPanel->setActive(!DebugButtonsPanel->activeInHierarchy());
}

void GameController::ClearData() {
  // Two separate stores are emptied: the saved record here, and below it PlayerPrefs, which also
  // holds TotalCoins.
  if (IO::data) IO::data->Clear();
  PlayerPrefs::deleteAll();
}

glm::vec2 GameController::WorldToCanvasPosition(glm::vec3 position) const {
  const Camera* cam = Camera::main();
  // The zero returned here is also the valid answer for a point at the canvas pivot, so a caller
  // cannot tell the two apart.
  if (!cam || !canvasRect) return glm::vec2(0.f);
  const glm::vec3 v = cam->worldToViewportPoint(position);
  const glm::vec2 size = canvasRect->size();
  const glm::vec2 pivot = canvasRect->pivot;
  // Scales the viewport fraction to the canvas and measures it from the pivot: x = 0.75 on a
  // canvas 800 wide with pivot 0.5 gives 600 - 400 = 200. The depth in v.z is not used.
  return {v.x * size.x - size.x * pivot.x, v.y * size.y - size.y * pivot.y};
}

}  // namespace nock
