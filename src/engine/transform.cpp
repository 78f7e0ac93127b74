/*
 * Works out where scene objects stand by composing local position, rotation and scale up the
 * parent chain, and places interface rectangles from their anchors. Away from rectangles, each
 * change takes a new number from one shared counter and writes it down the whole subtree; a read
 * rebuilds the cached world placement only when its number differs. Under a rectangle nothing is
 * cached, so a read walks up through the parents every time. The world setters convert into the
 * parent's frame and store local values.
 */
#include "engine/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/game_object.h"

namespace nock {

namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.f;

// std::fmod keeps the sign of its input, so -450 becomes -90 and then 270.
float wrap360(float degrees) {
  float d = std::fmod(degrees, 360.f);
  if (d < 0) d += 360.f;
  // A tiny negative such as -1e-6 rounds to exactly 360 once 360 is added; this keeps the result
  // below 360.
  if (d >= 360.f) d -= 360.f;
  return d + 0.f;  // no negative zero
}
}  // namespace

glm::quat quatFromEuler(glm::vec3 d) {
  const glm::quat qx = glm::angleAxis(d.x * kDeg, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(d.y * kDeg, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(d.z * kDeg, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

glm::vec3 eulerFromQuat(const glm::quat& q) {
  // R = Ry * Rx * Rz; glm matrices are column-major, m[col][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float m12 = m[2][1];  // row 1, column 2 = -sin(x)
  float x, y, z;
  // Within about 0.26 degrees of vertical, cos(x) is too small to separate y from z. Elsewhere it
  // is a positive factor in both arguments of each atan2 and cancels out.
  if (std::abs(m12) < 0.99999f) {
    x = std::asin(std::clamp(-m12, -1.f, 1.f));
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // looking straight up or down: put the whole turn into y
    x = m12 < 0 ? 3.14159265f / 2 : -3.14159265f / 2;
    // With z taken as 0, the first column of R is (cos y, 0, -sin y), which still gives y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {wrap360(x / kDeg), wrap360(y / kDeg), wrap360(z / kDeg)};
}

void Transform::setParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) return;  // refusing a cycle keeps the hierarchy a tree
  // Read before the links change, since all three depend on the old parent.
  const glm::vec3 wp = position();
  const glm::quat wr = rotation();
  const glm::vec3 ws = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // Must come before the setters below: touch() and the world reads choose their path by this
  // flag.
  refreshUnderRect();
  // With keepWorld false no setter runs below, so this stamp alone makes the cached placements
  // underneath out of date.
  stamp(++lastChange_);
  if (keepWorld) {
    setPosition(wp);
    setRotation(wr);
    const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.f);
    // World scale 2 under a parent scale of 4 becomes local 0.5. A zero parent component allows no
    // division, so the world value is stored as it is.
    setLocalScale({ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z});
  }
  owner_.onParentChanged();
}

void Transform::stamp(uint64_t change) {
  version_ = change;
  for (Transform* c : children_) c->stamp(change);
}

void Transform::refreshUnderRect() {
  underRect_ = rect_ || (parent_ && parent_->underRect_);
  for (Transform* c : children_) c->refreshUnderRect();
}

glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.f), placedLocalPosition());
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

// Only called off an interface rectangle's tree, so that the parent's placement can be kept too.
const Transform::World& Transform::world() const {
  // The counter is raised before use, so real stamps start at 1 and a new cache, at 0, is filled
  // on its first read.
  if (world_.version != version_) {
    if (parent_) {
      const World& above = parent_->world();
      world_.matrix = above.matrix * localMatrix();
      world_.rotation = glm::normalize(above.rotation * localRotation_);
      world_.scale = above.scale * localScale_;
    } else {
      world_.matrix = localMatrix();
      world_.rotation = localRotation_;
      world_.scale = localScale_;
    }
    world_.version = version_;
  }
  return world_;
}

glm::mat4 Transform::worldMatrix() const {
  if (!underRect_) return world().matrix;
  return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
}

glm::vec3 Transform::position() const {
  return parent_ ? glm::vec3(parent_->worldMatrix() * glm::vec4(placedLocalPosition(), 1.f)) : placedLocalPosition();
}

void Transform::setPosition(glm::vec3 world) {
  // The parent's matrix must be invertible, so no scale above may be zero.
  setLocalPosition(parent_ ? glm::vec3(glm::inverse(parent_->worldMatrix()) * glm::vec4(world, 1.f)) : world);
}

glm::quat Transform::rotation() const {
  if (!underRect_) return world().rotation;
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::setRotation(const glm::quat& world) {
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

void Transform::setPositionAndRotation(glm::vec3 position, const glm::quat& rotation) {
  // A rectangle has to go through the virtual setLocalPosition, because under another rectangle
  // its x and y live in anchoredPosition and not in localPosition_.
  if (rect_) {
    setPosition(position);
    setRotation(rotation);
    return;
  }
  localPosition_ = parent_ ? glm::vec3(glm::inverse(parent_->worldMatrix()) * glm::vec4(position, 1.f)) : position;
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
  touch();
}

glm::vec3 Transform::lossyScale() const {
  if (!underRect_) return world().scale;
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::transformPoint(glm::vec3 local) const {
  return glm::vec3(worldMatrix() * glm::vec4(local, 1.f));
}

glm::vec3 Transform::inverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(glm::inverse(worldMatrix()) * glm::vec4(world, 1.f));
}

// ---- RectTransform

void RectTransform::place(glm::vec2 aMin, glm::vec2 aMax, glm::vec2 pivotPoint, glm::vec2 anchoredPos, glm::vec2 size) {
  anchorMin = aMin;
  anchorMax = aMax;
  pivot = pivotPoint;
  anchoredPosition = anchoredPos;
  sizeDelta = size;
}

const RectTransform* RectTransform::parentRect() const {
  return parent() ? parent()->asRect() : nullptr;
}

Rect RectTransform::rect() const {
  glm::vec2 size = rootSize_;
  // A parent 800 wide with anchors 0.25 and 0.75 and a sizeDelta of 20 gives 800 * 0.5 + 20 = 420.
  if (const RectTransform* p = parentRect()) size = p->rect().size * (anchorMax - anchorMin) + sizeDelta;
  else if (rootSize_ == glm::vec2(0.f)) size = sizeDelta;
  return Rect{-pivot * size, size};
}

// The point between the two anchors that the pivot picks: a parent spanning -400 to 400 with
// anchors 0.25 and 0.75 gives -200 and 200, and pivot 0.5 gives 0.
glm::vec2 RectTransform::anchorReference(const Rect& parent) const {
  const glm::vec2 aMin = parent.min + parent.size * anchorMin;
  const glm::vec2 aMax = parent.min + parent.size * anchorMax;
  return aMin + (aMax - aMin) * pivot;
}

glm::vec3 RectTransform::placedLocalPosition() const {
  const RectTransform* p = parentRect();
  if (!p) return localPosition_;
  const glm::vec2 ref = anchorReference(p->rect());
  return {ref + anchoredPosition, localPosition_.z};
}

void RectTransform::setLocalPosition(glm::vec3 pos) {
  if (const RectTransform* p = parentRect()) {
    // The inverse of placedLocalPosition(), so reading the position back gives pos. Anchors cover
    // x and y only; z stays in localPosition_.
    anchoredPosition = glm::vec2(pos) - anchorReference(p->rect());
    localPosition_.z = pos.z;
  } else {
    localPosition_ = pos;
  }
  touch();
}

}  // namespace nock
