#pragma once
// A screen-space canvas: the root of an interface tree. It scales with the screen from a reference
// resolution, and when a camera renders it, it stands on a plane in front of that camera so that the world
// position of any element projects through the camera to the pixel where the element is drawn (the game
// flies pop-ups to the world position of its labels through the camera).
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/transform.h"
#include "engine/weak.h"
#include "platform/ui/affine2.h"

namespace nock {

// What a canvas needs to know of the camera that renders it. The camera's view covers the whole window.
struct CanvasCameraView {
  glm::vec3 position{0.f};
  glm::quat rotation{1, 0, 0, 0};
  bool orthographic = false;
  float fieldOfView = 60.f;       // vertical, degrees
  float orthographicSize = 5.f;   // half the view's height in world units
  bool operator==(const CanvasCameraView&) const = default;
};

// Where a canvas root stands in the world in front of a camera.
struct CanvasPlacement {
  glm::vec3 position{0.f};
  glm::quat rotation{1, 0, 0, 0};
  float worldPerUnit = 1.f;  // world units per canvas unit
};

// The canvas scaler's factor: canvas units to pixels, blending between matching the reference width (0)
// and the reference height (1) on a logarithmic scale.
float canvasScaleFactor(glm::vec2 screen, glm::vec2 reference, float matchWidthOrHeight);

// The placement of a root rectangle of the given size and pivot whose rectangle covers the camera's view on
// the plane at planeDistance along the camera's forward axis.
CanvasPlacement placeCanvasOnCamera(const CanvasCameraView& camera, float planeDistance, glm::vec2 rootSize,
                                    glm::vec2 pivot);

class Camera;

class Canvas : public Component {
 public:
  glm::vec2 referenceResolution{1920.f, 1080.f};
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;  // canvases with a higher order draw on top and take the pointer first
  float planeDistance = 100.f;
  // The camera that renders this canvas (its view covers the window); without one, or while it is disabled,
  // the canvas is an overlay whose world units are pixels.
  Weak<Camera> worldCamera;

  std::unique_ptr<Component> clone() const override { return std::make_unique<Canvas>(*this); }

  float scaleFactor() const { return scaleFactor_; }
  glm::vec2 screenSize() const { return screen_; }
  // Lays the canvas out for a screen of this size: root size, scale factor and world placement.
  void apply(glm::vec2 screen);
  // Canvas-space (root-local) to window pixels.
  glm::mat4 rootPixelMatrix() const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  // What a layout was worked out from, and the root placement it gave: the same again is laid out already.
  struct Layout {
    glm::vec2 screen{0.f}, reference{0.f}, pivot{0.f};
    float match = 0.f, planeDistance = 0.f;
    bool onCamera = false;
    CanvasCameraView view;
    // The root's own placement after the layout.
    glm::vec3 rootPosition{0.f}, rootScale{1.f};
    glm::quat rootRotation{1, 0, 0, 0};
    bool operator==(const Layout&) const = default;
  };
  bool laidOut_ = false;
  Layout layout_;

  float scaleFactor_ = 1.f;
  glm::vec2 screen_{0.f};
};

// The canvas at the root of this element's tree, or null.
Canvas* canvasOf(const Transform& element);
// The element's own rectangle space to window pixels; empty when it is not under a canvas.
std::optional<Affine2> pixelTransformOf(const RectTransform& element);
// The element's rectangle in window pixels (its bounding box when turned); empty when it is not under a
// canvas.
std::optional<Rect> screenRectOf(const RectTransform& element);

}  // namespace nock
