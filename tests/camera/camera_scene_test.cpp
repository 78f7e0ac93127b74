#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "arcade_fixture.h"
#include "platform/render/camera.h"
#include "scenes/RangeScene.h"
#include "scenes/SceneryLayout.h"
#include "shooting/Arrow.h"

namespace nock::test {
namespace {

constexpr glm::vec3 kTrail{2.5f, 0.5f, 0.f};

void expectOnBow(const ArcadeRange& r) {
  const Transform& cam = r.camera();
  ASSERT_EQ(cam.parent(), &r.shooter().Bow->transform());
  EXPECT_EQ(cam.localPosition(), glm::vec3(-2.5f, 0.78f, 0.75f));
  EXPECT_NEAR(cam.localEulerAngles().y, 90.f, 1e-3f);
  EXPECT_FALSE(Camera::main()->orthographic);
}

// The side view the scene places: across the range, turned 20 degrees towards the targets, with the pivot
// held at the left edge of the view (where the slide keeps it), so the first zoom already frames the arrow
// as it should.
void expectScenesSideView(const ArcadeRange& r) {
  const Camera& cam = *Camera::main();
  EXPECT_NEAR(r.camera().eulerAngles().y, 340.f, 1e-3f);
  const GameObject* pivot = GameObject::find("CameraPivot");
  ASSERT_NE(pivot, nullptr);
  EXPECT_NEAR(cam.worldToViewportPoint(pivot->transform().position()).x, 0.f, 1e-5f);
}

// The turn comes back to the last bit of a float: setting a rotation normalises it again, which may move
// its last bit once.
void expectSameTurn(glm::quat a, glm::quat b) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], b[i], 1e-6f) << "component " << i;
}

void expectSideView(const ArcadeRange& r, glm::vec3 placement, glm::quat turn) {
  EXPECT_EQ(r.camera().parent(), nullptr);
  EXPECT_EQ(r.camera().position(), placement);
  expectSameTurn(r.camera().rotation(), turn);
  EXPECT_TRUE(Camera::main()->orthographic);
}

TEST(CameraInTheArcadeScene, ViewSwitchesReturnExactlyToTheBowAndTheScenePlacement) {
  ArcadeRange r;
  r.frames(2);
  ASSERT_TRUE(r.gc().isPlaying);
  ASSERT_EQ(Camera::main(), r.camera().gameObject().getComponent<Camera>());
  expectOnBow(r);
  r.gc().SwitchViewMode();
  // The 1280 x 720 screen of the fixture.
  const glm::vec3 placement = rangeSideView(1280.f / 720.f).position;
  const glm::quat turn = r.camera().rotation();
  expectSideView(r, placement, turn);
  expectScenesSideView(r);
  r.gc().SwitchViewMode();
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    r.gc().SwitchViewMode();
    expectSideView(r, placement, turn);
    r.gc().SwitchViewMode();
    expectOnBow(r);
    r.frames(10);
    // Also while paused, where the switch sets the running speed all the same.
    r.gc().TogglePause();
    r.gc().SwitchViewMode();
    expectSideView(r, placement, turn);
    EXPECT_EQ(r.engine.timeScale(), 1.5f);
    r.gc().SwitchViewMode();
    expectOnBow(r);
    EXPECT_EQ(r.engine.timeScale(), 1.f);
    r.gc().TogglePause();
  }
}

struct Flight {
  std::vector<glm::vec3> camera, arrow;
  std::vector<bool> playing;  // false once the hit pause has begun
  bool landed = false;
  bool hit = false;
};

// Pointer lifts of the draw: one that sends the arrow into the target's yellow, one short into the ground.
constexpr float kToTheTarget = 0.1f;
constexpr float kIntoTheGround = 0.f;

// Draws at the centre of the screen to full power, lets go and records the camera and the arrow after
// every frame until the arrow's fate is known.
Flight shootFirstPerson(ArcadeRange& r, float lift) {
  Flight f;
  r.input.injectPointerDown(ArcadeRange::pixels(0.5f, 0.5f));
  r.frames(1);
  r.input.injectPointerMove(ArcadeRange::pixels(0.5f, 0.5f + lift));
  for (int i = 0; i < 120 && !(r.shooter().isPressed && r.shooter().power >= Shooter::maxPowerX); ++i) r.frames(1);
  EXPECT_TRUE(r.shooter().isPressed);
  r.input.injectPointerUp(ArcadeRange::pixels(0.5f, 0.5f + lift));
  GameObject* arrow = r.shooter().currentArrow;
  int landedAt = -1;
  const int id = r.engine.trace().addListener([&](std::string_view ev, std::string_view, std::string_view) {
    if (ev == "hit" || ev == "fail") landedAt = static_cast<int>(f.camera.size());
    if (ev == "hit") f.hit = true;
  });
  for (int i = 0; i < 600 && landedAt < 0; ++i) {
    r.frames(1);
    f.camera.push_back(r.camera().position());
    f.arrow.push_back(arrow->transform().position());
    f.playing.push_back(r.gc().isPlaying);
  }
  r.engine.trace().removeListener(id);
  f.landed = landedAt >= 0;
  return f;
}

void expectSmoothTrail(const Flight& f) {
  ASSERT_TRUE(f.landed);
  ASSERT_GT(f.camera.size(), 10u);
  int ySignChanges = 0;
  float lastDy = 0;
  for (size_t i = 0; i < f.camera.size(); ++i) {
    SCOPED_TRACE(i);
    if (f.playing[i]) {
      ASSERT_EQ(f.camera[i], f.arrow[i] + kTrail) << "the camera keeps its offset to the arrow exactly";
    } else {
      // The hit pause begins inside the frame's physics step: the camera holds where the last frame left it.
      ASSERT_GT(i, 0u);
      ASSERT_EQ(f.camera[i], f.camera[i - 1]);
    }
    if (i == 0) continue;
    const glm::vec3 d = f.camera[i] - f.camera[i - 1];
    // The range is shot towards -x: the camera never steps back.
    EXPECT_LE(d.x, 0.f);
    EXPECT_LT(glm::length(d), 3.f) << "no jump";
    if (d.y != 0.f) {
      if (lastDy != 0.f && (d.y > 0.f) != (lastDy > 0.f)) ++ySignChanges;
      lastDy = d.y;
    }
  }
  EXPECT_LE(ySignChanges, 1) << "up then down, no bobbing";
}

// At the start-up speed every frame holds at least one physics step: the view moves on every frame of the
// flight, and once the arrow has stopped it stays.
void expectMotionOnEveryFrameUntilItStops(const Flight& f) {
  size_t i = 1;
  while (i < f.camera.size() && f.camera[i].x < f.camera[i - 1].x) ++i;
  EXPECT_GT(i, 20u) << "the arrow stopped after " << i << " frames";
  for (; i < f.camera.size(); ++i) EXPECT_EQ(f.camera[i], f.camera[i - 1]) << "frame " << i;
}

TEST(CameraInTheArcadeScene, FirstPersonCameraTrailsTheArrowFromReleaseToTheTarget) {
  ArcadeRange r;
  r.frames(2);
  const glm::quat before = r.camera().rotation();
  Flight f = shootFirstPerson(r, kToTheTarget);
  EXPECT_TRUE(f.hit);
  expectSmoothTrail(f);
  expectMotionOnEveryFrameUntilItStops(f);
  EXPECT_NE(r.camera().rotation(), before) << "the draw turned the bow, and the camera with it";
  // The next arrow brings the camera back onto the bow.
  r.frames(150);
  expectOnBow(r);
  EXPECT_FALSE(r.shooter().isArrowShooted);
}

TEST(CameraInTheArcadeScene, FirstPersonCameraHoldsStillWhileAShortArrowComesToRest) {
  ArcadeRange r;
  r.frames(2);
  Flight f = shootFirstPerson(r, kIntoTheGround);
  EXPECT_FALSE(f.hit);
  expectSmoothTrail(f);
  expectMotionOnEveryFrameUntilItStops(f);
}

TEST(CameraInTheArcadeScene, TrailKeepsItsOffsetAtTheResumedFirstPersonSpeed) {
  ArcadeRange r;
  r.frames(2);
  r.gc().TogglePause();
  r.gc().TogglePause();
  ASSERT_EQ(r.engine.timeScale(), 1.f);
  Flight f = shootFirstPerson(r, kToTheTarget);
  EXPECT_TRUE(f.hit);
  expectSmoothTrail(f);
}

TEST(CameraInTheArcadeScene, SideViewStaysOnItsLineWhileTheArrowFlies) {
  ArcadeRange r;
  r.frames(2);
  r.gc().SwitchViewMode();
  r.frames(90);  // zoom and slide frame the first arrow
  const glm::vec3 before = r.camera().position();
  const glm::quat turn = r.camera().rotation();
  r.input.injectPointerDown(ArcadeRange::pixels(0.3f, 0.55f));
  r.frames(1);
  r.input.injectPointerMove(ArcadeRange::pixels(0.42f, 0.4f));
  r.frames(8);
  ASSERT_TRUE(r.shooter().isPressed);
  r.input.injectPointerUp(ArcadeRange::pixels(0.42f, 0.4f));
  r.frames(1);
  ASSERT_TRUE(r.shooter().isArrowShooted);
  for (int i = 0; i < 90; ++i) {
    r.frames(1);
    ASSERT_EQ(r.camera().parent(), nullptr);
    ASSERT_EQ(r.camera().position().y, before.y);
    ASSERT_EQ(r.camera().position().z, before.z);
    ASSERT_EQ(r.camera().rotation(), turn);
    ASSERT_TRUE(Camera::main()->orthographic);
  }
}

}  // namespace
}  // namespace nock::test
