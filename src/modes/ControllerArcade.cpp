/*
 * Runs one story level, from its row in the level table to success or failure. awake loads the row
 * before start resets the counts, and arrow events then drive Hit and Fail, which change score and
 * arrows and finish in ArrowCompleted. Success is noticed by update, which polls the score against
 * Required_Score, while failure is noticed by UpdateArrowsCount when the arrows run out below it.
 * Because of that split, a shot's points must be in the score before its arrow is subtracted. The
 * best score is saved through IO, and a completed level is recorded in the preferences.
 */
#include "modes/ControllerArcade.h"

#include <string>

#include "ads/AdsScript.h"
#include "audio/SoundController.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "flow/GameController.h"
#include "flow/IO.h"
#include "modes/ModeParts.h"
#include "platform/physics/box_collider.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shooting/AdaptiveCamera.h"
#include "shooting/Arrow.h"
#include "shooting/Shooter.h"
#include "shooting/Transformer.h"

namespace nock {

int ControllerArcade::N = 0;

namespace {

// The environment and target numbers count from 1 and are lowered by one when applyLevelRow picks
// an object.
struct LevelRow {
  int arrows, required, environment, target;
};

// The story's ladder: arrows, required score, environment and target set-up of each level.
constexpr LevelRow kLevels[23] = {
    {3, 15, 1, 1},  {3, 20, 1, 1},  {4, 30, 2, 1},  {5, 40, 2, 2},  {5, 45, 2, 2},  {6, 50, 3, 3},
    {7, 60, 2, 2},  {8, 65, 2, 2},  {9, 70, 1, 1},  {10, 80, 3, 3}, {6, 50, 2, 2},  {7, 60, 2, 2},
    {8, 65, 1, 1},  {9, 70, 3, 3},  {10, 80, 2, 2}, {6, 55, 1, 1},  {7, 62, 3, 3},  {8, 70, 2, 2},
    {9, 80, 1, 3},  {10, 90, 3, 1}, {8, 70, 2, 2},  {10, 90, 2, 2}, {12, 110, 1, 3},
};

// The five ring bands: white 0 (2 and less), black 1, blue 2, red 3, yellow 4 (9 and more).
int bandIndex(int ringScore) {
  // The thresholds are checked from the top, so 6 passes over 9 and 7 and stops at 5, giving 2.
  // The result doubles as the index into Sectors and sectorSprites.
  if (ringScore >= 9) return 4;
  if (ringScore >= 7) return 3;
  if (ringScore >= 5) return 2;
  if (ringScore >= 3) return 1;
  return 0;
}

void setText(Text* t, const std::string& s) {
  if (t) t->setText(s);
}

void setAlpha(Image* image, float alpha) {
  if (image) image->color.a = alpha;
}


void setAnchored(Component* c, glm::vec2 p) {
  if (!c) return;
  if (RectTransform* r = c->gameObject().rectTransform()) r->anchoredPosition = p;
}

}  // namespace

// invoke names wait_to_play, waittoplay, GoNextArrow and Level_Complete_Call by string, so these
// entries and the invoke calls have to change together.
const MethodTable& ControllerArcade::methods() const {
  static const MethodTable t = MethodTable()
                                   .add("ShowPanelStart", &ControllerArcade::ShowPanelStart)
                                   .add("wait_to_play", &ControllerArcade::wait_to_play)
                                   .add("waittoplay", &ControllerArcade::waittoplay)
                                   .add("GoNextArrow", &ControllerArcade::GoNextArrow)
                                   .add("Level_Complete_Call", &ControllerArcade::Level_Complete_Call)
                                   .add("StartPlay", &ControllerArcade::StartPlay)
                                   .add("ToggleNoShowAgain", &ControllerArcade::ToggleNoShowAgain)
                                   .add("NEXT", &ControllerArcade::NEXT)
                                   .add("ResetData", &ControllerArcade::ResetData)
                                   .add("UpdateAim", &ControllerArcade::UpdateAim)
                                   .add("D_SwitchTargetUI", &ControllerArcade::D_SwitchTargetUI)
                                   .add("D_SwitchAimBonus", &ControllerArcade::D_SwitchAimBonus)
                                   .add("D_SwitchTargetBonus", &ControllerArcade::D_SwitchTargetBonus);
  return t;
}

// ---------------------------------------------------------------- the level

void ControllerArcade::awake() {
  // Read here and not in start, because ResetData copies startArrowsCount and the row has to be
  // applied by then.
  a = PlayerPrefs::getInt("Levels");
  applyLevelRow();
}

void ControllerArcade::applyLevelRow() {
  // Level 4, for example, reads kLevels[3]: 5 arrows, 40 points, environment 2 and target set-up
  // 2. This test also keeps the index inside the 23 rows, so a longer table needs a new upper
  // bound.
  if (a < 1 || a > 23) return;  // no row: the scene's own values stand
  const LevelRow& row = kLevels[a - 1];
  startArrowsCount = row.arrows;
  Required_Score = row.required;
  GameObject* envs[] = {Envirnment1, Envirnment2, Envirnment3};
  GameObject* targets[] = {Target1, Target2, Target3};
  // The chosen objects are only switched on. The others are not switched off, so they have to be
  // inactive in the scene.
  if (GameObject* e = envs[row.environment - 1]) e->setActive(true);
  if (GameObject* t = targets[row.target - 1]) t->setActive(true);
  if (spawnCollider) {
    Transform& s = spawnCollider->transform();
    const glm::vec3 p = s.position();
    // Only x is replaced; height and depth stay as placed in the scene. ResetData spawns the first
    // arrow from this position, so the move has to come first.
    s.setPosition({34.f, p.y, p.z});
  }
}

void ControllerArcade::onEnable() {
  Arrow::OnHit.subscribe(this, &ControllerArcade::Hit);
  Arrow::OnFail.subscribe(this, &ControllerArcade::Fail);
}

void ControllerArcade::onDisable() {
  Arrow::OnHit.unsubscribe(this, &ControllerArcade::Hit);
  Arrow::OnFail.unsubscribe(this, &ControllerArcade::Fail);
}

void ControllerArcade::start() { ResetData(); }

glm::vec3 ControllerArcade::spawnPosition() const {
  return spawnCollider ? spawnCollider->transform().position() : glm::vec3(0.f);
}

// The count and the score are set before UpdateArrowsCount(0), because that call also tests for
// failure: with no arrows and a required score above 0 it would start GameOver at once.
void ControllerArcade::ResetData() {
  currentArrowsCount = startArrowsCount;
  if (!targetLamps.empty() && targetLamps[0]) lampDefaultColor = targetLamps[0]->color;
  score = 0;
  if (shooter) shooter->SpawnArrow(spawnPosition(), 1.f);
  if (AdaptiveCamera::instance) AdaptiveCamera::instance->CamFocusArrow();
  ResetSectors();
  UpdateArrowsCount(0);
  if (shooter) shooter->isAimExtended = bonusAimActive;
  setText(scoreTxt, std::to_string(score));
  for (Text* pop : {pop_t_targetScore, pop_t_comboScore, pop_t_big_target, pop_t_aim, pop_t_arrow})
    if (pop) pop->transform().setLocalScale(glm::vec3(0.f));
  // Remembers the best score from before this level. AddScore raises bs_arcade during play, so the
  // stored value alone could no longer tell whether there was an older record to beat.
  lastRecord = IO::data ? IO::data->bs_arcade : 0;
}

// The button is hidden first and comes back after five seconds, so the help stays up at least that
// long. With ArcadeSkipHelp set, the panel is passed over and play starts directly.
void ControllerArcade::ShowPanelStart() {
  if (PlayerPrefs::getInt("ArcadeSkipHelp") != 0) {
    StartPlay();
    return;
  }
  if (PanelStart) PanelStart->setActive(true);
  if (Play_Button) Play_Button->setActive(false);
  invoke("wait_to_play", 5.f);
}

void ControllerArcade::wait_to_play() {
  if (Play_Button) Play_Button->setActive(true);
}

void ControllerArcade::StartPlay() {
  if (GameController::data) GameController::data->StartPlay();
  if (PanelStart && PanelStart->activeInHierarchy()) PanelStart->setActive(false);
}

// Any value other than 1 becomes 1, and 1 becomes 0.
void ControllerArcade::ToggleNoShowAgain() {
  PlayerPrefs::setInt("ArcadeSkipHelp", PlayerPrefs::getInt("ArcadeSkipHelp") != 1 ? 1 : 0);
}

void ControllerArcade::update() {
  setText(Required_Score_Text, std::to_string(Required_Score));
  // Reaching the required score exactly is enough: 15 of 15 completes the level.
  if (score < Required_Score) return;
  // Repeated every frame, so play stays stopped after the hit pause has ended.
  if (GameController::data) GameController::data->isPlaying = false;
  // update comes here every frame once the score is reached; the flag lets the completion call be
  // queued a single time.
  if (level_suc_int == 0) {
    logLine("success");
    invoke("Level_Complete_Call", 3.f);
    level_suc_int = 1;
  }
}

// Stores the finished level in "Unlock", which the level panel reads when it opens. After level 4
// it holds 4, so unlock::start raises a lower "UnlockStatus" to 4 and hides locks 0 to 4, opening
// levels 1 to 5. A "Levels" value outside 1 to 25 writes nothing.
void ControllerArcade::Level_Complete_Call() {
  if (GameController::data) GameController::data->Level_Complete();
  a = PlayerPrefs::getInt("Levels");
  for (int level = 1; level <= 25; ++level)
    if (a == level) PlayerPrefs::setInt("Unlock", level);
}

void ControllerArcade::UpdateArrowsCount(int deltaCount) {
  currentArrowsCount += deltaCount;
  setText(arrowsCountTxt, std::to_string(currentArrowsCount));
  // Failure needs both an empty quiver and a score still short. With 15 required and 10 scored, a
  // last arrow worth 5 makes the score 15 before the count drops to 0, so GameOver does not start.
  if (currentArrowsCount <= 0 && score < Required_Score) startRoutine(GameOver());
}

// The two seconds leave the last shot on screen before the failure is reported. The score is not
// tested again after the wait.
Routine ControllerArcade::GameOver() {
  co_await WaitSeconds{2};
  if (GameController::data) GameController::data->Level_Fail();
}

// Runs after the arrow has been charged, so the count tells whether another one may be spawned.
// The lamps are redrawn before the early return, so a shot that passes the required score still
// shows its run.
void ControllerArcade::ArrowCompleted() {
  if (shooter) shooter->isAimExtended = bonusAimActive;
  setText(FinalScoreValue, std::to_string(score));
  if (currentArrowsCount > 0 && shooter) shooter->SpawnArrow(spawnPosition(), 1.f);
  UpdateLamps();
  if (score > Required_Score) return;
  invoke("GoNextArrow", 1.f);
  switchWindImages();
}

void ControllerArcade::switchWindImages() {
  int shown = -1;
  if (score >= 100) shown = 1;
  else if (score >= 10) {
    // The tens digit picks the image: 47 gives 4 and shows image 2, 83 gives 8 and shows image 1.
    // Scores from 10 to 99 give 1 to 9, and each of these has a case.
    switch (score / 10) {
      case 1: case 3: case 5: case 9: shown = 0; break;
      case 2: case 6: case 8: shown = 1; break;
      case 4: case 7: shown = 2; break;
      default: break;
    }
  }
  if (shown < 0) return;  // below 10 the images stay as they are
  // Switches all three images so that only the chosen one stays on. Wind_Img must therefore hold
  // at least three entries, though an entry may be null.
  for (int i = 0; i < 3; ++i)
    if (Wind_Img[static_cast<size_t>(i)]) Wind_Img[static_cast<size_t>(i)]->setActive(i == shown);
}

void ControllerArcade::GoNextArrow() {
  if (!AdaptiveCamera::instance) return;
  if (GameController::data && GameController::data->fpvMode) AdaptiveCamera::instance->GotoFPV();
  else AdaptiveCamera::instance->CamFocusArrow();
}

// The value is static, so it does not depend on this object outliving the scene load.
void ControllerArcade::NEXT() {
  N = 1;
  SceneManager::LoadScene(0);
  AdsScript::ShowBackint();
}

// ---------------------------------------------------------------- scoring

GameObject* ControllerArcade::arrowHead() const { return arrowHeadOf(shooter); }

// Books the hit in an order the failure test relies on: points first, then won arrows, then the
// cost of the shot. ArrowCompleted comes last because it works from the final score and count.
void ControllerArcade::Hit(int targetScore, float /*distance*/) {
  ++comboHits;
  GameObject* head = arrowHead();
  const glm::vec3 headPos = head ? head->transform().position() : glm::vec3(0.f);
  GameController* gc = GameController::data.get();
  // Without a GameController the pop-ups are placed at the canvas position (0, 0) and scoring
  // carries on.
  auto canvasAt = [gc](glm::vec3 world) { return gc ? gc->WorldToCanvasPosition(world) : glm::vec2(0.f); };
  SoundController* sound = SoundController::data.get();

  ++comboHits_bonusAim;
  // Equality lets each bonus sound once as its counter passes the limit, not on every later hit.
  // The aim counter survives a low score, while the target counter needs an unbroken row of scores
  // from 9 up.
  if (comboHits_bonusAim == bonusAimCombo) SetBonusState("aimBonus", true);

  if (targetScore >= 9) {
    ++comboHits_bonusTarget;
    if (comboHits_bonusTarget == bonusTargetCombo) SetBonusState("targetBonus", true);
    if (sound) {
      sound->PlaySound(sound->hitBullsEye);
      sound->PlaySound(sound->applausesound);
    }
  } else {
    comboHits_bonusTarget = 0;
  }

  const int band = bandIndex(targetScore);
  if (Sectors.size() < 5) ResetSectors();
  // A repeated band restarts the card and counts as its first entry: 5, 7, 5 leaves only blue
  // done. After a full card the next hit always meets a done band, so the five arrows are not won
  // again by the same card.
  if (Sectors[static_cast<size_t>(band)] == "done") ResetSectors();
  Sectors[static_cast<size_t>(band)] = "done";
  if (static_cast<size_t>(band) < sectorSprites.size()) HitSectorSprite(sectorSprites[static_cast<size_t>(band)]);

  int arrowsWon = 0;
  int done = 0;
  for (const std::string& s : Sectors) done += s == "done";
  if (done == 5) {
    SetBonusState("sectorBonus", true);
    arrowsWon = 5;
  }

  score += targetScore;

  if (pop_t_targetScore) {
    setText(pop_t_targetScore, (comboHits >= 2 ? "+" : "") + std::to_string(targetScore));
    setAnchored(pop_t_targetScore, canvasAt(headPos + glm::vec3(0, 1.5f, 0)));
    if (Transformer* t = tweenOf(pop_t_targetScore)) {
      t->ScalePunch({1, 1, 1}, 0.5f, 1, 0.25f, 0);
      pop_t_targetScore->transform().setLocalEulerAngles({0, 0, -180});
      t->RotateAdd({0, 0, 180}, 0.55f, 0);
    }
  }

  if (comboHits >= 2 && pop_t_comboScore) {
    setAnchored(pop_t_comboScore, canvasAt(headPos - glm::vec3(0, 2, 0)));
    if (Transformer* t = tweenOf(pop_t_comboScore)) {
      const glm::vec2 to = scoreTxt ? canvasAt(scoreTxt->transform().position()) : glm::vec2(0.f);
      t->MoveTo({to.x, to.y, 0}, 1, 0.5f);
      pop_t_comboScore->transform().setLocalScale(glm::vec3(0.f));
      t->ScalePunch({1, 1, 1}, 0.5f, 1, 1, 0);
    }
  }

  if (arrowsWon > 0) {
    // Credited before the shot is charged. On the last arrow the count goes 1, 6, 5; charging
    // first would bring it to 0 and start GameOver if the score were still short.
    UpdateArrowsCount(arrowsWon);
    if (pop_t_arrow) {
      setText(pop_t_arrow, "+" + std::to_string(arrowsWon));
      setAnchored(pop_t_arrow, canvasAt(headPos + glm::vec3(0.5f, 0, 0)));
      if (Transformer* t = tweenOf(pop_t_arrow)) {
        const glm::vec2 to = arrowsCountTxt ? canvasAt(arrowsCountTxt->transform().position()) : glm::vec2(0.f);
        t->MoveTo({to.x, to.y, 0}, 1.5f, 0.5f);
        t->ScalePunch({1, 1, 1}, 0.5f, 1, 1.5f, 0);
      }
    }
  }

  // targetScore is already in the score, so this call adds only comboScore. It is also what
  // refreshes the score label and checks the best score, so it is needed even when comboScore is
  // 0.
  AddScore(comboScore);
  UpdateHItPointUI();
  UpdateArrowsCount(-1);
  ArrowCompleted();

  // The hit pause: no draw and no camera work for a second of game time.
  if (gc) gc->isPlaying = false;
  invoke("waittoplay", 1.f);
}

// A miss ends the run and the card. The counters are cleared before ArrowCompleted, which redraws
// the lamps from them, and the hit marker is hidden afterwards.
void ControllerArcade::Fail() {
  UpdateArrowsCount(-1);
  GameObject* head = arrowHead();
  comboHits_bonusAim = 0;
  comboScore = 0;
  comboHits = 0;
  comboHits_bonusTarget = 0;
  if (pop_t_arrow) {
    setText(pop_t_arrow, "-1");
    if (head && GameController::data)
      setAnchored(pop_t_arrow, GameController::data->WorldToCanvasPosition(head->transform().position() + glm::vec3(0, 0.5f, 0)));
  }
  ResetSectors();
  ArrowCompleted();
  if (hitPointUI) hitPointUI->setActive(false);
}

// Only plays the sound: the bonus name is ignored and nothing is stored.
void ControllerArcade::SetBonusState(std::string /*bonusName*/, bool enable) {
  if (enable && SoundController::data) SoundController::data->PlaySound(SoundController::data->bonusOpen);
}

void ControllerArcade::ResetSectors() {
  Sectors = {"white", "black", "blue", "red", "yellow"};
  for (Image* s : sectorSprites) setAlpha(s, 0.5f);
}

void ControllerArcade::HitSectorSprite(Image* sprite) {
  if (!sprite) return;
  if (Transformer* t = tweenOf(sprite)) t->ScalePunch({1.2f, 1.2f, 0}, 0.3f, 1, 0, 0);
  setAlpha(sprite, 1.f);
}

void ControllerArcade::AddScore(int score_value) {
  score += score_value;
  setText(scoreTxt, std::to_string(score));
  // The score must beat the stored best; a tie saves nothing.
  if (!IO::data || score <= IO::data->bs_arcade) return;
  setText(bestScoreTxt, std::to_string(score));
  IO::data->bs_arcade = score;
  IO::data->Save();
  // With an old record of 30, a step from 28 to 35 saves and plays the record sound, and a later
  // 44 saves silently because hitRecord is set. With an old record of 0 there was nothing to beat,
  // so the score is saved without the sound.
  if (lastRecord >= 1 && !hitRecord) HitNewRecord();
}

void ControllerArcade::HitNewRecord() {
  if (SoundController::data) SoundController::data->PlaySound(SoundController::data->newRecord);
  hitRecord = true;
}

void ControllerArcade::UpdateLamps() {
  lightLamps(targetLamps, comboHits_bonusTarget, lampDefaultColor);
  lightLamps(aimLamps, comboHits_bonusAim, lampDefaultColor);
}

// Called from Hit before ArrowCompleted can spawn the next arrow, so the marker belongs to the
// arrow that struck.
void ControllerArcade::UpdateHItPointUI() { showHitPoint(hitPointUI, arrowHead(), target); }

void ControllerArcade::UpdateAim() {
  if (shooter) shooter->isAimExtended = bonusAimActive;
}

// Ends the hit pause. If the required score has been reached, update sets isPlaying back to false
// on its next run.
void ControllerArcade::waittoplay() {
  if (GameController::data) GameController::data->isPlaying = true;
}

// Decides by whether hitPointUI is visible but switches its parent, so whatever else hangs under
// that parent goes with it.
void ControllerArcade::D_SwitchTargetUI() {
  if (!hitPointUI) return;
  if (GameObject* picture = hitPointUI->parentObject()) picture->setActive(!hitPointUI->activeInHierarchy());
}

void ControllerArcade::D_SwitchAimBonus() {
  SetBonusState("aimBonus", !bonusAimActive);
  if (shooter) shooter->isAimExtended = bonusAimActive;
}

void ControllerArcade::D_SwitchTargetBonus() { SetBonusState("targetBonus", !bonusTargetActive); }

}  // namespace nock
