// Rectangle layout under anchors and pivots on screens of two sizes, rotation and scale of elements, and the
// canvas standing in front of its camera so that world positions of elements project to where they are
// drawn.
#include <functional>
#include <optional>
#include <string>

#include "platform/render/camera.h"
#include "ui_fixture.h"

namespace nock::test {
namespace {

// The tolerance is absolute and applies to each axis separately. A failure is reported but does
// not end the test, and it points here rather than at the caller, so loops need a trace or message
// to name their case.
void expectNear(glm::vec2 got, glm::vec2 want, float tol = 0.01f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
}

// Anchors are fractions of the parent, pos is the pivot's offset from them, and size is added to
// the span between them. In "stretched with margins" the span is 1920x1080, so a size of (-100,
// -40) gives 1820x1040, with its min at (50, 20).
struct LayoutCase {
  const char* what;
  glm::vec2 aMin, aMax, pivot, pos, size;
  // Pixel rectangles (min, size) on a 1920x1080 screen and on an 810x540 one (scale factor 0.5 with the
  // canvas matching height, so the canvas is 1620 wide there).
  glm::vec2 bigMin, bigSize, smallMin, smallSize;
};

// On the small screen the anchors act on a canvas 1620x1080 units large, and only then is the
// result halved. For "pivot off centre", x is 1620 * 0.5 - 0.25 * 400 = 710 units, which is 355
// pixels.
const LayoutCase kCases[] = {
    {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
     {860, 490}, {200, 100}, {355, 245}, {100, 50}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50},
     {10, 20}, {100, 50}, {5, 10}, {50, 25}},
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50},
     {1810, 1010}, {100, 50}, {755, 505}, {50, 25}},
    {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -40},
     {50, 20}, {1820, 1040}, {25, 10}, {760, 520}},
    {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 80},
     {0, 990}, {1920, 80}, {0, 495}, {810, 40}},
    {"pivot off centre", {0.5f, 0}, {0.5f, 0}, {0.25f, 0}, {0, 100}, {400, 100},
     {860, 100}, {400, 100}, {355, 50}, {200, 50}},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.what; }

// Plain TEST_F tests share this fixture with the table. They have no parameter, so they must not
// call GetParam().
class LayoutTable : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTable, PixelRectangleFollowsAnchorsAndPivotOnBothScreens) {
  const LayoutCase& c = GetParam();
  // A match of 1 takes the factor from height alone: 540 / 1080 = 0.5 on the small screen,
  // whatever its width.
  GameObject& canvas = makeCanvas("Canvas", {1920, 1080}, 1.f);
  GameObject& e = makeUi("e", canvas, c.aMin, c.aMax, c.pivot, c.pos, c.size);

  frame();
  std::optional<Rect> r = screenRectOf(*e.rectTransform());
  // Stops the test before an empty optional is dereferenced below.
  ASSERT_TRUE(r);
  expectNear(r->min, c.bigMin);
  expectNear(r->size, c.bigSize);

  // The same objects are kept, so this also checks that a later frame lays out an existing tree
  // for the new size.
  Screen::setSize(810, 540);
  frame();
  EXPECT_FLOAT_EQ(canvas.getComponent<Canvas>()->scaleFactor(), 0.5f);
  r = screenRectOf(*e.rectTransform());
  ASSERT_TRUE(r);
  expectNear(r->min, c.smallMin);
  expectNear(r->size, c.smallSize);
}

INSTANTIATE_TEST_SUITE_P(Anchors, LayoutTable, ::testing::ValuesIn(kCases),
                         [](const auto& p) {
                           // GoogleTest accepts only letters, digits and underscores here, and
                           // names must differ within the suite. "bottom-left corner" becomes
                           // "bottom_left_corner".
                           std::string n = p.param.what;
                           for (char& ch : n)
                             if (ch == ' ' || ch == '-') ch = '_';
                           return n;
                         });

// The panel spans (100, 100) to (500, 300), and the child hangs by its own top-right corner from
// the panel's, so its min is (450, 250). The factor of 0.5 then applies once to the whole chain,
// not once per level.
TEST_F(LayoutTable, NestedElementFollowsItsParentRectangle) {
  GameObject& canvas = makeCanvas("Canvas", {1920, 1080}, 1.f);
  GameObject& panel = makeUi("panel", canvas, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200});
  GameObject& child = makeUi("child", panel, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
  frame();
  expectNear(screenRectOf(*child.rectTransform())->min, {450, 250});
  Screen::setSize(810, 540);
  frame();
  expectNear(screenRectOf(*child.rectTransform())->min, {225, 125});
  expectNear(screenRectOf(*child.rectTransform())->size, {25, 25});
}

struct ScalerCase {
  glm::vec2 screen, reference;
  float match, factor;
};

// The logarithms of the two ratios are blended, not the ratios. For 3840x1080 the ratios are 2 and
// 1, so a match of 0.5 gives 2^0.5, about 1.414, where a linear blend would give 1.5. A zero
// screen has no finite logarithm and is expected to give 1.
TEST(CanvasScaler, FactorBlendsWidthAndHeightOnALogScale) {
  const ScalerCase cases[] = {
      {{1920, 1080}, {1920, 1080}, 0.5f, 1.f},
      {{960, 540}, {1920, 1080}, 0.f, 0.5f},
      {{3840, 1080}, {1920, 1080}, 0.f, 2.f},    // width only
      {{3840, 1080}, {1920, 1080}, 1.f, 1.f},    // height only
      {{3840, 1080}, {1920, 1080}, 0.5f, 1.41421356f},  // halfway on the log scale: the geometric mean
      {{0, 0}, {1920, 1080}, 0.5f, 1.f},         // a minimised window keeps a usable factor
  };
  for (const ScalerCase& c : cases)
    EXPECT_NEAR(canvasScaleFactor(c.screen, c.reference, c.match), c.factor, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

// With match 0 the width decides: 960 / 1920 = 0.5. Dividing both sides of the screen by that
// gives 1920x1440, so the root is taller than its reference resolution.
TEST_F(LayoutTable, CanvasRootTakesTheScreenDividedByTheScaleFactor) {
  GameObject& canvas = makeCanvas("Canvas", {1920, 1080}, 0.f);
  Screen::setSize(960, 720);
  frame();
  EXPECT_FLOAT_EQ(canvas.getComponent<Canvas>()->scaleFactor(), 0.5f);
  expectNear(canvas.rectTransform()->size(), {1920, 1440});
}

TEST_F(LayoutTable, RotationTurnsCounterClockwiseOnScreenAndScaleGrowsAboutThePivot) {
  GameObject& canvas = makeCanvas();
  GameObject& e = makeUi("e", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  e.transform().setLocalEulerAngles({0, 0, 90});
  frame();
  // Maps points measured from the element's pivot to screen pixels, with y growing upwards. The
  // point 100 to the right of the pivot turns to 100 above it: 540 + 100 = 640.
  const Affine2 px = *pixelTransformOf(*e.rectTransform());
  expectNear(px.apply({100, 0}), {960, 640});  // +x of the element points up the screen
  // The rectangle is the upright box around the turned element, so a quarter turn swaps 200x100 to
  // 100x200.
  const Rect r = *screenRectOf(*e.rectTransform());
  expectNear(r.size, {100, 200});
  expectNear(r.center(), {960, 540});

  e.transform().setLocalScale({2, 2, 1});
  frame();
  const Rect scaled = *screenRectOf(*e.rectTransform());
  expectNear(scaled.size, {200, 400});
  expectNear(scaled.center(), {960, 540});
}

// The canvas has no camera. It is first applied at 1920x1080 and the screen is halved afterwards,
// so the frame must bring the new factor of 0.5 into world positions: the pivot's 1820 units from
// the left become 910.
TEST_F(LayoutTable, OverlayCanvasWorldUnitsArePixels) {
  GameObject& canvas = makeCanvas();
  Screen::setSize(960, 540);
  GameObject& e = makeUi("e", canvas, {1, 1}, {1, 1}, {1, 1}, {-100, -50}, {10, 10});
  frame();
  const glm::vec3 w = e.transform().position();
  EXPECT_NEAR(w.x, (1920 - 100) * 0.5f, 1e-3f);
  EXPECT_NEAR(w.y, (1080 - 50) * 0.5f, 1e-3f);
}

struct CameraCase {
  bool orthographic;
  glm::vec3 position, euler;
  // Pivot of the canvas root itself. Off-centre values check that the canvas still covers the view
  // when its own origin is not in the middle.
  glm::vec2 rootPivot;
};

void PrintTo(const CameraCase& c, std::ostream* os) {
  *os << (c.orthographic ? "orthographic" : "perspective") << " camera";
}

class CanvasOnCamera : public UiFixture, public ::testing::WithParamInterface<CameraCase> {};

// Compares two independent routes to the same pixel: the element's world position through the
// camera, and the pixel transform used for drawing. The second is applied to (0, 0) because an
// element's position is its pivot.
TEST_P(CanvasOnCamera, WorldPositionOfAnElementProjectsToWhereItIsDrawn) {
  const CameraCase& c = GetParam();
  Screen::setSize(1600, 900);
  GameObject& camObj = GameObject::create("Main Camera");
  Camera& cam = camObj.addComponent<Camera>();
  cam.orthographic = c.orthographic;
  // Both lens settings are given in every case, and the projection mode decides which one counts.
  cam.fieldOfView = 50.f;
  cam.orthographicSize = 7.f;
  camObj.transform().setPosition(c.position);
  camObj.transform().setEulerAngles(c.euler);

  GameObject& canvas = makeCanvas("Canvas", {1920, 1080}, 0.5f);
  Canvas& cv = *canvas.getComponent<Canvas>();
  cv.worldCamera = &cam;
  cv.planeDistance = 12.f;
  canvas.rectTransform()->pivot = c.rootPivot;
  GameObject& corner = makeUi("corner", canvas, {1, 0}, {1, 0}, {1, 0}, {-30, 40}, {60, 60});
  GameObject& centre = makeUi("centre", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  // A nested, turned element with an uneven pivot checks that the offsets of parent and child add
  // up in both routes.
  GameObject& inner = makeUi("inner", corner, {0, 1}, {0, 1}, {0.3f, 0.7f}, {5, -5}, {20, 20});
  inner.transform().setLocalEulerAngles({0, 0, 30});
  frame();

  for (GameObject* e : {&corner, &centre, &inner}) {
    const glm::vec3 onScreen = cam.worldToScreenPoint(e->transform().position());
    const glm::vec2 drawn = pixelTransformOf(*e->rectTransform())->apply({0, 0});
    expectNear(glm::vec2(onScreen), drawn, 0.05f);
    // The z of a screen point is its depth along the camera's view direction, so it equals
    // planeDistance however the camera is turned.
    EXPECT_NEAR(onScreen.z, 12.f, 1e-3f) << e->name() << ": the canvas stands on its plane";
  }
  // The canvas's centre is the view's centre.
  expectNear(glm::vec2(cam.worldToViewportPoint(centre.transform().position())), {0.5f, 0.5f}, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cameras, CanvasOnCamera,
                         ::testing::Values(CameraCase{false, {0, 0, 0}, {0, 0, 0}, {0.5f, 0.5f}},
                                           CameraCase{false, {3, 2, -10}, {10, 30, 0}, {0.5f, 0.5f}},
                                           CameraCase{false, {-1, 5, 4}, {-20, 200, 15}, {0.2f, 0.9f}},
                                           CameraCase{true, {0, 1, -5}, {5, -40, 0}, {0.5f, 0.5f}},
                                           CameraCase{true, {2, 0, 0}, {0, 0, 10}, {0, 0}}),
                         [](const auto& p) {
                           // Several cases share a projection, so the index keeps the names
                           // unique, as in "perspective0" and "orthographic3".
                           return std::string(p.param.orthographic ? "orthographic" : "perspective") +
                                  std::to_string(p.index);
                         });

// A canvas keeps its layout from frame to frame only while nothing it is laid out from has changed: after
// each change below, what is drawn still projects through the camera to where it is drawn.
TEST_F(LayoutTable, CanvasOnACameraIsLaidOutAgainWhenAnythingItStandsOnChanges) {
  Screen::setSize(1600, 900);
  GameObject& camObj = GameObject::create("Main Camera");
  Camera& cam = camObj.addComponent<Camera>();
  camObj.transform().setPosition({1, 2, -6});
  GameObject& canvas = makeCanvas("Canvas", {1920, 1080}, 0.5f);
  Canvas& cv = *canvas.getComponent<Canvas>();
  cv.worldCamera = &cam;
  cv.planeDistance = 12.f;
  GameObject& corner = makeUi("corner", canvas, {1, 0}, {1, 0}, {1, 0}, {-30, 40}, {60, 60});
  frame();
  // The changes pile up on the same scene, so their order matters: the field of view changes while
  // the camera is perspective, and the orthographic size only after the switch. The two changes to
  // the root's own transform must be overwritten by the next layout.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"the camera moves", [&] { camObj.transform().setPosition({-4, 3, 2}); }},
      {"the camera turns", [&] { camObj.transform().setEulerAngles({10, 40, 0}); }},
      {"the camera's field of view", [&] { cam.fieldOfView = 35.f; }},
      {"the camera turns orthographic", [&] { cam.orthographic = true; }},
      {"the orthographic size", [&] { cam.orthographicSize = 3.f; }},
      {"the plane's distance", [&] { cv.planeDistance = 20.f; }},
      {"the screen's size", [&] { Screen::setSize(1280, 1024); }},
      {"the reference resolution", [&] { cv.referenceResolution = {1280, 720}; }},
      {"the width-or-height match", [&] { cv.matchWidthOrHeight = 1.f; }},
      {"the root's pivot", [&] { canvas.rectTransform()->pivot = {0.2f, 0.8f}; }},
      {"something else moves the root", [&] { canvas.transform().setLocalPosition({50, 50, 50}); }},
      {"something else scales the root", [&] { canvas.transform().setLocalScale(glm::vec3(3.f)); }},
      {"the camera is back to perspective", [&] { cam.orthographic = false; }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    change();
    frame();
    const glm::vec3 onScreen = cam.worldToScreenPoint(corner.transform().position());
    expectNear(glm::vec2(onScreen), pixelTransformOf(*corner.rectTransform())->apply({0, 0}), 0.05f);
    EXPECT_NEAR(onScreen.z, cv.planeDistance, 1e-3f);
    // Agreement between the two routes could hide a stale layout, so the expected pixel is also
    // worked out from the anchors. At the starting 1600x900 the factor is 0.8333, which puts the
    // corner's pivot at (1575, 33.3).
    expectNear(glm::vec2(onScreen), glm::vec2(Screen::width() - 30.f * cv.scaleFactor(), 40.f * cv.scaleFactor()), 0.05f);
  }
}

// The canvas keeps its pointer to the camera throughout; disabling the camera alone must switch
// the mode. In overlay the root's centred pivot lies at half of 1920 pixels, with z at 0.
TEST_F(LayoutTable, CanvasFallsBackToOverlayWhenItsCameraIsDisabled) {
  GameObject& camObj = GameObject::create("Cam");
  Camera& cam = camObj.addComponent<Camera>();
  camObj.transform().setPosition({0, 0, -10});
  GameObject& canvas = makeCanvas();
  canvas.getComponent<Canvas>()->worldCamera = &cam;
  frame();
  EXPECT_NEAR(canvas.transform().position().z, -10 + 100.f, 1e-3f);  // on the plane 100 in front
  cam.setEnabled(false);
  frame();
  EXPECT_NEAR(canvas.transform().position().x, 960.f, 1e-3f);
  EXPECT_NEAR(canvas.transform().position().z, 0.f, 1e-3f);
}

}  // namespace
}  // namespace nock::test
