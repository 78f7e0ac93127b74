#include "shooting/Transformer.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace nock {

namespace {
constexpr float kHalfPi = 1.57079632679489661923f;
// A delay is summed from whole physics steps; without a little slack five steps of 0.02 s can add up to
// just under 0.1 s and start the channel one step late.
constexpr float kDelaySlack = 1e-5f;

bool delayDone(float timer, float delay) { return timer + kDelaySlack >= delay; }
}  // namespace

float easeOut(float t, float T) {
  if (t >= T) return 1.f;
  // A leg of no length has nothing to ease: it arrives at once, and on the way back it is home at once.
  if (T <= 0) return 0.f;
  return std::sin(kHalfPi * t / T);
}

void Transformer::MoveTo(glm::vec3 targetPos, float time, float delay) {
  p_delay = delay;
  p_lerpTime = time;
  if (RectTransform* rect = gameObject().rectTransform()) fromPos = glm::vec3(rect->anchoredPosition, 0.f);
  else fromPos = transform().position();
  toPos = targetPos;
  p_currentLerpTime = 0;
  needMove = true;
  p_delay_timer = 0;
}

void Transformer::RotateAdd(glm::vec3 rotAngle, float time, float delay) {
  // A turn in progress finishes first; a pop-up that is hit again mid-turn keeps its line.
  if (needRotate) return;
  r_delay = delay;
  r_lerpTime = time;
  fromRot = transform().rotation();
  toRot = quatFromEuler(transform().eulerAngles() + rotAngle);
  r_currentLerpTime = 0;
  needRotate = true;
  r_delay_timer = 0;
}

void Transformer::ScaleTo(glm::vec3 targetScale, float time, bool backAndForth, float delay) {
  s_delay = delay;
  s_lerpTime = time;
  fromScale = transform().localScale();
  toScale = targetScale;
  s_Count = 0;
  s_currentLerpTime = 0;
  needScale = true;
  reverse = false;
  pingPong = backAndForth;
  s_delay_timer = 0;
  // s_currentCount, f_time and f_currentTime stay as an earlier punch left them: a plain scale after a
  // punch with a hold also holds at its target before it ends.
}

void Transformer::ScalePunch(glm::vec3 targetScale, float time, int count, float freezeTime, float delay) {
  s_delay = delay;
  s_lerpTime = time * 0.5f;
  f_time = freezeTime;
  fromScale = transform().localScale();
  toScale = targetScale;
  s_Count = count;
  s_currentCount = 0;
  s_currentLerpTime = 0;
  s_delay_timer = 0;
  needScale = true;
  reverse = false;
  f_currentTime = 0;
  // pingPong stays as an earlier ScaleTo left it.
}

void Transformer::fixedUpdate() {
  const float dt = Time::deltaTime();
  if (needMove) {
    if (delayDone(p_delay_timer, p_delay)) MoveStep(dt);
    else p_delay_timer += dt;
  }
  if (needRotate) {
    if (delayDone(r_delay_timer, r_delay)) RotateStep(dt);
    else r_delay_timer += dt;
  }
  if (needScale) {
    if (delayDone(s_delay_timer, s_delay)) ScaleStep(dt);
    else s_delay_timer += dt;
  }
}

void Transformer::MoveStep(float dt) {
  p_currentLerpTime = std::min(p_currentLerpTime + dt, p_lerpTime);
  const float a = easeOut(p_currentLerpTime, p_lerpTime);
  const glm::vec3 p = glm::mix(fromPos, toPos, std::clamp(a, 0.f, 1.f));
  if (RectTransform* rect = gameObject().rectTransform()) rect->anchoredPosition = glm::vec2(p);
  else transform().setPosition(p);
  if (a >= 1) needMove = false;
}

void Transformer::RotateStep(float dt) {
  r_currentLerpTime = std::min(r_currentLerpTime + dt, r_lerpTime);
  const float a = easeOut(r_currentLerpTime, r_lerpTime);
  // glm's slerp takes the shorter arc.
  transform().setRotation(glm::slerp(fromRot, toRot, std::clamp(a, 0.f, 1.f)));
  if (a == 1) needRotate = false;
}

void Transformer::ScaleStep(float dt) {
  s_currentLerpTime += reverse ? -dt : dt;
  // Only an upper clamp: a backward leg may end a little below 0, and the next leg out starts from there.
  s_currentLerpTime = std::min(s_currentLerpTime, s_lerpTime);
  const float a = easeOut(s_currentLerpTime, s_lerpTime);
  transform().setLocalScale(glm::mix(fromScale, toScale, std::clamp(a, 0.f, 1.f)));
  if (a > 0 && a < 1) return;
  if (a <= 0) {  // back at the rest scale
    f_currentTime = 0;
    s_currentCount += 1;
  }
  if (f_time > 0 && a >= 1 && f_currentTime < f_time) {  // holding at the target
    f_currentTime += dt;
    return;
  }
  if (!pingPong && s_currentCount >= s_Count && s_Count != -1) {
    needScale = false;
    return;
  }
  reverse = !reverse;
}

}  // namespace nock
