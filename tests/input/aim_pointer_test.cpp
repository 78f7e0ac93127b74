// The pointer that keys and a gamepad drive: where the draw presses, how fast the aim moves it, and when it
// presses and lets go.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/render/aim_pointer.h"

namespace nock {
namespace {

constexpr glm::vec2 kScreen{1000.f, 500.f};

TEST(AimPointer, VelocityFromKeysAndStick) {
  struct Case {
    const char* name;
    glm::vec2 keys, stick;
    glm::vec2 expected;  // window fractions per second
  };
  const float s = AimPointer::kSpeed;
  const float d = s / std::sqrt(2.f);
  const Case cases[] = {
      {"nothing held", {0, 0}, {0, 0}, {0, 0}},
      {"right key", {1, 0}, {0, 0}, {s, 0}},
      {"down key", {0, -1}, {0, 0}, {0, -s}},
      {"diagonal keys go no faster", {1, 1}, {0, 0}, {d, d}},
      {"stick inside the dead zone", {0, 0}, {0.19f, 0}, {0, 0}},
      {"stick full up", {0, 0}, {0, 1}, {0, s}},
      {"stick half way past the dead zone", {0, 0}, {-0.6f, 0}, {-0.5f * s, 0}},
      {"stick beyond full counts as full", {0, 0}, {1, 1}, {d, d}},
      {"key and stick together go no faster", {1, 0}, {1, 0}, {s, 0}},
      {"key against stick cancel", {1, 0}, {-1, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    AimControls a;
    a.keys = c.keys;
    a.stick = c.stick;
    const glm::vec2 v = AimPointer::velocity(a);
    EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << c.name;
    EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << c.name;
  }
}

// One frame of a sequence: the controls, whether the game takes aim input and whether a mouse holds the
// pointer; and what the pointer does.
struct Frame {
  bool draw;
  glm::vec2 keys;
  bool enabled;
  bool busy;
  bool press, move, release;
  glm::vec2 position;  // pixels, checked when pressing, moving or releasing
};

struct Sequence {
  const char* name;
  std::vector<Frame> frames;
};

class AimPointerSequence : public ::testing::TestWithParam<Sequence> {};

TEST_P(AimPointerSequence, PressesMovesAndReleasesThePointer) {
  AimPointer p;
  const float dt = 0.5f;  // half a second a frame: 0.2 of the window per frame at full speed
  int i = 0;
  for (const Frame& f : GetParam().frames) {
    AimControls c;
    c.draw = f.draw;
    c.keys = f.keys;
    const AimPointer::Step s = p.update(c, f.enabled, f.busy, dt, kScreen);
    EXPECT_EQ(s.press, f.press) << "frame " << i;
    EXPECT_EQ(s.move, f.move) << "frame " << i;
    EXPECT_EQ(s.release, f.release) << "frame " << i;
    if (s.press || s.move || s.release) {
      EXPECT_NEAR(s.position.x, f.position.x, 1e-3f) << "frame " << i;
      EXPECT_NEAR(s.position.y, f.position.y, 1e-3f) << "frame " << i;
    }
    ++i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Aim, AimPointerSequence,
    ::testing::Values(
        // Space down presses at the middle, the right key drags 200 px a frame, space up releases there.
        Sequence{"DrawAimShoot",
                 {{true, {0, 0}, true, false, true, false, false, {500, 250}},
                  {true, {1, 0}, true, false, false, true, false, {700, 250}},
                  {true, {0, 0}, true, false, false, false, false, {}},
                  {false, {0, 0}, true, false, false, false, true, {700, 250}}}},
        // The aim keys do nothing without a draw: there is no pointer to move.
        Sequence{"AimWithoutDraw", {{false, {1, 1}, true, false, false, false, false, {}}}},
        // The pointer stops at the window's edge (the margin there cancels a draw, as for a finger).
        Sequence{"StopsAtTheEdge",
                 {{true, {0, 0}, true, false, true, false, false, {500, 250}},
                  {true, {0, 1}, true, false, false, true, false, {500, 350}},
                  {true, {0, 1}, true, false, false, true, false, {500, 450}},
                  {true, {0, 1}, true, false, false, true, false, {500, 500}},
                  {true, {0, 1}, true, false, false, false, false, {}}}},
        // No draw starts while the game takes no aim input or a mouse holds the pointer; held on, it starts
        // once both allow it.
        Sequence{"WaitsForTheGameAndTheMouse",
                 {{true, {0, 0}, false, false, false, false, false, {}},
                  {true, {0, 0}, true, true, false, false, false, {}},
                  {true, {0, 0}, true, false, true, false, false, {500, 250}}}},
        // A draw that began ends on its release even when the game stopped taking aim input meanwhile.
        Sequence{"ReleaseAfterTheGameStopped",
                 {{true, {0, 0}, true, false, true, false, false, {500, 250}},
                  {true, {-1, 0}, false, false, false, true, false, {300, 250}},
                  {false, {0, 0}, false, false, false, false, true, {300, 250}}}},
        // A second draw presses at the middle again, not where the last one ended.
        Sequence{"EachDrawStartsAtTheMiddle",
                 {{true, {1, 0}, true, false, true, false, false, {500, 250}},
                  {true, {1, 0}, true, false, false, true, false, {700, 250}},
                  {false, {0, 0}, true, false, false, false, true, {700, 250}},
                  {true, {0, 0}, true, false, true, false, false, {500, 250}}}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace nock
