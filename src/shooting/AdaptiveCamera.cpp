/*
 * Switches one camera between a perspective view that rides on the bow and an orthographic side
 * view. The game controller's fpvMode flag holds the current view: the two Goto methods write it,
 * and the zoom and the per-frame work branch on it. During play, the first view jumps to the arrow
 * once it is shot, while the side view runs any pending zoom and slides along x with the pivot.
 */
#include "shooting/AdaptiveCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "flow/GameController.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "shooting/Arrow.h"
#include "shooting/Shooter.h"

namespace nock {

Weak<AdaptiveCamera> AdaptiveCamera::instance;

const MethodTable& AdaptiveCamera::methods() const {
  static const MethodTable t = MethodTable()
                                   .add("GotoFPV", &AdaptiveCamera::GotoFPV)
                                   .add("GotoTPV", &AdaptiveCamera::GotoTPV)
                                   .add("CamFocusArrow", &AdaptiveCamera::CamFocusArrow);
  return t;
}

void AdaptiveCamera::awake() {
  instance = this;
  thisCamera = gameObject().getComponent<Camera>();
  // Every game begins in the first-person view.
  GotoFPV();
  if (shooter) shooter->UpdateAim();
}

void AdaptiveCamera::GotoFPV() {
  GameController* gc = GameController::data.get();
  // Saved only on leaving the side view; a repeated call would otherwise overwrite the side pose
  // with the one on the bow.
  if (gc && !gc->fpvMode) {
    lastPos = transform().position();
    lastRot = transform().rotation();
  }
  if (gc) gc->fpvMode = true;
  if (thisCamera) {
    thisCamera->orthographic = false;
    thisCamera->fieldOfView = 110.f;
  }
  if (shooter && shooter->Bow) {
    transform().setParent(&shooter->Bow->transform(), true);
    transform().setLocalPosition({-2.5f, 0.78f, 0.75f});
    transform().setLocalEulerAngles({0.f, 90.f, 0.f});
  }
}

void AdaptiveCamera::GotoTPV() {
  if (GameController::data) GameController::data->fpvMode = false;
  if (thisCamera) thisCamera->orthographic = true;
  transform().setParent(nullptr, true);
  transform().setPosition(lastPos);
  transform().setRotation(lastRot);
  // Comes last because the zoom is refused while fpvMode is set, and is measured through the
  // restored pose and projection.
  CamFocusArrow();
}

void AdaptiveCamera::CamFocusArrow() {
  if (!shooter || !shooter->currentArrow) return;
  const Arrow* arrow = shooter->currentArrow->getComponent<Arrow>();
  if (arrow && !arrow->thrown) ChangeCameraPosition(shooter->currentArrow->transform().position());
}

void AdaptiveCamera::ChangeCameraPosition(glm::vec3 objPos) {
  if (!thisCamera || (GameController::data && GameController::data->fpvMode)) return;
  const float vx = thisCamera->worldToViewportPoint(objPos).x;
  // At size 10, an arrow at viewport x 0.8 asks for 9.2; at 0.3 it asks for 3.45, which
  // ResizeCamera raises to 4.
  ResizeCamera(vx * 1.15f * thisCamera->orthographicSize, 1.f);
}

void AdaptiveCamera::ResizeCamera(float newSize, float time) {
  resizeTime = time;
  toSize = std::clamp(newSize, 4.f, 50.f);
  // Starting from the present size lets a new request interrupt a running zoom without a jump.
  fromSize = thisCamera ? thisCamera->orthographicSize : 0.f;
  needResize = true;
  currentLerpTime = 0;
}

void AdaptiveCamera::UpdateCameraSize() {
  // Capped at the duration, since the sine would fall again beyond it. Halfway through a zoom from
  // 10 to 20, the factor is about 0.71 and the size 17.1.
  currentLerpTime = std::min(currentLerpTime + Time::deltaTime(), resizeTime);
  // The shared ease-out curve; a zoom of no duration lands at once.
  const float a = resizeTime > 0 ? std::sin(3.14159265f / 2.f * currentLerpTime / resizeTime) : 1.f;
  if (thisCamera) thisCamera->orthographicSize = fromSize + (toSize - fromSize) * a;
  if (a >= 1.f) needResize = false;
}

void AdaptiveCamera::lateUpdate() {
  // Cleared ahead of the early returns, so the link to an arrow's body lasts only while
  // UpdateFPVCam renews it.
  if (thisCamera) thisCamera->keepsUpWith = nullptr;
  GameController* gc = GameController::data.get();
  if (!gc || !gc->isPlaying) return;
  if (gc->fpvMode) {
    UpdateFPVCam();
    return;
  }
  if (needResize) UpdateCameraSize();
  if (!pivot || !thisCamera) return;
  const float vx = thisCamera->worldToViewportPoint(pivot->position()).x;
  transform().translate({20.f * vx, 0.f, 0.f});
}

void AdaptiveCamera::UpdateFPVCam() {
  // Until the shot, the camera simply moves as the bow's child.
  if (!shooter || !shooter->isArrowShooted || !shooter->currentArrow) return;
  transform().setPosition(shooter->currentArrow->transform().position() + glm::vec3(2.5f, 0.5f, 0.f));
  // Drawn, the view keeps up with the arrow between physics steps too.
  if (thisCamera) thisCamera->keepsUpWith = shooter->currentArrow->getComponent<Rigidbody>();
}

}  // namespace nock
