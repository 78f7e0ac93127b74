/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen pixels.
 * World and viewport conversions share halfExtents and the camera's unscaled placement, so each
 * undoes the other; screen conversions only add the viewport rectangle. Two placements exist side
 * by side: the transform itself, used by the point and ray maths, and the drawn one, shifted by
 * DrawnPoses, used by the drawn functions for rendering.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/drawn_poses.h"
#include "engine/game_object.h"
#include "platform/render/clip_space.h"
#include "platform/render/screen.h"

namespace nock {

namespace {
// Enabled cameras in the order they were enabled: the order decides which tagged camera is the main one.
std::vector<Camera*>& enabledCameras() {
  // The pointers don't own their cameras, so a camera must leave the list before it dies;
  // onDisable and the destructor both see to that.
  static std::vector<Camera*> cameras;
  return cameras;
}

// Half extents of the view at distance 1 (perspective) or at any distance (orthographic).
glm::vec2 halfExtents(const Camera& c) {
  // A 90 degree field of view gives a half height of tan 45 = 1 at distance 1, and the caller
  // multiplies by the distance.
  const float halfHeight = c.orthographic ? c.orthographicSize : std::tan(glm::radians(c.fieldOfView) * 0.5f);
  return {halfHeight * c.aspect(), halfHeight};
}
}  // namespace

Camera::~Camera() { std::erase(enabledCameras(), this); }

void Camera::onEnable() {
  auto& cams = enabledCameras();
  // A camera already listed keeps its place, so a repeated enable neither duplicates it nor
  // changes which one main() finds.
  if (std::find(cams.begin(), cams.end(), this) == cams.end()) cams.push_back(this);
}

void Camera::onDisable() { std::erase(enabledCameras(), this); }

Camera* Camera::main() {
  for (Camera* c : enabledCameras())
    if (c->gameObject().compareTag("MainCamera")) return c;
  return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return enabledCameras(); }

Rect Camera::pixelRect() const {
  const glm::vec2 s = Screen::size();
  return Rect{rect.min * s, rect.size * s};
}

float Camera::aspect() const {
  const Rect r = pixelRect();
  // A viewport without height gets a square aspect instead of a division by zero.
  return r.size.y > 0 ? r.size.x / r.size.y : 1.f;
}

glm::mat4 Camera::viewMatrix() const {
  // The inverse of a rotation and a translation; the camera's scale never distorts the view.
  const glm::mat3 rt = glm::transpose(glm::mat3_cast(transform().rotation()));
  // The transpose of a pure rotation is its inverse, so this translation brings the camera's own
  // position to the origin.
  const glm::vec3 t = -(rt * transform().position());
  glm::mat4 view(rt);
  view[3] = glm::vec4(t, 1.f);
  return view;
}

glm::vec3 Camera::drawnPosition() const {
  const glm::vec3 p = transform().position() + DrawnPoses::offset(transform());
  // The leader is held weakly: once it is gone, get() gives null and the camera falls back to its
  // own drawn position.
  const Component* leader = keepsUpWith.get();
  return leader ? p + DrawnPoses::offset(leader->transform()) : p;
}

glm::mat3 Camera::drawnAxes() const {
  return glm::mat3(DrawnPoses::shift(transform())) * glm::mat3_cast(transform().rotation());
}

glm::mat4 Camera::drawnViewMatrix() const {
  // The transpose serves as the inverse only while the drawn axes stay perpendicular and of unit
  // length.
  const glm::mat3 rt = glm::transpose(drawnAxes());
  glm::mat4 view(rt);
  view[3] = glm::vec4(-(rt * drawnPosition()), 1.f);
  return view;
}

glm::mat4 Camera::projectionMatrix() const {
  return orthographic ? clip::orthographic(orthographicSize, aspect(), nearClipPlane, farClipPlane)
                      : clip::perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::worldToViewportPoint(glm::vec3 world) const {
  const glm::vec3 v = glm::vec3(viewMatrix() * glm::vec4(world, 1.f));
  const glm::vec2 h = halfExtents(*this);
  // Perspective divides by the distance; a point behind the camera comes out mirrored, as projection does.
  const float d = orthographic ? 1.f : (v.z != 0.f ? v.z : 1e-6f);
  // With a 90 degree view and aspect 1, a point 1 to the right and 2 ahead gives 1 / (1 * 2) =
  // 0.5, which is viewport x 0.75.
  const glm::vec2 ndc = glm::vec2(v.x, v.y) / (h * d);
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, v.z};
}

glm::vec3 Camera::viewportToWorldPoint(glm::vec3 vp) const {
  const glm::vec2 ndc = glm::vec2(vp.x, vp.y) * 2.f - 1.f;
  const glm::vec2 h = halfExtents(*this);
  // The view widens with distance only in perspective. Viewport x 0.75 at distance 2 in the
  // example above leads back to 0.5 * 1 * 2 = 1 to the right.
  const float scale = orthographic ? 1.f : vp.z;
  const glm::vec3 local(ndc.x * h.x * scale, ndc.y * h.y * scale, vp.z);
  return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::screenToViewportPoint(glm::vec3 screen) const {
  const Rect r = pixelRect();
  // The lower bound keeps an empty viewport from dividing by zero.
  const glm::vec2 size = glm::max(r.size, glm::vec2(1e-6f));
  const glm::vec2 v = (glm::vec2(screen) - r.min) / size;
  return {v.x, v.y, screen.z};
}

glm::vec3 Camera::viewportToScreenPoint(glm::vec3 vp) const {
  const Rect r = pixelRect();
  const glm::vec2 p = r.min + glm::vec2(vp) * r.size;
  return {p.x, p.y, vp.z};
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world) const {
  return viewportToScreenPoint(worldToViewportPoint(world));
}

Camera::Ray Camera::viewportPointToRay(glm::vec3 vp) const {
  Ray ray;
  // The ray starts on the near plane, so distances along it count from there and not from the
  // camera's position.
  ray.origin = viewportToWorldPoint({vp.x, vp.y, nearClipPlane});
  if (orthographic) {
    ray.direction = transform().forward();
  } else {
    // A second point one unit deeper, under the same viewport point, gives the direction of the
    // line through both.
    const glm::vec3 far = viewportToWorldPoint({vp.x, vp.y, nearClipPlane + 1.f});
    ray.direction = glm::normalize(far - ray.origin);
  }
  return ray;
}

}  // namespace nock
