/*
 * Checks the aiming aids of a bow shot against the shot itself: the preview shown while the
 * pointer is held is recorded, the pointer is released, and the arrow's simulated path is compared
 * with it. begin() loads the scene and picks the view, holdDrag() draws the bow, and fly()
 * releases and samples the flight, so they run in that order. Previews and start positions must be
 * read before fly(), because the release moves the arrow and hides the dots. Further tests cover
 * the bow's pose, joint springs and string, both drawn and released.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "range_fixture.h"

namespace nock::test {
namespace {

constexpr glm::vec2 kStart{0.3f, 0.7f};
constexpr float kDegrees = 57.29578f;

// Smallest angle in degrees between two headings, needed because Euler angles and atan2 may write
// one heading differently. For 359 and 1 the remainder is 358, and the result is min(358, 2) = 2.
float angleGap(float a, float b) {
  const float d = std::fmod(std::abs(a - b), 360.f);
  return std::min(d, 360.f - d);
}

// Compares by straight-line distance, not per component, and strictly, so a tolerance of 0 would
// fail even for equal points. A NaN in either point fails too.
void expectNear(glm::vec3 a, glm::vec3 b, float tolerance, const std::string& what) {
  EXPECT_LT(glm::length(a - b), tolerance) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") against ("
                                           << b.x << ", " << b.y << ", " << b.z << ")";
}

// Rotations that turn everything alike, whichever way they are written.
void expectSameRotation(const glm::quat& a, const glm::quat& b) {
  // A quaternion and its negative are the same rotation, hence the absolute value. For unit
  // quaternions the dot is the cosine of half the angle between them, so this limit lets through
  // about half a degree.
  EXPECT_GT(std::abs(glm::dot(a, b)), 1.f - 1e-5f);
}

class TrajectoryTest : public ::testing::Test {
 protected:
  // Must come first in each test, since the helpers follow pointers that are filled here. The view
  // switch is a toggle applied after one frame; without it the scene stays in the view it loads
  // with.
  void begin(bool thirdPerson, bool extended = false) {
    s = range.load();
    range.frames(1);
    if (thirdPerson) s.game->SwitchViewMode();
    s.shooter->isAimExtended = extended;
  }
  // Press and drag, then hold still long enough for the bow's pull-back to settle.
  void holdDrag(glm::vec2 drag, int frames = 4) {
    // The press gets a frame of its own at kStart before the pointer moves, so the drag has a
    // fixed origin. The pointer is still down on return, and the caller or fly() releases it.
    range.press(kStart);
    range.frames(1);
    range.move(kStart + drag);
    range.frames(frames);
  }
  Shooter& shooter() { return *s.shooter; }
  glm::vec3 arrowPosition() { return shooter().currentArrow->transform().position(); }

  // The arrow's real flight in the physics world: released at `at`, its position every frame for `seconds`,
  // and its velocity a frame after the release.
  struct Flight {
    std::vector<glm::vec3> path;
    glm::vec3 launch{0.f};
  };
  // `at` should be the point where the drag ended if the flight is to match a preview read
  // beforehand.
  Flight fly(glm::vec2 at, float seconds) {
    Flight flight;
    // Taken before the release, so the samples follow this same arrow even if currentArrow is
    // changed by the shot.
    GameObject& arrow = *shooter().currentArrow;
    Rigidbody& body = *arrow.getComponent<Rigidbody>();
    flight.path.push_back(arrow.transform().position());
    range.release(at);
    range.frames(1);
    flight.launch = body.velocity();
    flight.path.push_back(arrow.transform().position());
    // Starts at kFrame because one frame has already run. With `seconds` at 0 the loop adds
    // nothing, which leaves two positions and the launch velocity.
    for (double t = kFrame; t < seconds; t += kFrame) {
      range.frames(1);
      flight.path.push_back(arrow.transform().position());
    }
    return flight;
  }
  // How far `p` is from the flight's path in the plane of the throw, and the path's heading (degrees) there.
  struct Nearest {
    float distance;
    float heading;
  };
  // Projects the point on each stretch between neighbouring samples and keeps the closest,
  // ignoring z. From (0, 0) to (2, 0), the point (1, 1) gives u = 0.5, distance 1 and heading 0. A
  // path of fewer than two samples returns the distance 1e9, which fails any of the limits used
  // here.
  static Nearest nearest(glm::vec3 p, const std::vector<glm::vec3>& path) {
    Nearest best{1e9f, 0.f};
    const glm::vec2 q(p);
    for (size_t i = 1; i < path.size(); ++i) {
      const glm::vec2 a(path[i - 1]), ab = glm::vec2(path[i]) - a;
      const float len2 = glm::dot(ab, ab);
      // The clamp keeps the foot of the projection within the stretch. Two equal samples would
      // divide by zero, so they count as the single point a.
      const float u = len2 > 0.f ? std::clamp(glm::dot(q - a, ab) / len2, 0.f, 1.f) : 0.f;
      const float d = glm::length(q - (a + u * ab));
      if (d < best.distance) best = {d, kDegrees * std::atan2(ab.y, ab.x)};
    }
    return best;
  }

  Range range;
  // Filled by begin(). Being declared after `range`, it is destroyed before it.
  RangeScene s;
};

TEST_F(TrajectoryTest, DotsAreMadeOnceAndStartHidden) {
  begin(true);
  // An assertion that stops the test, because the loop below indexes ten entries.
  ASSERT_EQ(shooter().TrajectoryPoints.size(), 10u);
  ASSERT_NE(shooter().SpawnedObjects, nullptr);
  EXPECT_EQ(shooter().SpawnedObjects->name(), "SpawnedObjects");
  ASSERT_EQ(shooter().SpawnedObjects->childCount(), 1);
  GameObject& dots = shooter().SpawnedObjects->child(0);
  EXPECT_EQ(dots.name(), "Dots");
  ASSERT_EQ(dots.childCount(), 10);
  for (int i = 0; i < 10; ++i) {
    GameObject* dot = shooter().TrajectoryPoints[static_cast<size_t>(i)];
    EXPECT_EQ(dot, &dots.child(i));
    EXPECT_FALSE(dot->isTemplate());
    EXPECT_FALSE(dot->getComponent<SpriteRenderer>()->enabled());
  }
  // Drawing and releasing again and again only moves and switches the same dots.
  shooter().isAimExtended = true;
  // The pointer is released back at kStart, not where the drag ended; the number of dots must not
  // depend on that.
  holdDrag({0.2f, -0.2f});
  range.release(kStart);
  range.frames(1);
  EXPECT_EQ(dots.childCount(), 10);
}

// The dots stand on the arrow's real flight a twentieth of a second apart (dot i at (i + 1) / 20 s), turned
// along it.
TEST_F(TrajectoryTest, ExtendedAimShowsShrinkingDotsAlongTheArc) {
  begin(true, true);
  holdDrag({0.2f, -0.25f});
  // Read now, since the arrow leaves this place once fly() runs.
  const glm::vec3 start = arrowPosition();
  std::vector<glm::vec3> dots;
  std::vector<float> angles;
  for (int i = 0; i < 10; ++i) {
    GameObject& dot = *shooter().TrajectoryPoints[static_cast<size_t>(i)];
    const auto* sprite = dot.getComponent<SpriteRenderer>();
    dots.push_back(dot.transform().position());
    angles.push_back(dot.transform().eulerAngles().z);
    // The first two dots stay hidden, but their position and angle are already stored, so that
    // index i still means dot i in the later loop.
    if (i < 2) {
      EXPECT_FALSE(sprite->enabled()) << "dot " << i << " never shows";
      continue;
    }
    EXPECT_TRUE(sprite->enabled()) << "dot " << i;
    EXPECT_EQ(dot.transform().position().z, 0.f) << "dot " << i;
    // Shrinks by a tenth per dot: 0.8 for dot 2, the first one visible, down to 0.1 for dot 9.
    const float k = 1.f - static_cast<float>(i) / 10.f;
    expectNear(dot.transform().localScale(), {k, k, 1.f}, 1e-5f, "scale of dot " + std::to_string(i));
    EXPECT_EQ(sprite->sortingOrder, i);
  }
  EXPECT_NEAR(shooter().TrajectoryPoints[9]->transform().localScale().x, 0.1f, 1e-5f);
  EXPECT_FALSE(s.aim.tpvCrossHair->activeSelf()) << "the single mark is left alone";

  // 0.6 s outlasts the last dot, which stands at 10 / 20 = 0.5 s.
  const Flight flight = fly(kStart + glm::vec2(0.2f, -0.25f), 0.6f);
  for (GameObject* dot : shooter().TrajectoryPoints) EXPECT_FALSE(dot->getComponent<SpriteRenderer>()->enabled());
  for (int i = 2; i < 10; ++i) {
    SCOPED_TRACE("dot " + std::to_string(i));
    const float t = 0.05f * static_cast<float>(i + 1);
    const Nearest n = nearest(dots[static_cast<size_t>(i)], flight.path);
    // This only proves that the dot lies on the curve. The x check below ties it to its moment, as
    // gravity leaves the horizontal speed alone: dot 2 belongs at 0.15 s.
    EXPECT_LT(n.distance, 0.02f);
    EXPECT_LT(angleGap(angles[static_cast<size_t>(i)], n.heading), 0.5f);
    EXPECT_NEAR(dots[static_cast<size_t>(i)].x, start.x + flight.launch.x * t, 1e-2f) << "its time on the flight";
  }
}

struct MarkCase {
  const char* name;
  glm::vec2 drag;
  // Where the power lies between 10 and 45, from 0 to 1: (27.5 - 10) / (45 - 10) = 0.5 for the
  // half case.
  float normalizedPower;
};

class SingleMark : public TrajectoryTest, public ::testing::WithParamInterface<MarkCase> {};

// No drag gives the minimum (-10, 0); (0.275, 0) gives (-27.5, 0), halfway from 10 to 45; a long drag
// reaches the cap of 45.
INSTANTIATE_TEST_SUITE_P(Powers, SingleMark,
                         ::testing::Values(MarkCase{"Minimum", {0.f, 0.f}, 0.f}, MarkCase{"Half", {0.275f, 0.f}, 0.5f},
                                           MarkCase{"Full", {0.6f, -0.5f}, 1.f}),
                         [](const ::testing::TestParamInfo<MarkCase>& c) { return std::string(c.param.name); });

TEST_P(SingleMark, MarkShowsWhereTheArrowIsAFifthOfASecondOut) {
  begin(true);
  holdDrag(GetParam().drag);
  const float np = GetParam().normalizedPower;
  // Stops here if the power is off, because the scale, turn and colour expected below all derive
  // from np.
  ASSERT_NEAR(shooter().normalizedPower, np, 1e-4f);
  GameObject& mark = *s.aim.tpvCrossHair;
  EXPECT_TRUE(mark.activeSelf()) << "shown even when its scale makes it invisible";
  const glm::vec3 at = mark.transform().position();
  EXPECT_EQ(at.z, 0.f);
  // Gives 0, 0.75 and 1.5 for the three cases, so the mark has no size at minimum power though it
  // is active.
  expectNear(mark.transform().localScale(), {1.5f * np, 1.5f * np, 1.f}, 1e-4f, "mark scale");
  // Half power turns it by 180 degrees; full power is a whole turn, which angleGap treats as equal
  // to 0.
  EXPECT_LT(angleGap(mark.transform().localEulerAngles().z, 360.f * np), 1e-2f);
  const glm::vec4 colour = mark.child(0).getComponent<SpriteRenderer>()->color;
  EXPECT_NEAR(colour.b, 1.f - np, 1e-5f);
  // The ring's own red, green and alpha stay.
  EXPECT_FLOAT_EQ(colour.r, 1.f);
  EXPECT_FLOAT_EQ(colour.g, 0.2f);
  EXPECT_FLOAT_EQ(colour.a, 0.95f);
  for (GameObject* dot : shooter().TrajectoryPoints) EXPECT_FALSE(dot->getComponent<SpriteRenderer>()->enabled());

  // Where the arrow really is a fifth of a second after its release.
  const glm::vec3 start = arrowPosition();
  // Samples 0.3 s so that the mark's moment, 0.2 s, falls inside the path and not at its end.
  const Flight flight = fly(kStart + GetParam().drag, 0.3f);
  EXPECT_LT(nearest(at, flight.path).distance, 0.02f);
  EXPECT_NEAR(at.x, start.x + flight.launch.x * 0.2f, 1e-2f);
}

TEST_F(TrajectoryTest, MinimumShotMarkSitsAheadAndBelowTheArrow) {
  begin(true);
  holdDrag({0.f, 0.f});
  const glm::vec3 mark = s.aim.tpvCrossHair->transform().position();
  const glm::vec3 arrow = arrowPosition();
  const float g2 = glm::length(Physics::gravity2D());
  // The least throw, 10 towards -x, is divided by the mass to give a speed, then covers 0.2 s: 2
  // units for a mass of 1.
  EXPECT_NEAR(mark.x, arrow.x - 0.2f * 10.f / shooter().arrowRigidbody->mass, 1e-3f);
  // The fall from a level start is g * t * t / 2, and 0.2 * 0.2 / 2 = 0.02. Mass plays no part in
  // it.
  EXPECT_NEAR(mark.y, arrow.y - 0.02f * g2, 1e-3f);
  EXPECT_EQ(mark.z, 0.f);
}

TEST_F(TrajectoryTest, FirstPersonMarkRecedesAndTurnsWithThePower) {
  begin(false);
  range.press({0.5f, 0.5f});
  range.frames(1);
  GameObject& mark = *s.aim.fpvCrossHair;
  ASSERT_NEAR(shooter().normalizedPower, 0.f, 1e-6f);  // 2.5, under the range's lower end
  EXPECT_TRUE(mark.activeSelf());
  const float bowX = s.bow.root->transform().position().x;
  // The depth is the square root of a hundredth of the bow's x, so 25 would give 0.5. A negative x
  // would give NaN and fail the check.
  expectNear(mark.parentObject()->transform().localPosition(), {3.f, -0.3f, std::sqrt(bowX / 100.f)}, 1e-5f, "holder");
  expectNear(mark.transform().localPosition(), {0.f, 0.f, -3.f}, 1e-5f, "mark at no power");
  EXPECT_LT(angleGap(mark.transform().localEulerAngles().z, 0.f), 1e-3f);

  // Here power grows by holding, with no drag. At the 2.5 of the first frame, 45 takes 18 frames,
  // so 20 more reach the cap.
  range.frames(20);
  ASSERT_FLOAT_EQ(shooter().normalizedPower, 1.f);
  // From no power to full the mark goes from -3 to -5 and makes half a turn, where the
  // third-person mark makes a whole one.
  expectNear(mark.transform().localPosition(), {0.f, 0.f, -5.f}, 1e-5f, "mark at full power");
  EXPECT_LT(angleGap(mark.transform().localEulerAngles().z, 180.f), 1e-3f);

  range.release({0.5f, 0.5f});
  range.frames(1);
  EXPECT_FALSE(mark.activeSelf());
}

TEST_F(TrajectoryTest, FirstPersonBowPoseFollowsTheDragAndThePower) {
  begin(false);
  range.press({0.5f, 0.5f});
  range.frames(1);
  // A drag of 0.1 right and 0.1 down turns the bow by 5 and -5 degrees, which is 50 degrees per
  // unit.
  range.move({0.6f, 0.4f});
  range.frames(20);
  ASSERT_FLOAT_EQ(shooter().power, 45.f);
  // angle_Y = 5, angle_Z = -5.
  expectSameRotation(s.bow.root->transform().rotation(), quatFromEuler({0.f, 5.f - 180.f, -5.f}));
  // Pulled back along the shooter's right, in the bow's frame: 1.5 units at full power.
  expectNear(shooter().currentArrow->transform().localPosition(), shooter().startPos - glm::vec3(1.5f, 0.f, 0.f), 1e-5f,
             "drawn arrow");
  // The last value is the power divided by 1.5: 45 / 1.5 = 30.
  const JointSpring drawn{1000.f, 40.f, 30.f};
  EXPECT_EQ(shooter().bowJoint_1->spring, drawn);
  EXPECT_EQ(shooter().bowJoint_2->spring, drawn);
  EXPECT_EQ(shooter().js, drawn);

  range.release({0.6f, 0.4f});
  range.frames(1);
  // Release keeps the first value and drops the other two to 1 and 0.
  const JointSpring relaxed{1000.f, 1.f, 0.f};
  EXPECT_EQ(shooter().bowJoint_1->spring, relaxed);
  EXPECT_EQ(shooter().bowJoint_2->spring, relaxed);
}

TEST_F(TrajectoryTest, ThirdPersonBowPoseTiltsAlongTheThrow) {
  begin(true);
  holdDrag({0.2f, -0.25f});
  // Copied while the bow is drawn, to be compared after the shot has shown its real angle.
  const glm::quat pose = s.bow.root->transform().rotation();
  const float np = shooter().normalizedPower;
  // This drag has length 0.32, so the power is about 32, np about 0.63, and the arrow sits about
  // 0.94 back.
  expectNear(shooter().currentArrow->transform().localPosition(), glm::vec3(-1.5f * np, 0.f, 0.f), 1e-5f, "drawn arrow");
  EXPECT_EQ(shooter().bowJoint_1->spring, (JointSpring{1000.f, 40.f, shooter().power / 1.5f}));
  // The bow, turned to face back along -x, tilts by the angle at which the arrow really leaves it.
  const Flight flight = fly(kStart + glm::vec2(0.2f, -0.25f), 0.f);
  // The throw is opposite to the drag, about (-20, 25), so launch is near 129 degrees and the tilt
  // near 51.
  const float launch = kDegrees * std::atan2(flight.launch.y, flight.launch.x);
  const glm::quat expected = quatFromEuler({0.f, -180.f, 180.f - launch});
  EXPECT_GT(std::abs(glm::dot(pose, expected)), 1.f - 1e-4f) << "launched at " << launch << " degrees";
}

TEST_F(TrajectoryTest, StringRunsThroughTheNockWhileDrawnAndSnapsStraightAfter) {
  begin(true);
  LineRenderer& string = *s.bow.string;
  Transform& nock = shooter().currentArrow->child(0).child(2).transform();
  holdDrag({0.25f, -0.2f});
  expectNear(string.getPosition(0), s.bow.stringStart->position(), 1e-5f, "string start");
  expectNear(string.getPosition(1), nock.position(), 1e-5f, "string middle");
  expectNear(string.getPosition(2), s.bow.stringEnd->position(), 1e-5f, "string end");
  // Without this, the three points could match on a string that was never pulled.
  EXPECT_GT(glm::length(nock.position() - s.bow.stringStart->position()), 0.5f) << "the string is drawn back";

  range.release(kStart + glm::vec2(0.25f, -0.2f));
  range.frames(2);
  // With the middle point on the start point, the line runs directly from one end to the other.
  expectNear(string.getPosition(1), s.bow.stringStart->position(), 1e-5f, "straight string");
}

TEST_F(TrajectoryTest, StringFollowsTheBowWhilePlayIsOffAndSkipsAHiddenNock) {
  begin(true);
  LineRenderer& string = *s.bow.string;
  s.game->isPlaying = false;
  // The bow moves to a new place while play is blocked (a mode placing the next arrow in its hit pause).
  shooter().SpawnArrow({28.f, 2.f, 0.f}, 1.f);
  range.frames(1);
  expectNear(string.getPosition(0), s.bow.stringStart->position(), 1e-5f, "start after the move");
  expectNear(string.getPosition(2), s.bow.stringEnd->position(), 1e-5f, "end after the move");
  GameObject& nock = shooter().currentArrow->child(0).child(2);
  expectNear(string.getPosition(1), nock.transform().position(), 1e-5f, "middle on the nock");

  // The arrow stays in place and only its nock is switched off; the middle point must then fall
  // back to the string's start.
  nock.setActive(false);
  range.frames(1);
  expectNear(string.getPosition(1), s.bow.stringStart->position(), 1e-5f, "a hidden nock leaves the string straight");
  // The operation offered to other components does not ask whether the nock shows.
  shooter().UpdateBowString();
  // No frame has run since the nock was hidden, so this move of the middle point comes from the
  // direct call alone.
  expectNear(string.getPosition(1), nock.transform().position(), 1e-5f, "UpdateBowString");
}

}  // namespace
}  // namespace nock::test
