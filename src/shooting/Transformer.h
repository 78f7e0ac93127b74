#pragma once
// Tweens for the interface's feedback (pop-up labels, icons): a move, a turn and a scale change that can
// go out and back. The three channels run independently, each with its own duration and start delay, on
// one ease-out curve, and advance in the physics step: they run in game time and freeze while the game is
// paused or the object is hidden.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/component.h"

namespace nock {

// The shared ease-out curve: sin(pi/2 * t / T), exactly 1 once t reaches T. The camera rig's zoom uses it
// too. Elapsed time below 0 gives a negative value (a punch's backward leg can overshoot its start).
float easeOut(float t, float T);

class Transformer : public Behaviour<Transformer> {
 public:
  Transformer() = default;
  // A copy of a pop-up starts with every channel idle, whatever the original was doing.
  Transformer(const Transformer& other) : Behaviour(other) {}

  // Each operation overwrites its channel and restarts it from the object's current value.
  void MoveTo(glm::vec3 targetPos, float time, float delay);
  void RotateAdd(glm::vec3 rotAngle, float time, float delay);
  void ScaleTo(glm::vec3 targetScale, float time, bool pingPong, float delay);
  void ScalePunch(glm::vec3 targetScale, float time, int count, float freezeTime, float delay);

  // Whether a channel is still running (or waiting out its delay).
  bool isMoving() const { return needMove; }
  bool isRotating() const { return needRotate; }
  bool isScaling() const { return needScale; }

 protected:
  void fixedUpdate() override;

 private:
  void MoveStep(float dt);
  void RotateStep(float dt);
  void ScaleStep(float dt);

  float p_lerpTime = 0, p_currentLerpTime = 0, p_delay = 0, p_delay_timer = 0;
  bool needMove = false;
  glm::vec3 fromPos{0.f}, toPos{0.f};

  float r_lerpTime = 0, r_currentLerpTime = 0, r_delay = 0, r_delay_timer = 0;
  bool needRotate = false;
  glm::quat fromRot{1, 0, 0, 0}, toRot{1, 0, 0, 0};

  float s_lerpTime = 0, s_currentLerpTime = 0, s_delay = 0, s_delay_timer = 0;
  bool needScale = false;
  bool reverse = false;
  bool pingPong = false;
  glm::vec3 fromScale{0.f}, toScale{0.f};
  int s_Count = 0;
  int s_currentCount = 0;
  float f_time = 0;
  float f_currentTime = 0;
};

}  // namespace nock
