// The time-attack HUD on the screens it is made for, from a 4:3 tablet to a 19.5:9 phone held sideways: its
// groups keep to the screen and clear of each other with every wind image in turn, the time bar sits over
// the target the player aims at, and what this mode has no use for is not shown.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/common.hpp>

#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "time_world.h"

namespace nock::test {
namespace {

struct ScreenCase {
  const char* name;
  int width, height;
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

constexpr float kSlack = 0.5f;  // pixels: rounding, not layout

Rect pixels(GameObject& o) {
  const std::optional<Rect> r = screenRectOf(*o.rectTransform());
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

class TimeHudLayout : public ::testing::TestWithParam<ScreenCase> {
 protected:
  void SetUp() override {
    Screen::setSize(GetParam().width, GetParam().height);
    world.load(true, /*storedBest=*/12840);
  }
  Rect screen() const {
    return Rect{{0.f, 0.f}, {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}};
  }
  GameObject& hud() const { return *world.game().GameUI; }

  TimeWorld world;
};

TEST_P(TimeHudLayout, GroupsStayOnScreenAndClearOfEachOtherWithEveryWind) {
  ControllerTimeAttack& m = world.mode();
  m.scoreTxt->setText("1530");
  world.game().Player_Name->setText("Robin Longbow");
  world.game().DebugButtonsPanel->setActive(true);
  world.parts.shooter->HandImage->setActive(true);
  world.parts.shooter->Stop_Play_Image->setActive(true);
  for (size_t wind = 0; wind < m.WindImg.size(); ++wind) {
    SCOPED_TRACE("wind " + std::to_string(wind));
    for (size_t i = 0; i < m.WindImg.size(); ++i) m.WindImg[i]->setActive(i == wind);
    world.frame();
    std::vector<GameObject*> groups;
    for (int i = 0; i < hud().childCount(); ++i)
      if (hud().child(i).activeInHierarchy()) groups.push_back(&hud().child(i));
    ASSERT_GE(groups.size(), 8u);
    for (GameObject* g : groups) EXPECT_TRUE(inside(pixels(*g), screen())) << g->name();
    for (size_t i = 0; i < groups.size(); ++i)
      for (size_t j = i + 1; j < groups.size(); ++j)
        EXPECT_FALSE(overlap(pixels(*groups[i]), pixels(*groups[j]))) << groups[i]->name() << " and " << groups[j]->name();
  }
}

TEST_P(TimeHudLayout, TheTimeBarStandsOverTheTargetAsThePlayerAims) {
  world.frame();
  GameObject* panel = GameObject::find("TimePanel");
  ASSERT_NE(panel, nullptr);
  const Rect bar = pixels(*panel);
  EXPECT_NEAR(bar.center().x, 0.5f * static_cast<float>(GetParam().width), 1.f);
  // Where the main camera shows the face, in the first-person view the game begins in.
  ASSERT_TRUE(world.game().fpvMode);
  const glm::vec3 face = Camera::main()->worldToScreenPoint(world.mode().target->transform().position());
  EXPECT_GT(face.x, bar.min.x);
  EXPECT_LT(face.x, bar.max().x);
  EXPECT_LT(face.y, bar.min.y);
  // Near enough that the eye takes both in: within the upper two thirds of the screen below the bar.
  EXPECT_GT(face.y, bar.min.y - 0.66f * static_cast<float>(GetParam().height));
}

TEST_P(TimeHudLayout, ThePartsThisModeHasNoUseForAreNotShown) {
  world.frame();
  for (const char* name : {"TargetCard", "Slot0", "Slot4", "SectorCaption", "SectorHint", "D_SwitchTargetUI",
                           "D_SwitchAimBonus", "D_SwitchTargetBonus"}) {
    GameObject* o = GameObject::find(name);
    if (o) {
      EXPECT_FALSE(o->activeInHierarchy()) << name;
    }
  }
  // The lamps stay, on a plate closed up around them.
  for (const Image* lamp : world.mode().aimLamps)
    EXPECT_TRUE(inside(pixels(lamp->gameObject()), pixels(*GameObject::find("BonusPanel"))));
}

const ScreenCase kScreens[] = {
    {"Desktop720p", 1280, 720}, {"Full1080p", 1920, 1080}, {"Phone19_5x9", 2340, 1080}, {"Tablet4x3", 1024, 768}};
INSTANTIATE_TEST_SUITE_P(Screens, TimeHudLayout, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace nock::test
