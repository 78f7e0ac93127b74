// The match's own interface on the screens the game is made for, from a 4:3 tablet to a 19.5:9 phone:
// the match plate and the turn pill keep to the screen and clear of the buttons, every label fits its
// rectangle with long names and wide values, and the match panel's lines fit its card.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/font_library.h"
#include "versus_world.h"

namespace nock::test {
namespace {

// Each case loads the match, gives the screen the case's size and runs a frame, then measures what
// the interface made of it. One test compares the pixel rectangles of the plate, the pill and the
// controls around them. The other writes long strings into the labels and lays each one out again
// with its font, comparing text size with the label's own rectangle. Both allow the same half
// pixel of rounding.
struct ScreenCase {
  const char* name;
  int width, height;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScreenCase; failures then show the case's name.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

constexpr float kSlack = 0.5f;  // pixels: rounding, not layout

Rect pixels(const GameObject& o) {
  const std::optional<Rect> r = screenRectOf(*o.transform().asRect());
  return r ? *r : Rect{};
}
bool inside(const Rect& inner, const Rect& outer) {
  return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
         inner.max().x <= outer.max().x + kSlack && inner.max().y <= outer.max().y + kSlack;
}
// The shared area runs from the larger minimum to the smaller maximum, and is negative on an axis
// where the two are apart. Both axes must share more than the slack: spans 0 to 100 and 99.6 to
// 200 share 0.4 and count as clear.
bool overlap(const Rect& a, const Rect& b) {
  const glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max(), b.max());
  return hi.x - lo.x > kSlack && hi.y - lo.y > kSlack;
}

class VersusLayout : public ::testing::TestWithParam<ScreenCase> {
 protected:
  // The size changes after loading, so the frame is needed for the interface to follow it before
  // anything is measured.
  void SetUp() override {
    world.load("Robin Longbow");
    Screen::setSize(GetParam().width, GetParam().height);
    world.frame();
  }
  // Lays a label out as it is drawn and checks that its lines fit its rectangle.
  void expectFits(Text& t) {
    const FontLibrary& fonts = world.ui.fonts();
    ASSERT_TRUE(fonts.ready());
    const Rect r = t.gameObject().rectTransform()->rect();
    t.layout(fonts, r);
    const Font& f = fonts.face(t.bold);
    const float scale = f.emScale(t.fontSize);
    const float glyphs = (f.ascent() - f.descent()) * scale;
    const float line = (f.ascent() - f.descent() + f.lineGap()) * scale * t.lineSpacing;
    // The line gap counts between lines only, not after the last. With ascent 30, descent -10, gap
    // 4 and spacing 1, a line advances 44 and two lines need 44 + 40 = 84.
    const float height = static_cast<float>(t.lineCount() - 1) * line + glyphs;
    const std::string what = t.gameObject().path() + " \"" + t.text() + "\"";
    EXPECT_LE(t.textWidth(), r.size.x + kSlack) << what;
    EXPECT_LE(height, r.size.y + kSlack) << what;
  }
  void expectLabelsFit(const GameObject& root) {
    std::vector<Text*> texts;
    root.getComponentsInChildren<Text>(texts);
    for (Text* t : texts)
      if (!t->text().empty()) expectFits(*t);
  }
  VersusWorld world;
};

TEST_P(VersusLayout, MatchPlateStaysOnScreenAndClearOfTheButtons) {
  const Rect screen{{0.f, 0.f}, {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}};
  GameObject* plate = GameObject::find("MatchPanel");
  GameObject* pill = GameObject::find("TurnPill");
  ASSERT_NE(plate, nullptr);
  ASSERT_NE(pill, nullptr);
  EXPECT_TRUE(inside(pixels(*plate), screen));
  EXPECT_TRUE(inside(pixels(*pill), screen));
  EXPECT_FALSE(overlap(pixels(*plate), pixels(*pill)));
  for (const char* other : {"TogglePause", "SwitchViewMode", "ToggleDebugPanel", "BonusPanel", "TargetCard"}) {
    GameObject* o = GameObject::find(other);
    ASSERT_NE(o, nullptr) << other;
    EXPECT_FALSE(overlap(pixels(*plate), pixels(*o))) << other;
    EXPECT_FALSE(overlap(pixels(*pill), pixels(*o))) << other;
  }
}

TEST_P(VersusLayout, LabelsFitWithLongNamesAndWideValues) {
  Controller1V1& m = world.mode();
  m.scoreTxt->setText("118");
  m.scoreP2Txt->setText("118");
  m.arrowsCountTxt->setText("13");
  m.arrows2CountTxt->setText("13");
  m.Player_Turn_Text->setText("Robin Longbow's Turn");
  world.parts.cue->banner->setText("Robin Longbow's Turn");
  world.frame();
  expectLabelsFit(*GameObject::find("MatchPanel"));
  expectFits(*m.Player_Turn_Text);
  expectFits(*world.parts.cue->banner);

  // Ends the match directly, without shooting the arrows. The panel's texts are set afterwards, so
  // nothing written on completion can replace the long ones.
  m.complete_game();
  world.frame();
  m.Winner_Name_text->setText("Winner is Robin Longbow");
  m.Good_Job_Text->setText("Good Job Robin Longbow");
  m.Complte_Score_P1->setText("118");
  m.Complte_Score_P2->setText("118");
  expectLabelsFit(*m.Panel_Game_Complete);
}

// GoogleTest allows only letters, digits and underscores in these names, hence 19_5x9.
INSTANTIATE_TEST_SUITE_P(Screens, VersusLayout,
                         ::testing::Values(ScreenCase{"Desktop720p", 1280, 720}, ScreenCase{"Full1080p", 1920, 1080},
                                           ScreenCase{"Phone19_5x9", 2340, 1080},
                                           ScreenCase{"Tablet4x3", 1024, 768}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nock::test
