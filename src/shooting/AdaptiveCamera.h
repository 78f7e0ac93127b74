#pragma once
// The game camera's two views: first person, riding on the bow and then trailing the arrow; third person,
// an orthographic side view that zooms to frame each new arrow and slides to hold a pivot at its left edge.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/weak.h"

namespace nock {

class Camera;
class Shooter;
class Transform;

class AdaptiveCamera : public Behaviour<AdaptiveCamera> {
 public:
  static Weak<AdaptiveCamera> instance;

  Transform* pivot = nullptr;
  Shooter* shooter = nullptr;

  void GotoFPV();
  void GotoTPV();
  void CamFocusArrow();
  void ChangeCameraPosition(glm::vec3 objPos);
  void ResizeCamera(float newSize, float time);
  void UpdateCameraSize();
  void UpdateFPVCam();

  bool resizing() const { return needResize; }
  float targetSize() const { return toSize; }
  const MethodTable& methods() const override;

 protected:
  void awake() override;
  void lateUpdate() override;

 private:
  float currentLerpTime = 0;
  float resizeTime = 1;
  bool needResize = false;
  float fromSize = 0, toSize = 0;
  Camera* thisCamera = nullptr;
  glm::vec3 lastPos{0.f};
  glm::quat lastRot{1, 0, 0, 0};
};

}  // namespace nock
