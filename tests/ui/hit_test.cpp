// What is under the pointer: the topmost element that takes the pointer, across siblings, children and
// canvases; hidden, disabled, squashed and non-target elements let the pointer through. And the rule the
// shooter relies on: in the frame of a press, the interface already says whether the press is on a widget.
#include <vector>

#include "engine/method_table.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace nock::test {
namespace {

class HitTest : public UiFixture {
 protected:
  GameObject* under(glm::vec2 p) {
    drag(p);
    return ui.events().objectUnderPointer();
  }
};

TEST_F(HitTest, LaterSiblingsAndChildrenAreOnTop) {
  GameObject& canvas = makeCanvas();
  GameObject& back = makeBox("back", canvas, {0, 0}, {400, 400});
  GameObject& front = makeBox("front", canvas, {100, 0}, {200, 200});
  GameObject& child = makeBox("child", back, {-100, 0}, {100, 100});  // drawn before "front": back's subtree
  EXPECT_EQ(under({960 + 150, 540}), &front);
  EXPECT_EQ(under({960 + 50, 540}), &front);  // front covers back's child area on the right
  EXPECT_EQ(under({960 - 100, 540}), &child);
  EXPECT_EQ(under({960 - 180, 540 + 180}), &back);
  EXPECT_EQ(under({960 + 300, 540 + 300}), nullptr);
}

TEST_F(HitTest, HiddenDisabledAndNonTargetElementsLetThePointerThrough) {
  GameObject& canvas = makeCanvas();
  GameObject& back = makeBox("back", canvas, {0, 0}, {400, 400});
  GameObject& inactive = makeBox("inactive", canvas, {0, 0}, {100, 100});
  GameObject& disabled = makeBox("disabled", canvas, {0, 0}, {100, 100});
  GameObject& label = makeUi("label", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  label.addComponent<Text>().setText("over the scene");
  GameObject& noTarget = makeBox("noTarget", canvas, {0, 0}, {100, 100});
  GameObject& squashed = makeBox("squashed", canvas, {0, 0}, {100, 100});
  inactive.setActive(false);
  disabled.getComponent<Image>()->setEnabled(false);
  noTarget.getComponent<Image>()->raycastTarget = false;
  squashed.transform().setLocalScale({0, 0, 0});  // a pop-up at rest
  EXPECT_EQ(under({960, 540}), &back);

  label.getComponent<Text>()->raycastTarget = true;
  EXPECT_EQ(under({960, 540}), &label);
}

TEST_F(HitTest, RotatedAndScaledRectanglesAreHitByTheirTrueShape) {
  GameObject& canvas = makeCanvas();
  GameObject& diamond = makeBox("diamond", canvas, {0, 0}, {200, 200});
  diamond.transform().setLocalEulerAngles({0, 0, 45});
  // Inside the square's bounding box but outside the turned square.
  EXPECT_EQ(under({960 + 95, 540 + 95}), nullptr);
  EXPECT_EQ(under({960 + 135, 540}), &diamond);  // a corner of the diamond reaches 141 px out

  GameObject& grown = makeBox("grown", canvas, {-500, 0}, {100, 100});
  EXPECT_EQ(under({960 - 500 + 80, 540}), nullptr);
  grown.transform().setLocalScale({2, 2, 1});
  EXPECT_EQ(under({960 - 500 + 80, 540}), &grown);
}

TEST_F(HitTest, HigherSortingOrderCanvasTakesThePointerFirst) {
  GameObject& top = makeCanvas("Top");
  top.getComponent<Canvas>()->sortingOrder = 5;
  GameObject& bottom = makeCanvas("Bottom");
  GameObject& a = makeBox("a", top, {0, 0}, {100, 100});
  makeBox("b", bottom, {0, 0}, {100, 100});
  EXPECT_EQ(under({960, 540}), &a);
}

// Stands in for the shooter: at its update, records what the interface says about the pointer.
class PressProbe : public Behaviour<PressProbe> {
 public:
  struct Seen {
    bool over;
    GameObject* selected;
  };
  std::vector<Seen> seen;

 protected:
  void update() override {
    if (!Input::current().pointerDown()) return;
    EventSystem* es = EventSystem::current();
    seen.push_back({es->isPointerOverGameObject(), es->currentSelectedGameObject()});
  }
};

TEST_F(HitTest, AtThePressFrameTheShooterSeesWhetherThePressIsOnAWidget) {
  GameObject& canvas = makeCanvas();
  GameObject& button = makeBox("SwitchViewMode", canvas, {0, 0}, {200, 100});
  auto& b = button.addComponent<Button>();
  b.targetGraphic = button.getComponent<Image>();
  GameObject& panel = makeBox("panel", canvas, {600, 0}, {200, 200});  // a plain picture, not a control
  PressProbe& probe = GameObject::create("shooter").addComponent<PressProbe>();

  click({960, 540});        // on the button: over it, and it becomes selected
  click({960, 100});        // on the scene: the selection ends with this very press
  click({960 + 600, 540});  // on the picture: over a widget, nothing selected
  ASSERT_EQ(probe.seen.size(), 3u);
  EXPECT_TRUE(probe.seen[0].over);
  EXPECT_EQ(probe.seen[0].selected, &button);
  EXPECT_FALSE(probe.seen[1].over);
  EXPECT_EQ(probe.seen[1].selected, nullptr);
  EXPECT_TRUE(probe.seen[2].over);
  EXPECT_EQ(probe.seen[2].selected, nullptr);
  (void)panel;
}

TEST_F(HitTest, HidingTheSelectedControlClearsTheSelection) {
  GameObject& canvas = makeCanvas();
  GameObject& button = makeBox("TogglePause", canvas, {0, 0}, {200, 100});
  button.addComponent<Button>();
  click({960, 540});
  ASSERT_EQ(ui.events().currentSelectedGameObject(), &button);
  button.setActive(false);
  EXPECT_EQ(ui.events().currentSelectedGameObject(), nullptr);
}

TEST_F(HitTest, ClickPointIsTheCentreOfAShownElementAndAPressThereClicksIt) {
  GameObject& canvas = makeCanvas();
  Screen::setSize(960, 540);
  GameObject& button = makeUi("Restart", canvas, {1, 0}, {1, 0}, {1, 0}, {-20, 20}, {200, 100});
  button.addComponent<Image>();
  auto& b = button.addComponent<Button>();
  int clicks = 0;
  struct Counter : Behaviour<Counter> {
    int* n = nullptr;
    void hit() { ++*n; }
    const MethodTable& methods() const override {
      static const MethodTable t = MethodTable().add("Restart", &Counter::hit);
      return t;
    }
  };
  Counter& counter = GameObject::create("GameController").addComponent<Counter>();
  counter.n = &clicks;
  b.onClick.push_back({&counter, "Restart", {}});
  frame();

  const std::optional<glm::vec2> p = ui.events().clickPoint(button);
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->x, (1920 - 20 - 100) * 0.5f, 1e-3f);
  EXPECT_NEAR(p->y, (20 + 50) * 0.5f, 1e-3f);
  click(*p);
  EXPECT_EQ(clicks, 1);

  button.transform().setLocalScale({0, 0, 0});
  EXPECT_FALSE(ui.events().clickPoint(button));
  button.transform().setLocalScale({1, 1, 1});
  button.setActive(false);
  EXPECT_FALSE(ui.events().clickPoint(button));
  EXPECT_FALSE(ui.events().clickPoint(GameObject::create("not interface")));
}

}  // namespace
}  // namespace nock::test
