#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "rig_fixture.h"

namespace nock::test {
namespace {

constexpr glm::vec3 kOnBowPos{-2.5f, 0.78f, 0.75f};
constexpr glm::vec3 kTrail{2.5f, 0.5f, 0.f};

void expectOnBow(const Transform& cam, const Transform& bow) {
  ASSERT_EQ(cam.parent(), &bow);
  EXPECT_EQ(cam.localPosition(), kOnBowPos);
  const glm::vec3 e = cam.localEulerAngles();
  EXPECT_NEAR(e.x, 0.f, 1e-3f);
  EXPECT_NEAR(e.y, 90.f, 1e-3f);
  EXPECT_NEAR(e.z, 0.f, 1e-3f);
}

TEST_F(RigTest, EveryGameBeginsInFirstPersonOnTheBow) {
  EXPECT_TRUE(gc->fpvMode);
  EXPECT_FALSE(cam->orthographic);
  EXPECT_EQ(cam->fieldOfView, 110.f);
  expectOnBow(camT(), bow->transform());
  // The pose is the bow's: turning the bow turns the camera with it.
  bow->transform().setEulerAngles({0.f, -170.f, 12.f});
  const glm::vec3 expected = bow->transform().transformPoint(kOnBowPos);
  const glm::vec3 got = camT().position();
  EXPECT_NEAR(got.x, expected.x, 1e-4f);
  EXPECT_NEAR(got.y, expected.y, 1e-4f);
  EXPECT_NEAR(got.z, expected.z, 1e-4f);
}

TEST_F(RigTest, SwitchingViewsReturnsToTheScenePlacementAndTheBowPoseEveryTime) {
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    gc->SwitchViewMode();
    EXPECT_FALSE(gc->fpvMode);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_EQ(camT().parent(), nullptr);
    EXPECT_EQ(camT().position(), kScenePos);
    EXPECT_EQ(camT().rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(engine.timeScale(), 1.5f);
    frames(3);  // help panel up: the camera holds still
    EXPECT_EQ(camT().position(), kScenePos);

    gc->SwitchViewMode();
    EXPECT_TRUE(gc->fpvMode);
    EXPECT_FALSE(cam->orthographic);
    EXPECT_EQ(cam->fieldOfView, 110.f);
    expectOnBow(camT(), bow->transform());
    EXPECT_EQ(engine.timeScale(), 1.f);
    frames(3);
  }
}

TEST_F(RigTest, ReturningToTheBowInFirstPersonKeepsTheRememberedPlacement) {
  // The modes bring the camera back to the bow for every new arrow, with the bow moved to the next spot.
  bow->transform().setPosition({30.f, 2.f, 1.f});
  rig->GotoFPV();
  rig->GotoFPV();
  expectOnBow(camT(), bow->transform());
  rig->GotoTPV();
  EXPECT_EQ(camT().position(), kScenePos);
  EXPECT_EQ(camT().rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(RigTest, LeavingThirdPersonRemembersWhereTheSlideLeftTheCamera) {
  arrow->thrown = true;  // no zoom, only the slide
  rig->GotoTPV();
  play();
  frames(4);
  const glm::vec3 slid = camT().position();
  ASSERT_NE(slid, kScenePos);
  rig->GotoFPV();
  frames(2);
  rig->GotoTPV();
  EXPECT_EQ(camT().position(), slid);
}

TEST_F(RigTest, ZoomTargetsAreClampedToTheRangeOfSizes) {
  struct Case {
    float asked, expected;
  } cases[] = {{2.f, 4.f}, {80.f, 50.f}, {4.f, 4.f}, {50.f, 50.f}, {22.5f, 22.5f}, {-3.f, 4.f}, {0.f, 4.f}};
  arrow->thrown = true;
  rig->GotoTPV();
  play();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    rig->ResizeCamera(c.asked, 1.f);
    EXPECT_EQ(rig->targetSize(), c.expected);
    frames(55);
    EXPECT_NEAR(cam->orthographicSize, c.expected, 1e-4f);
    EXPECT_FALSE(rig->resizing());
  }
}

TEST_F(RigTest, ZoomEasesOutOverItsTime) {
  arrow->thrown = true;
  rig->GotoTPV();
  play();
  rig->ResizeCamera(30.f, 2.f);
  // From 14 to 30 over 2 s on a quarter sine: 14 + 16 sin(90 degrees * t / 2 s), worked out by hand.
  struct Sample {
    int frames;
    float seconds;
    float size;
  } samples[] = {{25, 0.5f, 20.1229f},  // 14 + 16 sin 22.5 degrees
                 {25, 1.f, 25.3137f},   // 14 + 16 sin 45 degrees
                 {40, 1.8f, 29.8030f}}; // 14 + 16 sin 81 degrees
  for (const Sample& s : samples) {
    frames(s.frames);
    SCOPED_TRACE(s.seconds);
    EXPECT_NEAR(cam->orthographicSize, s.size, 1e-3f);
    EXPECT_TRUE(rig->resizing());
  }
  frames(15);
  EXPECT_EQ(cam->orthographicSize, 30.f);
  EXPECT_FALSE(rig->resizing());
  frames(5);
  EXPECT_EQ(cam->orthographicSize, 30.f);
}

TEST_F(RigTest, HitPauseFreezesZoomAndSlideWhichThenGoOnFromWhereTheyWere) {
  arrow->thrown = true;
  rig->GotoTPV();
  play();
  rig->ResizeCamera(30.f, 1.f);
  frames(10);
  const float size = cam->orthographicSize;
  const glm::vec3 pos = camT().position();
  ASSERT_NE(pos, kScenePos);
  gc->isPlaying = false;
  frames(50);
  EXPECT_EQ(cam->orthographicSize, size);
  EXPECT_EQ(camT().position(), pos);
  gc->isPlaying = true;
  frames(10);
  // 0.4 s of a 1 s zoom in all, the pause not counted: 14 + 16 sin 36 degrees.
  EXPECT_NEAR(cam->orthographicSize, 23.4046f, 1e-3f);
  EXPECT_NE(camT().position(), pos);
}

TEST_F(RigTest, ZoomAskedForDuringTheHelpPanelBeginsWhenPlayStarts) {
  arrow->thrown = true;
  rig->GotoTPV();
  rig->ResizeCamera(30.f, 1.f);
  frames(100);
  EXPECT_EQ(cam->orthographicSize, kSceneSize);
  EXPECT_EQ(camT().position(), kScenePos);
  play();
  frames(25);
  EXPECT_NEAR(cam->orthographicSize, 25.3137f, 1e-3f);  // half of a 1 s zoom: 14 + 16 sin 45 degrees
}

TEST_F(RigTest, SlideMovesTheCameraAlongWorldXByTwentyTimesThePivotsViewportX) {
  const float cases[] = {0.5f, 0.f, 0.25f, -0.1f, 1.f};
  arrow->thrown = true;
  rig->GotoTPV();
  play();
  for (float vx : cases) {
    SCOPED_TRACE(vx);
    const glm::vec3 before = camT().position();
    pivot->setPosition({before.x + (vx - 0.5f) * 2.f * kSceneSize * kAspect, 40.f, 7.f});
    ASSERT_NEAR(sideViewX(pivot->position()), vx, 1e-5f);
    frames(1);
    const glm::vec3 after = camT().position();
    EXPECT_NEAR(after.x - before.x, 20.f * vx, 1e-3f);
    EXPECT_EQ(after.y, before.y);
    EXPECT_EQ(after.z, before.z);
  }
}

TEST_F(RigTest, SlideSettlesWithThePivotAtTheLeftEdge) {
  arrow->thrown = true;
  rig->GotoTPV();
  play();
  frames(80);
  EXPECT_NEAR(sideViewX(pivot->position()), 0.f, 1e-5f);
  const glm::vec3 settled = camT().position();
  frames(5);
  EXPECT_NEAR(camT().position().x, settled.x, 1e-4f);
}

TEST_F(RigTest, FocusFramesTheNewArrowAtItsShareOfTheViewFromThePivot) {
  arrow->thrown = true;
  rig->GotoTPV();
  play();
  frames(80);  // the slide has brought the pivot to the left edge
  arrow->thrown = false;
  const float expected = sideViewX(arrowObj->transform().position()) * 1.15f * kSceneSize;
  rig->CamFocusArrow();
  EXPECT_TRUE(rig->resizing());
  EXPECT_NEAR(rig->targetSize(), expected, 1e-4f);
  frames(200);
  EXPECT_NEAR(cam->orthographicSize, expected, 1e-4f);
  EXPECT_NEAR(sideViewX(pivot->position()), 0.f, 1e-4f);
  EXPECT_NEAR(sideViewX(arrowObj->transform().position()), 1.f / 1.15f, 1e-4f);
}

TEST_F(RigTest, FocusChangesNothingInFirstPersonOrForAFlyingOrMissingArrow) {
  struct Case {
    const char* what;
    bool tpv, thrown, noArrow;
  } cases[] = {{"first person", false, false, false},
               {"arrow in flight", true, true, false},
               {"no arrow", true, false, true}};
  play();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    arrow->thrown = true;  // so that entering the side view starts no zoom of its own
    if (c.tpv) rig->GotoTPV();
    else rig->GotoFPV();
    ASSERT_FALSE(rig->resizing());
    arrow->thrown = c.thrown;
    shooter->currentArrow = c.noArrow ? nullptr : arrowObj;
    const float size = cam->orthographicSize;
    rig->CamFocusArrow();
    EXPECT_FALSE(rig->resizing());
    frames(30);
    EXPECT_EQ(cam->orthographicSize, size);
    shooter->currentArrow = arrowObj;
  }
  // A zoom for a world point belongs to the side view alone.
  rig->GotoFPV();
  rig->ChangeCameraPosition({-20.f, 0.f, 0.f});
  EXPECT_FALSE(rig->resizing());
}

TEST_F(RigTest, AfterTheShotTheFirstPersonCameraTrailsTheArrowAtAFixedOffset) {
  play();
  bow->transform().setEulerAngles({0.f, -176.f, 8.f});  // the draw has turned the bow
  const glm::quat onBow = camT().rotation();
  // What the release does: the shooter marks the shot and takes the camera off the bow; the arrow leaves.
  shooter->isArrowShooted = true;
  camT().setParent(nullptr, true);
  arrowObj->transform().setParent(nullptr, true);
  arrow->thrown = true;
  glm::vec3 p = arrowObj->transform().position();
  for (int i = 0; i < 40; ++i) {
    p += glm::vec3(-0.6f, 0.12f - 0.01f * static_cast<float>(i), 0.003f);
    arrowObj->transform().setPosition(p);
    frames(1);
    ASSERT_EQ(camT().position(), p + kTrail) << "frame " << i;
    ASSERT_EQ(camT().rotation(), onBow);
  }
  // The hit pause: the camera holds still although the arrow is moved.
  gc->isPlaying = false;
  const glm::vec3 held = camT().position();
  arrowObj->transform().setPosition(p + glm::vec3(-5.f, 0.f, 0.f));
  frames(5);
  EXPECT_EQ(camT().position(), held);
  // The next arrow: back on the bow.
  gc->isPlaying = true;
  shooter->isArrowShooted = false;
  rig->GotoFPV();
  expectOnBow(camT(), bow->transform());
}

TEST_F(RigTest, BeforeTheShotTheFirstPersonCameraIgnoresTheArrow) {
  play();
  const glm::vec3 before = camT().position();
  arrowObj->transform().setPosition({0.f, 9.f, 3.f});
  frames(3);
  EXPECT_EQ(camT().position(), before);
  expectOnBow(camT(), bow->transform());
}

}  // namespace
}  // namespace nock::test
