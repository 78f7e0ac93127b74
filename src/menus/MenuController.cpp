/*
 * Turns menu buttons into panel switches and scene loads. The timed buttons start routines that
 * show the loading panel, wait, and then open the level panel or load a scene by name through
 * loadDirectly; the remaining scene changes go through loadThroughLoader and the SceneLoader
 * object. Choices that must outlast the menu are stored outside it: the level in PlayerPrefs, the
 * sensitivity in IO.
 */
#include "menus/MenuController.h"

#include "ads/AdsScript.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "flow/IO.h"
#include "modes/ControllerArcade.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/input.h"
#include "platform/services/app_services.h"
#include "platform/ui/scene_loader.h"
#include "platform/ui/slider.h"

namespace nock {

Weak<MenuController> MenuController::data;

const MethodTable& MenuController::methods() const {
  static const MethodTable t = MethodTable()
                                   .add("Story_Mode_Btn", &MenuController::Story_Mode_Btn)
                                   .add("Time_Mode_Btn", &MenuController::Time_Mode_Btn)
                                   .add("Distance_Mode_Btn", &MenuController::Distance_Mode_Btn)
                                   .add("StoryMode", &MenuController::StoryMode)
                                   .add("LevelBack", &MenuController::LevelBack)
                                   .add("Select_Level", &MenuController::Select_Level)
                                   .add("iVS1Mode", &MenuController::iVS1Mode)
                                   .add("LoadScene", &MenuController::LoadScene)
                                   .add("switchSettings", &MenuController::switchSettings)
                                   .add("UpdateSensivitySlider", &MenuController::UpdateSensivitySlider)
                                   .add("OpenUrl", &MenuController::OpenUrl)
                                   .add("RateGame", &MenuController::RateGame);
  return t;
}

void MenuController::start() {
  // A player back from a won level through NEXT goes on choosing levels.
  if (ControllerArcade::N == 1) {
    if (level_Penal) level_Penal->setActive(true);
    if (mainmanu) mainmanu->setActive(false);
  }
  data = this;
  if (panelSettings) panelSettings->setActive(false);
  // IO reads its file in awake, so the field already holds the saved sensitivity; without an IO
  // the slider keeps the value it had.
  if (sensivitySlider && IO::data) sensivitySlider->setValue(IO::data->sensivity);
}

void MenuController::update() {
  // The back key leaves the game from any panel, without the quit dialog.
  Input* input = Input::currentOrNull();
  if (input && input->getKeyDown("escape")) AppServices::quit();
}

void MenuController::Story_Mode_Btn() { startRoutine(WaitForStoryLoading()); }
void MenuController::Time_Mode_Btn() { startRoutine(WaitForTimeLoading()); }
void MenuController::Distance_Mode_Btn() { startRoutine(WaitForDistanceLoading()); }

// Loads no scene: after one second the level panel takes the loading panel's place. StoryMode
// opens the same panel at once and also hides mainmanu, which this routine leaves as it is.
Routine MenuController::WaitForStoryLoading() {
  if (Loading_Screen) Loading_Screen->setActive(true);
  co_await WaitSeconds{1};
  if (Loading_Screen) Loading_Screen->setActive(false);
  if (level_Penal) level_Penal->setActive(true);
  logLine("levels_screen");
}

Routine MenuController::WaitForTimeLoading() {
  if (Loading_Screen) Loading_Screen->setActive(true);
  // The wait comes before the load so that frames showing the loading panel are drawn first.
  co_await WaitSeconds{1.5};
  loadDirectly("My_Time_Mode");
}

Routine MenuController::WaitForDistanceLoading() {
  if (Loading_Screen) Loading_Screen->setActive(true);
  co_await WaitSeconds{3};
  loadDirectly("My_Distance_Mode");
}

void MenuController::loadDirectly(const char* scene) {
  // A negative index means the engine has no scene of that name. For a known one the loading panel
  // stays up until the new scene takes over.
  const bool known = Engine::current().sceneIndex(scene) >= 0;
  SceneManager::LoadScene(scene);
  // A mode this build does not have yet: the engine has said so in the log; the player gets the menu back
  // instead of a loading panel that never ends.
  if (!known && Loading_Screen) Loading_Screen->setActive(false);
}

void MenuController::loadThroughLoader(const std::string& scene) {
  if (loading) loading->LoadScene(scene);
  else logLine("Scene \"" + scene + "\" can't be loaded: the menu has no loader");
}

void MenuController::StoryMode() {
  if (mainmanu) mainmanu->setActive(false);
  if (level_Penal) level_Penal->setActive(true);
}

void MenuController::LevelBack() {
  if (level_Penal) level_Penal->setActive(false);
  if (mainmanu) mainmanu->setActive(true);
  AdsScript::videowithstartapp();
}

void MenuController::Select_Level(int Level) {
  // Stored before the load is requested, so the number is in place whenever the arcade scene
  // starts.
  PlayerPrefs::setInt("Levels", Level);
  loadThroughLoader("1_Arcade");
  AdsScript::ShowBackint();
}

void MenuController::iVS1Mode() { loadThroughLoader("1vs1 Mode"); }

void MenuController::LoadScene(std::string scene_id) {
  loadThroughLoader(scene_id);
  AdsScript::ShowBackint();
}

void MenuController::switchSettings() {
  // Tests what is really visible: a panel switched on under a hidden parent counts as closed, so
  // the call leaves it switched on.
  if (panelSettings) panelSettings->setActive(!panelSettings->activeInHierarchy());
}

void MenuController::UpdateSensivitySlider() {
  if (!IO::data || !sensivitySlider) return;
  // The slider's range has to stay within 0.5 to 2: a stored 2.5 would be replaced by the default
  // 1 at the next load. Save only queues the write, so dragging the slider does not wait for the
  // disk.
  IO::data->sensivity = sensivitySlider->value();
  IO::data->Save();
}

void MenuController::OpenUrl(std::string url) { AppServices::openUrl(url); }

void MenuController::RateGame() { AppServices::openUrl(AppServices::storeAppPage(storeIdentifier)); }

}  // namespace nock
