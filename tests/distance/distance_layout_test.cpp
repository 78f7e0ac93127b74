// The distance scene's interface on the screens it is made for, 16:9, a 19.5:9 phone and a 4:3 tablet held
// sideways: the HUD's groups keep to the screen and clear of each other with the widest values they meet,
// every part stays inside its group, the labels fit, and the gauge's archer walks away from the target as
// the distance grows.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/common.hpp>

#include "distance_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/font_library.h"
#include "platform/ui/graphic.h"
#include "platform/ui/toggle.h"
#include "platform/render/camera.h"
#include "scenes/DistanceBoard.h"
#include "scenes/DistanceTrack.h"

namespace nock::test {
namespace {

struct ScreenCase {
  const char* name;
  int width, height;
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

constexpr float kSlack = 0.5f;

Rect pixels(const GameObject& o) {
  const std::optional<Rect> r = screenRectOf(*o.transform().asRect());
  return r ? *r : Rect{};
}
bool inside(const Rect& inner, const Rect& outer) {
  return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
         inner.max().x <= outer.max().x + kSlack && inner.max().y <= outer.max().y + kSlack;
}
bool overlap(const Rect& a, const Rect& b) {
  const glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max(), b.max());
  return hi.x - lo.x > kSlack && hi.y - lo.y > kSlack;
}
bool drawsSomething(const GameObject& o) {
  for (const auto& c : o.components())
    if (dynamic_cast<const Graphic*>(c.get()) && c->isActiveAndEnabled()) return true;
  return false;
}
void shownGraphics(const GameObject& root, std::vector<const GameObject*>& out) {
  for (int i = 0; i < root.childCount(); ++i) {
    const GameObject& c = root.child(i);
    if (!c.activeInHierarchy()) continue;
    if (drawsSomething(c)) out.push_back(&c);
    shownGraphics(c, out);
  }
}

class DistanceLayout : public ::testing::TestWithParam<ScreenCase> {
 protected:
  void SetUp() override {
    world = std::make_unique<DistanceWorld>(GetParam().width, GetParam().height);
    world->load();
  }
  Rect screen() const {
    return Rect{{0.f, 0.f}, {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}};
  }
  GameObject& hud() const { return *world->parts.ui.shared.GameUI; }

  // The HUD late in a long game: the widest values, the lives pop-up at full size, one wind sign up.
  void showBusyHud(int wind) {
    ControllerDistance& m = world->mode();
    m.distanceTxt->setText("188.8 M");
    m.bestDistanceTxt->setText("188.8 M");
    m.My_Lifes_Text->setText("188");
    world->game().Player_Name->setText("Robin Longbow");
    m.pop_delta_hearts->getComponentInChildren<Text>(true)->setText("+2");
    m.pop_delta_hearts->transform().setLocalScale(glm::vec3(1.f));
    for (int i = 0; i < 9; ++i) m.WindImgs[static_cast<size_t>(i)]->setActive(i == wind);
    world->parts.ui.shared.Stop_Play_Image->setActive(true);
    world->parts.ui.shared.HandImage->setActive(true);
    world->parts.ui.shared.DebugButtonsPanel->setActive(true);
    world->frame();
  }

  void expectFits(Text& t) {
    const FontLibrary& fonts = world->ui.fonts();
    ASSERT_TRUE(fonts.ready());
    const Rect r = t.gameObject().rectTransform()->rect();
    t.layout(fonts, r);
    const Font& f = fonts.face(t.bold);
    const float scale = f.emScale(t.fontSize);
    const float glyphs = (f.ascent() - f.descent()) * scale;
    const float line = (f.ascent() - f.descent() + f.lineGap()) * scale * t.lineSpacing;
    const float height = static_cast<float>(t.lineCount() - 1) * line + glyphs;
    const std::string what = t.gameObject().path() + " \"" + t.text() + "\"";
    EXPECT_LE(t.textWidth(), r.size.x + kSlack) << what;
    EXPECT_LE(height, r.size.y + kSlack) << what;
  }

  // A distance board's face in window pixels, as the main camera sees it: the box around its corners.
  Rect boardOnScreen(DistanceBoard& which) const {
    GameObject* face = nullptr;
    GameObject& board = which.gameObject();
    for (int i = 0; i < board.childCount(); ++i)
      if (board.child(i).name() == "Face") face = &board.child(i);
    EXPECT_NE(face, nullptr);
    const Camera* camera = Camera::main();
    EXPECT_NE(camera, nullptr);
    if (!face || !camera) return Rect{};
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (float x : {-0.5f, 0.5f})
      for (float y : {-0.5f, 0.5f}) {
        const glm::vec3 p = camera->worldToScreenPoint(face->transform().transformPoint({x, y, -0.5f}));
        EXPECT_GT(p.z, 0.f) << "in front of the camera";
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
      }
    return Rect{lo, hi - lo};
  }

  std::unique_ptr<DistanceWorld> world;
};

TEST_P(DistanceLayout, HudGroupsStayOnScreenAndClearOfEachOther) {
  for (int wind = 0; wind < 9; ++wind) {
    SCOPED_TRACE("wind sign " + std::to_string(wind));
    showBusyHud(wind);
    std::vector<const GameObject*> groups;
    for (int i = 0; i < hud().childCount(); ++i)
      if (hud().child(i).activeInHierarchy()) groups.push_back(&hud().child(i));
    ASSERT_GE(groups.size(), 9u);
    for (const GameObject* g : groups) EXPECT_TRUE(inside(pixels(*g), screen())) << g->name();
    for (size_t i = 0; i < groups.size(); ++i)
      for (size_t j = i + 1; j < groups.size(); ++j)
        EXPECT_FALSE(overlap(pixels(*groups[i]), pixels(*groups[j]))) << groups[i]->name() << " and " << groups[j]->name();
  }
}

TEST_P(DistanceLayout, EveryPartOfAHudGroupStaysInsideIt) {
  showBusyHud(7);
  for (int i = 0; i < hud().childCount(); ++i) {
    const GameObject& group = hud().child(i);
    if (!group.activeInHierarchy()) continue;
    std::vector<const GameObject*> parts;
    shownGraphics(group, parts);
    for (const GameObject* p : parts) EXPECT_TRUE(inside(pixels(*p), pixels(group))) << p->path();
  }
}

TEST_P(DistanceLayout, LabelsFitTheirRectangles) {
  showBusyHud(7);
  std::vector<Text*> texts;
  hud().getComponentsInChildren<Text>(texts);
  ControllerDistance& m = world->mode();
  world->game().Good_Job_Text->setText("Good Job Robin Longbow");
  m.FinalScoreValue->setText("188.8");
  m.My_FinalBest_Score_Text->setText("188.8 M");
  m.currentdistancetext->setText("188.8");
  for (GameObject* panel : {world->parts.ui.shared.PanelComplete, world->parts.ui.shared.PanelStart}) {
    panel->setActive(true);
    panel->getComponentsInChildren<Text>(texts);
  }
  world->frame();
  ASSERT_FALSE(texts.empty());
  for (Text* t : texts)
    if (!t->text().empty()) expectFits(*t);
}

TEST_P(DistanceLayout, TheRecordOnTheHelpCardKeepsClearOfItsControls) {
  GameObject& panel = *world->parts.ui.shared.PanelStart;
  panel.setActive(true);
  world->mode().currentdistancetext->setText("188.8");
  world->frame();
  GameObject* record = world->mode().currentdistancetext->gameObject().parentObject();
  ASSERT_NE(record, nullptr);
  const Rect card = pixels(*world->parts.ui.shared.Play_Button->parentObject());
  EXPECT_TRUE(inside(pixels(*record), card));
  for (GameObject* control : {world->parts.ui.shared.Play_Button, &world->parts.ui.shared.noShowAgain->gameObject()})
    EXPECT_FALSE(overlap(pixels(*record), pixels(*control))) << control->name();
}

TEST_P(DistanceLayout, TheGaugesArcherWalksAwayFromTheTarget) {
  DistanceTrack& track = *world->parts.ui.track;
  const float atStart = pixels(track.marker->gameObject()).center().x;
  world->shoot("10 10 10");
  world->frame();
  const float later = pixels(track.marker->gameObject()).center().x;
  EXPECT_GT(later, atStart + 10.f);
  // A distance past the ruler's end doubles its reach, and the archer stays on it.
  world->shoot("10 10 10 10 10 10 10 10 10 10 10");
  world->frame();
  EXPECT_FLOAT_EQ(track.reach(), 2.f * DistanceTrack::kFirstReach);
  EXPECT_EQ(track.marks[3]->text(), "80");
  EXPECT_TRUE(inside(pixels(track.marker->gameObject()), pixels(*world->parts.ui.distancePanel)));
}

// The big board is the world's reading of the distance: in both views, for the first arrow and for later
// ones wherever they are drawn, it stands whole on the screen, clear of every HUD group and big enough to
// read.
TEST_P(DistanceLayout, TheDistanceBoardIsInViewAndClearOfTheHud) {
  for (const bool sideView : {false, true}) {
    for (const char* shots : {"", "5", "10", "F"}) {
      SCOPED_TRACE(std::string(sideView ? "side view" : "first-person view") + ", after \"" + shots + "\"");
      world.reset();  // one engine at a time
      world = std::make_unique<DistanceWorld>(GetParam().width, GetParam().height);
      world->load();
      if (sideView) world->game().SwitchViewMode();
      world->shoot(shots);
      world->runFor(2.5);  // the camera is back on the arrow on the bow
      showBusyHud(7);
      const Rect board = boardOnScreen(*world->parts.board);
      EXPECT_TRUE(inside(board, screen()));
      EXPECT_GT(board.size.y, 0.05f * screen().size.y) << "big enough to read";
      for (int i = 0; i < hud().childCount(); ++i) {
        const GameObject& group = hud().child(i);
        // The debug panel opens over the range on demand, as the pause panel does.
        if (!group.activeInHierarchy() || &group == world->parts.ui.shared.DebugButtonsPanel) continue;
        EXPECT_FALSE(overlap(board, pixels(group))) << group.name();
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, DistanceLayout,
                         ::testing::Values(ScreenCase{"Wide16x9", 1920, 1080}, ScreenCase{"Phone19_5x9", 2340, 1080},
                                           ScreenCase{"Tablet4x3", 1024, 768}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace nock::test
