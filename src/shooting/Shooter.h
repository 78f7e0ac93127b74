#pragma once
// Turns the player's drag into a bow pose and a shot, keeps the arrow pool, and drives the feedback of the
// draw: trajectory preview, aiming marks, the bent limbs and the drawn string, the cameras' zoom.
// First-person view: power grows with the time the press is held, the drag turns the bow.
// Third-person view: the drag vector is the impulse.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/component.h"
#include "platform/physics/hinge_joint.h"

namespace nock {

class Camera;
class GameObject;
class HingeJoint;
class LineRenderer;
class Rigidbody;
class Transform;

class Shooter : public Behaviour<Shooter> {
 public:
  static constexpr int trajectoryPointsCount = 10;
  static constexpr float minPowerX = 10.f;
  static constexpr float maxPowerX = 45.f;
  static constexpr int kWarmArrows = 4;  // arrows made for the pool before play

  // Set by the scene.
  GameObject* TPV_CrossHair = nullptr;
  GameObject* FPV_CrossHair = nullptr;
  GameObject* ExtendedCrosshairPrefab = nullptr;
  GameObject* ArrowPrefab = nullptr;
  GameObject* Bow = nullptr;
  Camera* Camera12 = nullptr;
  LineRenderer* BowString = nullptr;
  Transform* BowStringStart = nullptr;
  Transform* BowStringEnd = nullptr;
  GameObject* Stop_Play_Image = nullptr;
  GameObject* HandImage = nullptr;

  // Running state.
  Transform* BowStringMiddle = nullptr;
  GameObject* currentArrow = nullptr;
  bool isPressed = false;
  bool isArrowShooted = false;
  bool isAimExtended = false;
  HingeJoint* bowJoint_1 = nullptr;
  HingeJoint* bowJoint_2 = nullptr;
  JointSpring js;
  glm::vec3 mouseStartPos{0.f};
  Rigidbody* arrowRigidbody = nullptr;
  std::vector<GameObject*> Arrows;
  size_t arrowsInPlay_ = 0;  // the arrows of the pool, from its front, that have been spawned
  std::vector<GameObject*> TrajectoryPoints;
  GameObject* SpawnedObjects = nullptr;
  glm::vec3 ThrowForce{0.f};
  float power = 0;
  bool outOfscreen = false;
  float normalizedPower = 0;
  glm::vec3 startPos{0.f};
  float angle_Z = 0, angle_Y = 0;

  void SpawnArrow(glm::vec3 newPos, float lifeTime);
  void AddPoolArrow(glm::vec3 newPos);
  void Shoot();
  glm::vec2 GetForceFrom(glm::vec3 fromPos, glm::vec3 toPos) const;
  void ClearAim();
  void UpdateAim();
  void Touch_Active();
  void DeviceVibrate();
  void UpdateTrajectory(glm::vec3 startPos, glm::vec3 forceVector);
  void UpdateBowTransform();
  void UpdateBowString();

  const MethodTable& methods() const override;

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void lateUpdate() override;

 private:
  void setStringPoints(bool middleMustBeShown);
  void bendLimbs(const JointSpring& spring);
  glm::vec3 pointerViewport() const;
};

}  // namespace nock
