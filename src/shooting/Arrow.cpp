/*
 * Carries one shot from throw to verdict. SetThrown detaches the arrow and raises OnThrow;
 * onTriggerEnter, or update once the body sleeps, then settles it through SetHited or SetFailed.
 * Whichever comes first blocks the other, so a shot raises one result, and update then runs
 * Disable until the flags are cleared for reuse.
 */
#include "shooting/Arrow.h"

#include <charconv>
#include <string>

#include <glm/geometric.hpp>

#include "audio/SoundController.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/app_services.h"

namespace nock {

ClassEvent<> Arrow::OnThrow;
ClassEvent<int, float> Arrow::OnHit;
ClassEvent<> Arrow::OnFail;

namespace {
constexpr int kScoreRingLayer = 8;

// The whole name must be a number: "10" gives 10, while "10a" stops short of the end and an empty
// name yields an error.
bool parseScore(const std::string& name, int& score) {
  const char* end = name.data() + name.size();
  auto res = std::from_chars(name.data(), end, score);
  return res.ec == std::errc() && res.ptr == end;
}
}  // namespace

const MethodTable& Arrow::methods() const {
  static const MethodTable t = MethodTable().add("ResetArrow", &Arrow::ResetArrow).add("Disable", &Arrow::Disable);
  return t;
}

void Arrow::awake() {
  target = GameObject::find("target");
  thisRigidbody = gameObject().getComponent<Rigidbody>();
}

void Arrow::onEnable() {
  // Measured on enabling, not at the throw; SetHited later reports this value.
  if (target) distance = glm::length(transform().position() - target->transform().position());
}

void Arrow::SetThrown(glm::vec3 speed) {
  startSpeed = speed;
  thrown = true;
  transform().setParent(nullptr, true);
  TraceEvent(Engine::current().trace(), "throw");
  OnThrow.raise();
}

void Arrow::SetHited(int targetScore) {
  if (hitted || failed) return;
  hitted = true;
  TraceEvent(Engine::current().trace(), "hit").field("score", targetScore).field("distance", distance);
  OnHit.raise(targetScore, distance);
}

void Arrow::SetFailed() {
  if (failed || hitted) return;
  failed = true;
  TraceEvent(Engine::current().trace(), "fail");
  OnFail.raise();
}

void Arrow::ResetArrow() {
  hitted = thrown = failed = false;
  delayTimer = 0;
}

void Arrow::update() {
  if (failed || hitted) {
    Disable();
    return;
  }
  // A thrown arrow that comes to rest without a verdict counts as a miss.
  if (thrown && thisRigidbody && thisRigidbody->isSleeping()) SetFailed();
}

void Arrow::Disable() {
  delayTimer += Time::deltaTime();
  if (delayTimer > arrowLifeTime) {
    // Cleared before hiding, so the next use starts without an old verdict.
    hitted = thrown = failed = false;
    delayTimer = 0;
    gameObject().setActive(false);
  }
}

void Arrow::stickToTarget() {
  if (target && target->parentObject()) transform().setParent(&target->parentObject()->transform(), true);
}

void Arrow::onTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  SoundController* sound = SoundController::data.get();
  // The sound comes before the scoring, since SetHited sets hitted and would silence this block.
  if (!hitted) {
    if (o.compareTag("target")) {
      if (sound) sound->PlaySound(sound->arrowHitTarget);
      AppServices::vibrate();
    } else if (o.compareTag("pole")) {
      if (sound) sound->PlaySound(sound->arrowHitPole);
    } else if (o.compareTag("ground")) {
      if (sound) sound->PlaySound(sound->arrowHitGround);
    }
  }
  if (o.layer() == kScoreRingLayer && !hitted) {
    int score = 0;
    if (parseScore(o.name(), score)) {
      stickToTarget();
      SetHited(score);
    } else {
      // A ring whose name is no number scores nothing; the arrow still stops on it below.
      logLine("Score ring \"" + o.name() + "\" has no score in its name");
    }
  }
  // After a scoring ring SetFailed does nothing, so the hit stands.
  if (o.compareTag("pole")) {
    stickToTarget();
    SetFailed();
  }
  if (o.compareTag("deadZone")) {
    SetFailed();
    return;  // out of bounds: it keeps falling
  }
  // Any other trigger, tagged or not, ends here: a kinematic body no longer answers to gravity or
  // impulses.
  if (thisRigidbody) thisRigidbody->setKinematic(true);
}

}  // namespace nock
