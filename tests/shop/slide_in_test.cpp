// Panels sliding in from their edge: a real interface rectangle with the slide-in beside it, on a screen
// of a chosen size, stepped frame by frame.
#include "menus/UI_SlideIn.h"

#include <gtest/gtest.h>

#include <string>

#include <glm/vec2.hpp>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/render/screen.h"

namespace nock::test {
namespace {

using Slide = UI_SlideIn::SlideType;

class SlideInTest : public ::testing::Test {
 protected:
  // The screen size is static, so the default is put back for the tests that follow.
  ~SlideInTest() override { Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

  // A panel at its authored place, built hidden so that the scene's settings are in before it wakes; showing
  // it enables the slide-in, which sends the panel out at once.
  UI_SlideIn& panel(Slide type, float smooth, glm::vec2 target, glm::ivec2 screen = {1280, 720}) {
    // The size is set before the panel is enabled, because the distance it is sent out is one
    // screen measured at that moment.
    Screen::setSize(screen.x, screen.y);
    GameObject& o = GameObject::createUi("Panel");
    o.rectTransform()->place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, target, {600.f, 400.f});
    o.setActive(false);
    UI_SlideIn& s = o.addComponent<UI_SlideIn>();
    s.slideType = type;
    s.smooth = smooth;
    o.setActive(true);
    return s;
  }
  // The place where the panel is now. The component's own anchoredPosition is a different value,
  // the target it moves towards.
  static glm::vec2 at(const UI_SlideIn& s) { return s.gameObject().rectTransform()->anchoredPosition; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60.0);
  }
  Engine engine;
};

TEST_F(SlideInTest, APanelFromTheBottomStartsOneScreenDownAndCoversHalfTheWayOnTheFirstFrame) {
  UI_SlideIn& s = panel(Slide::FromBottom, 0.5f, {0.f, 0.f}, {1080, 1920});
  EXPECT_FLOAT_EQ(at(s).y, -1920.f);
  frames(1);
  // Each frame covers a fixed share of the way still left, not of the whole way: with smooth 0.5
  // that is half, so -1920 becomes -960 and then -480.
  EXPECT_FLOAT_EQ(at(s).y, -960.f);
  frames(1);
  EXPECT_FLOAT_EQ(at(s).y, -480.f);
  EXPECT_FLOAT_EQ(at(s).x, 0.f);
}

struct EdgeCase {
  const char* name;
  Slide type;
  glm::vec2 out;         // right after enabling, for a target (100, 50) on a 1280 x 720 screen
  // The share is the smoothstep of smooth: 3 * 0.25^2 - 2 * 0.25^3 = 0.1875 - 0.03125 = 0.15625.
  glm::vec2 firstFrame;  // after one frame with smooth 0.25 (s = 0.15625)
};

class SlideEdges : public SlideInTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(SlideEdges, EachTypeEntersFromItsEdgeAlongItsOwnAxis) {
  const EdgeCase& c = GetParam();
  UI_SlideIn& s = panel(c.type, 0.25f, {100.f, 50.f});
  EXPECT_FLOAT_EQ(at(s).x, c.out.x);
  EXPECT_FLOAT_EQ(at(s).y, c.out.y);
  EXPECT_FLOAT_EQ(s.anchoredPosition.x, 100.f) << "the authored place stays the target";
  EXPECT_FLOAT_EQ(s.anchoredPosition.y, 50.f);
  frames(1);
  EXPECT_NEAR(at(s).x, c.firstFrame.x, 1e-3);
  EXPECT_NEAR(at(s).y, c.firstFrame.y, 1e-3);
  // Each frame leaves 0.84375 of the distance, so the panel nears its place without a fixed end.
  // After 120 more frames the rest is far below the tolerance.
  frames(120);
  EXPECT_NEAR(at(s).x, 100.f, 0.01f);
  EXPECT_NEAR(at(s).y, 50.f, 0.01f);
}

// From the left the panel starts at 100 - 1280 = -1180, and the first frame adds 1280 * 0.15625 =
// 200, giving -980. From the bottom it is 50 - 720 = -670, then 112.5 more, giving -557.5. The
// other coordinate stays at its target throughout.
INSTANTIATE_TEST_SUITE_P(
    Panels, SlideEdges,
    ::testing::Values(EdgeCase{"FromBottom", Slide::FromBottom, {100.f, -670.f}, {100.f, -557.5f}},
                      EdgeCase{"FromTop", Slide::FromTop, {100.f, 770.f}, {100.f, 657.5f}},
                      EdgeCase{"FromLeft", Slide::FromLeft, {-1180.f, 50.f}, {-980.f, 50.f}},
                      EdgeCase{"FromRight", Slide::FromRight, {1380.f, 50.f}, {1180.f, 50.f}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SlideInTest, SmoothZeroLeavesThePanelOffScreen) {
  UI_SlideIn& s = panel(Slide::FromLeft, 0.f, {0.f, 0.f});
  frames(30);
  // The smoothstep of zero is zero, so no frame covers any of the way.
  EXPECT_FLOAT_EQ(at(s).x, -1280.f);
}

TEST_F(SlideInTest, SmoothOneOrMorePutsThePanelAtItsPlaceOnTheNextFrame) {
  // Values above one count as one, so even 40 lands on the target and does not overshoot it.
  for (float smooth : {1.f, 1.5f, 40.f}) {
    UI_SlideIn& s = panel(Slide::FromTop, smooth, {-20.f, 35.f});
    ASSERT_FLOAT_EQ(at(s).y, 755.f);
    frames(1);
    EXPECT_FLOAT_EQ(at(s).y, 35.f) << "smooth " << smooth;
    // The panel is destroyed and a frame run before the next value, so each round has a panel of
    // its own.
    s.gameObject().destroy();
    frames(1);
  }
}

TEST_F(SlideInTest, CloseWindowOnAHorizontalPanelChangesNothingVisible) {
  UI_SlideIn& s = panel(Slide::FromRight, 1.f, {100.f, 50.f});
  frames(1);
  s.CloseWindow();
  // The target's height is replaced and not added to: 1.25 * 720 = 900, whatever it was before. A
  // horizontal panel moves only in x, so its visible place stays at y = 50.
  EXPECT_FLOAT_EQ(s.anchoredPosition.y, 900.f) << "the target is raised all the same";
  frames(60);
  EXPECT_FLOAT_EQ(at(s).x, 100.f);
  EXPECT_FLOAT_EQ(at(s).y, 50.f);
}

TEST_F(SlideInTest, CloseWindowSendsAVerticalPanelUpAndAReopenedOneTowardsTheRaisedTarget) {
  UI_SlideIn& s = panel(Slide::FromBottom, 1.f, {0.f, -100.f});
  frames(1);
  ASSERT_FLOAT_EQ(at(s).y, -100.f);
  ASSERT_TRUE(s.call("CloseWindow"));
  frames(1);
  EXPECT_FLOAT_EQ(at(s).y, 900.f) << "1.25 screen heights";
  s.gameObject().setActive(false);
  // Enabling sends the panel one screen down from where it is, 900 - 720 = 180, but does not
  // restore the authored target. It therefore slides back up to 900 and not to -100.
  s.gameObject().setActive(true);
  EXPECT_FLOAT_EQ(at(s).y, 180.f) << "one screen below where it was";
  frames(1);
  EXPECT_FLOAT_EQ(at(s).y, 900.f);
}

// Enabling a panel again mid-slide starts from wherever it was, one screen further out.
TEST_F(SlideInTest, OpeningAgainMidSlideStartsOneScreenFurtherOut) {
  UI_SlideIn& s = panel(Slide::FromBottom, 0.5f, {0.f, 0.f});
  frames(1);
  ASSERT_FLOAT_EQ(at(s).y, -360.f);
  // The start is taken from the current place, -360 - 720 = -1080, while the target is still zero.
  // The next frame halves that to -540.
  s.OpenWindow();
  EXPECT_FLOAT_EQ(at(s).y, -1080.f);
  frames(1);
  EXPECT_FLOAT_EQ(at(s).y, -540.f);
}

TEST_F(SlideInTest, AHiddenPanelDoesNotMove) {
  UI_SlideIn& s = panel(Slide::FromBottom, 0.5f, {0.f, 0.f});
  s.gameObject().setActive(false);
  frames(10);
  // Enabling had already sent the panel out to -720. Hiding it stops the steps and leaves it at
  // that place.
  EXPECT_FLOAT_EQ(at(s).y, -720.f);
}

}  // namespace
}  // namespace nock::test
