/*
 * Lays out canvas roots and maps the elements below them to window pixels. Canvas::apply() turns a
 * screen size into a scale factor, a root size and a root placement, either in pixels or on a
 * plane before a camera. The pixel functions use only the stored screen size and scale, so a
 * canvas must have been applied before their results mean anything; onEnable() does so first.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_system.h"

namespace nock {

// Blending the logarithms makes doubling one side and halving the other cancel out at match 0.5. A
// 3840x1080 screen against 1920x1080 has logarithms 1 and 0, so 0.5 gives 2^0.5, about 1.41. A
// side of zero or less gives 1, which also keeps the division in apply() sound.
float canvasScaleFactor(glm::vec2 screen, glm::vec2 reference, float match) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.f;
  const float t = std::clamp(match, 0.f, 1.f);
  const float logW = std::log2(screen.x / reference.x);
  const float logH = std::log2(screen.y / reference.y);
  return std::exp2(logW + (logH - logW) * t);
}

CanvasPlacement placeCanvasOnCamera(const CanvasCameraView& cam, float planeDistance, glm::vec2 rootSize,
                                    glm::vec2 pivot) {
  CanvasPlacement p;
  p.rotation = cam.rotation;
  // The height seen at the plane: an orthographic size of 5 sees 10 world units, so a root 1080
  // units high gets 10 / 1080 world units per canvas unit. Only the height is fitted; the width
  // follows when root and view have the same aspect.
  const float viewHeight = cam.orthographic
                               ? 2.f * cam.orthographicSize
                               : 2.f * planeDistance * std::tan(glm::radians(cam.fieldOfView) * 0.5f);
  p.worldPerUnit = rootSize.y > 0 ? viewHeight / rootSize.y : 0.f;
  const glm::vec3 centre = cam.position + cam.rotation * glm::vec3(0, 0, planeDistance);
  // The root's pivot sits off the view's centre by its share of the rectangle.
  const glm::vec2 off = rootSize * (pivot - glm::vec2(0.5f)) * p.worldPerUnit;
  p.position = centre + cam.rotation * glm::vec3(off, 0.f);
  return p;
}

void Canvas::apply(glm::vec2 screen) {
  RectTransform* root = gameObject().rectTransform();
  Layout next{screen, referenceResolution, root ? root->pivot : glm::vec2(0.f), matchWidthOrHeight, planeDistance};
  const Camera* cam = worldCamera.get();
  next.onCamera = cam && cam->isActiveAndEnabled();
  if (next.onCamera) {
    next.view.position = cam->transform().position();
    next.view.rotation = cam->transform().rotation();
    next.view.orthographic = cam->orthographic;
    next.view.fieldOfView = cam->fieldOfView;
    next.view.orthographicSize = cam->orthographicSize;
  }
  // The root's own placement is part of it, should anything else have moved the root since.
  const auto readRoot = [&] {
    next.rootPosition = root->localPosition();
    next.rootRotation = root->localRotation();
    next.rootScale = root->localScale();
  };
  if (root) readRoot();
  // Any difference, even in the root's placement alone, leads to a full new layout.
  if (laidOut_ && next == layout_) return;

  screen_ = screen;
  scaleFactor_ = canvasScaleFactor(screen, referenceResolution, matchWidthOrHeight);
  // Stays false when there is no root rectangle, so the next call does not take the early return.
  laidOut_ = false;
  if (!root) return;
  // In canvas units, so that size times scale factor is the screen again: 3840x2160 at factor 2
  // gives a root of 1920x1080.
  const glm::vec2 size = screen / scaleFactor_;
  root->setRootSize(size);
  if (next.onCamera) {
    const CanvasPlacement p = placeCanvasOnCamera(next.view, planeDistance, size, root->pivot);
    root->setLocalPosition(p.position);
    root->setLocalRotation(p.rotation);
    root->setLocalScale(glm::vec3(p.worldPerUnit));
  } else {
    root->setLocalPosition(glm::vec3(screen * root->pivot, 0.f));
    root->setLocalRotation(glm::quat(1, 0, 0, 0));
    root->setLocalScale(glm::vec3(scaleFactor_));
  }
  // Read back after the layout, so that the next comparison is with what the root really reports
  // and not with the values found before.
  readRoot();
  layout_ = next;
  laidOut_ = true;
}

// Stands in for the root's own transform, which is in world units when a camera renders the
// canvas. Root-local zero is the pivot, hence the shift by the pivot's share of the screen.
glm::mat4 Canvas::rootPixelMatrix() const {
  const RectTransform* root = gameObject().rectTransform();
  const glm::vec2 pivot = root ? root->pivot : glm::vec2(0.5f);
  glm::mat4 m = glm::translate(glm::mat4(1.f), glm::vec3(screen_ * pivot, 0.f));
  return glm::scale(m, glm::vec3(scaleFactor_));
}

void Canvas::onEnable() {
  if (UiSystem* ui = UiSystem::current()) {
    ui->addCanvas(this);
    apply(ui->screenSize());
  } else {
    apply(referenceResolution);  // without a screen the canvas keeps its reference size
  }
}

void Canvas::onDisable() {
  if (UiSystem* ui = UiSystem::current()) ui->removeCanvas(this);
}

Canvas* canvasOf(const Transform& element) {
  const Transform* t = &element;
  while (t->parent()) t = t->parent();
  return t->gameObject().getComponent<Canvas>();
}

namespace {
// Root-local matrix of an element: the chain of local placements below the canvas root.
glm::mat4 canvasMatrix(const Transform& t) {
  // The root's own placement is left out here; rootPixelMatrix() supplies it in pixels.
  if (!t.parent()) return glm::mat4(1.f);
  return canvasMatrix(*t.parent()) * t.localMatrix();
}
}  // namespace

std::optional<Affine2> pixelTransformOf(const RectTransform& element) {
  const Canvas* canvas = canvasOf(element);
  if (!canvas) return std::nullopt;
  return Affine2::fromMatrix(canvas->rootPixelMatrix() * canvasMatrix(element));
}

std::optional<Rect> screenRectOf(const RectTransform& element) {
  const std::optional<Affine2> px = pixelTransformOf(element);
  if (!px) return std::nullopt;
  const Rect r = element.rect();
  const glm::vec2 corners[4] = {px->apply(r.min), px->apply({r.max().x, r.min.y}), px->apply(r.max()),
                                px->apply({r.min.x, r.max().y})};
  // All four corners count, since a turned element may have any of them outermost.
  glm::vec2 lo = corners[0], hi = corners[0];
  for (const glm::vec2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return Rect{lo, hi - lo};
}

}  // namespace nock
