/*
 * Runs the alternating two-player match from the arrow events to the result panel. Arrow::OnHit
 * and Arrow::OnFail lead to Hit and Fail, which settle the shared run and sector card and charge
 * the arrow; ArrowCompleted then passes the turn, asks for the next arrow and queues the camera
 * move. The turn flags decide whose score and arrow count change, so whatever belongs to the
 * shooter has to be booked before passTurn flips them. Delayed steps go through invoke with method
 * names listed in methods().
 */
#include "modes/Controller1V1.h"

#include <string>

#include "audio/SoundController.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "flow/GameController.h"
#include "modes/ModeParts.h"
#include "platform/physics/box_collider.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/input.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shooting/AdaptiveCamera.h"
#include "shooting/Arrow.h"
#include "shooting/Shooter.h"
#include "shooting/Transformer.h"

namespace nock {

namespace {

constexpr int kArrowsEach = 8;
constexpr int kSectorBonusArrows = 5;

// The five ring bands: white 0 (2 and less), black 1, blue 2, red 3, yellow 4 (9 and more).
int bandIndex(int ringScore) {
  // Tested from the highest threshold down, so the first one met decides: 8 misses 9 but meets 7
  // and gives 3. Anything below 3, zero and negative scores included, falls through to 0, so the
  // result always fits the five entries of Sectors.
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

void show(GameObject* o, bool on) {
  if (o) o->setActive(on);
}


void setAnchored(Component* c, glm::vec2 p) {
  if (!c) return;
  if (RectTransform* r = c->gameObject().rectTransform()) r->anchoredPosition = p;
}

glm::vec2 canvasAt(glm::vec3 world) {
  return GameController::data ? GameController::data->WorldToCanvasPosition(world) : glm::vec2(0.f);
}

// Takes a pointer to member instead of a clip, so the clip is read out of SoundController only
// after the null check. Without a controller the call does nothing.
void playClip(AudioClipPtr SoundController::*clip) {
  if (SoundController* s = SoundController::data.get()) s->PlaySound(s->*clip);
}

}  // namespace

// The delayed calls in this class name their target by string: wait_to_play, complete_game,
// GoNextArrow and waittoplay. Renaming one of them means changing both its entry here and the
// invoke call.
const MethodTable& Controller1V1::methods() const {
  static const MethodTable t = MethodTable()
                                   .add("ShowPanelStart", &Controller1V1::ShowPanelStart)
                                   .add("wait_to_play", &Controller1V1::wait_to_play)
                                   .add("waittoplay", &Controller1V1::waittoplay)
                                   .add("GoNextArrow", &Controller1V1::GoNextArrow)
                                   .add("complete_game", &Controller1V1::complete_game)
                                   .add("StartPlay", &Controller1V1::StartPlay)
                                   .add("ToggleNoShowAgain", &Controller1V1::ToggleNoShowAgain)
                                   .add("Fade", &Controller1V1::Fade)
                                   .add("ResetData", &Controller1V1::ResetData)
                                   .add("UpdateAim", &Controller1V1::UpdateAim)
                                   .add("D_SwitchTargetUI", &Controller1V1::D_SwitchTargetUI)
                                   .add("D_SwitchAimBonus", &Controller1V1::D_SwitchAimBonus)
                                   .add("D_SwitchTargetBonus", &Controller1V1::D_SwitchTargetBonus);
  return t;
}

// An empty name and one made only of blanks both give npos and fall back to kUnnamedPlayer1. Any
// other name is returned as it was read, outer spaces included.
std::string Controller1V1::playerOneName() {
  const std::string name = PlayerPrefs::getPlayerName();
  return name.find_first_not_of(" \t\r\n") == std::string::npos ? std::string(kUnnamedPlayer1) : name;
}

// ---------------------------------------------------------------- the match

void Controller1V1::onEnable() {
  Arrow::OnHit.subscribe(this, &Controller1V1::Hit);
  Arrow::OnFail.subscribe(this, &Controller1V1::Fail);
  Environment_Ins = random().range(0, 3);
  logLine("EnvirnmentValue" + std::to_string(Environment_Ins));
  // The cast turns a negative index into a huge one, so this one comparison guards both ends. An
  // index without an entry in Envirnment switches nothing on.
  if (static_cast<size_t>(Environment_Ins) < Envirnment.size()) show(Envirnment[static_cast<size_t>(Environment_Ins)], true);
}

// Mirrors the two subscriptions of onEnable, so a disabled controller neither scores nor charges
// arrows.
void Controller1V1::onDisable() {
  Arrow::OnHit.unsubscribe(this, &Controller1V1::Hit);
  Arrow::OnFail.unsubscribe(this, &Controller1V1::Fail);
}

void Controller1V1::start() {
  setText(Player_Turn_Text, playerOneName() + "'s Turn");
  playerturn1 = true;
  playerturn2 = false;  // exactly one player is up at a time
  startArrowsCount = kArrowsEach;
  start2ArrowsCount = kArrowsEach;
  // ResetData ends up in UpdateArrowsCount(0), which writes only the label of the player who is
  // up. That is player 1 here, so player 2's label has to be filled separately.
  setText(arrows2CountTxt, std::to_string(start2ArrowsCount));
  ResetData();
}

glm::vec3 Controller1V1::spawnPosition() const {
  return spawnCollider ? spawnCollider->transform().position() : glm::vec3(0.f);
}

// Expects startArrowsCount, start2ArrowsCount and the turn flags to be set already, which start()
// does before calling it. The lamp colour is taken from the first target lamp and later passed to
// lightLamps for both rows, so it has to be read before a run has lit that lamp.
void Controller1V1::ResetData() {
  currentArrowsCount = startArrowsCount;
  currentArrows2Count = start2ArrowsCount;
  if (!targetLamps.empty() && targetLamps[0]) lampDefaultColor = targetLamps[0]->color;
  score = 0;
  scoreP2 = 0;
  if (shooter) shooter->SpawnArrow(spawnPosition(), 1.f);
  if (AdaptiveCamera::instance) AdaptiveCamera::instance->CamFocusArrow();
  ResetSectors();
  UpdateArrowsCount(0);
  if (shooter) shooter->isAimExtended = bonusAimActive;
  setText(scoreTxt, std::to_string(score));
  setText(scoreP2Txt, std::to_string(scoreP2));
  // Scale zero keeps the pop-ups invisible until a ScalePunch brings one up.
  for (Text* pop : {pop_t_targetScore, pop_t_comboScore, pop_t_big_target, pop_t_aim, pop_t_arrow})
    if (pop) pop->transform().setLocalScale(glm::vec3(0.f));
}

// With the help switched off, play begins at once. Otherwise the panel opens and its play button
// follows two seconds later through wait_to_play.
void Controller1V1::ShowPanelStart() {
  if (PlayerPrefs::getInt("ArcadeSkipHelp") != 0) {
    StartPlay();
    return;
  }
  show(PanelStart, true);
  invoke("wait_to_play", 2.f);
}

void Controller1V1::wait_to_play() { show(Play_Button, true); }

void Controller1V1::StartPlay() {
  if (GameController::data) GameController::data->StartPlay();
  if (PanelStart && PanelStart->activeInHierarchy()) PanelStart->setActive(false);
}

void Controller1V1::ToggleNoShowAgain() {
  // The story mode's hint: turning the help off here turns it off there too.
  PlayerPrefs::setInt("ArcadeSkipHelp", PlayerPrefs::getInt("ArcadeSkipHelp") != 1 ? 1 : 0);
}

void Controller1V1::update() {
  const Input* input = Input::currentOrNull();
  if (!input || !input->getKeyDown("y")) return;
  logLine("Y");
  startRoutine(FadeImage(true));
}

// Charges or credits whoever is up, so the result depends on being called before the turn passes.
// A delta of 0 changes no count and just rewrites the current player's label.
void Controller1V1::UpdateArrowsCount(int deltaCount) {
  if (playerturn1) {
    currentArrowsCount += deltaCount;
    setText(arrowsCountTxt, std::to_string(currentArrowsCount));
  }
  if (playerturn2) {
    currentArrows2Count += deltaCount;
    setText(arrows2CountTxt, std::to_string(currentArrows2Count));
  }
}

// The turn passes to the other player after every arrow. Once the sector bonus has given one player more
// arrows than the other, the counts come apart: the players go on taking turns while both have arrows, and
// then the one with arrows left shoots them one after another. Nobody ever shoots with an empty quiver, and
// the match ends when neither player has an arrow left.
void Controller1V1::passTurn() {
  // The counts are read after the shot has been charged. If player 2 has just shot and has 3
  // arrows left while player 1 has 0, keepTurn holds and player 2 stays up. With 3 and 1 left the
  // turn goes to player 1. With 0 and 0 the flags still flip, but no arrow is spawned.
  const int shooterLeft = playerturn1 ? currentArrowsCount : currentArrows2Count;
  const int otherLeft = playerturn1 ? currentArrows2Count : currentArrowsCount;
  const bool keepTurn = otherLeft <= 0 && shooterLeft > 0;
  const bool nextIsP1 = keepTurn ? playerturn1 : !playerturn1;
  if (!nextIsP1) {
    playerturn1 = false;
    playerturn2 = true;
    logLine("player 2 turn");
    setText(Player_Turn_Text, "Player2's Turn");
  } else {
    playerturn1 = true;
    playerturn2 = false;
    logLine("player 1 turn");
    setText(Player_Turn_Text, playerOneName() + "'s Turn");
  }
  if ((currentArrowsCount > 0 || currentArrows2Count > 0) && shooter) shooter->SpawnArrow(spawnPosition(), 1.f);
}

// Common end of a hit and a miss; the caller must already have subtracted the arrow and updated
// the run counters, because the turn, the end test and the lamps all read them. The match ends
// only when both counts are used up, and the result panel waits two seconds so the last shot can
// be seen.
void Controller1V1::ArrowCompleted() {
  passTurn();
  if (shooter) shooter->isAimExtended = bonusAimActive;
  setText(FinalScoreValue, std::to_string(score));
  if (currentArrowsCount <= 0 && currentArrows2Count <= 0) {
    logLine("Control1V1 : End Of Game");
    invoke("complete_game", 2.f);
  }
  UpdateLamps();
  invoke("GoNextArrow", 1.f);
  switchWindImages();
}

void Controller1V1::switchWindImages() {
  auto wind = [this](size_t i) { return i < Wind_Img.size() ? Wind_Img[i] : nullptr; };
  const int s1 = score;
  const int s2 = scoreP2;
  // The first row that holds applies; below 10 for player 1 the images stay as they are.
  if (s1 < 10) return;
  // Both scores must lie in the same band for a change: 15 against 12 shows image 0, while 15
  // against 25 leaves the images alone because player 2 is past 19. Likewise 75 against 60 changes
  // nothing until player 2 also reaches 70.
  if (s1 <= 19 && s2 >= 10 && s2 <= 19) {
    show(wind(0), true);
    return;
  }
  if (s1 < 20) return;
  if (s1 <= 69 && s2 >= 20 && s2 <= 69) {
    show(wind(0), false);
    show(wind(1), true);
    return;
  }
  if (s1 < 70 || s2 < 70) return;
  show(wind(1), false);
  show(wind(2), true);
}

void Controller1V1::GoNextArrow() {
  if (!AdaptiveCamera::instance) return;
  if (GameController::data && GameController::data->fpvMode) AdaptiveCamera::instance->GotoFPV();
  else AdaptiveCamera::instance->CamFocusArrow();
}

void Controller1V1::complete_game() {
  show(Panel_Game_Complete, true);
  setText(Complte_Score_P1, std::to_string(score));
  setText(Complte_Score_P2, std::to_string(scoreP2));
  const std::string name = playerOneName();
  setText(player1_name_score, name + " Score :");
  setText(player2_name_score, "Player2 Score :");
  // Both comparisons are strict, so equal totals, such as 40 and 40, land in the draw branch,
  // which plays gameOver instead of the applause.
  if (score > scoreP2) {
    setText(Winner_Name_text, "Winner is " + name);
    setText(Good_Job_Text, "Good Job " + name);
    playClip(&SoundController::wonapplause);
  } else if (scoreP2 > score) {
    setText(Winner_Name_text, "Winner is Player2");
    setText(Good_Job_Text, "Good Job Player2");
    playClip(&SoundController::wonapplause);
  } else {
    setText(Winner_Name_text, "Match Draw");
    setText(Good_Job_Text, "Try Again!");
    playClip(&SoundController::gameOver);
  }
}

void Controller1V1::Fade() { startRoutine(FadeImage(true)); }

// From black back to the range: fully dark for the first second (alpha above 1 shows as 1), clear after two.
Routine Controller1V1::FadeImage(bool fadeAway) {
  // A call with false ends without touching the image. Otherwise the alpha is written before the
  // first wait, so the screen is already dark in the frame the fade starts, and it then falls by
  // the frame time.
  if (!fadeAway) co_return;
  float a = 2.f;
  do {
    if (fade_img) fade_img->color = {0.f, 0.f, 0.f, a};
    co_await NextFrame{};
    a -= Time::deltaTime();
  } while (a >= 0.f);
}

// ---------------------------------------------------------------- scoring

GameObject* Controller1V1::arrowHead() const { return arrowHeadOf(shooter); }

// Settles one hit in a fixed order: shared run and card, points, pop-ups, won arrows, the cost of
// the shot, and last ArrowCompleted. The head position is taken first, since ArrowCompleted may
// spawn the next arrow.
void Controller1V1::Hit(int targetScore, float /*distance*/) {
  ++comboHits;
  GameObject* head = arrowHead();
  const glm::vec3 headPos = head ? head->transform().position() : glm::vec3(0.f);

  ++comboHits_bonusAim;
  // Equality makes the bonus sound once per run: with bonusAimCombo at 5 it plays on the fifth hit
  // in a row and not on the sixth. Only a miss sets this counter back, whereas the target counter
  // below also drops to 0 on a score under 9.
  if (comboHits_bonusAim == bonusAimCombo) SetBonusState("aimBonus", true);

  if (targetScore >= 9) {
    ++comboHits_bonusTarget;
    if (comboHits_bonusTarget == bonusTargetCombo) SetBonusState("targetBonus", true);
    playClip(&SoundController::applausesound);
  } else {
    comboHits_bonusTarget = 0;
  }

  const auto band = static_cast<size_t>(bandIndex(targetScore));
  if (Sectors.size() < 5) ResetSectors();
  // Hitting a band that is already done starts a new card with that band as its first entry: 9, 7,
  // 9 leaves only yellow done. This also clears a full card on the next hit, since every band is
  // then done, so one card pays out once.
  if (Sectors[band] == "done") ResetSectors();
  Sectors[band] = "done";
  if (band < sectorSprites.size()) HitSectorSprite(sectorSprites[band]);

  int done = 0;
  for (const std::string& s : Sectors) done += s == "done";
  int arrowsWon = 0;
  if (done == 5) {
    SetBonusState("sectorBonus", true);
    arrowsWon = kSectorBonusArrows;
  }

  // The points go straight into the total. AddScore and AddScoreP2 then add comboScore, which is 0
  // here, and are still needed because they write the score label.
  if (playerturn1) {
    score += targetScore;
    AddScore(comboScore);
  } else if (playerturn2) {
    scoreP2 += targetScore;
    AddScoreP2(comboScore);
  }

  if (pop_t_targetScore) {
    setText(pop_t_targetScore, (comboHits >= 2 ? "+" : "") + std::to_string(targetScore));
    setAnchored(pop_t_targetScore, canvasAt(headPos + glm::vec3(0, 1.5f, 0)));
    if (Transformer* t = tweenOf(pop_t_targetScore)) {
      t->ScalePunch({1, 1, 1}, 0.5f, 1, 0.25f, 0);
      // Starts the number upside down; the added 180 degrees bring it back upright.
      pop_t_targetScore->transform().setLocalEulerAngles({0, 0, -180});
      t->RotateAdd({0, 0, 180}, 0.55f, 0);
    }
  }

  // The run is shared, so its pop-up flies into player 1's score label whoever carried it on.
  if (comboHits >= 2 && pop_t_comboScore) {
    setAnchored(pop_t_comboScore, canvasAt(headPos - glm::vec3(0, 2, 0)));
    if (Transformer* t = tweenOf(pop_t_comboScore)) {
      const glm::vec2 to = scoreTxt ? canvasAt(scoreTxt->transform().position()) : glm::vec2(0.f);
      t->MoveTo({to.x, to.y, 0}, 1, 0.5f);
      pop_t_comboScore->transform().setLocalScale(glm::vec3(0.f));
      t->ScalePunch({1, 1, 1}, 0.5f, 1, 1, 0);
    }
  }

  if (arrowsWon > 0) showArrowsWon(arrowsWon, headPos);

  // The shot is paid for after any won arrows are credited, and both go to the shooter because the
  // turn has not passed yet. A full card on the last arrow runs 1, 6, 5, so that player can go on.
  UpdateArrowsCount(-1);
  UpdateHItPointUI();
  ArrowCompleted();

  // The hit pause: no draw and no camera work for a second of game time.
  if (GameController::data) GameController::data->isPlaying = false;
  invoke("waittoplay", 1.f);
}

// The arrows go to the player who completed the card, and their pop-up flies into that player's own
// arrow count, so both players see whose quiver grew.
void Controller1V1::showArrowsWon(int arrowsWon, glm::vec3 headPos) {
  // Picks the label by the turn flag, which still names the shooter because Hit calls this before
  // ArrowCompleted.
  Text* ownCount = playerturn2 ? arrows2CountTxt : arrowsCountTxt;
  UpdateArrowsCount(arrowsWon);
  if (!pop_t_arrow) return;
  setText(pop_t_arrow, "+" + std::to_string(arrowsWon));
  setAnchored(pop_t_arrow, canvasAt(headPos + glm::vec3(0.5f, 0, 0)));
  if (Transformer* t = tweenOf(pop_t_arrow)) {
    const glm::vec2 to = ownCount ? canvasAt(ownCount->transform().position()) : glm::vec2(0.f);
    t->MoveTo({to.x, to.y, 0}, 1.5f, 0.5f);
    t->ScalePunch({1, 1, 1}, 0.5f, 1, 1.5f, 0);
  }
}

// Clears the whole shared run and the card, whichever player missed. The counters have to be zero
// before ArrowCompleted, which redraws the lamps from them.
void Controller1V1::Fail() {
  UpdateArrowsCount(-1);
  GameObject* head = arrowHead();
  comboHits_bonusAim = 0;
  comboScore = 0;
  comboHits = 0;
  comboHits_bonusTarget = 0;
  if (pop_t_arrow) {
    setText(pop_t_arrow, "-1");
    if (head) setAnchored(pop_t_arrow, canvasAt(head->transform().position() + glm::vec3(0, 0.5f, 0)));
  }
  ResetSectors();
  ArrowCompleted();
  show(hitPointUI, false);
}

// Grants nothing beyond the sound: the name is ignored and no flag is set. The five sector arrows
// are credited by Hit itself.
void Controller1V1::SetBonusState(std::string /*bonusName*/, bool enable) {
  if (enable) playClip(&SoundController::bonusOpen);
}

void Controller1V1::ResetSectors() {
  Sectors = {"white", "black", "blue", "red", "yellow"};
  for (Image* s : sectorSprites) setAlpha(s, 0.5f);
}

void Controller1V1::HitSectorSprite(Image* sprite) {
  if (!sprite) return;
  if (Transformer* t = tweenOf(sprite)) t->ScalePunch({1.2f, 1.2f, 0}, 0.3f, 1, 0, 0);
  setAlpha(sprite, 1.f);
}

// A match keeps no best score: these only add and show.
void Controller1V1::AddScore(int score_value) {
  score += score_value;
  setText(scoreTxt, std::to_string(score));
}

void Controller1V1::AddScoreP2(int score_value) {
  scoreP2 += score_value;
  setText(scoreP2Txt, std::to_string(scoreP2));
}

void Controller1V1::UpdateLamps() {
  lightLamps(targetLamps, comboHits_bonusTarget, lampDefaultColor);
  lightLamps(aimLamps, comboHits_bonusAim, lampDefaultColor);
}

// Hit calls this before ArrowCompleted, so the marker is worked out from the arrow that struck and
// not from the next one.
void Controller1V1::UpdateHItPointUI() { showHitPoint(hitPointUI, arrowHead(), target); }

void Controller1V1::UpdateAim() {
  if (shooter) shooter->isAimExtended = bonusAimActive;
}

void Controller1V1::waittoplay() {
  if (GameController::data) GameController::data->isPlaying = true;
}

// Tests hitPointUI but switches its parent: a visible marker turns the parent off, a hidden one
// turns it on.
void Controller1V1::D_SwitchTargetUI() {
  if (!hitPointUI) return;
  if (GameObject* picture = hitPointUI->parentObject()) picture->setActive(!hitPointUI->activeInHierarchy());
}

// bonusAimActive stays false, so each call passes true, plays the bonus sound and leaves the aim
// unextended.
void Controller1V1::D_SwitchAimBonus() {
  SetBonusState("aimBonus", !bonusAimActive);
  if (shooter) shooter->isAimExtended = bonusAimActive;
}

void Controller1V1::D_SwitchTargetBonus() { SetBonusState("targetBonus", !bonusTargetActive); }

}  // namespace nock
