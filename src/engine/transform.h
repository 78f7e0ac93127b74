#pragma once
// Placement of a scene object: local position, rotation and scale under its parent.
// World: left-handed, +x right, +y up, +z forward. Euler angles are degrees (x, y, z), applied z first,
// then x, then y about the world axes (q = qy * qx * qz) and read back in [0, 360).
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace nock {

class GameObject;
class RectTransform;

glm::quat quatFromEuler(glm::vec3 degrees);
glm::vec3 eulerFromQuat(const glm::quat& q);  // each angle in [0, 360)

class Transform {
 public:
  explicit Transform(GameObject& owner, bool rect = false)
      : owner_(owner), version_(++lastChange_), rect_(rect), underRect_(rect) {}
  virtual ~Transform() = default;
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int index) const { return children_.at(static_cast<size_t>(index)); }

  // Re-parents; with keepWorld the world placement stays, otherwise the local values stay.
  void setParent(Transform* parent, bool keepWorld = true);
  // Room for this many more children, so that they join without allocating.
  void reserveChildren(int more) { children_.reserve(children_.size() + static_cast<size_t>(more)); }

  glm::vec3 localPosition() const { return placedLocalPosition(); }
  virtual void setLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    touch();
  }
  glm::quat localRotation() const { return localRotation_; }
  void setLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    touch();
  }
  glm::vec3 localScale() const { return localScale_; }
  void setLocalScale(glm::vec3 s) {
    localScale_ = s;
    touch();
  }
  glm::vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
  void setLocalEulerAngles(glm::vec3 degrees) {
    localRotation_ = quatFromEuler(degrees);
    touch();
  }

  // A stamp of the world placement and scale: it changes whenever this transform or one above it is
  // moved, turned, scaled or re-parented, so what follows an object can tell that it has not moved
  // without working out where it is. Under an interface rectangle (placed by its anchors) it is new at
  // every call.
  uint64_t chainVersion() const { return underRect_ ? ++lastChange_ : version_; }

  glm::vec3 position() const;
  void setPosition(glm::vec3 world);
  glm::quat rotation() const;
  void setRotation(const glm::quat& world);
  // Both at once, as setPosition then setRotation would leave them, with one stamp of what is below.
  void setPositionAndRotation(glm::vec3 position, const glm::quat& rotation);
  glm::vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
  void setEulerAngles(glm::vec3 degrees) { setRotation(quatFromEuler(degrees)); }
  glm::vec3 lossyScale() const;

  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

  // Turns by Euler angles in the object's own frame.
  void rotateLocal(glm::vec3 degrees) { setLocalRotation(localRotation_ * quatFromEuler(degrees)); }
  void translate(glm::vec3 worldDelta) { setPosition(position() + worldDelta); }

  glm::mat4 localMatrix() const;
  glm::mat4 worldMatrix() const;
  glm::vec3 transformPoint(glm::vec3 local) const;
  glm::vec3 inverseTransformPoint(glm::vec3 world) const;

  virtual RectTransform* asRect() { return nullptr; }
  virtual const RectTransform* asRect() const { return nullptr; }

 protected:
  // The local position used for placement; interface rectangles derive it from their anchors.
  virtual glm::vec3 placedLocalPosition() const { return localPosition_; }
  // Stamps this transform and everything below it (an interface rectangle's tree is never stamped: its
  // stamp is new at every reading anyway).
  void touch() {
    if (!underRect_) stamp(++lastChange_);
  }
  glm::vec3 localPosition_{0.f};

 private:
  friend class GameObject;
  friend class Engine;
  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1.f};
  // The count of changes made to any transform: each one stamps its transform with the count at its time.
  void stamp(uint64_t change);
  void refreshUnderRect();
  static inline uint64_t lastChange_ = 0;
  uint64_t version_;  // the latest change to this transform or one above it
  bool rect_;         // an interface rectangle
  bool underRect_;    // this one or one above it is (beside the stamp: what polls the stamp reads both)
  // The world placement as last worked out, good while the stamp it was worked out at is the transform's
  // own; not kept under an interface rectangle, whose anchors move it without a stamp.
  struct World {
    uint64_t version = 0;
    glm::mat4 matrix;
    glm::quat rotation;
    glm::vec3 scale;
  };
  const World& world() const;
  mutable World world_;
};

// An axis-aligned rectangle in a parent's local space, as x, y of its lower-left corner and its size.
struct Rect {
  glm::vec2 min{0.f};
  glm::vec2 size{0.f};
  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  bool contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

// An interface rectangle: placed by anchors (fractions of the parent rectangle), an anchored position of
// its pivot relative to the anchors' reference point, and a size delta added to the anchors' span.
class RectTransform : public Transform {
 public:
  explicit RectTransform(GameObject& owner) : Transform(owner, true) {}

  glm::vec2 anchorMin{0.5f}, anchorMax{0.5f};
  glm::vec2 anchoredPosition{0.f};
  glm::vec2 sizeDelta{100.f};
  glm::vec2 pivot{0.5f};

  // Sets anchors, pivot, position and size in one go: the usual way a scene places a widget.
  void place(glm::vec2 aMin, glm::vec2 aMax, glm::vec2 pivotPoint, glm::vec2 anchoredPos, glm::vec2 size);

  // The rectangle in this object's own local space (its pivot at the origin).
  Rect rect() const;
  glm::vec2 size() const { return rect().size; }
  void setLocalPosition(glm::vec3 p) override;

  // A root rectangle (a canvas) has no rectangle parent; its size is set by the canvas.
  void setRootSize(glm::vec2 size) { rootSize_ = size; }

  RectTransform* asRect() override { return this; }
  const RectTransform* asRect() const override { return this; }

 protected:
  glm::vec3 placedLocalPosition() const override;

 private:
  const RectTransform* parentRect() const;
  glm::vec2 anchorReference(const Rect& parent) const;
  glm::vec2 rootSize_{0.f};
};

}  // namespace nock
