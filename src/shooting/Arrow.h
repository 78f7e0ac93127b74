#pragma once
// An arrow of the pool. After the shot the physics moves it; this component decides from the triggers it
// enters what became of it, sticks it to what it hit, and announces its fate through the class-wide events,
// the only path from shooting to the game's rules. After a hit or a failure it lingers, then hides itself,
// which returns it to the pool.
#include <glm/vec3.hpp>

#include "engine/class_event.h"
#include "engine/component.h"

namespace nock {

class GameObject;
class Rigidbody;

class Arrow : public Behaviour<Arrow> {
 public:
  static ClassEvent<> OnThrow;
  static ClassEvent<int, float> OnHit;
  static ClassEvent<> OnFail;

  bool thrown = false;
  bool failed = false;
  bool hitted = false;
  float delayTimer = 0;
  float arrowLifeTime = 1;
  float distance = 0;
  GameObject* target = nullptr;
  Rigidbody* thisRigidbody = nullptr;
  glm::vec3 startSpeed{0.f};

  void SetThrown(glm::vec3 startSpeed);
  void SetHited(int targetScore);
  void SetFailed();
  void Disable();
  void ResetArrow();

  const MethodTable& methods() const override;

 protected:
  void awake() override;
  void onEnable() override;
  void update() override;
  void onTriggerEnter(Collider& other) override;

 private:
  void stickToTarget();
};

}  // namespace nock
