#pragma once
// The distance mode: seven lives and a distance that grows by 0.3 m per ring point of every hit. Bull's-eye
// hits win lives (1 for a 9, 2 for a 10), every miss costs one, and the game ends two seconds after the
// arrow that leaves no life. The distance picks the wind images and the target's pace; the best distance is
// kept in the data file and copied into the preferences for the menu.
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/component.h"
#include "engine/routine.h"

namespace nock {

class BoxCollider;
class GameObject;
class Image;
class Shooter;
class Text;

class ControllerDistance : public Behaviour<ControllerDistance> {
 public:
  Shooter* shooter = nullptr;
  GameObject* PanelStart = nullptr;
  GameObject* Play_Button = nullptr;
  GameObject* target = nullptr;
  int startDistance = 0;
  Text* distanceTxt = nullptr;
  Text* bestDistanceTxt = nullptr;
  Text* My_FinalBest_Score_Text = nullptr;
  Text* FinalScoreValue = nullptr;
  Text* currentdistancetext = nullptr;
  Text* My_Lifes_Text = nullptr;
  Text* pop_t_targetScore = nullptr;
  Text* pop_t_aim = nullptr;
  Text* pop_t_big_target = nullptr;
  GameObject* pop_delta_hearts = nullptr;
  std::vector<glm::vec4> colors;
  std::vector<Image*> targetLamps;
  std::vector<Image*> aimLamps;
  BoxCollider* spawnCollider = nullptr;
  std::vector<GameObject*> WindImgs;

  // The run thresholds the other modes reward; this mode only lights the lamps.
  int bonusTargetCombo = 3;
  int bonusAimCombo = 5;
  int bonusTargetLife = 3;
  int bonusAimLife = 3;

  void Hit(int targetScore, float distance);
  void Fail();
  void ShowPanelStart();
  void wait_to_play();
  void StartPlay();
  void ToggleNoShowAgain();
  void ArrowCompleted(float deltaDistance);
  void waittoplay();
  void GoNextArrow();
  void ResetData();
  void UpdateTargetMode();
  void PopUpDeltaHeart(int delta);
  void UpdateHearts();
  void UpdateLamps();
  void UpdateAim();
  glm::vec3 GetRandomPosInCollider();
  Routine GameOver();
  void HitNewRecord();

  float currentDistance() const { return distance; }
  int lifesLeft() const { return lifes; }
  bool newRecordPlayed() const { return hitRecord; }
  const MethodTable& methods() const override;

 protected:
  void onEnable() override;
  void start() override;
  void update() override;
  void onDisable() override;

 private:
  void showWindImages();
  GameObject* arrowHead() const;

  int lifes = 0;
  int startLifesCount = 7;
  int unitsPerMeter = 3;
  float distance = 0;
  glm::vec4 lampDefaultColor{1.f};
  int comboHits_bonusTarget = 0;
  int comboHits_bonusAim = 0;
  // What a granted aim bonus would do is not settled for this game, and this mode grants none: the dotted
  // trajectory stays off.
  bool bonusAimActive = false;
  float lastRecord = 0;
  bool hitRecord = false;
};

}  // namespace nock
