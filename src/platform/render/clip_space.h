#pragma once
// The one place where the game's left-handed view space meets OpenGL. The camera looks along its +z with +x
// to the right and +y up; OpenGL's clip space also has x right, y up and z into the screen, so the
// left-handed projections below map view space to clip space without a mirror. What the world's handedness
// does change is winding: a face turned towards the camera, wound counter-clockwise by the cross-product
// formula about its outward normal, appears clockwise on screen, so the backend culls with clockwise front
// faces.
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/trigonometric.hpp>

namespace nock::clip {

inline constexpr bool kFrontFacesClockwise = true;

// Vertical field of view in degrees; depth -1..1 as OpenGL expects.
inline glm::mat4 perspective(float fovYDegrees, float aspect, float near, float far) {
  return glm::perspectiveLH_NO(glm::radians(fovYDegrees), aspect, near, far);
}

// halfHeight: the orthographic size, half the view's height in world units.
inline glm::mat4 orthographic(float halfHeight, float aspect, float near, float far) {
  const float halfWidth = halfHeight * aspect;
  return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, near, far);
}

}  // namespace nock::clip
