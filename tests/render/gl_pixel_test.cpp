// Real frames through OpenGL, read back from screenshots. ctest runs this under a virtual X server.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wshadow"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/scene_lighting.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/ui_draw_list.h"
#include "platform/render/window.h"
#include "temp_dir.h"

namespace nock {
namespace {

// Small enough to render quickly, and the basis of the pixel positions the tests probe.
constexpr int kW = 320, kH = 240;

struct Image {
  int w = 0, h = 0;
  // stbi_load allocates the pixels, so they have to be released with stbi_image_free and not with
  // delete.
  std::unique_ptr<unsigned char, void (*)(void*)> data{nullptr, stbi_image_free};
  // x, y in pixels from the bottom-left, as the game counts them.
  glm::ivec3 at(int x, int y) const {
    // Rows are stored from the top, three bytes to a pixel, so y is flipped. With a 320x240 image,
    // (5, 0) reads row 239 and starts at byte (239 * 320 + 5) * 3 = 229455. Nothing is
    // range-checked: x must be below w and y below h, and neither may be negative.
    const unsigned char* p = data.get() + (static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
    return {p[0], p[1], p[2]};
  }
  // Drops the fraction and ignores z, so a result of worldToScreenPoint can be passed in directly:
  // 162.4 reads pixel column 162.
  glm::ivec3 at(glm::vec3 screen) const { return at(static_cast<int>(screen.x), static_cast<int>(screen.y)); }
};

glm::ivec3 rgb(glm::vec3 c) { return glm::ivec3(glm::round(c * 255.f)); }

::testing::AssertionResult near(glm::ivec3 got, glm::ivec3 want, int tol = 3) {
  const glm::ivec3 d = glm::abs(got - want);
  // The tolerance applies to each channel by itself, so (252, 3, 3) still counts as (255, 0, 0)
  // with the default of 3.
  if (d.x <= tol && d.y <= tol && d.z <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << ") want (" << want.x
                                       << ", " << want.y << ", " << want.z << ")";
}

// The window and render system are made once and shared by the whole suite, while each test gets a
// new engine and folder. A test builds its scene, calls addRenderSystem() and only then shoot(),
// because the new engine does not know the shared render system until it is added.
class GlPixelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WindowOptions o;
    o.width = kW;
    o.height = kH;
    o.vsync = false;
    o.resizable = false;
    std::string error;
    window_ = Window::open(o, error).release();
    // A failed assertion returns from here with render_ still null, which is why SetUp checks it
    // before touching it.
    ASSERT_NE(window_, nullptr) << error;
    render_ = new RenderSystem(window_);
    ASSERT_FALSE(render_->headless());
  }
  static void TearDownTestSuite() {
    // The render system was built on the window, so it goes first.
    delete render_;
    delete window_;
  }

  void SetUp() override {
    ASSERT_NE(render_, nullptr);
    // The probes assume one drawable pixel per window unit. A scaled display would move all of
    // them, so a mismatch stops the test here.
    ASSERT_EQ(window_->drawableSize(), glm::ivec2(kW, kH));
    engine_ = std::make_unique<Engine>();
    folder_ = std::make_unique<test::TempDir>("nock-render");
    dir_ = folder_->path();
    // The render system outlives the test that gave it a draw list, and that list is a local of
    // the test, so the old pointer must be dropped before another frame is drawn.
    render_->setUiDrawList(nullptr);
  }
  void TearDown() override {
    engine_.reset();
    folder_.reset();
  }

  // Flat light: every lit colour shows as it is, so pixels can be compared exactly.
  SceneLighting& flatLight(glm::vec3 sky) {
    SceneLighting& l = GameObject::create("Sun").addComponent<SceneLighting>();
    l.lighting.ambientColor = glm::vec3(1.f);
    l.lighting.sunIntensity = 0.f;
    // With all three colours equal the sky has no gradient, so a background pixel can be compared
    // wherever it lies.
    l.lighting.skyTopColor = l.lighting.skyHorizonColor = l.lighting.skyGroundColor = sky;
    return l;
  }
  Camera& camera(glm::vec3 pos = glm::vec3(0.f)) {
    GameObject& o = GameObject::create("Main Camera");
    o.setTag("MainCamera");
    o.transform().setPosition(pos);
    return o.addComponent<Camera>();
  }
  MeshRenderer& mesh(const Mesh& m, glm::vec3 pos, glm::vec4 color, float scale = 1.f) {
    GameObject& o = GameObject::create("mesh");
    o.transform().setPosition(pos);
    o.transform().setLocalScale(glm::vec3(scale));
    return o.addComponent<MeshRenderer>(m, color);
  }

  // Runs one engine frame, saves it as a PNG and loads it back. The file is overwritten on each
  // call, so a test can change the scene and shoot again. The checks are EXPECT because gtest's
  // ASSERT macros only work in functions that return void.
  Image shoot() {
    const std::string path = (dir_ / "shot.png").string();
    engine_->frame(0.016);
    EXPECT_TRUE(render_->screenshot(path));
    Image img;
    int n = 0;
    // The final 3 forces RGB whatever the file holds, which Image::at relies on. n receives the
    // file's own channel count and is not used.
    img.data.reset(stbi_load(path.c_str(), &img.w, &img.h, &n, 3));
    EXPECT_NE(img.data, nullptr);
    EXPECT_EQ(img.w, kW);
    EXPECT_EQ(img.h, kH);
    return img;
  }

  static Window* window_;
  static RenderSystem* render_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<test::TempDir> folder_;
  std::filesystem::path dir_;

  // The engine gets a plain pointer and must not delete it, as the same render system serves the
  // next test's engine too.
  void addRenderSystem() { engine_->addSystem(render_); }
};

Window* GlPixelTest::window_ = nullptr;
RenderSystem* GlPixelTest::render_ = nullptr;

TEST_F(GlPixelTest, BoxInFrontOfTheCameraSkyInTheCornersInterfaceOnTop) {
  const glm::vec3 sky(0.2f, 0.4f, 0.8f);
  flatLight(sky);
  camera();
  mesh(Meshes::box(), {0, 0, 5}, {1, 0, 0, 1}, 1.5f);

  UiDrawList ui;
  GlyphAtlas atlas;
  atlas.width = atlas.height = 1;
  // A single texel of coverage 128, about half. Every vertex samples its centre at (0.5, 0.5), so
  // the whole quad gets the same value.
  atlas.pixels = {128};
  atlas.version = 1;
  ui.atlas = &atlas;
  const auto quad = [&](glm::vec2 lo, glm::vec2 hi, glm::vec4 c, int tex) {
    const auto base = static_cast<uint32_t>(ui.vertices.size());
    ui.vertices.push_back({{lo.x, lo.y}, {0.5f, 0.5f}, c});
    ui.vertices.push_back({{hi.x, lo.y}, {0.5f, 0.5f}, c});
    ui.vertices.push_back({{hi.x, hi.y}, {0.5f, 0.5f}, c});
    ui.vertices.push_back({{lo.x, hi.y}, {0.5f, 0.5f}, c});
    // The batch is added before its indices so that indices.size() is still the position of its
    // first one. For the second quad that is 6, with base 4 and indices 4, 5, 6, 4, 6, 7.
    ui.batches.push_back({tex, static_cast<uint32_t>(ui.indices.size()), 6});
    ui.indices.insert(ui.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  };
  quad({0, 0}, {40, 40}, {0, 1, 0, 1}, 0);           // bottom-left corner, plain green
  quad({kW - 40, kH - 40}, {kW, kH}, {1, 1, 1, 1}, 1);  // top-right corner, white at the atlas's half coverage
  // The list and its atlas are held by pointer, so both must stay alive until the frame is drawn.
  render_->setUiDrawList(&ui);
  addRenderSystem();

  const Image img = shoot();
  EXPECT_TRUE(near(img.at(kW / 2, kH / 2), {255, 0, 0}));
  EXPECT_TRUE(near(img.at(5, kH - 5), rgb(sky)));       // top-left
  EXPECT_TRUE(near(img.at(kW - 5, 5), rgb(sky)));       // bottom-right
  EXPECT_TRUE(near(img.at(10, 10), {0, 255, 0}));       // bottom-left: the interface quad
  // White at half coverage over the sky (0.2, 0.4, 0.8) gives (0.6, 0.7, 0.9). The tolerance is 4
  // because 128 / 255 is slightly more than a half.
  EXPECT_TRUE(near(img.at(kW - 10, kH - 10), rgb(sky * 0.5f + 0.5f), 4));
  EXPECT_TRUE(near(img.at(50, 10), rgb(sky)));          // just beside the quad
}

TEST_F(GlPixelTest, OrthographicCameraShowsTheBoxWhereItsMathsSay) {
  flatLight(glm::vec3(0.f));
  Camera& cam = camera({0, 0, 0});
  cam.orthographic = true;
  cam.orthographicSize = 5.f;
  cam.clearFlags = Camera::ClearFlags::SolidColor;
  cam.backgroundColor = {0, 0, 0, 1};
  mesh(Meshes::box(), {1, 0, 10}, {1, 1, 1, 1}, 2.f);  // spans x 0..2, y -1..1
  addRenderSystem();

  const Image img = shoot();
  const glm::ivec3 white(255), black(0);
  // A half-height of 5 over 120 pixels makes 24 pixels per unit, so probes 0.1 from an edge are
  // 2.4 pixels clear of it. That is close enough to catch a small shift and far enough to avoid
  // the edge pixel itself.
  EXPECT_TRUE(near(img.at(cam.worldToScreenPoint({0.1f, 0, 10})), white));
  EXPECT_TRUE(near(img.at(cam.worldToScreenPoint({1.9f, 0.9f, 10})), white));
  EXPECT_TRUE(near(img.at(cam.worldToScreenPoint({-0.1f, 0, 10})), black));
  EXPECT_TRUE(near(img.at(cam.worldToScreenPoint({2.1f, 0, 10})), black));
  EXPECT_TRUE(near(img.at(cam.worldToScreenPoint({1.f, 1.1f, 10})), black));
  EXPECT_TRUE(near(img.at(cam.worldToScreenPoint({1.f, -0.9f, 10})), white));
}

TEST_F(GlPixelTest, SunlitFacesAreBrighterThanShadedOnes) {
  SceneLighting& sun = flatLight(glm::vec3(0.f));
  sun.lighting.ambientColor = glm::vec3(0.2f);
  sun.lighting.sunColor = glm::vec3(0.6f);
  sun.lighting.sunIntensity = 1.f;
  camera();
  mesh(Meshes::box(), {0, 0, 5}, {1, 1, 1, 1}, 1.5f);
  addRenderSystem();

  // Sunlight along +z falls straight onto the face turned to the camera.
  EXPECT_TRUE(near(shoot().at(kW / 2, kH / 2), glm::ivec3(204)));
  // Along +x it only grazes that face: ambient light alone.
  sun.transform().setEulerAngles({0, 90, 0});
  EXPECT_TRUE(near(shoot().at(kW / 2, kH / 2), glm::ivec3(51)));
}

TEST_F(GlPixelTest, SpriteShapesLinesAndTranslucency) {
  flatLight(glm::vec3(0.f));
  Camera& cam = camera();
  cam.clearFlags = Camera::ClearFlags::SolidColor;
  cam.backgroundColor = {0, 0, 0, 1};

  GameObject& dot = GameObject::create("dot");
  dot.transform().setPosition({-1.5f, 1, 8});
  SpriteRenderer& circle = dot.addComponent<SpriteRenderer>(SpriteRenderer::Shape::Circle, glm::vec4(0, 1, 0, 1));
  // The size is the full width, so the radius is 1. The probe at (0.85, 0.85) from the centre is
  // 1.2 away, outside the circle but within its square.
  circle.size = glm::vec2(2.f);
  GameObject& mark = GameObject::create("mark");
  mark.transform().setPosition({1.5f, 1, 8});
  SpriteRenderer& ring = mark.addComponent<SpriteRenderer>(SpriteRenderer::Shape::Ring, glm::vec4(0, 1, 0, 1));
  ring.size = glm::vec2(2.f);
  // The radius is given on a scale where the rim is 0.5. At this size the hole is 0.7 wide from
  // the centre, so the probe at 0.85 lands on the band.
  ring.ringInnerRadius = 0.35f;  // the hole reaches 0.7 of the radius

  mesh(Meshes::box(), {0, -1, 9}, {1, 0, 0, 1}, 1.f);
  mesh(Meshes::box(), {0, -1, 7}, {0, 0, 1, 0.5f}, 0.6f);  // half-transparent blue in front of it

  LineRenderer& line = GameObject::create("line").addComponent<LineRenderer>();
  line.setPositionCount(3);
  line.setPosition(0, {-2.5f, -2.5f, 8});
  line.setPosition(1, {0, -2.5f, 8});
  line.setPosition(2, {2.5f, -2.5f, 8});
  line.width = 0.3f;
  line.color = {1, 1, 0, 1};
  addRenderSystem();

  const Image img = shoot();
  const glm::ivec3 green(0, 255, 0), black(0);
  const auto px = [&](glm::vec3 w) { return img.at(cam.worldToScreenPoint(w)); };
  EXPECT_TRUE(near(px({-1.5f, 1, 8}), green));
  EXPECT_TRUE(near(px({-1.5f + 0.6f, 1, 8}), green));
  EXPECT_TRUE(near(px({-1.5f + 0.85f, 1 + 0.85f, 8}), black)) << "the square's corner is outside the circle";
  EXPECT_TRUE(near(px({1.5f, 1, 8}), black)) << "the ring's hole";
  EXPECT_TRUE(near(px({1.5f + 0.85f, 1, 8}), green));
  // The line of sight through this point goes on to the red box's front face at z 8.5, where y is
  // -8.5 / 7, about -1.21 and still within -1.5 to -0.5. Half blue over red then gives (128, 0,
  // 128).
  EXPECT_TRUE(near(px({0, -1, 7}), {128, 0, 128}, 4)) << "blue at half over red";
  EXPECT_TRUE(near(px({0.4f, -1, 9}), {255, 0, 0})) << "red beside the blue box";
  EXPECT_TRUE(near(px({1.f, -2.5f, 8}), {255, 255, 0}));
  // The strip reaches only about 0.15 to either side of y -2.5, so 0.4 below it is background.
  EXPECT_TRUE(near(px({1.f, -2.9f, 8}), black));
}

TEST_F(GlPixelTest, SkyGradientRunsFromGroundThroughHorizonToTop) {
  SceneLighting& l = flatLight(glm::vec3(0.f));
  l.lighting.skyTopColor = {0.f, 0.f, 1.f};
  l.lighting.skyHorizonColor = {1.f, 1.f, 1.f};
  l.lighting.skyGroundColor = {0.f, 0.f, 0.f};
  camera();
  addRenderSystem();

  const Image img = shoot();
  // The wider tolerance allows for the gradient, which already starts to change next to the
  // horizon.
  EXPECT_TRUE(near(img.at(kW / 2, kH / 2), {255, 255, 255}, 8)) << "looking level at the horizon";
  const glm::ivec3 top = img.at(kW / 2, kH - 2), bottom = img.at(kW / 2, 1);
  // From white to blue, red falls while blue stays full. Below the horizon white fades to black,
  // so all channels fall together and the pixel stays grey.
  EXPECT_LT(top.r, 200);
  EXPECT_GT(top.b, 250);
  EXPECT_LT(bottom.b, 200);
  EXPECT_EQ(bottom.r, bottom.b);
}

TEST_F(GlPixelTest, ALaterCameraDrawsOverItsOwnViewportRect) {
  const glm::vec3 sky(0.3f, 0.6f, 0.9f);
  flatLight(sky);
  camera();
  GameObject& o = GameObject::create("Camera12");
  Camera& inset = o.addComponent<Camera>();
  inset.depth = 1.f;
  inset.rect = Rect{{0.f, 0.f}, {0.5f, 0.5f}};
  inset.clearFlags = Camera::ClearFlags::SolidColor;
  inset.backgroundColor = {1, 0, 1, 1};
  addRenderSystem();

  const Image img = shoot();
  // The inset covers pixels 0 to 160 by 0 to 120. One probe is at its middle, (80, 60), and the
  // next two are 5 pixels beyond its right and top edges.
  EXPECT_TRUE(near(img.at(kW / 4, kH / 4), {255, 0, 255}));
  EXPECT_TRUE(near(img.at(kW / 2 + 5, kH / 4), rgb(sky)));
  EXPECT_TRUE(near(img.at(kW / 4, kH / 2 + 5), rgb(sky)));

  // Drawn first, the inset is overwritten when the main camera clears the full screen with its
  // sky.
  inset.depth = -1.f;  // now the main camera's sky covers it
  EXPECT_TRUE(near(shoot().at(kW / 4, kH / 4), rgb(sky)));
}

TEST_F(GlPixelTest, AScreenshotThatCannotBeWrittenReportsFailure) {
  camera();
  addRenderSystem();
  // Draws a frame first, so that the missing folder is the reason for the failure. shoot() cannot
  // be used because it expects the screenshot to succeed.
  engine_->frame(0.016);
  EXPECT_FALSE(render_->screenshot((dir_ / "no_such_dir" / "shot.png").string()));
}

}  // namespace
}  // namespace nock
