#pragma once
// The two-player match on one device: player 1 (the profile name) and Player2 take turns, one arrow each,
// 8 arrows apiece. Each hit scores for the player who shot it; the run of hits, the sector card, the lamps,
// the pop-ups and the bonus sounds are shared, so one player's run is carried on by the other and either
// player's miss ends it. When neither player has an arrow left, the match panel names the winner or a draw.
// Nothing is stored: no record, no result, no coins.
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

class Controller1V1 : public Behaviour<Controller1V1> {
 public:
  // What player 1 is called when the profile has no name (or only blanks): a turn text of "'s Turn" or a
  // winner line of "Winner is " would leave the players guessing.
  static constexpr const char* kUnnamedPlayer1 = "Player1";

  // The match set-up.
  Shooter* shooter = nullptr;
  GameObject* PanelStart = nullptr;
  GameObject* Play_Button = nullptr;
  GameObject* target = nullptr;
  BoxCollider* spawnCollider = nullptr;
  Text* arrowsCountTxt = nullptr;
  Text* arrows2CountTxt = nullptr;
  Text* scoreTxt = nullptr;
  Text* scoreP2Txt = nullptr;
  Text* FinalScoreValue = nullptr;
  Text* Player_Turn_Text = nullptr;
  Text* pop_t_targetScore = nullptr;
  Text* pop_t_comboScore = nullptr;
  Text* pop_t_arrow = nullptr;
  Text* pop_t_aim = nullptr;
  Text* pop_t_big_target = nullptr;
  GameObject* hitPointUI = nullptr;
  std::vector<Image*> targetLamps;
  std::vector<Image*> aimLamps;
  std::vector<Image*> sectorSprites;
  GameObject* Panel_Game_Complete = nullptr;
  Text* Winner_Name_text = nullptr;
  Text* Good_Job_Text = nullptr;
  Text* player1_name_score = nullptr;
  Text* player2_name_score = nullptr;
  Text* Complte_Score_P1 = nullptr;
  Text* Complte_Score_P2 = nullptr;
  std::vector<GameObject*> Wind_Img;
  Image* fade_img = nullptr;
  std::vector<GameObject*> Envirnment;
  int bonusAimCombo = 5;
  int bonusTargetCombo = 3;
  int bonusAimLife = 3;
  int bonusTargetLife = 3;
  bool playerturn1 = false;
  bool playerturn2 = false;
  std::vector<std::string> Sectors;

  // Scoring.
  void Hit(int targetScore, float distance);
  void Fail();
  void SetBonusState(std::string bonusName, bool enable);
  void ResetSectors();
  void HitSectorSprite(Image* sprite);
  void AddScore(int score_value);
  void AddScoreP2(int score_value);
  void UpdateLamps();
  void UpdateHItPointUI();
  void UpdateAim();
  void waittoplay();
  void D_SwitchTargetUI();
  void D_SwitchAimBonus();
  void D_SwitchTargetBonus();

  // The match.
  void ShowPanelStart();
  void wait_to_play();
  void StartPlay();
  void ToggleNoShowAgain();
  void UpdateArrowsCount(int deltaCount);
  void ArrowCompleted();
  void GoNextArrow();
  void complete_game();
  void Fade();
  Routine FadeImage(bool fadeAway);
  void ResetData();

  // Player 1's name as the match shows it.
  static std::string playerOneName();
  int scoreP1() const { return score; }
  int scoreOfP2() const { return scoreP2; }
  int arrowsLeftP1() const { return currentArrowsCount; }
  int arrowsLeftP2() const { return currentArrows2Count; }
  int environmentIndex() const { return Environment_Ins; }
  const MethodTable& methods() const override;

 protected:
  void onEnable() override;
  void start() override;
  void update() override;
  void onDisable() override;

 private:
  void passTurn();
  void switchWindImages();
  void showArrowsWon(int arrowsWon, glm::vec3 headPos);
  GameObject* arrowHead() const;
  glm::vec3 spawnPosition() const;

  int startArrowsCount = 0;
  int start2ArrowsCount = 0;
  int currentArrowsCount = 0;
  int currentArrows2Count = 0;
  int score = 0;
  int scoreP2 = 0;
  int comboScore = 0;  // never raised in a match: a run earns no extra points here
  int comboHits = 0;
  int comboHits_bonusAim = 0;
  int comboHits_bonusTarget = 0;
  // A granted bonus only sounds in this game; these stay false, so the dotted trajectory stays off.
  bool bonusAimActive = false;
  bool bonusTargetActive = false;
  glm::vec4 lampDefaultColor{1.f};
  int Environment_Ins = 0;
};

}  // namespace nock
