#include "scenes/TargetMotions.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/transform.h"

namespace nock {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
// Enough keys that the smooth curve through them is a true circle or sine to the eye.
constexpr int kKeysPerLoop = 16;

// One loop of a closed path given as an offset (side to side along z, up along y) from the rest
// position at the phase 0..2pi.
template <class Path>
AnimationClip loop(float seconds, glm::vec3 restPosition, glm::vec3 restEuler, Path path) {
  AnimationClip clip;
  clip.length = seconds;
  clip.keys.reserve(kKeysPerLoop);
  for (int i = 0; i < kKeysPerLoop; ++i) {
    const float phase = kTwoPi * static_cast<float>(i) / kKeysPerLoop;
    const glm::vec2 offset = path(phase);  // (side, up)
    AnimationKey key;
    key.time = seconds * static_cast<float>(i) / kKeysPerLoop;
    key.position = restPosition + glm::vec3(0.f, offset.y, offset.x);
    key.eulerAngles = restEuler;
    clip.keys.push_back(key);
  }
  return clip;
}

}  // namespace

AnimationClip targetSwayMotion(glm::vec3 restPosition, glm::vec3 restEuler) {
  return loop(2.f, restPosition, restEuler, [](float p) { return glm::vec2(1.2f * std::sin(p), 0.f); });
}

AnimationClip targetRiseMotion(glm::vec3 restPosition, glm::vec3 restEuler) {
  return loop(2.5f, restPosition, restEuler, [](float p) { return glm::vec2(0.f, 0.7f * (1.f - std::cos(p))); });
}

AnimationClip targetCircleMotion(glm::vec3 restPosition, glm::vec3 restEuler) {
  return loop(3.f, restPosition, restEuler,
              [](float p) { return glm::vec2(0.7f * std::sin(p), 0.7f * (1.f - std::cos(p))); });
}

AnimationClip targetEightMotion(glm::vec3 restPosition, glm::vec3 restEuler) {
  // Two swings sideways for every rise and fall: the loops of the eight cross 0.6 m above the rest point.
  return loop(4.f, restPosition, restEuler,
              [](float p) { return glm::vec2(0.9f * std::sin(2.f * p), 0.6f * (1.f - std::cos(p))); });
}

Animator& addTargetMotions(GameObject& targetParent) {
  Animator* animator = targetParent.getComponent<Animator>();
  if (!animator) animator = &targetParent.addComponent<Animator>();
  const Transform& t = targetParent.transform();
  const glm::vec3 rest = t.localPosition();
  const glm::vec3 euler = t.localEulerAngles();
  animator->addState("target_1", targetSwayMotion(rest, euler));
  animator->addState("target_2", targetRiseMotion(rest, euler));
  animator->addState("target_3", targetCircleMotion(rest, euler));
  animator->addState("target_4", targetEightMotion(rest, euler));
  return *animator;
}

}  // namespace nock
