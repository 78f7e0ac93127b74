// The interface's layout on the screens it is made for, from a 4:3 tablet to a 19.5:9 phone held sideways:
// the HUD's groups keep to the screen and clear of each other, every part stays inside its group or card,
// labels fit their rectangles with real values, controls are big enough for a thumb, and the pop-ups land
// where the camera sees the world points the game puts them over.
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "gameui_fixture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/font_library.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace nock::test {
namespace {

struct ScreenCase {
  const char* name;
  int width, height;
};
const ScreenCase kScreens[] = {
    {"Desktop720p", 1280, 720}, {"Full1080p", 1920, 1080}, {"Phone19_5x9", 2340, 1080}, {"Tablet4x3", 1024, 768}};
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
bool overlap(const Rect& a, const Rect& b) {
  const glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max(), b.max());
  return hi.x - lo.x > kSlack && hi.y - lo.y > kSlack;
}
std::string describe(const Rect& r) {
  return "(" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + ") size (" + std::to_string(r.size.x) +
         ", " + std::to_string(r.size.y) + ")";
}

bool drawsSomething(const GameObject& o) {
  for (const auto& c : o.components())
    if (dynamic_cast<const Graphic*>(c.get()) && c->isActiveAndEnabled()) return true;
  return false;
}
// Every shown object under a root (the root itself left out) that draws.
void shownGraphics(const GameObject& root, std::vector<const GameObject*>& out, const GameObject* skip = nullptr) {
  for (int i = 0; i < root.childCount(); ++i) {
    const GameObject& c = root.child(i);
    if (!c.activeInHierarchy() || &c == skip) continue;
    if (drawsSomething(c)) out.push_back(&c);
    shownGraphics(c, out, skip);
  }
}

class GameUiLayout : public GameUiFixture, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  void SetUp() override {
    build(GetParam().width, GetParam().height);
    frame();
  }
  Rect screen() const {
    return Rect{{0.f, 0.f}, {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}};
  }

  // The HUD in the middle of a long level: the widest values it meets, and everything that shows only now
  // and then shown at once.
  void showBusyHud(int wind) {
    mode->StartPlay();
    mode->scoreTxt->setText("188");
    mode->bestScoreTxt->setText("188");
    mode->Required_Score_Text->setText("110");
    mode->arrowsCountTxt->setText("17");
    gc->Player_Name->setText("Robin Longbow");
    for (int i = 0; i < 3; ++i) objects.Wind_Img[static_cast<size_t>(i)]->setActive(i == wind);
    objects.Stop_Play_Image->setActive(true);
    objects.HandImage->setActive(true);
    objects.hitPointUI->setActive(true);
    objects.DebugButtonsPanel->setActive(true);
    frame();
  }

  std::vector<GameObject*> panels() const {
    return {objects.PanelStart,    objects.PanelPause, objects.PanelComplete,
            objects.Panel_Success, objects.Panel_Fail, objects.RatePanel};
  }

  // Lays a label out as it is drawn and checks that its lines fit its rectangle.
  void expectFits(Text& t) {
    const FontLibrary& fonts = ui.fonts();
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
    if (t.horizontalOverflow == HorizontalOverflow::Overflow) {
      EXPECT_EQ(t.lineCount(), 1) << what;
    }
  }
  void expectLabelsFit(const GameObject& root) {
    std::vector<Text*> texts;
    root.getComponentsInChildren<Text>(texts);
    for (Text* t : texts)
      if (!t->text().empty()) expectFits(*t);
  }
};

TEST_P(GameUiLayout, HudGroupsStayOnScreenAndClearOfEachOther) {
  for (int wind = 0; wind < 3; ++wind) {
    SCOPED_TRACE("wind " + std::to_string(wind));
    showBusyHud(wind);
    std::vector<const GameObject*> groups;
    for (int i = 0; i < objects.GameUI->childCount(); ++i)
      if (objects.GameUI->child(i).activeInHierarchy()) groups.push_back(&objects.GameUI->child(i));
    ASSERT_GE(groups.size(), 10u);
    for (const GameObject* g : groups) EXPECT_TRUE(inside(pixels(*g), screen())) << g->name() << describe(pixels(*g));
    for (size_t i = 0; i < groups.size(); ++i)
      for (size_t j = i + 1; j < groups.size(); ++j)
        EXPECT_FALSE(overlap(pixels(*groups[i]), pixels(*groups[j])))
            << groups[i]->name() << " " << describe(pixels(*groups[i])) << " and " << groups[j]->name() << " "
            << describe(pixels(*groups[j]));
  }
}

TEST_P(GameUiLayout, EveryPartOfAHudGroupStaysInsideIt) {
  showBusyHud(2);
  for (int i = 0; i < objects.GameUI->childCount(); ++i) {
    const GameObject& group = objects.GameUI->child(i);
    if (!group.activeInHierarchy()) continue;
    std::vector<const GameObject*> parts;
    shownGraphics(group, parts);
    for (const GameObject* p : parts)
      EXPECT_TRUE(inside(pixels(*p), pixels(group))) << p->path() << " " << describe(pixels(*p)) << " outside "
                                                     << describe(pixels(group));
  }
}

TEST_P(GameUiLayout, PanelsFitTheScreenWithTheirPartsOnTheCardAndTheirControlsApart) {
  for (GameObject* panel : panels()) {
    SCOPED_TRACE(panel->name());
    panel->setActive(true);
    frames(90);  // the end cards slide in; they are laid out where they come to rest
    const GameObject& card = panel->child(0);
    const GameObject* ribbon = GameObject::find("Ribbon");
    ASSERT_NE(ribbon, nullptr);
    EXPECT_TRUE(inside(pixels(card), screen())) << describe(pixels(card));
    EXPECT_TRUE(inside(pixels(*ribbon), screen())) << describe(pixels(*ribbon));
    std::vector<const GameObject*> parts;
    shownGraphics(card, parts, ribbon);
    for (const GameObject* p : parts) EXPECT_TRUE(inside(pixels(*p), pixels(card))) << p->path();

    std::vector<Selectable*> controls;
    card.getComponentsInChildren<Selectable>(controls);
    ASSERT_FALSE(controls.empty());
    for (size_t i = 0; i < controls.size(); ++i)
      for (size_t j = i + 1; j < controls.size(); ++j)
        EXPECT_FALSE(overlap(pixels(controls[i]->gameObject()), pixels(controls[j]->gameObject())))
            << controls[i]->gameObject().name() << " and " << controls[j]->gameObject().name();
    panel->setActive(false);
  }
}

TEST_P(GameUiLayout, LabelsFitTheirRectangles) {
  showBusyHud(2);
  expectLabelsFit(*objects.GameUI);
  gc->Good_Job_Text->setText("Good Job Robin Longbow");
  mode->FinalScoreValue->setText("188");
  for (GameObject* panel : panels()) {
    SCOPED_TRACE(panel->name());
    panel->setActive(true);
    frame();
    expectLabelsFit(*panel);
    panel->setActive(false);
  }
  // The pop-ups with their longest words.
  for (Text* pop : {mode->pop_t_targetScore, mode->pop_t_comboScore, mode->pop_t_arrow, mode->pop_t_aim,
                    mode->pop_t_big_target}) {
    if (pop->text().empty()) pop->setText("+10");
    expectFits(*pop);
  }
}

// The game puts a pop-up over a world point with the canvas's size and pivot; the canvas must stand before
// the main camera so that this is where the camera sees the point, and a flight to a label's world position
// must end on the label.
TEST_P(GameUiLayout, PopUpsLandWhereTheCameraSeesTheirWorldPoints) {
  mode->StartPlay();
  frame();
  RectTransform& pop = *mode->pop_t_targetScore->gameObject().rectTransform();
  pop.setLocalScale(glm::vec3(1.f));
  const Transform& cam = camera->transform();
  const glm::vec3 points[] = {cam.position() + cam.forward() * 30.f,
                              cam.position() + cam.forward() * 30.f + cam.right() * 6.f + cam.up() * 3.f,
                              cam.position() + cam.forward() * 12.f - cam.right() * 2.f - cam.up() * 1.5f};
  for (const glm::vec3& p : points) {
    pop.anchoredPosition = gc->WorldToCanvasPosition(p);
    const glm::vec3 seen = camera->worldToScreenPoint(p);
    const glm::vec2 drawn = pixels(pop.gameObject()).center();
    EXPECT_NEAR(drawn.x, seen.x, 1.f);
    EXPECT_NEAR(drawn.y, seen.y, 1.f);
  }
  const RectTransform& score = *mode->scoreTxt->gameObject().rectTransform();
  pop.anchoredPosition = gc->WorldToCanvasPosition(score.position());
  const glm::vec2 pivotPixel = pixelTransformOf(score)->apply({0.f, 0.f});
  EXPECT_LT(glm::distance(pixels(pop.gameObject()).center(), pivotPixel), 1.f);
}

INSTANTIATE_TEST_SUITE_P(Screens, GameUiLayout, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& i) { return std::string(i.param.name); });

using GameUiSizes = GameUiFixture;

TEST_F(GameUiSizes, EveryControlIsBigEnoughForAThumb) {
  build();
  std::vector<Selectable*> controls;
  objects.root->getComponentsInChildren<Selectable>(controls, true);
  ASSERT_FALSE(controls.empty());
  for (Selectable* s : controls) {
    const glm::vec2 size = s->gameObject().rectTransform()->rect().size;
    EXPECT_GE(size.x, 90.f) << s->gameObject().path();
    EXPECT_GE(size.y, 90.f) << s->gameObject().path();
  }
}

// The small picture is the face at 50 canvas units per metre: a hit on the face's edge (1 m out) puts the
// marker's centre on the picture's edge, whichever way round.
TEST_F(GameUiSizes, HitMarkerOnTheFaceEdgeSitsOnThePictureEdge) {
  build();
  frame();
  mode->StartPlay();
  objects.hitPointUI->setActive(true);
  frame();
  const Rect picture = pixels(*objects.targetPicture);
  for (float degrees : {0.f, 90.f, 180.f, 225.f, 300.f}) {
    const float a = glm::radians(degrees);
    // Anchored as the rules place it: (local z, local x) of the hit in metres, times 50.
    objects.hitPointUI->rectTransform()->anchoredPosition = {std::cos(a) * 50.f, std::sin(a) * 50.f};
    const glm::vec2 marker = pixels(*objects.hitPointUI).center();
    EXPECT_NEAR(glm::distance(marker, picture.center()), picture.size.x * 0.5f, 1.f) << degrees;
  }
}

}  // namespace
}  // namespace nock::test
