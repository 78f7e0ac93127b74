/*
 * Drives the bow through injected pointer input and checks the draw, the shot and the arrow pool.
 * Most tests load the range with begin(), choose a view, press, move and release in separate
 * frames, and then read the shooter's fields, the arrow's body and the traced events. In third
 * person the drag sets the impulse; in first person power builds up while the press is held and
 * the drag only turns the bow. Play starts at time scale 1.5, so a frame is 0.025 s of game time,
 * and the expected frame counts and powers follow from that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/line_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"
#include "range_fixture.h"

namespace nock::test {
namespace {

// The press point leaves room for the longest drag, 0.6 right and 0.6 down, which ends at (0.9,
// 0.1) and so stays clear of the margin that cancels a draw.
constexpr glm::vec2 kStart{0.3f, 0.7f};

// Angles that turn the bow the same way: equal modulo a whole turn.
float angleGap(float a, float b) {
  // The remainder may be the long way round, so the shorter of the two arcs is taken: 359.5 and
  // 0.5 differ by 359, which gives a gap of 1.
  const float d = std::fmod(std::abs(a - b), 360.f);
  return std::min(d, 360.f - d);
}

template <class Case>
std::string nameOf(const ::testing::TestParamInfo<Case>& c) {
  // The name becomes part of the test's name, so within a suite it must be unique and made of
  // letters, digits or underscores.
  return c.param.name;
}

class ShooterTest : public ::testing::Test {
 protected:
  // The range after its start-up frame: play on, first arrow on the bow, time scale 1.5.
  void begin(bool thirdPerson, RangeOptions o = {}) {
    s = range.load(o);
    range.frames(1);
    ASSERT_TRUE(s.game->isPlaying);
    ASSERT_NE(s.shooter->currentArrow, nullptr);
    // Play begins in first person and the call toggles the view, so it is made only when third
    // person is wanted.
    if (thirdPerson) s.game->SwitchViewMode();
    ASSERT_EQ(s.game->fpvMode, !thirdPerson);
    // Drops the events of start-up and of the view switch, so a test counts only what its own
    // input causes.
    log.clear();
  }
  Shooter& shooter() { return *s.shooter; }
  // Tests fetch this before the release, so their checks stay on the body that was shot even if
  // the shooter moves on to another arrow.
  Rigidbody& body() { return *s.shooter->arrowRigidbody; }
  bool readyToShoot() {
    Shooter& sh = shooter();
    return sh.currentArrow && !sh.isArrowShooted && !sh.currentArrow->getComponent<Arrow>()->thrown;
  }
  // A player's drag: press, move, hold a few frames, release.
  void shootWithDrag(glm::vec2 drag) {
    // Press, move and release each get a frame of their own, because a release in the same frame
    // as its press does not end the draw.
    range.press(kStart);
    range.frames(1);
    range.move(kStart + drag);
    range.frames(3);
    range.release(kStart + drag);
    range.frames(1);
  }

  Range range;
  TraceEvents log{range.engine};
  RangeScene s;
};

// ---------------------------------------------------------------- third person: the drag is the impulse

struct DragCase {
  const char* name;
  glm::vec2 drag;  // viewport units from the press
  // Multiplies the drag before the minimum and the cap apply, so at 2 half the drag reaches the
  // same force.
  float sensitivity;
  glm::vec2 force;
  float angleZ;  // the bow's tilt: how far the throw rises above -x, in degrees
};

class ThirdPersonDrag : public ShooterTest, public ::testing::WithParamInterface<DragCase> {};

// The expected forces come to 100 per viewport unit across and 60 per unit down, times the
// sensitivity, with at least 10 along -x and a total length of at most 45. At sensitivity 0.5 the
// drag (0.4, -0.2) gives 0.4 * 100 * 0.5 = 20 and 0.2 * 60 * 0.5 = 6. In the capped cases both
// parts shrink by 45 / 69.97, so the direction is kept.
INSTANTIATE_TEST_SUITE_P(
    Drags, ThirdPersonDrag,
    ::testing::Values(DragCase{"NoDragGivesTheMinimum", {0.f, 0.f}, 1.f, {-10.f, 0.f}, 0.f},
                      DragCase{"TowardsNegativeXStaysAtTheMinimum", {-0.1f, 0.f}, 1.f, {-10.f, 0.f}, 0.f},
                      DragCase{"TowardsPositiveXStrengthens", {0.25f, 0.f}, 1.f, {-25.f, 0.f}, 0.f},
                      // atan(18 / 10) = 60.945 degrees
                      DragCase{"DownwardsRaises", {0.05f, -0.3f}, 1.f, {-10.f, 18.f}, 60.945f},
                      // (-60, 36) is 69.97 long: cut to 45 along its own direction, atan(36 / 60) = 30.964 degrees
                      DragCase{"LongDragIsCapped", {0.6f, -0.6f}, 1.f, {-38.587f, 23.152f}, 30.964f},
                      DragCase{"SensitivityTwoCapsWithHalfTheDrag", {0.3f, -0.3f}, 2.f, {-38.587f, 23.152f}, 30.964f},
                      // atan(6 / 20) = 16.699 degrees
                      DragCase{"SensitivityHalfNeedsTwiceTheDrag", {0.4f, -0.2f}, 0.5f, {-20.f, 6.f}, 16.699f}),
    nameOf<DragCase>);

TEST_P(ThirdPersonDrag, ReleaseGivesTheDragsImpulse) {
  begin(true);
  // Set after begin(), once the loaded scene has its IO component, and before the press, so the
  // whole draw uses it.
  IO::data->sensivity = GetParam().sensitivity;
  range.press(kStart);
  range.frames(1);
  range.move(kStart + GetParam().drag);
  range.frames(2);
  const glm::vec2 f = GetParam().force;
  EXPECT_NEAR(shooter().ThrowForce.x, f.x, 1e-3f);
  EXPECT_NEAR(shooter().ThrowForce.y, f.y, 1e-3f);
  EXPECT_EQ(shooter().ThrowForce.z, 0.f);
  // Power is the length of the force after capping, not of the raw drag.
  EXPECT_NEAR(shooter().power, glm::length(f), 1e-3f);
  EXPECT_LE(shooter().power, Shooter::maxPowerX + 1e-4f);
  // Compared modulo a whole turn, since the same tilt can be read as an angle near 0 or near 360.
  EXPECT_LT(angleGap(shooter().angle_Z, GetParam().angleZ), 1e-2f) << shooter().angle_Z;
  EXPECT_EQ(shooter().angle_Y, 0.f);

  Rigidbody& arrowBody = body();
  range.release(kStart + GetParam().drag);
  range.frames(1);
  // The release frame's physics ran before the shot: the body carries exactly the impulse.
  const glm::vec3 v = arrowBody.velocity();
  // An impulse changes velocity by itself divided by the mass, and the arrow was at rest on the
  // bow.
  EXPECT_NEAR(v.x, f.x / arrowBody.mass, 1e-3f);
  EXPECT_NEAR(v.y, f.y / arrowBody.mass, 1e-3f);
  EXPECT_NEAR(v.z, 0.f, 1e-4f);
  EXPECT_EQ(log.count("throw"), 1);
}

// ---------------------------------------------------------------- first person: power grows with the hold

TEST_F(ShooterTest, FirstPersonPowerGrowsWithTheHoldToFullAtAboutHalfASecond) {
  begin(false);
  range.press({0.5f, 0.5f});
  // 100 a second of game time; at time scale 1.5 each frame is 0.025 s of it.
  for (int frame = 1; frame <= 20; ++frame) {
    range.frames(1);
    // Power gains 2.5 a frame, counting the frame of the press, and reaches 45 in frame 18, after
    // 0.45 s of game time. The last two rounds of the loop check that it stays there.
    EXPECT_NEAR(shooter().power, std::min(2.5f * static_cast<float>(frame), 45.f), 1e-3f) << "frame " << frame;
  }
  EXPECT_FLOAT_EQ(shooter().normalizedPower, 1.f);
  EXPECT_EQ(shooter().ThrowForce, glm::vec3(0.f)) << "the first-person view leaves the throw vector alone";

  Rigidbody& arrowBody = body();
  range.release({0.5f, 0.5f});
  range.frames(1);
  // Without a drag the bow and the arrow point down the range, along -x.
  const glm::vec3 v = arrowBody.velocity();
  // The first-person shot takes its strength from power alone and its direction from the way the
  // bow points.
  EXPECT_NEAR(v.x, -45.f / arrowBody.mass, 1e-2f);
  EXPECT_NEAR(v.y, 0.f, 1e-2f);
  EXPECT_NEAR(v.z, 0.f, 1e-2f);
  // The shot uses up the power, so the next draw starts from zero; a cancelled draw behaves
  // differently.
  EXPECT_EQ(shooter().power, 0.f);
}

TEST_F(ShooterTest, FirstPersonQuickReleaseShootsWithOneFramesPower) {
  begin(false);
  range.press({0.5f, 0.5f});
  range.frames(1);
  Rigidbody& arrowBody = body();
  range.release({0.5f, 0.5f});
  range.frames(1);
  // The press frame already adds 2.5 and the release frame adds nothing more.
  EXPECT_NEAR(glm::length(arrowBody.velocity()), 2.5f / arrowBody.mass, 1e-3f);
  EXPECT_EQ(log.count("throw"), 1);
}

TEST_F(ShooterTest, FirstPersonDragTurnsTheBow) {
  begin(false);
  range.press({0.5f, 0.5f});
  range.frames(1);
  range.move({0.6f, 0.4f});
  range.frames(1);
  // d = start - current = (-0.1, 0.1): angle_Z = -5, angle_Y = 5.
  EXPECT_NEAR(shooter().angle_Z, -5.f, 1e-3f);
  EXPECT_NEAR(shooter().angle_Y, 5.f, 1e-3f);
}

TEST_F(ShooterTest, CancelledDrawKeepsItsPowerForTheNextDraw) {
  begin(false);
  range.press({0.5f, 0.5f});
  range.frames(4);  // 10
  // Beyond the margin's edge at 0.98, so this frame ends the draw.
  range.move({0.99f, 0.5f});
  range.frames(1);  // 12.5, then cancelled
  ASSERT_FALSE(shooter().isPressed);
  // The cancelling frame still adds its share before the draw ends: five frames at 2.5 make 12.5.
  EXPECT_NEAR(shooter().power, 12.5f, 1e-3f);
  // The pointer comes up with no draw open, so nothing is thrown.
  range.release({0.99f, 0.5f});
  range.frames(1);
  EXPECT_EQ(log.count("throw"), 0);

  range.press({0.5f, 0.5f});
  range.frames(1);
  // One frame on top of the power left over: 12.5 + 2.5 = 15.
  EXPECT_NEAR(shooter().power, 15.f, 1e-3f);
}

// ---------------------------------------------------------------- the margin of the view

struct MarginCase {
  const char* name;
  // In viewport units, from 0 to 1 across and up the screen.
  glm::vec2 at;
  bool cancels;
};

class Margin : public ShooterTest, public ::testing::WithParamInterface<MarginCase> {};

// Pointer positions arrive in whole or fractional pixels, so the cases stand a little off the margin's
// edge at 0.02 and 0.98 rather than on it.
INSTANTIATE_TEST_SUITE_P(Points, Margin,
                         ::testing::Values(MarginCase{"Right099", {0.99f, 0.5f}, true},
                                           MarginCase{"Right0981", {0.981f, 0.5f}, true},
                                           MarginCase{"Right0979", {0.979f, 0.5f}, false},
                                           MarginCase{"Left001", {0.01f, 0.5f}, true},
                                           MarginCase{"Left0019", {0.019f, 0.5f}, true},
                                           MarginCase{"Left0021", {0.021f, 0.5f}, false},
                                           MarginCase{"Top0981", {0.5f, 0.981f}, true},
                                           MarginCase{"Top0979", {0.5f, 0.979f}, false},
                                           MarginCase{"Bottom0019", {0.5f, 0.019f}, true},
                                           MarginCase{"Bottom0021", {0.5f, 0.021f}, false}),
                         nameOf<MarginCase>);

TEST_P(Margin, ReachingTheMarginCancelsTheDraw) {
  // With bow 1 a press zooms to 70 and a release goes back to 110, so the field of view shows
  // whether the release step ran. Without a bow it would read 110 either way.
  PlayerPrefs::setInt("UseBow", 1);
  begin(true);
  range.press({0.5f, 0.5f});
  range.frames(1);
  range.move(GetParam().at);
  range.frames(1);
  EXPECT_EQ(shooter().isPressed, !GetParam().cancels);
  // The flag tells a draw ended by the margin from one that is simply not open.
  EXPECT_EQ(shooter().outOfscreen, GetParam().cancels);
  if (GetParam().cancels) {
    EXPECT_FALSE(s.aim.tpvCrossHair->activeSelf()) << "a cancelled draw clears the aim";
  }
  // Clears what the press logged, so the checks below see only the effects of the release.
  log.clear();
  range.release(GetParam().at);
  range.frames(1);
  EXPECT_EQ(log.count("throw"), GetParam().cancels ? 0 : 1);
  // A cancelled draw has no release step: the camera stays zoomed.
  EXPECT_FLOAT_EQ(s.camera->fieldOfView, GetParam().cancels ? 70.f : 110.f);
  EXPECT_EQ(log.count("log", "Animation To Bow Zoom Out"), GetParam().cancels ? 0 : 1);
}

// ---------------------------------------------------------------- press and release

struct BowCase {
  const char* name;
  // Zero stands for no stored choice: the test then writes no preference, and the range has
  // already deleted the old ones.
  int useBow;
  // Bows without a zoom of their own, such as number 6 here, leave the camera at its 110 degrees.
  float fieldOfView;  // of the main camera while drawing
};

class PressZoom : public ShooterTest, public ::testing::WithParamInterface<BowCase> {};

// The first-person camera stands at 110 degrees until a press zooms it.
INSTANTIATE_TEST_SUITE_P(Bows, PressZoom,
                         ::testing::Values(BowCase{"NoBow", 0, 110.f}, BowCase{"Bow1", 1, 70.f}, BowCase{"Bow2", 2, 60.f},
                                           BowCase{"Bow3", 3, 65.f}, BowCase{"Bow4", 4, 60.f}, BowCase{"Bow5", 5, 50.f},
                                           BowCase{"UnknownBow", 6, 110.f}),
                         nameOf<BowCase>);

TEST_P(PressZoom, PressZoomsSoundsAndVibratesAfterASecond) {
  if (GetParam().useBow) PlayerPrefs::setInt("UseBow", GetParam().useBow);
  RangeOptions o;
  // Runs while the scene is being built, so the second camera exists and is assigned before the
  // first frame.
  o.extra = [](RangeScene& scene) {
    auto& overlay = GameObject::create("Camera12").addComponent<Camera>();
    // Differs from the 55 expected later, so that value can only have been set after this point.
    overlay.fieldOfView = 30.f;
    scene.shooter->Camera12 = &overlay;
  };
  begin(false, o);
  ASSERT_FLOAT_EQ(s.camera->fieldOfView, 110.f);
  range.press({0.5f, 0.5f});
  range.frames(1);
  EXPECT_TRUE(shooter().isPressed);
  EXPECT_FLOAT_EQ(s.camera->fieldOfView, GetParam().fieldOfView);
  EXPECT_FLOAT_EQ(shooter().Camera12->fieldOfView, 55.f);
  EXPECT_EQ(log.values("sound"), std::vector<std::string>{"bowString"});
  EXPECT_EQ(log.count("log", "Animation to Bow Zoom In"), 1);
  // One second of game time is 40 frames at time scale 1.5.
  range.frames(38);
  EXPECT_EQ(log.count("vibrate"), 0);
  range.frames(2);
  EXPECT_EQ(log.count("vibrate"), 1);

  range.release({0.5f, 0.5f});
  range.frames(1);
  // The release restores the main camera to 110 whichever bow had zoomed it.
  EXPECT_FLOAT_EQ(s.camera->fieldOfView, 110.f);
  EXPECT_EQ(log.count("log", "Animation To Bow Zoom Out"), 1);
}

TEST_F(ShooterTest, PressAndReleaseInOneFrameLeaveTheDrawOpen) {
  begin(true);
  range.press(kStart);
  // Both events reach the same frame: the press opens the draw, and the release is not taken as
  // its end.
  range.release(kStart);
  range.frames(1);
  EXPECT_TRUE(shooter().isPressed);
  EXPECT_EQ(log.count("throw"), 0);
  // Later frames without input do not close the draw either.
  range.frames(2);
  EXPECT_TRUE(shooter().isPressed);
  // The next press finds the draw still open; only its release shoots.
  range.press(kStart);
  range.frames(2);
  // One sound in all, because the second press continues the open draw instead of starting
  // another.
  EXPECT_EQ(log.count("sound", "bowString"), 1);
  range.release(kStart);
  range.frames(1);
  EXPECT_EQ(log.count("throw"), 1);
}

TEST_F(ShooterTest, NoPressIsTakenWhilePlayIsOff) {
  begin(true);
  // Switched off only after begin(), which itself requires play to be on.
  s.game->isPlaying = false;  // a mode's hit pause
  range.press(kStart);
  range.frames(2);
  range.release(kStart);
  range.frames(1);
  EXPECT_FALSE(shooter().isPressed);
  EXPECT_EQ(log.count("sound"), 0);
  EXPECT_EQ(log.count("throw"), 0);
}

TEST_F(ShooterTest, PressOverAWidgetIsIgnoredWhole) {
  // This system is local to the test, while the engine belongs to the fixture and outlives it, so
  // it must be taken out of the engine before the test returns.
  UiSystem ui(range.input, "/usr/share/fonts/truetype/dejavu");
  range.engine.addSystem(&ui);
  begin(true);
  // A button panel over the left half of the screen.
  GameObject& canvas = GameObject::createUi("Canvas");
  canvas.addComponent<Canvas>().apply(Screen::size());
  GameObject& panel = GameObject::createUi("Panel");
  panel.transform().setParent(&canvas.transform(), false);
  // Anchors from (0, 0) to (0.5, 1) with no offsets make the panel cover exactly the left half at
  // any screen size.
  panel.rectTransform()->place({0.f, 0.f}, {0.5f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
  panel.addComponent<Image>();
  // A frame with the panel in place runs before the press, so the interface knows about it when
  // the pointer goes down.
  range.frames(1);

  range.press({0.25f, 0.5f});
  range.frames(2);
  EXPECT_FALSE(shooter().isPressed);
  range.release({0.25f, 0.5f});
  range.frames(1);
  EXPECT_EQ(log.count("throw"), 0);
  EXPECT_EQ(log.count("sound"), 0);
  // Not even the zoom is logged, so the press was dropped before any step of the draw.
  EXPECT_EQ(log.count("log"), 0);

  // Right of the panel, so the same interface lets this press through to the bow.
  range.press({0.75f, 0.5f});
  range.frames(1);
  EXPECT_TRUE(shooter().isPressed);
  range.release({0.75f, 0.5f});
  range.frames(1);
  EXPECT_EQ(log.count("throw"), 1);
  // The scene goes first, so the canvas and panel are unloaded while the interface system is still
  // in the engine; only then is the system removed.
  range.engine.loadSceneNow("Empty");
  range.engine.removeSystem(&ui);
}

TEST_F(ShooterTest, PressWhileTheArrowFliesComputesNothingAndDoesNotShoot) {
  RangeOptions o;
  // Without a next arrow the shooter keeps pointing at the one in flight, which is the state under
  // test.
  o.nextAfterFate = false;
  begin(true, o);
  shootWithDrag({0.2f, -0.1f});
  ASSERT_TRUE(shooter().isArrowShooted);
  log.clear();
  range.press({0.6f, 0.6f});
  range.frames(1);
  // The press still opens a draw and plays its sound; what is missing is the power, which stays at
  // zero through the drag and the release.
  EXPECT_TRUE(shooter().isPressed);
  EXPECT_EQ(log.values("sound"), std::vector<std::string>{"bowString"});
  EXPECT_EQ(shooter().power, 0.f);
  range.move({0.9f, 0.3f});
  range.frames(2);
  EXPECT_EQ(shooter().power, 0.f);
  range.release({0.9f, 0.3f});
  range.frames(1);
  EXPECT_EQ(log.count("throw"), 0);
  EXPECT_FLOAT_EQ(s.camera->fieldOfView, 110.f);
}

// ---------------------------------------------------------------- the shot

TEST_F(ShooterTest, TheShotRelaxesTheBowAndLetsTheCameraGo) {
  RangeOptions o;
  o.extra = [](RangeScene& scene) {
    scene.shooter->Stop_Play_Image = &GameObject::createUi("Stop_Play_Image");
    scene.shooter->HandImage = &GameObject::createUi("HandImage");
    // Both images start hidden, so finding them active later shows that the shot turned them on.
    scene.shooter->Stop_Play_Image->setActive(false);
    scene.shooter->HandImage->setActive(false);
  };
  begin(false, o);
  ASSERT_EQ(s.rig->transform().parent(), &s.bow.root->transform()) << "the first-person camera rides the bow";
  range.press({0.5f, 0.5f});
  range.frames(10);
  // The aiming mark has to be up during the draw, or finding it hidden after the shot would prove
  // nothing.
  ASSERT_TRUE(s.aim.fpvCrossHair->activeSelf());
  range.release({0.5f, 0.5f});
  range.frames(1);

  EXPECT_TRUE(shooter().isArrowShooted);
  EXPECT_EQ(log.count("throw"), 1);
  bool shotSound = false;
  // Searching backwards from position 0 can only match at the very start, so this is a prefix test
  // that accepts any index of the arrowShots clips.
  for (const std::string& clip : log.values("sound")) shotSound |= clip.rfind("arrowShots[", 0) == 0;
  EXPECT_TRUE(shotSound);
  EXPECT_FALSE(s.aim.fpvCrossHair->activeSelf());
  EXPECT_EQ(shooter().js.damper, 1.f);
  EXPECT_EQ(shooter().js.targetPosition, 0.f);
  // Both joints hold the same relaxed spring as js, so the two halves of the bow come to rest
  // alike.
  EXPECT_EQ(shooter().bowJoint_1->spring, (JointSpring{1000.f, 1.f, 0.f}));
  EXPECT_EQ(shooter().bowJoint_2->spring, (JointSpring{1000.f, 1.f, 0.f}));
  EXPECT_EQ(shooter().power, 0.f);
  EXPECT_EQ(s.rig->transform().parent(), nullptr);
  EXPECT_TRUE(shooter().Stop_Play_Image->activeSelf());
  EXPECT_TRUE(shooter().HandImage->activeSelf());
  // Point 1 of the string is its middle, which the arrow pulls back during the draw.
  const glm::vec3 middle = s.bow.string->getPosition(1);
  const glm::vec3 start = s.bow.stringStart->position();
  EXPECT_NEAR(glm::length(middle - start), 0.f, 1e-4f) << "the string snaps straight";
  EXPECT_EQ(s.arrowTemplate->isTemplate(), true);
  EXPECT_EQ(shooter().currentArrow->transform().parent(), nullptr) << "the arrow has left the bow";

  // Three seconds of game time later the images go again.
  range.frames(118);
  EXPECT_TRUE(shooter().HandImage->activeSelf());
  range.frames(3);
  EXPECT_FALSE(shooter().Stop_Play_Image->activeSelf());
  EXPECT_FALSE(shooter().HandImage->activeSelf());
}

// ---------------------------------------------------------------- the arrow pool

TEST_F(ShooterTest, FirstSpawnMakesAnArrowOnTheBowThatLingersOneSecond) {
  RangeOptions o;
  // Not 1 on purpose, so the check on arrowLifeTime below can tell the fixed first linger from the
  // requested one.
  o.linger = 0.3f;
  begin(false, o);
  ASSERT_EQ(shooter().Arrows.size(), static_cast<size_t>(Shooter::kWarmArrows)) << "the pool is made before play";
  // Starts at 1 because arrow 0 is already on the bow; the others wait inactive.
  for (size_t i = 1; i < shooter().Arrows.size(); ++i) EXPECT_FALSE(shooter().Arrows[i]->activeSelf());
  GameObject& arrow = *shooter().currentArrow;
  EXPECT_EQ(&arrow, shooter().Arrows[0]);
  EXPECT_FLOAT_EQ(arrow.getComponent<Arrow>()->arrowLifeTime, 1.f) << "a new arrow always lingers one second";
  EXPECT_EQ(arrow.transform().parent(), &s.bow.root->transform());
  EXPECT_NEAR(glm::length(arrow.transform().localPosition()), 0.f, 1e-5f);
  EXPECT_NEAR(glm::length(arrow.transform().position() - o.spawn), 0.f, 1e-4f);
  // The bow was built at x = 34, so spawning moves the bow to the spawn point and the arrow along
  // with it.
  EXPECT_NEAR(glm::length(s.bow.root->transform().position() - o.spawn), 0.f, 1e-4f);
  // World rotations (0, -90, 0) for the arrow and (0, -180, 0) for the bow, read back in [0, 360).
  EXPECT_NEAR(arrow.transform().eulerAngles().y, 270.f, 1e-3f);
  EXPECT_NEAR(s.bow.root->transform().eulerAngles().y, 180.f, 1e-3f);
  EXPECT_TRUE(arrow.getComponent<Rigidbody>()->isKinematic);
  EXPECT_EQ(shooter().arrowRigidbody, arrow.getComponent<Rigidbody>());
  // The string's middle is a part of the arrow itself, so each spawn has to point it at the new
  // arrow.
  EXPECT_EQ(shooter().BowStringMiddle, &arrow.child(0).child(2).transform());
  EXPECT_EQ(shooter().startPos, glm::vec3(0.f));
  // Measured on enabling, from the template's own placement.
  const glm::vec3 face = s.target.face->transform().position();
  EXPECT_NEAR(arrow.getComponent<Arrow>()->distance, glm::length(s.arrowTemplate->transform().position() - face), 1e-3f);
}

TEST_F(ShooterTest, ArrowsComeIntoPlayInListOrderWhileOthersLingerAndAreReusedInListOrder) {
  RangeOptions o;
  o.nextAfterFate = false;
  begin(true, o);
  // No drag: the minimum shot falls on the ground a few metres out.
  shootWithDrag({0.f, 0.f});
  GameObject* first = shooter().currentArrow;
  ASSERT_TRUE(range.framesUntil([&] { return s.drill->fails == 1; }, 600));
  // Remembered because the next use of this arrow measures its distance from here.
  const glm::vec3 landedAt = first->transform().position();

  shooter().SpawnArrow(o.spawn, 0.5f);
  GameObject* second = shooter().currentArrow;
  EXPECT_EQ(second, shooter().Arrows[1]) << "the first still lingers";
  EXPECT_FLOAT_EQ(second->getComponent<Arrow>()->arrowLifeTime, 1.f) << "an arrow new to play lingers one second";
  // Waits until the first arrow is hidden and so free again, while the second is still on the bow.
  ASSERT_TRUE(range.framesUntil([&] { return !first->activeSelf(); }, 600));

  shootWithDrag({0.f, 0.f});
  ASSERT_TRUE(range.framesUntil([&] { return s.drill->fails == 2 && !second->activeSelf(); }, 600));

  shooter().SpawnArrow(o.spawn, 0.5f);
  // Both used arrows are free now, and the search takes the lowest in the list before the arrows
  // that were not yet used.
  EXPECT_EQ(shooter().currentArrow, first);
  // The requested linger applies only from an arrow's second use: 0.5 here, where its first use
  // was fixed at 1.
  EXPECT_FLOAT_EQ(first->getComponent<Arrow>()->arrowLifeTime, 0.5f);
  EXPECT_TRUE(first->getComponent<Rigidbody>()->isKinematic);
  const glm::vec3 face = s.target.face->transform().position();
  EXPECT_NEAR(first->getComponent<Arrow>()->distance, glm::length(landedAt - face), 1e-3f)
      << "the distance is measured where the arrow was left";

  // The first arrow is back on the bow and therefore in use, so the search passes over it.
  shooter().SpawnArrow(o.spawn, 0.7f);
  EXPECT_EQ(shooter().currentArrow, second) << "the next free arrow in list order";
  EXPECT_FLOAT_EQ(second->getComponent<Arrow>()->arrowLifeTime, 0.7f);
  EXPECT_EQ(shooter().Arrows.size(), static_cast<size_t>(Shooter::kWarmArrows)) << "nothing was made in play";
}

// Only when every arrow of the pool is in use does the pool grow, by one arrow, which lingers one second.
TEST_F(ShooterTest, PoolGrowsByOneWhenEveryArrowIsInUse) {
  RangeOptions o;
  o.nextAfterFate = false;
  begin(true, o);
  // The size is taken from the pool itself, so the test holds for any number of warm arrows.
  const size_t warm = shooter().Arrows.size();
  // Each spawn while the arrow before it is still on the bow takes the next arrow of the pool.
  for (size_t i = 1; i < warm; ++i) {
    // Arrow 0 came with the start of play, so the remaining warm - 1 spawns empty the pool without
    // making it grow.
    shooter().SpawnArrow(o.spawn, 3.f);
    EXPECT_EQ(shooter().currentArrow, shooter().Arrows[i]);
  }
  EXPECT_EQ(shooter().Arrows.size(), warm);
  shooter().SpawnArrow(o.spawn, 3.f);
  ASSERT_EQ(shooter().Arrows.size(), warm + 1);
  EXPECT_EQ(shooter().currentArrow, shooter().Arrows.back());
  EXPECT_TRUE(shooter().currentArrow->activeSelf());
  // A requested linger of 3 does not count for the newly made arrow, just as for one from the warm
  // pool in its first use.
  EXPECT_FLOAT_EQ(shooter().currentArrow->getComponent<Arrow>()->arrowLifeTime, 1.f);
}

}  // namespace
}  // namespace nock::test
