/*
 * Follows one arrow from launch to its fate: a ring, the stand, a dead zone or the ground. Each
 * test calls begin(), which loads the range and runs the frame that puts an arrow on the bow, then
 * launches the arrow without drawing the bow and steps frames until the trace reports the outcome.
 * The first outcome is meant to be final, so the tests compare event counts, the arrow's flags,
 * its body and its parent after further contacts. Frames last 0.025 s of game time at the start-up
 * scale of 1.5.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/box_collider.h"
#include "platform/physics/disc_collider.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/rigidbody.h"
#include "range_fixture.h"

namespace nock::test {
namespace {

class ArrowTest : public ::testing::Test {
 protected:
  void begin(RangeOptions o = {}) {
    // The member overrides whatever the options say, so a test that wants a next arrow sets
    // nextAfterFate before calling begin(). By default no arrow follows, and arrow() stays the one
    // that was launched.
    o.nextAfterFate = nextAfterFate;
    s = range.load(o);
    range.frames(1);
    ASSERT_TRUE(s.game->isPlaying);
    // Start-up events are dropped, so the counts in a test begin at zero.
    log.clear();
  }

  GameObject& arrow() { return *s.shooter->currentArrow; }
  Arrow& arrowComponent() { return *arrow().getComponent<Arrow>(); }
  Rigidbody& body() { return *arrow().getComponent<Rigidbody>(); }
  glm::vec3 head() { return arrow().child(0).child(0).child(0).transform().position(); }

  // Lets the arrow on the bow go with a velocity, the way the shot hands it to the physics.
  void launch(glm::vec3 velocity) {
    // The body must leave its kinematic state first, because a kinematic body does not respond to
    // impulses. Multiplying by the mass makes the resulting velocity exactly the one asked for.
    Rigidbody& b = body();
    b.setKinematic(false);
    b.addImpulse(velocity * b.mass);
    s.shooter->isArrowShooted = true;
    arrowComponent().SetThrown(velocity);
  }
  // The launch that puts the arrow head through (planeX, y) flying at `speedX` towards -x.
  void launchAt(float planeX, float y, float speedX = 40.f) {
    const glm::vec3 from = head();
    // The flight time follows from the level distance, and the upward speed is then solved from y
    // = y0 + v*t - g*t*t/2. With 20 units to go at speed 40, t is 0.5; for g = 10 and equal
    // heights the upward speed is 2.5. The plane must lie on the -x side of the head, or t is not
    // positive.
    const float t = (from.x - planeX) / speedX;
    const float g = glm::length(Physics::gravity());
    launch({-speedX, (y - from.y + 0.5f * g * t * t) / t, 0.f});
  }
  // The middle of ring k's band, straight above the face's centre.
  float ringHeight(int k) {
    // Rings count from 1 and the arrays from 0, so ring 7 reaches from ringRadii[7] out to
    // ringRadii[6]. Ring 10 has no ring inside it, and its band starts at the centre.
    const float outer = s.target.ringRadii[static_cast<size_t>(k - 1)];
    const float inner = k == 10 ? 0.f : s.target.ringRadii[static_cast<size_t>(k)];
    return s.target.face->transform().position().y + 0.5f * (outer + inner);
  }
  Collider& ring(int k) { return *s.target.rings[static_cast<size_t>(k - 1)]->getComponent<DiscCollider>(); }
  static Collider& boxOf(const char* name) { return *GameObject::find(name)->getComponent<BoxCollider>(); }

  bool nextAfterFate = false;
  // The trace listener below needs this engine, so the range is declared first and outlives it.
  Range range;
  TraceEvents log{range.engine};
  RangeScene s;
};

struct RingCase {
  const char* name;
  int ring;
};

class RingHit : public ArrowTest, public ::testing::WithParamInterface<RingCase> {
 public:
  // A mode's handler, to hear the event's arguments.
  void heard(int score, float distance) { heard_->push_back({score, distance}); }
  std::vector<std::pair<int, float>>* heard_ = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Rings, RingHit,
                         ::testing::Values(RingCase{"Ten", 10}, RingCase{"Seven", 7}, RingCase{"Four", 4},
                                           RingCase{"One", 1}),
                         [](const ::testing::TestParamInfo<RingCase>& c) { return std::string(c.param.name); });

TEST_P(RingHit, RingScoresOnceAndTheArrowSticksToTheTarget) {
  begin();
  const int k = GetParam().ring;
  std::vector<std::pair<int, float>> hits;
  // OnHit is shared by the whole class, so the handler has to be taken off again before the
  // fixture and the local list go away.
  Arrow::OnHit.subscribe(static_cast<RingHit*>(this), &RingHit::heard);
  // Set before the launch, because heard() writes through this pointer.
  heard_ = &hits;
  const float measured = arrowComponent().distance;
  launchAt(s.target.rings[9]->transform().position().x, ringHeight(k));
  ASSERT_TRUE(range.framesUntil([&] { return !hits.empty(); }, 300));
  // Further frames give a second ring contact time to show up, so a list of one means the arrow
  // scored once.
  range.frames(5);
  Arrow::OnHit.unsubscribe(static_cast<RingHit*>(this), &RingHit::heard);

  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].first, k);
  EXPECT_FLOAT_EQ(hits[0].second, measured);
  EXPECT_EQ(log.count("hit"), 1);
  EXPECT_EQ(log.count("fail"), 0);
  EXPECT_EQ(log.values("sound"), std::vector<std::string>{"arrowHitTarget"});
  EXPECT_EQ(log.count("vibrate"), 1);
  EXPECT_TRUE(arrowComponent().hitted);
  EXPECT_TRUE(body().isKinematic);
  EXPECT_EQ(arrow().transform().parent(), &s.target.root->transform());
  // It stays where it went in.
  const glm::vec3 at = arrow().transform().position();
  range.frames(10);
  EXPECT_NEAR(glm::length(arrow().transform().position() - at), 0.f, 1e-5f);
  // A stuck arrow rides along when the target moves.
  s.target.root->transform().translate({0.f, 0.5f, 0.f});
  EXPECT_NEAR(arrow().transform().position().y, at.y + 0.5f, 1e-4f);
}

TEST_F(ArrowTest, LaterContactsOfAHitArrowChangeNothing) {
  begin();
  launchAt(s.target.rings[9]->transform().position().x, ringHeight(7));
  ASSERT_TRUE(range.framesUntil([&] { return arrowComponent().hitted; }, 300));
  log.clear();
  // Ring 9 after ring 7, then the pole: still one hit, no failure, no sound.
  arrow().getComponent<Arrow>()->deliverTriggerEnter(ring(9));
  arrow().getComponent<Arrow>()->deliverTriggerEnter(boxOf("Cradle"));
  EXPECT_EQ(log.count("hit"), 0);
  EXPECT_EQ(log.count("fail"), 0);
  EXPECT_EQ(log.count("sound"), 0);
  EXPECT_TRUE(arrowComponent().hitted);
  EXPECT_FALSE(arrowComponent().failed);
}

TEST_F(ArrowTest, PoleFailsAndHoldsTheArrow) {
  begin();
  // The cradle bar under the boss is part of the stand.
  GameObject& cradle = *GameObject::find("Cradle");
  const glm::vec3 c = cradle.transform().position();
  // Half the bar's x scale is added because the arrow comes from +x and meets that side of the bar
  // first.
  launchAt(c.x + 0.5f * cradle.transform().lossyScale().x, c.y);
  ASSERT_TRUE(range.framesUntil([&] { return log.count("fail") > 0; }, 300));
  range.frames(5);
  EXPECT_EQ(log.count("fail"), 1);
  EXPECT_EQ(log.count("hit"), 0);
  EXPECT_EQ(log.count("sound", "arrowHitPole"), 1);
  EXPECT_TRUE(arrowComponent().failed);
  EXPECT_TRUE(body().isKinematic);
  EXPECT_EQ(arrow().transform().parent(), &s.target.root->transform());
}

TEST_F(ArrowTest, DeadZoneFailsAndTheArrowKeepsFallingThenHides) {
  begin();
  // Sideways out of the range, high enough to reach the wall before the ground.
  launch({0.f, 12.f, 60.f});
  ASSERT_TRUE(range.framesUntil([&] { return log.count("fail") > 0; }, 300));
  // Unlike a ring or the pole, a dead zone neither freezes the body nor takes the arrow as a
  // child.
  EXPECT_FALSE(body().isKinematic);
  EXPECT_EQ(arrow().transform().parent(), nullptr);
  // Ten frames are 0.25 s of game time, enough for a free fall well beyond the 0.1 asked for.
  const float y = arrow().transform().position().y;
  range.frames(10);
  EXPECT_LT(arrow().transform().position().y, y - 0.1f) << "out of bounds, it falls on";
  GameObject& gone = arrow();
  ASSERT_TRUE(range.framesUntil([&] { return !gone.activeSelf(); }, 120));
  EXPECT_EQ(log.count("fail"), 1);
  EXPECT_EQ(log.count("hit"), 0);
  EXPECT_FALSE(gone.getComponent<Arrow>()->failed) << "hidden, it is back to the pool's free state";
  EXPECT_FALSE(gone.getComponent<Arrow>()->thrown);
}

TEST_F(ArrowTest, HitAfterADeadZoneIsIgnoredButStillStopsTheArrow) {
  begin();
  launch({0.f, 12.f, 60.f});
  ASSERT_TRUE(range.framesUntil([&] { return log.count("fail") > 0; }, 300));
  // The first fate keeps the score and the flags, yet the contact still freezes the body and
  // attaches it to the target.
  arrowComponent().deliverTriggerEnter(ring(5));
  EXPECT_EQ(log.count("hit"), 0);
  EXPECT_TRUE(arrowComponent().failed);
  EXPECT_FALSE(arrowComponent().hitted);
  EXPECT_TRUE(body().isKinematic);
  EXPECT_EQ(arrow().transform().parent(), &s.target.root->transform());
}

TEST_F(ArrowTest, GroundStopsTheArrowAndFailsItOnlyAtRest) {
  begin();
  // Slow enough to land short of the target: from 1.5 up, with g = 10, the fall takes about 0.55 s
  // and covers some 5.5 units of the 30 to the target.
  launch({-10.f, 0.f, 0.f});
  // The sound marks the contact with the ground; the failure is a separate, later step that waits
  // for the body to sleep.
  ASSERT_TRUE(range.framesUntil([&] { return log.count("sound", "arrowHitGround") > 0; }, 300));
  EXPECT_TRUE(body().isKinematic);
  EXPECT_EQ(log.count("fail"), 0) << "not before the body is reported at rest";
  EXPECT_FALSE(arrowComponent().failed);
  const glm::vec3 at = arrow().transform().position();
  EXPECT_NEAR(head().y, 0.f, 0.05f) << "it stops where its head meets the ground";

  ASSERT_TRUE(range.framesUntil([&] { return log.count("fail") > 0; }, 300));
  EXPECT_TRUE(body().isSleeping());
  EXPECT_NEAR(glm::length(arrow().transform().position() - at), 0.f, 1e-5f);
  GameObject& gone = arrow();
  ASSERT_TRUE(range.framesUntil([&] { return !gone.activeSelf(); }, 120));
  EXPECT_EQ(log.count("fail"), 1);
}

struct LingerCase {
  const char* name;
  bool resumed;         // after a pause and resume in the first-person view the scale is 1
  int stillShownAfter;  // frames after the hit
  // Counted from the hit like stillShownAfter, so the test runs only the difference between the
  // two. One second is 40 frames at scale 1.5 and 60 at scale 1, with two frames of slack on
  // either side.
  int hiddenBy;
};

class Linger : public ArrowTest, public ::testing::WithParamInterface<LingerCase> {};

// One second of game time: 0.67 s of real time at the start-up scale 1.5, a whole second at 1.
INSTANTIATE_TEST_SUITE_P(Scales, Linger,
                         ::testing::Values(LingerCase{"ScaleOneAndAHalf", false, 38, 42},
                                           LingerCase{"ScaleOne", true, 58, 62}),
                         [](const ::testing::TestParamInfo<LingerCase>& c) { return std::string(c.param.name); });

TEST_P(Linger, AnArrowLingersItsLingerTimeOfGameTime) {
  begin();
  if (GetParam().resumed) {
    // The first call pauses and the second resumes, which leaves the scale at 1 instead of 1.5.
    s.game->TogglePause();
    s.game->TogglePause();
  }
  ASSERT_FLOAT_EQ(range.engine.timeScale(), GetParam().resumed ? 1.f : 1.5f);
  ASSERT_FLOAT_EQ(arrowComponent().arrowLifeTime, 1.f);
  launchAt(s.target.rings[9]->transform().position().x, ringHeight(8));
  ASSERT_TRUE(range.framesUntil([&] { return arrowComponent().hitted; }, 300));
  // Kept by reference, so the checks stay on the arrow that hit.
  GameObject& stuck = arrow();
  range.frames(GetParam().stillShownAfter);
  EXPECT_TRUE(stuck.activeSelf());
  range.frames(GetParam().hiddenBy - GetParam().stillShownAfter);
  EXPECT_FALSE(stuck.activeSelf());
  EXPECT_EQ(stuck.getComponent<Arrow>()->delayTimer, 0.f);
  EXPECT_FALSE(stuck.getComponent<Arrow>()->hitted);
}

TEST_F(ArrowTest, ALingeringArrowRaisesNothingWhileTheNextFlies) {
  // Has to come before begin(), which copies it into the options.
  nextAfterFate = true;
  begin();
  launchAt(s.target.rings[9]->transform().position().x, ringHeight(9));
  ASSERT_TRUE(range.framesUntil([&] { return s.drill->hits == 1; }, 300));
  Arrow& lingering = *s.shooter->Arrows[0]->getComponent<Arrow>();
  ASSERT_NE(s.shooter->currentArrow, s.shooter->Arrows[0]) << "the next arrow is on the bow";
  log.clear();
  launch({-10.f, 0.f, 0.f});
  // The lingering arrow has already hit, so ground and dead zone contacts must not count as a
  // failure of the arrow now in flight.
  lingering.deliverTriggerEnter(boxOf("Ground"));
  lingering.deliverTriggerEnter(boxOf("DeadZoneFar"));
  // Only 0.125 s of game time, too short for the new arrow to land, so a failure seen here could
  // not be its own.
  range.frames(5);
  EXPECT_EQ(log.count("fail"), 0);
  EXPECT_EQ(log.count("hit"), 0);
  EXPECT_EQ(s.drill->fails, 0);
}

TEST_F(ArrowTest, ResetClearsTheFlagsAndTheTimer) {
  begin();
  Arrow& a = arrowComponent();
  a.thrown = a.hitted = true;
  a.delayTimer = 0.4f;
  a.ResetArrow();
  EXPECT_FALSE(a.thrown);
  EXPECT_FALSE(a.hitted);
  EXPECT_FALSE(a.failed);
  EXPECT_EQ(a.delayTimer, 0.f);
}

}  // namespace
}  // namespace nock::test
