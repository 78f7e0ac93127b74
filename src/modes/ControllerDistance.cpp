/*
 * Runs one game in which each arrow's result changes a distance and a stock of lives. The Arrow
 * events bring a landed arrow to Hit and a miss to Fail. Both settle the lives and the runs first
 * and then call ArrowCompleted, which adds the metres, spawns the next arrow or starts GameOver,
 * and refreshes the record, wind images, lamps and hearts. Short delays run through invoke, by
 * method name: the camera and the end of the hit pause both come a second after the arrow.
 */
#include "modes/ControllerDistance.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "audio/SoundController.h"
#include "engine/engine.h"
#include "engine/game_object.h"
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
#include "shooting/Target.h"
#include "shooting/Transformer.h"

namespace nock {

namespace {

// A 10 is worth 3 m and a 7 is worth 2.1 m.
constexpr float kMetresPerRingPoint = 0.3f;
constexpr float kFirstArrowHeight = 6.f;
constexpr float kArrowLinger = 1.f;
// One row of the wind signs: from this distance on, these images go and this one comes.
struct WindBand {
  // Inclusive: at exactly 10 m the 10 m row already applies.
  float from;
  int hide[2];  // -1: no image
  int show;
};
// Must stay in ascending order of distance, because showWindImages takes the last row reached.
constexpr WindBand kWindBands[] = {
    {0.f, {-1, -1}, 8},  {10.f, {8, -1}, 0}, {15.f, {0, -1}, 1}, {17.f, {0, 1}, 2}, {20.f, {1, 2}, 3},
    {22.f, {3, -1}, 4},  {25.f, {4, -1}, 5}, {30.f, {5, -1}, 6}, {35.f, {6, -1}, 7},
};

// The distance to one decimal with its unit, as the labels show it: "12.3 M".
void metresLabel(Text* t, float metres) {
  if (!t) return;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f M", static_cast<double>(metres));
  t->setText(buf);
}

// The shortest form with at most seven significant digits: 15 shows as "15", 12.3 as "12.3".
void plainNumber(Text* t, float value, const char* suffix) {
  if (!t) return;
  char buf[40];
  // Seven digits hide the float's rounding tail: 12.3f widens to about 12.3000002 and still prints
  // as 12.3.
  std::snprintf(buf, sizeof buf, "%.7g%s", static_cast<double>(value), suffix);
  t->setText(buf);
}

void setText(Text* t, const std::string& s) {
  if (t) t->setText(s);
}


// Ignores -1 (the bands' "no image"), an index past the end of the list and an empty slot, so a
// scene may supply fewer images than the bands name.
void setActive(const std::vector<GameObject*>& images, int index, bool on) {
  if (index < 0 || static_cast<size_t>(index) >= images.size() || !images[static_cast<size_t>(index)]) return;
  images[static_cast<size_t>(index)]->setActive(on);
}

}  // namespace

// The strings passed to invoke below are entries here, so renaming a method means changing both.
// Mind the near twins: wait_to_play shows the Play button, waittoplay ends the hit pause.
const MethodTable& ControllerDistance::methods() const {
  static const MethodTable t = MethodTable()
                                   .add("ShowPanelStart", &ControllerDistance::ShowPanelStart)
                                   .add("wait_to_play", &ControllerDistance::wait_to_play)
                                   .add("waittoplay", &ControllerDistance::waittoplay)
                                   .add("GoNextArrow", &ControllerDistance::GoNextArrow)
                                   .add("StartPlay", &ControllerDistance::StartPlay)
                                   .add("ToggleNoShowAgain", &ControllerDistance::ToggleNoShowAgain)
                                   .add("ResetData", &ControllerDistance::ResetData)
                                   .add("UpdateAim", &ControllerDistance::UpdateAim);
  return t;
}

void ControllerDistance::onEnable() {
  Arrow::OnHit.subscribe(this, &ControllerDistance::Hit);
  Arrow::OnFail.subscribe(this, &ControllerDistance::Fail);
}

void ControllerDistance::onDisable() {
  Arrow::OnHit.unsubscribe(this, &ControllerDistance::Hit);
  Arrow::OnFail.unsubscribe(this, &ControllerDistance::Fail);
}

void ControllerDistance::start() { ResetData(); }

void ControllerDistance::ResetData() {
  distance = static_cast<float>(startDistance);
  // The first arrow has a fixed place, with x at three units per metre: a start distance of 5 puts
  // it at x = 15. Later arrows get a random place inside spawnCollider.
  if (shooter)
    shooter->SpawnArrow({static_cast<float>(startDistance * unitsPerMeter), kFirstArrowHeight, 0.f}, kArrowLinger);
  lifes = startLifesCount;
  UpdateHearts();
  if (AdaptiveCamera::instance) AdaptiveCamera::instance->CamFocusArrow();
  if (shooter) shooter->isAimExtended = bonusAimActive;
  metresLabel(distanceTxt, distance);
  // The pop-ups are hidden by a zero scale, not by deactivating them; the punch tween in Hit
  // brings the score one up.
  for (Text* pop : {pop_t_targetScore, pop_t_big_target, pop_t_aim})
    if (pop) pop->transform().setLocalScale(glm::vec3(0.f));
  if (pop_delta_hearts) pop_delta_hearts->transform().setLocalScale(glm::vec3(0.f));
  // The record this game has to beat; a first game (no record yet) keeps the labels' own text.
  lastRecord = IO::data ? IO::data->bs_distance : 0.f;
  if (lastRecord > 0) {
    metresLabel(bestDistanceTxt, lastRecord);
    plainNumber(My_FinalBest_Score_Text, lastRecord, " M");
  }
  // The data file holds the record; the preference is only the menu's copy of it.
  PlayerPrefs::setFloat("BestDistance", IO::data ? IO::data->bs_distance : 0.f);
  // The first target lamp's colour serves as the default for both rows of lamps, so it has to be
  // read before UpdateLamps changes that lamp.
  if (!targetLamps.empty() && targetLamps[0]) lampDefaultColor = targetLamps[0]->color;
}

void ControllerDistance::ShowPanelStart() {
  if (PlayerPrefs::getInt("DistanceSkipHelp") != 0) {
    StartPlay();
    return;
  }
  if (PanelStart) PanelStart->setActive(true);
  if (Play_Button) Play_Button->setActive(false);
  // The help stays up for 8 seconds before the Play button appears.
  invoke("wait_to_play", 8.f);
}

void ControllerDistance::wait_to_play() {
  if (Play_Button) Play_Button->setActive(true);
}

void ControllerDistance::StartPlay() {
  if (GameController::data) GameController::data->StartPlay();
  if (PanelStart && PanelStart->activeInHierarchy()) {
    PanelStart->setActive(false);
    setActive(WindImgs, 8, true);
  }
  UpdateTargetMode();
}

void ControllerDistance::ToggleNoShowAgain() {
  // Turns 1 into 0 and anything else into 1, while ShowPanelStart skips the help on any value but
  // 0.
  PlayerPrefs::setInt("DistanceSkipHelp", PlayerPrefs::getInt("DistanceSkipHelp") != 1 ? 1 : 0);
}

void ControllerDistance::update() {
  // The menu's copy of the record, as the preferences hold it now.
  plainNumber(currentdistancetext, PlayerPrefs::getFloat("BestDistance"), "");
}

GameObject* ControllerDistance::arrowHead() const { return arrowHeadOf(shooter); }

// A score of 8 lengthens the aim run, ends the target run, shows in colour 1 and adds 2.4 m. A 10
// lengthens both runs, gives two lives, shows in colour 0 and adds 3 m.
void ControllerDistance::Hit(int targetScore, float /*distance*/) {
  GameObject* head = arrowHead();
  const glm::vec3 headPos = head ? head->transform().position() : glm::vec3(0.f);
  GameController* gc = GameController::data.get();
  ++comboHits_bonusAim;

  glm::vec4 colour{1.f};
  // A colour missing from the list falls back to white.
  auto band = [this](size_t i) { return i < colors.size() ? colors[i] : glm::vec4(1.f); };
  if (targetScore >= 9) {
    const int delta = targetScore == 9 ? 1 : 2;
    lifes += delta;
    PopUpDeltaHeart(delta);
    ++comboHits_bonusTarget;
    if (SoundController* sound = SoundController::data.get()) {
      sound->PlaySound(sound->hitBullsEye);
      sound->PlaySound(sound->applausesound);
    }
    colour = band(0);
  } else {
    comboHits_bonusTarget = 0;
    colour = targetScore >= 7 ? band(1) : targetScore >= 5 ? band(2) : targetScore >= 3 ? band(3) : band(4);
  }

  if (pop_t_targetScore) {
    pop_t_targetScore->color = colour;
    setText(pop_t_targetScore, std::to_string(targetScore));
    if (RectTransform* r = pop_t_targetScore->gameObject().rectTransform(); r && gc)
      r->anchoredPosition = gc->WorldToCanvasPosition(headPos + glm::vec3(0, 1.5f, 0));
    if (Transformer* t = tweenOf(&pop_t_targetScore->gameObject())) {
      t->ScalePunch({1, 1, 1}, 0.5f, 1, 0.25f, 0);
      // Starts half a turn back, so that the added 180 degrees bring the number upright.
      pop_t_targetScore->transform().setLocalEulerAngles({0, 0, -180});
      t->RotateAdd({0, 0, 180}, 0.55f, 0);
    }
  }

  // Comes after the lives and runs are updated, since it tests lifes and redraws hearts and lamps
  // from them.
  ArrowCompleted(static_cast<float>(targetScore) * kMetresPerRingPoint);

  // The hit pause: no draw and no camera work for a second of game time.
  if (gc) gc->isPlaying = false;
  invoke("waittoplay", 1.f);
}

// A miss ends both runs, whereas a hit below 9 ends only the target run. The zero metres still go
// through ArrowCompleted, which brings the next arrow or the end.
void ControllerDistance::Fail() {
  comboHits_bonusAim = 0;
  comboHits_bonusTarget = 0;
  lifes -= 1;
  ArrowCompleted(0.f);
}

void ControllerDistance::ArrowCompleted(float deltaDistance) {
  distance += deltaDistance;
  metresLabel(distanceTxt, distance);
  // GameOver waits two seconds, so the rest of this method has filled in the final score and
  // record before the game completes.
  if (lifes <= 0) startRoutine(GameOver());
  else if (shooter) shooter->SpawnArrow(GetRandomPosInCollider(), kArrowLinger);

  // bs_distance moves up with every new mark while lastRecord keeps the value from the start, so
  // later hits update the labels again without a second cheer.
  if (IO::data && distance > IO::data->bs_distance) {
    metresLabel(bestDistanceTxt, distance);
    PlayerPrefs::setFloat("BestDistance", distance);
    plainNumber(My_FinalBest_Score_Text, distance, " M");
    IO::data->bs_distance = distance;
    // Cheered once a game, when a record stood before it: a first game only sets the mark.
    if (lastRecord > 0 && !hitRecord) HitNewRecord();
  }

  showWindImages();
  plainNumber(FinalScoreValue, distance, "");
  if (shooter) shooter->isAimExtended = bonusAimActive;
  UpdateLamps();
  UpdateHearts();
  UpdateTargetMode();
  invoke("GoNextArrow", 1.f);
}

void ControllerDistance::showWindImages() {
  // The last row whose start is reached wins: 16 m passes 0, 10 and 15, so image 0 goes and image
  // 1 comes.
  const WindBand* row = &kWindBands[0];
  for (const WindBand& b : kWindBands)
    if (distance >= b.from) row = &b;
  for (int h : row->hide) setActive(WindImgs, h, false);
  setActive(WindImgs, row->show, true);
}

void ControllerDistance::UpdateTargetMode() {
  Transform* parent = target ? target->transform().parent() : nullptr;
  if (!parent) return;
  // The Target component sits on the parent of target. Exactly 30 m still gets 0.05.
  if (Target* t = parent->gameObject().getComponent<Target>()) t->SetTargetSpeed(distance <= 30.f ? 0.05f : 0.1f);
}

// Offsets run half the box's size to either side of its centre, at the centre's depth: a box 4
// wide and 2 high gives x within 2 and y within 1. With no collider the arrow spawns at the
// origin.
glm::vec3 ControllerDistance::GetRandomPosInCollider() {
  if (!spawnCollider) return glm::vec3(0.f);
  const Bounds b = spawnCollider->bounds();
  const float x = random().range(-b.size.x / 2.f, b.size.x / 2.f);
  const float y = random().range(-b.size.y / 2.f, b.size.y / 2.f);
  return b.center + glm::vec3(x, y, 0.f);
}

void ControllerDistance::PopUpDeltaHeart(int delta) {
  if (!pop_delta_hearts) return;
  if (Text* label = pop_delta_hearts->getComponentInChildren<Text>(true))
    label->setText((delta > 0 ? "+" : "-") + std::to_string(std::abs(delta)));
  pop_delta_hearts->transform().setLocalEulerAngles({0, 0, -180});
  if (Transformer* t = tweenOf(pop_delta_hearts)) {
    t->ScalePunch({1, 1, 1}, 0.75f, 1, 1.5f, 0);
    t->RotateAdd({0, 0, 180}, 0.75f, 0);
  }
}

void ControllerDistance::UpdateHearts() { setText(My_Lifes_Text, std::to_string(lifes)); }

void ControllerDistance::UpdateLamps() {
  lightLamps(targetLamps, comboHits_bonusTarget, lampDefaultColor);
  lightLamps(aimLamps, comboHits_bonusAim, lampDefaultColor);
}

void ControllerDistance::UpdateAim() {
  if (shooter) shooter->isAimExtended = bonusAimActive;
}

void ControllerDistance::waittoplay() {
  if (GameController::data) GameController::data->isPlaying = true;
}

// Reads fpvMode when the delay has run out, so a view switched during that second is respected.
void ControllerDistance::GoNextArrow() {
  if (!AdaptiveCamera::instance) return;
  if (GameController::data && GameController::data->fpvMode) AdaptiveCamera::instance->GotoFPV();
  else AdaptiveCamera::instance->CamFocusArrow();
}

Routine ControllerDistance::GameOver() {
  co_await WaitSeconds{2};
  if (GameController::data) GameController::data->Complete();
}

void ControllerDistance::HitNewRecord() {
  if (SoundController::data) SoundController::data->PlaySound(SoundController::data->newRecord);
  hitRecord = true;
}

}  // namespace nock
