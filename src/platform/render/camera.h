#pragma once
// A camera: perspective (vertical field of view) or orthographic (half height), drawn in depth order into
// its viewport rectangle. Maths follow the world's conventions: the camera looks along its +z, +x is to the
// right of the screen, viewport coordinates run 0..1 from the bottom-left corner of the camera's view and
// screen pixels count from the bottom-left corner of the window.
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/component.h"
#include "engine/weak.h"
#include "engine/transform.h"

namespace nock {

class Camera : public Behaviour<Camera> {
 public:
  enum class ClearFlags {
    Sky,        // the scene's sky gradient, and a fresh depth buffer
    SolidColor, // backgroundColor, and a fresh depth buffer
    DepthOnly,  // keeps the colour of the cameras drawn before: an overlay camera
    Nothing,
  };

  struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};  // unit length
    glm::vec3 getPoint(float distance) const { return origin + direction * distance; }
  };

  bool orthographic = false;
  float fieldOfView = 60.f;      // vertical, degrees
  float orthographicSize = 5.f;  // half the view's height, world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  float depth = 0.f;             // lower depth draws first
  ClearFlags clearFlags = ClearFlags::Sky;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.f};
  Rect rect{{0.f, 0.f}, {1.f, 1.f}};  // viewport rectangle as fractions of the screen
  uint32_t cullingMask = 0xffffffffu;  // bit n draws objects on layer n
  // A component on the object whose position this camera's rig keeps up with (a trailing view): drawing
  // moves the camera as it moves that object between physics steps, so the two keep their distance on
  // screen. Empty: the camera is drawn from its own placement (and the bodies it rides on).
  Weak<Component> keepsUpWith;

  ~Camera() override;

  // The first enabled camera, in the order they were enabled, whose object is tagged "MainCamera".
  static Camera* main();
  // Every enabled camera, in the order they were enabled.
  static const std::vector<Camera*>& allCameras();

  // The camera's view in pixels of the screen (Screen::size()).
  Rect pixelRect() const;
  float aspect() const;

  // World to the camera's own space: +z along its forward, no scale.
  glm::mat4 viewMatrix() const;
  // Where the camera is drawn from: its placement moved as drawing moves the bodies it rides on or keeps
  // up with (see DrawnPoses). The game's maths here use the placement itself.
  glm::vec3 drawnPosition() const;
  glm::mat3 drawnAxes() const;  // columns: right, up, forward
  glm::mat4 drawnViewMatrix() const;
  // The camera's space to OpenGL clip space.
  glm::mat4 projectionMatrix() const;

  // x, y: viewport coordinates; z: distance in front of the camera along its forward.
  glm::vec3 worldToViewportPoint(glm::vec3 world) const;
  glm::vec3 viewportToWorldPoint(glm::vec3 viewport) const;
  // x, y: screen pixels; z: distance along the forward.
  glm::vec3 worldToScreenPoint(glm::vec3 world) const;
  // The z coordinate passes through.
  glm::vec3 screenToViewportPoint(glm::vec3 screen) const;
  glm::vec3 viewportToScreenPoint(glm::vec3 viewport) const;
  // From the near plane through the viewport point (its z is ignored).
  Ray viewportPointToRay(glm::vec3 viewport) const;

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace nock
