/*
 * Checks how a scene is turned into draw data: which renderers are kept, how they are grouped and
 * in what order they are drawn. Each test places objects before the fixture's camera, calls
 * collect() and reads the result. A pass belongs to one camera and names a range of runs, each run
 * names a range of instances, and line strips are read from a separate vertex list. Changes to the
 * scene show up only after another collect(). The final test is about the render system, which
 * switches drawn poses off while it has no window.
 */
#include "platform/render/draw_collector.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/drawn_poses.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"

namespace nock {
namespace {

class DrawCollectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::setSize(800, 600);
    GameObject& cam = GameObject::create("Main Camera");
    cam.setTag("MainCamera");
    // The camera keeps its default placement, at the origin looking along +z, so a larger z in
    // these tests means farther away.
    camera_ = &cam.addComponent<Camera>();
  }

  // An alpha below 1 in the color makes a mesh translucent, which moves it into the sorted part of
  // the drawing.
  MeshRenderer& mesh(const Mesh& m, glm::vec3 pos, glm::vec4 color = glm::vec4(1.f)) {
    GameObject& o = GameObject::create("mesh");
    o.transform().setPosition(pos);
    return o.addComponent<MeshRenderer>(m, color);
  }
  SpriteRenderer& sprite(glm::vec3 pos, int order) {
    GameObject& o = GameObject::create("sprite");
    o.transform().setPosition(pos);
    SpriteRenderer& s = o.addComponent<SpriteRenderer>(SpriteRenderer::Shape::Circle);
    s.sortingOrder = order;
    return s;
  }
  // The instances drawn for the camera pass, in draw order.
  std::vector<glm::vec3> drawnPositions(size_t pass = 0) {
    std::vector<glm::vec3> out;
    // at() throws if the pass does not exist, so a collect() that yields no pass fails the test
    // cleanly here.
    const CameraPass& p = collector_.passes().at(pass);
    for (uint32_t r = p.firstRun; r < p.firstRun + p.runCount; ++r) {
      const DrawRun& run = collector_.runs()[r];
      for (uint32_t i = 0; i < run.instanceCount; ++i)
        out.push_back(glm::vec3(collector_.instances()[run.firstInstance + i].model[3]));
    }
    return out;
  }

  Engine engine_;
  Camera* camera_ = nullptr;
  DrawCollector collector_;
};

TEST_F(DrawCollectorTest, DrawsOnlyLiveRenderersTheCameraSees) {
  mesh(Meshes::box(), {0, 0, 5});                                // seen
  mesh(Meshes::box(), {0, 0, -5});                               // behind the camera
  mesh(Meshes::box(), {100, 0, 5});                              // far off to the side
  mesh(Meshes::box(), {0, 0, 2000});                             // beyond the far plane
  mesh(Meshes::box(), {1, 0, 6}).setEnabled(false);              // disabled renderer
  mesh(Meshes::box(), {-1, 0, 6}).gameObject().setActive(false); // inactive object
  MeshRenderer& layered = mesh(Meshes::box(), {2, 0, 7});
  layered.gameObject().setLayer(8);
  // Clears bit 8 alone, so layer 8 is hidden and the other layers stay visible.
  camera_->cullingMask = ~(1u << 8);
  collector_.collect();
  ASSERT_EQ(collector_.passes().size(), 1u);
  EXPECT_EQ(drawnPositions(), std::vector<glm::vec3>{glm::vec3(0, 0, 5)});

  camera_->cullingMask = ~0u;
  collector_.collect();
  // The layered box joins the first one. A count of 3 would mean that the instances of the earlier
  // collect() had been kept.
  EXPECT_EQ(drawnPositions().size(), 2u);
}

TEST_F(DrawCollectorTest, AMeshPartlyInViewIsDrawn) {
  // Its centre is just outside the left edge but its bounds reach into the view.
  const glm::vec3 edge = camera_->viewportToWorldPoint({0.f, 0.5f, 10.f});
  // The centre lies one unit beyond the left edge, so culling by centre alone would drop it. The
  // scale of 4 is what carries the bounds back into view.
  MeshRenderer& big = mesh(Meshes::sphere(), edge - glm::vec3(1.f, 0, 0));
  big.transform().setLocalScale(glm::vec3(4.f));
  collector_.collect();
  EXPECT_EQ(drawnPositions().size(), 1u);
}

TEST_F(DrawCollectorTest, OpaqueMeshesAreGroupedByShape) {
  mesh(Meshes::box(), {0, 0, 5});
  mesh(Meshes::sphere(), {1, 0, 5});
  mesh(Meshes::box(), {2, 0, 5});
  mesh(Meshes::sphere(), {3, 0, 5});
  mesh(Meshes::box(), {-1, 0, 5});
  collector_.collect();
  const CameraPass& p = collector_.passes()[0];
  // The shapes are created alternately, so drawing in creation order would need five runs.
  // Grouping leaves two, with 3 boxes and 2 spheres, and the total shows that none was lost.
  ASSERT_EQ(p.runCount, 2u);
  uint32_t total = 0;
  for (uint32_t r = p.firstRun; r < p.firstRun + p.runCount; ++r) {
    EXPECT_FALSE(collector_.runs()[r].translucent);
    total += collector_.runs()[r].instanceCount;
  }
  EXPECT_EQ(total, 5u);
}

TEST_F(DrawCollectorTest, TranslucentThingsFollowTheOpaqueBySortingOrderThenFarthestFirst) {
  sprite({0, 0, 4}, 0);
  sprite({0, 0, 9}, 0);
  sprite({0, 0, 2}, 1);  // nearest, but a higher order: drawn last
  mesh(Meshes::box(), {0, 0, 20}, {1, 0, 0, 0.5f});
  mesh(Meshes::box(), {0, 0, 30});  // opaque, farthest of all: still first
  collector_.collect();
  // Sorting order is compared before distance: the order 0 items go 20, 9, 4, and the order 1
  // sprite at 2 comes after them. The translucent mesh is sorted among the sprites and not apart
  // from them.
  const std::vector<glm::vec3> want = {{0, 0, 30}, {0, 0, 20}, {0, 0, 9}, {0, 0, 4}, {0, 0, 2}};
  EXPECT_EQ(drawnPositions(), want);
}

TEST_F(DrawCollectorTest, SpritesScaledToNothingAndInvisibleColoursAreSkipped) {
  SpriteRenderer& flat = sprite({0, 0, 5}, 0);
  flat.transform().setLocalScale({0, 0, 1});
  SpriteRenderer& clear = sprite({0, 0, 6}, 0);
  clear.color.a = 0.f;
  sprite({0, 0, 7}, 0);
  collector_.collect();
  // Each sprite has its own depth, so the surviving position also proves which one was kept.
  EXPECT_EQ(drawnPositions(), std::vector<glm::vec3>{glm::vec3(0, 0, 7)});
}

TEST_F(DrawCollectorTest, CameraFacingSpritesTurnWithTheCamera) {
  SpriteRenderer& s = sprite({0, 0, 5}, 0);
  s.faceCamera = true;
  s.transform().setEulerAngles({0, 0, 0});
  camera_->transform().setEulerAngles({0, 40, 0});
  // Keeps the sprite in view after the turn, or it would be culled and leave no instance to test.
  // It lies 3.2 across and 3.8 ahead, an angle of about 40.1 degrees, close to the camera's yaw of
  // 40.
  camera_->transform().setPosition({-3.2f, 0, 1.2f});
  collector_.collect();
  ASSERT_EQ(collector_.instances().size(), 1u);
  const glm::mat4& m = collector_.instances()[0].model;
  // The quad's normal (-z) points back along the camera's view.
  const glm::vec3 facing = glm::normalize(glm::vec3(m * glm::vec4(0, 0, -1, 0)));
  EXPECT_NEAR(glm::dot(facing, -camera_->transform().forward()), 1.f, 1e-5f);
}

TEST_F(DrawCollectorTest, CamerasDrawInDepthOrder) {
  GameObject& second = GameObject::create("Camera12");
  Camera& zoom = second.addComponent<Camera>();
  // The second camera was created later, so coming first in the pass list can only be due to its
  // lower depth.
  zoom.depth = -1.f;
  zoom.clearFlags = Camera::ClearFlags::DepthOnly;
  camera_->depth = 0.f;
  collector_.collect();
  ASSERT_EQ(collector_.passes().size(), 2u);
  EXPECT_EQ(collector_.passes()[0].camera, &zoom);
  EXPECT_EQ(collector_.passes()[1].camera, camera_);
  zoom.depth = 1.f;
  collector_.collect();
  EXPECT_EQ(collector_.passes()[0].camera, camera_);
  EXPECT_EQ(collector_.passes()[1].camera, &zoom);
  EXPECT_EQ(collector_.passes()[1].clear, Camera::ClearFlags::DepthOnly);
}

TEST_F(DrawCollectorTest, ViewportRectBecomesPixels) {
  camera_->rect = Rect{{0.5f, 0.25f}, {0.5f, 0.5f}};
  collector_.collect();
  // x, y, width, height on the 800x600 screen: 0.5 * 800 = 400, 0.25 * 600 = 150, then 400 by 300.
  EXPECT_EQ(collector_.passes()[0].pixels, glm::ivec4(400, 150, 400, 300));
}

TEST_F(DrawCollectorTest, ALineIsAStripThroughItsPointsWithItsWidth) {
  GameObject& o = GameObject::create("BowString");
  LineRenderer& line = o.addComponent<LineRenderer>();
  line.setPositionCount(3);
  line.setPosition(0, {-1, 1, 5});
  line.setPosition(1, {-1.5f, 0, 5});
  line.setPosition(2, {-1, -1, 5});
  line.width = 0.1f;
  collector_.collect();
  const auto& v = collector_.lineVertices();
  ASSERT_EQ(v.size(), 6u);
  for (int i = 0; i < 3; ++i) {
    // Every point gives two neighbouring vertices, one on each side of the line, so point i owns
    // vertices 2i and 2i + 1.
    const glm::vec3 a = v[2 * i].position, b = v[2 * i + 1].position;
    EXPECT_NEAR(glm::length(a - b), 0.1f, 1e-5f);
    const glm::vec3 mid = (a + b) * 0.5f;
    const glm::vec3 p = line.getPosition(i);
    EXPECT_NEAR(glm::length(mid - p), 0.f, 1e-5f);
    // The strip faces the camera: its width is square to the line of sight and to the line itself.
    const glm::vec3 along = line.getPosition(std::min(i + 1, 2)) - line.getPosition(std::max(i - 1, 0));
    EXPECT_NEAR(glm::dot(glm::normalize(a - b), glm::normalize(camera_->transform().position() - p)), 0.f, 1e-5f);
    EXPECT_NEAR(glm::dot(glm::normalize(a - b), glm::normalize(along)), 0.f, 1e-5f);
  }
  line.setPosition(7, {9, 9, 9});  // out of range: ignored
  EXPECT_EQ(line.positionCount(), 3);
}

// A renderer without a window draws nothing, so no drawn poses are worked out while it is the game's; a
// windowed one or none at all leaves them on.
TEST(RenderSystemHeadless, TurnsTheDrawnPosesOffForItsLife) {
  ASSERT_TRUE(DrawnPoses::drawing());
  {
    // The inner scope ends this object's life before the last check, since its destruction is what
    // turns the poses back on.
    RenderSystem headless(nullptr);
    EXPECT_TRUE(headless.headless());
    EXPECT_FALSE(DrawnPoses::drawing());
  }
  EXPECT_TRUE(DrawnPoses::drawing());
}

}  // namespace
}  // namespace nock
