#pragma once
// The story mode: 23 numbered levels, each with its arrows, required score, environment and target. It
// scores every hit and failure (ring bands, runs, the sector card, lamps, pop-ups, the best score, the hit
// pause), places each next arrow, and ends the level won or lost.
#include <array>
#include <string>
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

class ControllerArcade : public Behaviour<ControllerArcade> {
 public:
  // Set to 1 by NEXT: the menu then opens straight on the level selection, for the rest of the run.
  static int N;

  // The level set-up.
  int startArrowsCount = 0;
  int Required_Score = 0;
  BoxCollider* spawnCollider = nullptr;
  GameObject* Envirnment1 = nullptr;
  GameObject* Envirnment2 = nullptr;
  GameObject* Envirnment3 = nullptr;
  GameObject* Target1 = nullptr;
  GameObject* Target2 = nullptr;
  GameObject* Target3 = nullptr;
  std::array<GameObject*, 3> Wind_Img{};
  GameObject* PanelStart = nullptr;
  GameObject* Play_Button = nullptr;
  Text* Required_Score_Text = nullptr;
  Text* FinalScoreValue = nullptr;

  // The scoring rules.
  Shooter* shooter = nullptr;
  GameObject* target = nullptr;
  int bonusAimCombo = 5;
  int bonusTargetCombo = 3;
  int bonusAimLife = 3;
  int bonusTargetLife = 3;
  Text* scoreTxt = nullptr;
  Text* bestScoreTxt = nullptr;
  Text* arrowsCountTxt = nullptr;
  Text* pop_t_targetScore = nullptr;
  Text* pop_t_comboScore = nullptr;
  Text* pop_t_arrow = nullptr;
  Text* pop_t_aim = nullptr;
  Text* pop_t_big_target = nullptr;
  GameObject* hitPointUI = nullptr;
  std::vector<Image*> aimLamps;
  std::vector<Image*> targetLamps;
  std::vector<Image*> sectorSprites;
  std::vector<glm::vec4> colors;
  std::vector<std::string> Sectors;

  // Scoring.
  void Hit(int targetScore, float distance);
  void Fail();
  void SetBonusState(std::string bonusName, bool enable);
  void ResetSectors();
  void HitSectorSprite(Image* sprite);
  void AddScore(int score_value);
  void HitNewRecord();
  void UpdateLamps();
  void UpdateHItPointUI();
  void UpdateAim();
  void waittoplay();
  void D_SwitchTargetUI();
  void D_SwitchAimBonus();
  void D_SwitchTargetBonus();

  // The level.
  void ShowPanelStart();
  void wait_to_play();
  void StartPlay();
  void ToggleNoShowAgain();
  void Level_Complete_Call();
  void UpdateArrowsCount(int deltaCount);
  void ArrowCompleted();
  void GoNextArrow();
  Routine GameOver();
  void NEXT();
  void ResetData();

  int currentScore() const { return score; }
  int arrowsLeft() const { return currentArrowsCount; }
  int level() const { return a; }
  const MethodTable& methods() const override;

 protected:
  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
  void onDisable() override;

 private:
  void applyLevelRow();
  void switchWindImages();
  GameObject* arrowHead() const;
  glm::vec3 spawnPosition() const;

  int score = 0;
  int comboHits = 0;
  int comboScore = 0;
  int comboHits_bonusAim = 0;
  int comboHits_bonusTarget = 0;
  // What a granted bonus does is not settled for this game: the bonuses only sound when earned, so these
  // flags stay false and the dotted trajectory is never switched on by play.
  bool bonusAimActive = false;
  bool bonusTargetActive = false;
  glm::vec4 lampDefaultColor{1.f};
  int lastRecord = 0;
  bool hitRecord = false;
  int currentArrowsCount = 0;
  int level_suc_int = 0;
  int a = 0;
};

}  // namespace nock
