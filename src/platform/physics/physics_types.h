#pragma once
// Plain values shared by the physics world and its users: placements, shapes, bounds, hinge springs.
// Lengths in metres, angles of hinges in degrees; rotations are ordinary glm quaternions.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace nock {

// Where a body or collider is: position and rotation, no scale (colliders carry their size in the shape).
struct Placement {
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
};

// An axis-aligned box in world space.
struct Bounds {
  glm::vec3 center{0.f};
  glm::vec3 size{0.f};
  glm::vec3 extents() const { return size * 0.5f; }
  glm::vec3 min() const { return center - size * 0.5f; }
  glm::vec3 max() const { return center + size * 0.5f; }
};

enum class Axis { X = 0, Y = 1, Z = 2 };

// The shape of one collider, in the collider's own frame (centred on its placement).
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Cylinder, Disc };
  Kind kind = Kind::Box;
  glm::vec3 size{1.f};  // box: full edge lengths
  float radius = 0.5f;  // sphere, capsule, cylinder, disc
  float height = 1.f;   // capsule: end to end including the caps; cylinder: length; disc: thickness
  Axis axis = Axis::Y;  // capsule and cylinder: the long axis; disc: the face normal

  static ColliderShape box(glm::vec3 size) { return {Kind::Box, size, 0.f, 0.f, Axis::Y}; }
  static ColliderShape sphere(float radius) { return {Kind::Sphere, glm::vec3(0.f), radius, 0.f, Axis::Y}; }
  static ColliderShape capsule(float radius, float height, Axis axis) {
    return {Kind::Capsule, glm::vec3(0.f), radius, height, axis};
  }
  static ColliderShape cylinder(float radius, float height, Axis axis) {
    return {Kind::Cylinder, glm::vec3(0.f), radius, height, axis};
  }
  static ColliderShape disc(float radius, float thickness, Axis normal) {
    return {Kind::Disc, glm::vec3(0.f), radius, thickness, normal};
  }
  bool operator==(const ColliderShape&) const = default;
};

// A hinge's spring: torque = spring * (targetPosition - angle) - damper * angular speed, angles in degrees
// at the interface (the spring constant acts per radian, in newton metres).
struct JointSpring {
  float spring = 0.f;
  float damper = 0.f;
  float targetPosition = 0.f;
  bool operator==(const JointSpring&) const = default;
};

}  // namespace nock
