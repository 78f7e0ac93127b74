/*
 * Checks how a camera converts between world, viewport and screen points and rays, and how the
 * main camera is chosen. The fixture sets the screen to 1280x720 and owns an engine, and
 * makeCamera places a camera for a test to query. Most expected values are worked out by hand, but
 * one test derives them from the view and projection matrices, so the point conversions and the
 * matrices have to agree. The last test does without the fixture because it must look at the
 * camera list after its engine has gone.
 */
#include "platform/render/camera.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/render/screen.h"

namespace nock {
namespace {

// Has to match the size that SetUp gives the screen, since the hand-worked x values below are
// built on it.
constexpr float kAspect = 1280.f / 720.f;
const float kTan30 = std::tan(glm::radians(30.f));

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::setSize(1280, 720); }
  // The screen size is static and outlives the fixture, so it is put back for whatever test runs
  // next in this process.
  void TearDown() override { Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

  // fovOrSize is the vertical field of view in degrees, or half the height of the view in world
  // units when ortho is set.
  Camera& makeCamera(glm::vec3 pos, glm::vec3 euler, bool ortho, float fovOrSize) {
    GameObject& o = GameObject::create("cam");
    o.transform().setPosition(pos);
    o.transform().setEulerAngles(euler);
    Camera& c = o.addComponent<Camera>();
    c.orthographic = ortho;
    if (ortho) c.orthographicSize = fovOrSize;
    else c.fieldOfView = fovOrSize;
    return c;
  }

  Engine engine_;
};

void expectNear(glm::vec3 got, glm::vec3 want, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

struct ViewportCase {
  const char* name;
  glm::vec3 camPos, camEuler;
  bool ortho;
  float fovOrSize;
  glm::vec3 world;
  // x and y run from 0 to 1 across the view, and z is the distance along the camera's forward
  // axis.
  glm::vec3 viewport;  // worked out by hand from the camera's placement
};

TEST_F(CameraTest, WorldToViewportPoints) {
  // At 90 degrees the view's half-height equals the depth, as tan 45 is 1, and its half-width is
  // that times the aspect. A point at x = kAspect and depth 2 is therefore halfway to the right
  // edge: 0.5 + 0.5 * 0.5 = 0.75. The 60-degree cases scale by kTan30 as well, while orthographic
  // ones divide by the size whatever the depth.
  const ViewportCase cases[] = {
      {"perspective: straight ahead is the centre", {0, 0, 0}, {0, 0, 0}, false, 90, {0, 0, 5}, {0.5f, 0.5f, 5}},
      {"perspective: bottom-left corner", {0, 0, 0}, {0, 0, 0}, false, 90, {-kAspect * 4, -4, 4}, {0, 0, 4}},
      {"perspective: top-right corner", {0, 0, 0}, {0, 0, 0}, false, 90, {kAspect * 2, 2, 2}, {1, 1, 2}},
      {"perspective: a quarter to the right", {0, 0, 0}, {0, 0, 0}, false, 90, {kAspect, 0, 2}, {0.75f, 0.5f, 2}},
      {"perspective: turned to +x, its right is -z", {0, 0, 0}, {0, 90, 0}, false, 90, {5, 0, -1},
       {0.5f + 0.5f / (5 * kAspect), 0.5f, 5}},
      {"perspective: pitched down 30 degrees", {0, 0, 0}, {30, 0, 0}, false, 60,
       {0, -5, 10 * std::cos(glm::radians(30.f))}, {0.5f, 0.5f, 10}},
      {"perspective: placed and turned round", {1, 2, 3}, {0, 180, 0}, false, 60, {0, 2, -7},
       {0.5f + 0.5f / (10 * kAspect * kTan30), 0.5f, 10}},
      {"perspective: rolled 90 degrees, its right is +y", {0, 0, 0}, {0, 0, 90}, false, 60, {0, 1, 5},
       {0.5f + 0.5f / (5 * kAspect * kTan30), 0.5f, 5}},
      {"orthographic: centre", {10, 0, -10}, {0, 0, 0}, true, 5, {10, 0, 0}, {0.5f, 0.5f, 10}},
      {"orthographic: bottom-left corner at any depth", {10, 0, -10}, {0, 0, 0}, true, 5,
       {10 - 5 * kAspect, -5, 3}, {0, 0, 13}},
      {"orthographic: off centre", {10, 0, -10}, {0, 0, 0}, true, 5, {12, 1, 0},
       {0.5f + 1.f / (5 * kAspect), 0.6f, 10}},
      {"orthographic: turned to -x", {0, 0, 0}, {0, -90, 0}, true, 2, {-3, 1, -1}, {0.5f - 0.5f / (2 * kAspect), 0.75f, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Camera& cam = makeCamera(c.camPos, c.camEuler, c.ortho, c.fovOrSize);
    expectNear(cam.worldToViewportPoint(c.world), c.viewport);
    // And back: the viewport point at that distance is the world point.
    expectNear(cam.viewportToWorldPoint(c.viewport), c.world, 2e-4f);
    // The next line still uses cam, so the loop relies on destroy() not freeing the component at
    // once.
    cam.gameObject().destroy();
    cam.setEnabled(false);
  }
}

TEST_F(CameraTest, AgreesWithTheProjectionTheRendererUses) {
  for (const bool ortho : {false, true}) {
    Camera& cam = makeCamera({1, 2, -3}, {20, 35, 10}, ortho, ortho ? 4.f : 70.f);
    for (const glm::vec3 p : {glm::vec3(1, 2, 5), glm::vec3(-2, 0, 4), glm::vec3(4, 5, 8)}) {
      const glm::vec4 clip = cam.projectionMatrix() * cam.viewMatrix() * glm::vec4(p, 1.f);
      // The divide by w gives -1 to 1 across the view, hence vp * 2 - 1 below: a viewport x of
      // 0.75 must match 0.5.
      const glm::vec3 ndc = glm::vec3(clip) / clip.w;
      const glm::vec3 vp = cam.worldToViewportPoint(p);
      EXPECT_NEAR(ndc.x, vp.x * 2 - 1, 1e-4f);
      EXPECT_NEAR(ndc.y, vp.y * 2 - 1, 1e-4f);
      // A point behind a perspective camera can still divide to plausible x and y, so the sign of
      // w is checked too.
      EXPECT_GT(clip.w, 0.f);
    }
  }
}

TEST_F(CameraTest, ScreenPixelsCountFromTheBottomLeftOfTheCameraRect) {
  Camera& full = makeCamera({0, 0, 0}, {0, 0, 0}, false, 60);
  expectNear(full.screenToViewportPoint({0, 0, 3}), {0, 0, 3});
  expectNear(full.screenToViewportPoint({640, 360, 0}), {0.5f, 0.5f, 0});
  expectNear(full.screenToViewportPoint({1280, 720, 0}), {1, 1, 0});
  expectNear(full.worldToScreenPoint({0, 0, 7}), {640, 360, 7});

  Camera& right = makeCamera({0, 0, 0}, {0, 0, 0}, false, 60);
  // Position then size, as fractions of the screen: the right half, pixels 640 to 1280. Pixel 960
  // is then (960 - 640) / 640 = 0.5 across.
  right.rect = Rect{{0.5f, 0.f}, {0.5f, 1.f}};
  EXPECT_NEAR(right.aspect(), 640.f / 720.f, 1e-5f);
  expectNear(right.screenToViewportPoint({640, 0, 0}), {0, 0, 0});
  expectNear(right.screenToViewportPoint({960, 360, 0}), {0.5f, 0.5f, 0});
  expectNear(right.viewportToScreenPoint({1, 1, 2}), {1280, 720, 2});
}

TEST_F(CameraTest, RaysGoFromTheNearPlaneThroughTheViewportPoint) {
  Camera& persp = makeCamera({0, 1, 0}, {0, 90, 0}, false, 60);
  const Camera::Ray centre = persp.viewportPointToRay({0.5f, 0.5f, 0});
  expectNear(centre.origin, {persp.nearClipPlane, 1, 0});
  expectNear(centre.direction, {1, 0, 0});
  for (const glm::vec2 v : {glm::vec2(0, 0), glm::vec2(0.8f, 0.3f)}) {
    const Camera::Ray r = persp.viewportPointToRay({v, 0});
    EXPECT_NEAR(glm::length(r.direction), 1.f, 1e-5f);
    // A point along the ray projects back to the same viewport point.
    const glm::vec3 back = persp.worldToViewportPoint(r.getPoint(20.f));
    EXPECT_NEAR(back.x, v.x, 1e-4f);
    EXPECT_NEAR(back.y, v.y, 1e-4f);
  }

  Camera& ortho = makeCamera({0, 0, -10}, {0, 0, 0}, true, 5);
  const Camera::Ray corner = ortho.viewportPointToRay({0, 0, 0});
  // Orthographic rays are parallel, so the viewport point moves the origin and leaves the
  // direction alone.
  expectNear(corner.origin, {-5 * kAspect, -5, -10 + ortho.nearClipPlane});
  expectNear(corner.direction, {0, 0, 1});
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  Camera& other = makeCamera({0, 0, 0}, {0, 0, 0}, false, 60);
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& a = makeCamera({0, 0, 0}, {0, 0, 0}, false, 60);
  a.gameObject().setTag("MainCamera");
  Camera& b = makeCamera({0, 0, 0}, {0, 0, 0}, false, 60);
  b.gameObject().setTag("MainCamera");
  EXPECT_EQ(Camera::main(), &a);
  a.setEnabled(false);
  EXPECT_EQ(Camera::main(), &b);
  b.gameObject().setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  a.setEnabled(true);
  EXPECT_EQ(Camera::main(), &a);
  EXPECT_EQ(Camera::allCameras().size(), 2u);  // `other` and `a`
  (void)other;
}

TEST(CameraLifetime, ADestroyedEngineLeavesNoCameraBehind) {
  {
    Engine engine;
    GameObject::create("cam").addComponent<Camera>().gameObject().setTag("MainCamera");
    // Without this check the assertions after the scope could pass simply because no camera was
    // ever registered.
    ASSERT_NE(Camera::main(), nullptr);
  }
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_TRUE(Camera::allCameras().empty());
}

}  // namespace
}  // namespace nock
