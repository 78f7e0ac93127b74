#include <gtest/gtest.h>

#include <unistd.h>

#include <charconv>
#include <fstream>
#include <cmath>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/game_host.h"
#include "app/script.h"
#include "app/shot_planner.h"
#include "platform/physics/physics_settings.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"
#include "range_fixture.h"

namespace nock::test {
namespace {

// The ring painted under a point of the face, from its place on the face (local x up, local z across):
// ring k reaches out to its outer radius; 0 is off the face.
int ringUnder(const RangeTarget& t, glm::vec3 facePoint) {
  const float r = std::sqrt(facePoint.x * facePoint.x + facePoint.z * facePoint.z);
  int ring = 0;
  for (int k = 1; k <= 10; ++k)
    if (r <= t.ringRadii[static_cast<size_t>(k - 1)]) ring = k;
  return ring;
}

int scoreOf(std::string_view line) {
  const auto at = line.find("\"score\":");
  int score = -1;
  if (at != std::string_view::npos) std::from_chars(line.data() + at + 8, line.data() + line.size(), score);
  return score;
}

struct Outcome {
  int aimed = 0;
  int reported = -1;  // -1: a failure
  int under = 0;      // the ring under the hit mark
  float radius = 0;   // of the hit mark on the face
};

// How far past a ring's edge the physics may report a contact: its swept contact comes up to about a
// millimetre early along the arrow's path (0.85 mm seen in sweeps a tenth of a millimetre apart across the
// edges). That is inside the painted line between two rings, and far below a ring's width.
constexpr float kContactTolerance = 0.0015f;

// Every arrow's fate with the ring under its head at the moment of the hit, heard from the trace. The hit
// event is written before the modes hear it, so the shooter's current arrow is still the one that hit.
class Outcomes {
 public:
  Outcomes(Engine& engine, const RangeScene& scene, std::vector<int> aims)
      : engine_(engine), s_(scene), aims_(std::move(aims)) {
    id_ = engine.trace().addListener([this](std::string_view ev, std::string_view, std::string_view line) {
      if (ev == "throw") ++thrown_;
      if (ev != "hit" && ev != "fail") return;
      Outcome o;
      o.aimed = thrown_ > 0 ? aims_[static_cast<size_t>(thrown_ - 1) % aims_.size()] : 0;
      if (ev == "hit") {
        o.reported = scoreOf(line);
        const GameObject& mark = s_.shooter->currentArrow->child(0).child(0).child(0);
        const glm::vec3 p = s_.target.face->transform().inverseTransformPoint(mark.transform().position());
        o.under = ringUnder(s_.target, p);
        o.radius = std::sqrt(p.x * p.x + p.z * p.z);
      }
      all.push_back(o);
    });
  }
  ~Outcomes() { engine_.trace().removeListener(id_); }
  Outcomes(const Outcomes&) = delete;
  Outcomes& operator=(const Outcomes&) = delete;

  int hitsOnAim() const {
    int n = 0;
    for (const Outcome& o : all) n += o.reported == o.aimed;
    return n;
  }
  // Hits whose reported ring is not the ring under the head, beyond the contact tolerance.
  std::vector<Outcome> mismatches() const {
    std::vector<Outcome> out;
    for (const Outcome& o : all) {
      if (o.reported < 0 || o.reported == o.under) continue;
      // The edge between the two rings: the outer edge of the inner one of them.
      const int inner = std::max(o.reported, o.under);
      const float edge = s_.target.ringRadii[static_cast<size_t>(inner - 1)];
      if (std::abs(o.radius - edge) > kContactTolerance || std::abs(o.reported - o.under) > 1) out.push_back(o);
    }
    return out;
  }

  std::vector<Outcome> all;

 private:
  Engine& engine_;
  const RangeScene& s_;
  std::vector<int> aims_;
  int thrown_ = 0;
  int id_ = 0;
};

class AutoplayTest : public ::testing::Test {
 protected:
  AutoplayTest() : ui(range.input, "/usr/share/fonts/truetype/dejavu"), render(nullptr), host(range.input, ui, render, ".") {
    range.engine.addSystem(&ui);
    range.engine.addSystem(&render);
  }
  ~AutoplayTest() override {
    range.engine.loadSceneNow("Empty");
    range.engine.removeSystem(&render);
    range.engine.removeSystem(&ui);
  }

  // Runs the script to its end, at most `frameLimit` frames; the runner's error when it stopped on one.
  std::string run(const std::string& script, int frameLimit) {
    ScriptRunner runner(range.engine, host);
    addAutoplayCommands(runner, range.engine, host);
    std::string error;
    if (!runner.load(script, error)) return error;
    for (int i = 0; i < frameLimit && !runner.finished(); ++i) {
      runner.beforeFrame();
      if (runner.finished()) break;
      range.engine.frame(kFrame);
    }
    if (!runner.finished()) return "the script did not end in time";
    return runner.error();
  }
  static std::string aimScript(const std::vector<int>& rings, int shots) {
    std::string script;
    for (int i = 0; i < shots; ++i) script += "aim " + std::to_string(rings[static_cast<size_t>(i) % rings.size()]) + "\n";
    return script;
  }

  Range range;
  UiSystem ui;
  RenderSystem render;
  GameHost host;
};

struct SetUp {
  const char* name;
  float targetX, faceRadius, centreHeight;
  bool thirdPerson;
};

class AimAtEveryRing : public AutoplayTest, public ::testing::WithParamInterface<SetUp> {};

// The story scene's three target set-ups, in both views.
INSTANTIATE_TEST_SUITE_P(
    SetUps, AimAtEveryRing,
    ::testing::Values(SetUp{"StandardThirdPerson", 0.f, 1.f, 1.7f, true}, SetUp{"FarHighThirdPerson", -8.f, 0.8f, 2.4f, true},
                      SetUp{"SmallTallThirdPerson", 6.f, 0.6f, 3.f, true}, SetUp{"StandardFirstPerson", 0.f, 1.f, 1.7f, false},
                      SetUp{"SmallTallFirstPerson", 6.f, 0.6f, 3.f, false}),
    [](const ::testing::TestParamInfo<SetUp>& c) { return std::string(c.param.name); });

TEST_P(AimAtEveryRing, TwoHundredShotsHitTheRingAimedAt) {
  RangeOptions o;
  o.targetX = GetParam().targetX;
  o.faceRadius = GetParam().faceRadius;
  o.centreHeight = GetParam().centreHeight;
  o.linger = 0.3f;
  // The arrow is placed at different spots along the shooter's line.
  o.spawns = {{30.f, 1.5f, 0.f}, {26.f, 1.2f, 0.f}, {33.f, 1.9f, 0.f}, {28.f, 1.6f, 0.f}};
  RangeScene s = range.load(o);
  range.frames(2);
  if (GetParam().thirdPerson) s.game->SwitchViewMode();
  ASSERT_EQ(s.game->fpvMode, !GetParam().thirdPerson);

  // Rings in a scrambled order, so each shot's aim differs from the last.
  const std::vector<int> rings{10, 3, 7, 1, 9, 5, 2, 8, 4, 6, 10, 9};
  Outcomes outcomes(range.engine, s, rings);
  ASSERT_EQ(run(aimScript(rings, 200), 200 * 600), "");
  ASSERT_EQ(outcomes.all.size(), 200u);
  EXPECT_GE(outcomes.hitsOnAim(), 190) << "at least 95 % on the ring aimed at";
  for (const Outcome& m : outcomes.mismatches())
    ADD_FAILURE() << "reported ring " << m.reported << " over ring " << m.under << " at radius " << m.radius
                  << " (aimed at " << m.aimed << ")";
}

TEST_F(AutoplayTest, ReportedRingIsTheRingUnderTheHeadAcrossTheWholeFace) {
  RangeOptions o;
  o.linger = 0.3f;
  RangeScene s = range.load(o);
  range.frames(2);
  s.game->SwitchViewMode();
  Outcomes outcomes(range.engine, s, {0});

  // Heights from below the face to above it, 5 mm apart, so that every ring edge is met from both sides.
  const glm::vec3 centre = s.target.face->transform().position();
  const float front = s.target.rings[0]->transform().position().x;
  const glm::vec2 start{0.3f, 0.7f};
  const int shots = 420;
  for (int i = 0; i <= shots; ++i) {
    const float aimY = centre.y - 1.05f + 2.1f * static_cast<float>(i) / static_cast<float>(shots);
    Shooter& sh = *s.shooter;
    ASSERT_TRUE(range.framesUntil([&] { return sh.currentArrow && !sh.isArrowShooted && !sh.isPressed; }, 600));
    range.press(start);
    // As a player corrects the drag while watching the arrow pull back.
    for (int f = 0; f < 6; ++f) {
      range.frames(1);
      const glm::vec3 head = sh.currentArrow->child(0).child(0).child(0).transform().position();
      auto vy = solveVertical({head, Physics::gravity()}, {-40.f, 0.f, 0.f}, front, aimY, -20.f, 20.f);
      ASSERT_TRUE(vy);
      range.move(start + glm::vec2(0.4f, -*vy / 60.f));
    }
    range.frames(1);
    range.release(start);
    range.frames(2);
  }
  ASSERT_TRUE(range.framesUntil([&] { return static_cast<int>(outcomes.all.size()) == shots + 1; }, 600));

  std::vector<int> seen(11, 0);
  for (const Outcome& h : outcomes.all)
    if (h.reported >= 0) ++seen[static_cast<size_t>(h.reported)];
  for (int k = 1; k <= 10; ++k) EXPECT_GE(seen[static_cast<size_t>(k)], 30) << "ring " << k;
  for (const Outcome& m : outcomes.mismatches())
    ADD_FAILURE() << "reported ring " << m.reported << " over ring " << m.under << " at radius " << m.radius;
}

TEST_F(AutoplayTest, AimZeroMissesIntoTheGround) {
  RangeScene s = range.load();
  range.frames(2);
  s.game->SwitchViewMode();
  TraceEvents log(range.engine);
  ASSERT_EQ(run("aim 0\naim 0\n", 2000), "");
  EXPECT_EQ(log.count("fail"), 2);
  EXPECT_EQ(log.count("hit"), 0);
  EXPECT_EQ(log.count("sound", "arrowHitGround"), 2);
}

TEST_F(AutoplayTest, AimStopsTheScriptOnARingItCannotTake) {
  range.load();
  range.frames(2);
  const std::string error = run("frames 1\naim 11\n", 100);
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  EXPECT_NE(error.find("aim takes a ring from 1 to 10"), std::string::npos) << error;
}

TEST_F(AutoplayTest, AimStopsTheScriptWhenNoTargetShows) {
  RangeScene s = range.load();
  range.frames(2);
  s.target.root->setActive(false);
  const std::string error = run("aim 5\n", 600);
  EXPECT_NE(error.find("ring 5 can't be reached"), std::string::npos) << error;
  EXPECT_FALSE(s.shooter->isArrowShooted) << "nothing is shot at a target that is not there";
}

TEST_F(AutoplayTest, AimWaitsForPlayToStart) {
  RangeOptions o;
  o.startAtOnce = false;  // the help panel is up
  RangeScene s = range.load(o);
  range.frames(2);
  TraceEvents log(range.engine);
  ScriptRunner runner(range.engine, host);
  addAutoplayCommands(runner, range.engine, host);
  std::string error;
  ASSERT_TRUE(runner.load("aim 8\n", error));
  for (int i = 0; i < 120; ++i) {
    runner.beforeFrame();
    range.engine.frame(kFrame);
  }
  EXPECT_EQ(log.count("throw"), 0);
  s.game->StartPlay();
  for (int i = 0; i < 300 && !runner.finished(); ++i) {
    runner.beforeFrame();
    range.engine.frame(kFrame);
  }
  EXPECT_TRUE(runner.finished());
  EXPECT_FALSE(runner.failed()) << runner.error();
  EXPECT_EQ(log.values("hit"), std::vector<std::string>{"8"});
}

// Resident memory of this process, in bytes.
long residentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

TEST_F(AutoplayTest, AThousandShotsReuseThePoolWithoutGrowingMemory) {
  // Arrows linger their usual second, so a few stand in the target while the next ones fly.
  RangeScene s = range.load();
  range.frames(2);
  s.game->SwitchViewMode();
  const std::vector<int> rings{10, 6, 3, 8, 1, 9, 4, 7, 2, 5};
  int fates = 0;
  const int id = range.engine.trace().addListener([&](std::string_view ev, std::string_view, std::string_view) {
    if (ev == "hit" || ev == "fail") ++fates;
  });

  ASSERT_EQ(run(aimScript(rings, 100), 100 * 600), "");
  const size_t poolAfterWarmUp = s.shooter->Arrows.size();
  const long memoryAfterWarmUp = residentBytes();
  ASSERT_EQ(run(aimScript(rings, 900), 900 * 600), "");
  range.engine.trace().removeListener(id);

  EXPECT_EQ(fates, 1000);
  EXPECT_EQ(s.shooter->Arrows.size(), poolAfterWarmUp) << "the pool stops growing once arrows come back";
  EXPECT_LE(s.shooter->Arrows.size(), 4u) << "no more arrows than can linger at once";
  EXPECT_EQ(s.shooter->TrajectoryPoints.size(), 10u);
#if defined(__SANITIZE_ADDRESS__)
  // The address sanitizer keeps freed memory in quarantine, so resident memory tells nothing there; its own
  // leak check stands in.
  (void)memoryAfterWarmUp;
#else
  // A generous bound for the allocator's own slack; a leak of ten kilobytes a shot fails it.
  EXPECT_LT(residentBytes() - memoryAfterWarmUp, 8l << 20);
#endif
}

}  // namespace
}  // namespace nock::test
