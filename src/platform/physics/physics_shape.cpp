#include <algorithm>
#include <numbers>

#include "platform/physics/bullet_internal.h"

namespace nock {
namespace physics_detail {

namespace {
// Degenerate sizes would make Bullet divide by zero; a tenth of a millimetre is far below anything seen.
constexpr float kMinSize = 1e-4f;

float positive(float v) { return std::max(v, kMinSize); }

// Half extents of a cylinder of radius r and length h along an axis.
btVector3 cylinderHalfExtents(float r, float h, Axis axis) {
  btVector3 e(r, r, r);
  e[static_cast<int>(axis)] = h * 0.5f;
  return e;
}

std::unique_ptr<btConvexShape> makeCylinder(float radius, float length, Axis axis) {
  // The margin (rounded edges) shrinks with the smallest dimension, so a thin disc keeps its thickness.
  const btVector3 e = cylinderHalfExtents(positive(radius), positive(length), axis);
  switch (axis) {
    case Axis::X: return std::make_unique<btCylinderShapeX>(e);
    case Axis::Y: return std::make_unique<btCylinderShape>(e);
    case Axis::Z: return std::make_unique<btCylinderShapeZ>(e);
  }
  return nullptr;
}
}  // namespace

std::unique_ptr<btConvexShape> makeShape(const ColliderShape& s) {
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      return std::make_unique<btBoxShape>(btVector3(positive(s.size.x), positive(s.size.y), positive(s.size.z)) * 0.5f);
    case ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(positive(s.radius));
    case ColliderShape::Kind::Capsule: {
      const float r = positive(s.radius);
      const float between = std::max(s.height - 2.f * r, 0.f);  // the height counts the two caps
      switch (s.axis) {
        case Axis::X: return std::make_unique<btCapsuleShapeX>(r, between);
        case Axis::Y: return std::make_unique<btCapsuleShape>(r, between);
        case Axis::Z: return std::make_unique<btCapsuleShapeZ>(r, between);
      }
      return nullptr;
    }
    case ColliderShape::Kind::Cylinder:
    case ColliderShape::Kind::Disc: return makeCylinder(s.radius, s.height, s.axis);
  }
  return nullptr;
}

float shapeVolume(const ColliderShape& s) {
  constexpr float pi = std::numbers::pi_v<float>;
  const float r = positive(s.radius);
  switch (s.kind) {
    case ColliderShape::Kind::Box: return positive(s.size.x) * positive(s.size.y) * positive(s.size.z);
    case ColliderShape::Kind::Sphere: return 4.f / 3.f * pi * r * r * r;
    case ColliderShape::Kind::Capsule:
      return pi * r * r * std::max(s.height - 2.f * r, 0.f) + 4.f / 3.f * pi * r * r * r;
    case ColliderShape::Kind::Cylinder:
    case ColliderShape::Kind::Disc: return pi * r * r * positive(s.height);
  }
  return 0.f;
}

}  // namespace physics_detail

Bounds shapeBounds(const ColliderShape& shape, const Placement& placement) {
  const auto bt = physics_detail::makeShape(shape);
  btVector3 lo, hi;
  bt->getAabb(toBt(placement), lo, hi);
  return {toGlm((lo + hi) * 0.5f), toGlm(hi - lo)};
}

}  // namespace nock
