#pragma once
// The time-attack mode: the player shoots at a moving target against a draining time bar. Every hit
// refills the bar by its ring score, and the score grows by the running sum of the ring scores of the
// current run of hits. When the bar is empty the game is complete; the score competes for the same stored
// best score as the story mode.
#include <array>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/component.h"
#include "engine/routine.h"

namespace nock {

class AudioSource;
class BoxCollider;
class GameObject;
class Image;
class Shooter;
class Text;

class ControllerTimeAttack : public Behaviour<ControllerTimeAttack> {
 public:
  // The race.
  float gameSpeed = 10.f;
  Image* timeProgress = nullptr;
  float arrowLifeTime = 1.f;
  AudioSource* ClockSound = nullptr;
  BoxCollider* spawnCollider = nullptr;
  std::array<GameObject*, 8> WindImg{};
  Text* FinalScoreValue = nullptr;
  Text* My_Final_Best_Score = nullptr;
  GameObject* PanelStart = nullptr;
  GameObject* Play_Button = nullptr;

  // The scoring rules.
  Shooter* shooter = nullptr;
  GameObject* target = nullptr;
  int bonusAimCombo = 5;
  int bonusTargetCombo = 3;
  int bonusAimLife = 3;
  int bonusTargetLife = 3;
  Text* scoreTxt = nullptr;
  Text* bestScoreTxt = nullptr;
  Text* pop_t_targetScore = nullptr;
  Text* pop_t_comboScore = nullptr;
  Text* pop_t_aim = nullptr;
  Text* pop_t_big_target = nullptr;
  std::vector<Image*> aimLamps;
  std::vector<Image*> targetLamps;
  std::vector<glm::vec4> colors;

  // Scoring.
  void Hit(int targetScore, float distance);
  void Fail();
  void SetBonusState(std::string bonusName, bool enable);
  void AddScore(int score_value);
  void HitNewRecord();
  void UpdateLamps();
  void UpdateAim();
  void waittoplay();

  // The race.
  void ShowPanelStart();
  void wait_to_play();
  void StartPlay();
  void ToggleNoShowAgain();
  void Throw();
  void ArrowCompleted();
  void GoNextArrow();
  glm::vec3 GetRandomPosInCollider() const;
  Routine GameOver();
  void ResetData();

  int currentScore() const { return score; }
  bool timeIsUp() const { return lastArrow; }
  const MethodTable& methods() const override;

 protected:
  void onEnable() override;
  void start() override;
  void update() override;
  void onDisable() override;

 private:
  float fill() const;
  void setFill(float amount);
  void stopClock();
  void switchWindImages();
  void popUpRingScore(int targetScore, glm::vec3 headPos);
  void popUpCombo(glm::vec3 headPos);
  GameObject* arrowHead() const;

  int score = 0;
  int comboHits = 0;
  int comboScore = 0;
  int comboHits_bonusAim = 0;
  int comboHits_bonusTarget = 0;
  // What a granted bonus does is not settled for this game, and this mode never announces one: the flags
  // stay false and the dotted trajectory is never switched on by play.
  bool bonusAimActive = false;
  bool bonusTargetActive = false;
  glm::vec4 lampDefaultColor{1.f};
  int lastRecord = 0;
  bool hitRecord = false;
  // The time is up: hits no longer refill the bar and the next arrow that ends finishes the game.
  bool lastArrow = false;
  bool playBegun = false;
};

}  // namespace nock
