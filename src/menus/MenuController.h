#pragma once
// The menu scene's driver: switches between the main panel, the story-level panel, the settings panel and
// the loading panel, launches each mode by loading its scene, stores the chosen story level, keeps the
// sensitivity slider in step with the saved settings, opens the store and other links, and quits on the
// back key.
#include <string>

#include "engine/component.h"
#include "engine/routine.h"
#include "engine/weak.h"

namespace nock {

class GameObject;
class SceneLoader;
class Slider;

class MenuController : public Behaviour<MenuController> {
 public:
  // The running menu, published before its first frame.
  static Weak<MenuController> data;

  SceneLoader* loading = nullptr;
  GameObject* panelSettings = nullptr;
  GameObject* mainmanu = nullptr;
  Slider* sensivitySlider = nullptr;
  GameObject* level_Penal = nullptr;
  GameObject* Loading_Screen = nullptr;
  // This app's identifier on the store, for RateGame.
  std::string storeIdentifier;

  void Story_Mode_Btn();
  void Time_Mode_Btn();
  void Distance_Mode_Btn();
  void StoryMode();
  void LevelBack();
  void Select_Level(int Level);
  void iVS1Mode();
  void LoadScene(std::string scene_id);
  void switchSettings();
  void UpdateSensivitySlider();
  void OpenUrl(std::string url);
  void RateGame();

  const MethodTable& methods() const override;

 protected:
  void start() override;
  void update() override;

 private:
  Routine WaitForStoryLoading();
  Routine WaitForTimeLoading();
  Routine WaitForDistanceLoading();
  // Loads a mode's scene straight away, without the loader's screen.
  void loadDirectly(const char* scene);
  void loadThroughLoader(const std::string& scene);
};

}  // namespace nock
