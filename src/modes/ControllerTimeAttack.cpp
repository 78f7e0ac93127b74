#include "modes/ControllerTimeAttack.h"

#include <algorithm>
#include <string>

#include "audio/SoundController.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/trace.h"
#include "flow/GameController.h"
#include "flow/IO.h"
#include "modes/ModeParts.h"
#include "platform/audio/audio_source.h"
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

// The pop-up colour of a ring score: yellow 0 (9 and more), red 1, blue 2, black 3, white 4 (2 and less).
size_t colorIndex(int ringScore) {
  if (ringScore >= 9) return 0;
  if (ringScore >= 7) return 1;
  if (ringScore >= 5) return 2;
  if (ringScore >= 3) return 3;
  return 4;
}

void setText(Text* t, const std::string& s) {
  if (t) t->setText(s);
}


void setAnchored(Component* c, glm::vec2 p) {
  if (!c) return;
  if (RectTransform* r = c->gameObject().rectTransform()) r->anchoredPosition = p;
}

// The ticking clock is a source of the scene, not an effect of the sound controller: its starts, pauses
// and stops reach the trace here.
void traceClock(const char* op) { TraceEvent(Engine::current().trace(), "clock").field("op", op); }

}  // namespace

const MethodTable& ControllerTimeAttack::methods() const {
  static const MethodTable t = MethodTable()
                                   .add("ShowPanelStart", &ControllerTimeAttack::ShowPanelStart)
                                   .add("wait_to_play", &ControllerTimeAttack::wait_to_play)
                                   .add("waittoplay", &ControllerTimeAttack::waittoplay)
                                   .add("GoNextArrow", &ControllerTimeAttack::GoNextArrow)
                                   .add("StartPlay", &ControllerTimeAttack::StartPlay)
                                   .add("ToggleNoShowAgain", &ControllerTimeAttack::ToggleNoShowAgain)
                                   .add("ResetData", &ControllerTimeAttack::ResetData)
                                   .add("UpdateAim", &ControllerTimeAttack::UpdateAim);
  return t;
}

// ---------------------------------------------------------------- the race

void ControllerTimeAttack::onEnable() {
  Arrow::OnHit.subscribe(this, &ControllerTimeAttack::Hit);
  Arrow::OnFail.subscribe(this, &ControllerTimeAttack::Fail);
  Arrow::OnThrow.subscribe(this, &ControllerTimeAttack::Throw);
}

void ControllerTimeAttack::onDisable() {
  Arrow::OnHit.unsubscribe(this, &ControllerTimeAttack::Hit);
  Arrow::OnFail.unsubscribe(this, &ControllerTimeAttack::Fail);
  Arrow::OnThrow.unsubscribe(this, &ControllerTimeAttack::Throw);
}

void ControllerTimeAttack::start() { ResetData(); }

float ControllerTimeAttack::fill() const { return timeProgress ? timeProgress->fillAmount : 0.f; }

// A fill amount always lies between 0 and 1; the empty-bar test below compares with exactly 0.
void ControllerTimeAttack::setFill(float amount) {
  if (timeProgress) timeProgress->fillAmount = std::clamp(amount, 0.f, 1.f);
}

void ControllerTimeAttack::stopClock() {
  if (!ClockSound) return;
  ClockSound->stop();
  traceClock("stop");
}

void ControllerTimeAttack::ResetData() {
  if (!targetLamps.empty() && targetLamps[0]) lampDefaultColor = targetLamps[0]->color;
  score = 0;
  if (shooter) shooter->SpawnArrow(GetRandomPosInCollider(), 1.f);
  if (AdaptiveCamera::instance) AdaptiveCamera::instance->CamFocusArrow();
  if (shooter) shooter->isAimExtended = bonusAimActive;
  setText(scoreTxt, std::to_string(score));
  for (Text* pop : {pop_t_targetScore, pop_t_comboScore, pop_t_big_target, pop_t_aim})
    if (pop) pop->transform().setLocalScale(glm::vec3(0.f));
  lastRecord = IO::data ? IO::data->bs_arcade : 0;
  setText(bestScoreTxt, std::to_string(lastRecord));
  setText(My_Final_Best_Score, std::to_string(lastRecord));
}

glm::vec3 ControllerTimeAttack::GetRandomPosInCollider() const {
  if (!spawnCollider) return glm::vec3(0.f);
  const Bounds b = spawnCollider->bounds();
  // Anywhere across the box's width and height, always at the depth of its centre.
  return b.center + glm::vec3(random().range(-b.size.x / 2.f, b.size.x / 2.f),
                              random().range(-b.size.y / 2.f, b.size.y / 2.f), 0.f);
}

void ControllerTimeAttack::ShowPanelStart() {
  if (PlayerPrefs::getInt("TimeSkipHelp") != 0) {
    StartPlay();
  } else {
    if (PanelStart) PanelStart->setActive(true);
    if (Play_Button) Play_Button->setActive(false);
  }
  invoke("wait_to_play", 8.f);
}

void ControllerTimeAttack::wait_to_play() {
  if (Play_Button) Play_Button->setActive(true);
}

void ControllerTimeAttack::StartPlay() {
  if (GameController::data) GameController::data->StartPlay();
  playBegun = true;
  if (PanelStart && PanelStart->activeInHierarchy()) PanelStart->setActive(false);
  if (ClockSound) {
    ClockSound->play();
    traceClock("play");
  }
  GameObject* stand = target ? target->parentObject() : nullptr;
  if (Target* t = stand ? stand->getComponent<Target>() : nullptr) {
    t->SetTargetMode(2);
    t->SetTargetSpeed(0.1f);
  }
}

void ControllerTimeAttack::ToggleNoShowAgain() {
  PlayerPrefs::setInt("TimeSkipHelp", PlayerPrefs::getInt("TimeSkipHelp") != 1 ? 1 : 0);
}

// The clock: the bar drains while the game runs, including the hit pause, and stands still otherwise.
void ControllerTimeAttack::update() {
  GameController* gc = GameController::data.get();
  // Until play has begun the game is starting up, also in the first frame, which may reach us before the
  // game controller has stated it.
  if (!gc || !playBegun || gc->gameState != GameController::State::InGame) {
    if (ClockSound && ClockSound->isPlaying()) {
      ClockSound->pause();
      traceClock("pause");
    }
    return;
  }
  setFill(fill() - gameSpeed * Time::deltaTime() / 100.f);
  if (fill() == 0.f && !lastArrow) {
    // Time is up: the game ends at once, even with an arrow in the air; that arrow still scores.
    lastArrow = true;
    stopClock();
    gc->Complete();
  }
  // Once the time is up the clock stays stopped: over the end panel, and while a last arrow is in the air.
  if (lastArrow || !ClockSound) return;
  if (!ClockSound->isPlaying()) {
    ClockSound->play();
    traceClock("play");
  }
  // It ticks faster as the bar empties: 1 with a full bar, 2 with an empty one.
  ClockSound->setPitch(2.f - fill());
}

void ControllerTimeAttack::Throw() {
  if (fill() == 0.f && !lastArrow) {
    lastArrow = true;
    stopClock();
  }
}

void ControllerTimeAttack::ArrowCompleted() {
  if (lastArrow) startRoutine(GameOver());
  else if (shooter) shooter->isAimExtended = bonusAimActive;
  setText(FinalScoreValue, std::to_string(score));
  UpdateLamps();
  invoke("GoNextArrow", 1.f);
  if (fill() > 0.f && shooter) shooter->SpawnArrow(GetRandomPosInCollider(), arrowLifeTime);
  if (fill() == 0.f && !lastArrow) {
    lastArrow = true;
    stopClock();
  }
  if (AdaptiveCamera::instance) AdaptiveCamera::instance->CamFocusArrow();
  switchWindImages();
}

Routine ControllerTimeAttack::GameOver() {
  co_await WaitSeconds{2};
  // When the bar ran out with this arrow in the air, the clock has completed the game already: it is not
  // completed a second time (no second panel, sound or save).
  GameController* gc = GameController::data.get();
  if (gc && gc->gameState != GameController::State::Complete) gc->Complete();
}

void ControllerTimeAttack::switchWindImages() {
  auto show = [this](size_t i, bool on) {
    if (WindImg[i]) WindImg[i]->setActive(on);
  };
  if (score < 100) return;
  if (score < 200) {
    show(0, true);
  } else if (score < 300) {
    show(0, false);
    show(1, true);
  } else if (score < 400) {
    show(1, false);
  } else if (score < 500) {
    show(2, true);
  } else if (score < 700) {
    show(2, false);
    show(3, true);
  } else if (score < 900) {
    show(3, false);
    show(4, true);
  } else if (score < 1100) {
    show(4, false);
    show(5, true);
  } else if (score < 1200) {
    show(5, false);
    show(6, true);
  } else if (score >= 1500) {
    show(6, false);
    show(7, true);
  }
}

void ControllerTimeAttack::GoNextArrow() {
  AdaptiveCamera* rig = AdaptiveCamera::instance.get();
  GameController* gc = GameController::data.get();
  if (!gc || !gc->fpvMode) {
    if (rig) rig->CamFocusArrow();
    return;
  }
  if (rig) rig->GotoFPV();
  // The longer the run, the farther the shooter stands; each step holds on every call while its score does.
  auto moveSpawnTo = [this](float x) {
    logLine("Increase Distance Of Bow");
    if (!spawnCollider) return;
    Transform& s = spawnCollider->transform();
    const glm::vec3 p = s.position();
    s.setPosition({x, p.y, p.z});
  };
  if (score > 500) moveSpawnTo(34.f);
  if (score > 1000) moveSpawnTo(44.f);
  if (score > 1500) moveSpawnTo(54.f);
  if (score > 1000) {
    GameObject* stand = target ? target->parentObject() : nullptr;
    if (Target* t = stand ? stand->getComponent<Target>() : nullptr) t->SetTargetSpeed(0.05f);
  }
}

// ---------------------------------------------------------------- scoring

GameObject* ControllerTimeAttack::arrowHead() const { return arrowHeadOf(shooter); }

void ControllerTimeAttack::Hit(int targetScore, float /*distance*/) {
  if (!lastArrow) setFill(fill() + gameSpeed * static_cast<float>(targetScore) / 200.f);
  ++comboHits;
  GameObject* head = arrowHead();
  const glm::vec3 headPos = head ? head->transform().position() : glm::vec3(0.f);

  ++comboHits_bonusAim;
  if (comboHits_bonusAim == bonusAimCombo) SetBonusState("aimBonus", true);
  if (targetScore >= 9) {
    ++comboHits_bonusTarget;
    if (comboHits_bonusTarget == bonusTargetCombo) SetBonusState("targetBonus", true);
    if (SoundController* sound = SoundController::data.get()) {
      sound->PlaySound(sound->hitBullsEye);
      sound->PlaySound(sound->applausesound);
    }
  } else {
    comboHits_bonusTarget = 0;
  }

  // The run's points: each hit adds the sum of the ring scores of the run so far.
  comboScore += targetScore;
  popUpRingScore(targetScore, headPos);
  if (comboHits >= 2) popUpCombo(headPos);

  AddScore(comboScore);
  ArrowCompleted();

  // The hit pause: no draw and no camera work for a second of game time.
  if (GameController* gc = GameController::data.get()) gc->isPlaying = false;
  invoke("waittoplay", 1.f);
}

void ControllerTimeAttack::popUpRingScore(int targetScore, glm::vec3 headPos) {
  if (!pop_t_targetScore) return;
  const size_t c = colorIndex(targetScore);
  if (c < colors.size()) pop_t_targetScore->color = colors[c];
  setText(pop_t_targetScore, (comboHits >= 2 ? "+" : "") + std::to_string(targetScore));
  if (GameController* gc = GameController::data.get())
    setAnchored(pop_t_targetScore, gc->WorldToCanvasPosition(headPos + glm::vec3(0, 1.5f, 0)));
  if (Transformer* t = tweenOf(pop_t_targetScore)) {
    t->ScalePunch({1, 1, 1}, 0.5f, 1, 0.25f, 0);
    pop_t_targetScore->transform().setLocalEulerAngles({0, 0, -180});
    t->RotateAdd({0, 0, 180}, 0.55f, 0);
  }
}

void ControllerTimeAttack::popUpCombo(glm::vec3 headPos) {
  if (!pop_t_comboScore) return;
  setText(pop_t_comboScore, "+" + std::to_string(comboScore));
  GameController* gc = GameController::data.get();
  if (gc) setAnchored(pop_t_comboScore, gc->WorldToCanvasPosition(headPos - glm::vec3(0, 2, 0)));
  if (Transformer* t = tweenOf(pop_t_comboScore)) {
    // It flies into the score label.
    const glm::vec2 to = gc && scoreTxt ? gc->WorldToCanvasPosition(scoreTxt->transform().position()) : glm::vec2(0.f);
    t->MoveTo({to.x, to.y, 0}, 1, 0.5f);
    pop_t_comboScore->transform().setLocalScale(glm::vec3(0.f));
    t->ScalePunch({1, 1, 1}, 0.5f, 1, 1, 0);
  }
}

void ControllerTimeAttack::Fail() {
  comboHits_bonusAim = 0;
  comboHits_bonusTarget = 0;
  comboScore = 0;
  comboHits = 0;
  ArrowCompleted();
}

// Bonuses are never announced in this mode.
void ControllerTimeAttack::SetBonusState(std::string /*bonusName*/, bool /*enable*/) {}

void ControllerTimeAttack::AddScore(int score_value) {
  score += score_value;
  setText(scoreTxt, std::to_string(score));
  if (!IO::data || score <= IO::data->bs_arcade) return;
  // The story mode's best score: a time-attack score that beats it is the best of both.
  const std::string best = std::to_string(score);
  setText(bestScoreTxt, best);
  setText(My_Final_Best_Score, best);
  PlayerPrefs::setInt("BestScore", score);
  IO::data->bs_arcade = score;
  IO::data->Save();
  if (lastRecord >= 1 && !hitRecord) HitNewRecord();
}

void ControllerTimeAttack::HitNewRecord() {
  if (SoundController::data) SoundController::data->PlaySound(SoundController::data->newRecord);
  hitRecord = true;
}

void ControllerTimeAttack::UpdateLamps() {
  lightLamps(targetLamps, comboHits_bonusTarget, lampDefaultColor);
  lightLamps(aimLamps, comboHits_bonusAim, lampDefaultColor);
}

void ControllerTimeAttack::UpdateAim() {
  if (shooter) shooter->isAimExtended = bonusAimActive;
}

void ControllerTimeAttack::waittoplay() {
  GameController* gc = GameController::data.get();
  // The hit pause of an arrow that landed after the time ran out does not reopen a finished game.
  if (gc && gc->gameState != GameController::State::Complete) gc->isPlaying = true;
}

}  // namespace nock
