#pragma once
// The state of one game: start-up, in game, paused, complete. Owns the play flags the shooting and the
// modes test, pauses through the time scale, switches the views, ends the game with its panels, and
// credits a completed story level's coins.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/weak.h"

namespace nock {

class GameObject;
class RectTransform;
class Shooter;
class Slider;
class Text;

class GameController : public Behaviour<GameController> {
 public:
  enum class State { InGame = 0, Paused = 1, Complete = 2, StartUp = 3 };
  static const char* stateName(State s);

  static Weak<GameController> data;

  GameObject* GameUI = nullptr;
  GameObject* PanelPause = nullptr;
  GameObject* PanelComplete = nullptr;
  GameObject* DebugButtonsPanel = nullptr;
  Shooter* shooter = nullptr;
  bool isPlaying = false;
  State gameState = State::InGame;
  Slider* sensivitySlider = nullptr;
  bool fpvMode = false;
  RectTransform* canvasRect = nullptr;
  int counter_c = 0;
  Text* Player_Name = nullptr;
  Text* Good_Job_Text = nullptr;
  GameObject* Panel_Success = nullptr;
  GameObject* Panel_Fail = nullptr;
  GameObject* RatePanel = nullptr;

  void StartPlay();
  void TogglePause();
  void SwitchViewMode();
  void Complete();
  void Level_Complete();
  void Level_Fail();
  void Restart();
  void LoadMenu();
  void RateGameBtn(std::string bundle_ID);
  void RateLaterBtn();
  void UpdateSensivitySlider();
  void ToggleDebugPanel();
  void ClearData();
  glm::vec2 WorldToCanvasPosition(glm::vec3 position) const;

  const MethodTable& methods() const override;

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  void setState(State s);
  void endGame();
  static void requestInterstitial();
};

}  // namespace nock
