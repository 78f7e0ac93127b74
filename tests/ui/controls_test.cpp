// Buttons, toggles, sliders and drop-downs driven through the pointer as a player drives them.
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "recorder.h"
#include "ui_fixture.h"

namespace nock::test {
namespace {

// Drives buttons, toggles, sliders and drop-downs with simulated presses, drags and releases, then
// checks what a Recorder component was told. The base fixture owns the canvas and the recorder;
// derived fixtures build one control in their constructor and bind its event list to the recorder
// by operation name. A test then reads rec.calls for the operations that ran, their order and
// their arguments. Boxes are placed by their offset from the canvas centre, which the tests take
// as pixel (960, 540), with y growing upwards.
class Controls : public UiFixture {
 protected:
  // Both members are references, so they must be bound here. The canvas exists before any derived
  // constructor runs, which lets those place their controls on it straight away.
  Controls() : canvas(makeCanvas()), rec(GameObject::create("MenuController").addComponent<Recorder>()) {}
  GameObject& canvas;
  Recorder& rec;
};

// ---------------------------------------------------------------- buttons

class ButtonTest : public Controls {
 protected:
  // The order of the members matters: obj is declared before button, so the box exists when the
  // Button is added to it. The box covers x 860 to 1060 and y 490 to 590.
  ButtonTest() : obj(makeBox("Select_Level", canvas, {0, 0}, {200, 100})), button(obj.addComponent<Button>()) {
    button.targetGraphic = obj.getComponent<Image>();
    button.onClick.push_back({&rec, "Select_Level", 7});
  }
  GameObject& obj;
  Button& button;
};

TEST_F(ButtonTest, ClickCallsTheNamedOperationWithItsArgument) {
  click({960, 540});
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_EQ(rec.calls[0].op, "Select_Level");
  // The binding's own argument is delivered, and std::get<int> also checks that it arrives as an
  // int.
  EXPECT_EQ(std::get<int>(rec.calls[0].arg), 7);
}

TEST_F(ButtonTest, OnlyAPressAndReleaseBothOverTheButtonClick) {
  press({960, 540});
  // x = 1360 is well past the button's right edge at 1060.
  release({960 + 400, 540});  // slid off before letting go
  press({960 + 400, 540});
  release({960, 540});        // pressed elsewhere, released on it
  EXPECT_TRUE(rec.calls.empty());
  press({960, 540});
  drag({960 + 50, 540});      // moving within the button still clicks
  release({960 + 50, 540});
  EXPECT_EQ(rec.calls.size(), 1u);
}

TEST_F(ButtonTest, ANonInteractableButtonNeitherClicksNorSelects) {
  button.interactable = false;
  click({960, 540});
  EXPECT_TRUE(rec.calls.empty());
  EXPECT_EQ(ui.events().currentSelectedGameObject(), nullptr);
  EXPECT_TRUE(ui.events().isPointerOverGameObject());  // still a widget under the press
  // Being switched off shows in the tint, even though the click had no other effect.
  EXPECT_EQ(obj.getComponent<Image>()->tint(), button.colors.disabled);
}

TEST_F(ButtonTest, TintFollowsHoverAndPressWithoutChangingTheImageColour) {
  Image& img = *obj.getComponent<Image>();
  img.color = {1, 0, 0, 1};
  button.colors.highlighted = {0.9f, 0.9f, 0.9f, 1};
  button.colors.pressed = {0.5f, 0.5f, 0.5f, 1};
  // Parks the pointer in the corner first, so the normal tint is seen before any hover.
  drag({0, 0});
  EXPECT_EQ(img.tint(), button.colors.normal);
  drag({960, 540});
  EXPECT_EQ(img.tint(), button.colors.highlighted);
  press({960, 540});
  EXPECT_EQ(img.tint(), button.colors.pressed);
  // The shown colour is the product of the two: (1, 0, 0, 1) times the pressed tint (0.5, 0.5,
  // 0.5, 1) gives (0.5, 0, 0, 1), while the image's own colour stays as set.
  EXPECT_EQ(img.shownColor(), glm::vec4(0.5f, 0, 0, 1));
  EXPECT_EQ(img.color, glm::vec4(1, 0, 0, 1));
}

TEST_F(ButtonTest, ABindingToADestroyedObjectIsSkippedAndTheRestRun) {
  Recorder& gone = GameObject::create("gone").addComponent<Recorder>();
  // The doomed binding goes in front, so the click has to get past it to reach the live one. Its
  // argument 1 tells it apart from the live binding's 7.
  button.onClick.insert(button.onClick.begin(), UiBinding{&gone, "Select_Level", 1});
  gone.gameObject().destroy();
  frame();
  click({960, 540});
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_EQ(std::get<int>(rec.calls[0].arg), 7);
}

// ---------------------------------------------------------------- toggles

TEST_F(Controls, ToggleFlipsOnClickNotifiesAndShowsItsCheckmark) {
  GameObject& obj = makeBox("Mute", canvas, {0, 0}, {80, 80});
  GameObject& mark = makeBox("Checkmark", obj, {0, 0}, {60, 60});
  // The mark lies over the middle of the toggle, where the test clicks. Not being a pointer
  // target, it lets the press through to the toggle's own box.
  mark.getComponent<Image>()->raycastTarget = false;
  auto& t = obj.addComponent<Toggle>();
  t.graphic = mark.getComponent<Image>();
  // The binding carries no argument of its own, so the recorder receives the toggle's new state,
  // as the bool checks below show.
  t.onValueChanged.push_back({&rec, "SetMuted", {}});
  frame();
  // Nothing has set the state yet: a new toggle starts switched on, and the mark is shown or
  // hidden by its tint's alpha.
  EXPECT_EQ(mark.getComponent<Image>()->tint().a, 1.f);

  click({960, 540});
  EXPECT_FALSE(t.isOn());
  EXPECT_EQ(mark.getComponent<Image>()->tint().a, 0.f);
  click({960, 540});
  EXPECT_TRUE(t.isOn());
  ASSERT_EQ(rec.calls.size(), 2u);
  EXPECT_FALSE(std::get<bool>(rec.calls[0].arg));
  EXPECT_TRUE(std::get<bool>(rec.calls[1].arg));

  // The silent change brings the state to false first, so the next call asks for the value already
  // held.
  t.setIsOnWithoutNotify(false);
  t.setIsOn(false);  // no change, no call
  EXPECT_EQ(rec.calls.size(), 2u);
}

// ---------------------------------------------------------------- sliders

class SliderTest : public Controls {
 protected:
  // The fill and both areas stretch over their parents through anchors from 0 to 1 with no extra
  // size. The handle is 40 wide. The range 0.5 to 2.5 spans 2, so a fraction f of the track stands
  // for 0.5 + 2f.
  SliderTest() {
    // A 400-unit track centred on the screen, with a fill area and a handle area of the track's size.
    GameObject& obj = makeBox("sensivitySlider", canvas, {0, 0}, {400, 40});
    GameObject& fillArea = makeUi("Fill Area", obj, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject& fill = makeUi("Fill", fillArea, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    fill.addComponent<Image>();
    GameObject& handleArea = makeUi("Handle Slide Area", obj, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    handle = &makeUi("Handle", handleArea, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {40, 0});
    handle->addComponent<Image>();
    slider = &obj.addComponent<Slider>();
    slider->minValue = 0.5f;
    slider->maxValue = 2.5f;
    slider->fillRect = fill.rectTransform();
    slider->handleRect = handle->rectTransform();
    slider->setValueWithoutNotify(0.5f);
    slider->onValueChanged.push_back({&rec, "SetVolume", {}});
    frame();
  }
  // Screen x of a point on the track, which runs from 760 to 1160: x(0.25) is 860. Fractions
  // outside 0 to 1 give points beyond the ends.
  float x(float fraction) const { return 960 - 200 + 400 * fraction; }
  Slider* slider;
  GameObject* handle;
};

TEST_F(SliderTest, PressOnTheTrackJumpsThereAndDragFollowsWithinTheRange) {
  // The handle rests around x = 760 and is 40 wide, so a press at 860 lands on the bare track. The
  // value becomes 0.5 + 0.25 * 2 = 1.
  press({x(0.25f), 540});
  EXPECT_NEAR(slider->value(), 1.0f, 1e-4f);
  drag({x(0.75f), 545});
  EXPECT_NEAR(slider->value(), 2.0f, 1e-4f);
  drag({x(1.5f), 540});  // past the end
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  drag({x(-3.f), 540});
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  release({x(-3.f), 540});
  ASSERT_GE(rec.calls.size(), 3u);
  EXPECT_NEAR(std::get<float>(rec.calls[0].arg), 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(std::get<float>(rec.calls.back().arg), 0.5f);
  drag({x(0.5f), 540});  // released: moving no longer drags
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
}

TEST_F(SliderTest, FillAndHandleStandAtTheValue) {
  slider->setValue(2.0f);
  frame();
  // (2.0 - 0.5) / 2 = 0.75 of the range, so the fill ends at three quarters of the track.
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.75f);
  const Rect h = *screenRectOf(*handle->rectTransform());
  EXPECT_NEAR(h.center().x, x(0.75f), 1e-3f);
}

TEST_F(SliderTest, GrabbingTheHandleOffCentreDoesNotMoveIt) {
  slider->setValueWithoutNotify(1.5f);  // handle centred on the track
  frame();
  press({960 + 15, 540});  // on the handle, right of its centre
  EXPECT_FLOAT_EQ(slider->value(), 1.5f);
  // The grab offset of 15 is kept: the pointer at 1075 puts the handle's centre at 1060, fraction
  // 0.75, value 2. Centring the handle on the pointer would give about 2.08.
  drag({960 + 15 + 100, 540});
  EXPECT_NEAR(slider->value(), 2.0f, 1e-4f);
}

TEST_F(SliderTest, ValueFromCodeNotifiesOnlyWhenItChangesAndWithoutNotifyStaysQuiet) {
  slider->setValueWithoutNotify(1.2f);
  EXPECT_TRUE(rec.calls.empty());
  slider->setValue(1.2f);
  EXPECT_TRUE(rec.calls.empty());
  // The value is clamped before it is reported, so the listener hears 2.5 and not 9.
  slider->setValue(9.f);
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_FLOAT_EQ(std::get<float>(rec.calls[0].arg), 2.5f);
}

TEST_F(SliderTest, WholeNumbersRoundAndAnOperationWithoutArgumentIsCalledToo) {
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  slider->onValueChanged.push_back({&rec, "UpdateSensivitySlider", {}});
  press({x(0.33f), 540});
  EXPECT_FLOAT_EQ(slider->value(), 3.f);
  // A third of the way along 0 to 10 is 3.3, rounded to 3. That single change runs both bindings
  // in the order they were added.
  ASSERT_EQ(rec.calls.size(), 2u);
  EXPECT_EQ(rec.calls[1].op, "UpdateSensivitySlider");
}

TEST_F(SliderTest, ReversedDirectionRunsFromTheRight) {
  slider->direction = SliderDirection::RightToLeft;
  press({x(0.25f), 540});
  // The press is a quarter of the way from the left, hence 1 - 0.25 = 0.75 from the right, and the
  // fill covers the track from 0.25 to its right end.
  EXPECT_NEAR(slider->normalizedValue(), 0.75f, 1e-4f);
  frame();
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMin.x, 0.25f);
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1.f);
}

// ---------------------------------------------------------------- drop-downs

class DropdownTest : public Controls {
 protected:
  // The box covers y 710 to 770. No list object is built here; the tests find the items only once
  // the control is open.
  DropdownTest() {
    obj = &makeBox("dropdown", canvas, {0, 200}, {300, 60});
    GameObject& label = makeUi("Label", *obj, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    dd = &obj->addComponent<Dropdown>();
    dd->captionText = &label.addComponent<Text>();
    dd->options = {"Austria", "Brazil", "Chile", "Denmark"};
    dd->onValueChanged.push_back({&rec, "SetFlag", {}});
    frame();
  }
  GameObject* obj;
  Dropdown* dd;
};

TEST_F(DropdownTest, ClickOpensTheListAndAClickOnAnOptionPicksIt) {
  EXPECT_EQ(dd->captionText->text(), "Austria");
  click({960, 540 + 200});
  ASSERT_TRUE(dd->isExpanded());
  GameObject* item = dd->itemObject(2);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->name(), "Item 2: Chile");
  const std::optional<glm::vec2> at = ui.events().clickPoint(*item);
  ASSERT_TRUE(at);
  EXPECT_LT(at->y, 540 + 200 - 30);  // the list opens below the drop-down
  click(*at);
  EXPECT_EQ(dd->value(), 2);
  EXPECT_FALSE(dd->isExpanded());
  EXPECT_EQ(dd->captionText->text(), "Chile");
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_EQ(std::get<int>(rec.calls[0].arg), 2);
  EXPECT_EQ(GameObject::find("Item 2: Chile"), nullptr);  // the list is gone after the frame
  EXPECT_EQ(ui.events().currentSelectedGameObject(), obj);
}

TEST_F(DropdownTest, AClickOutsideTheOpenListClosesItWithoutAChangeAndKeepsItOffTheScene) {
  click({960, 540 + 200});
  ASSERT_TRUE(dd->isExpanded());
  // Press and release are sent apart, so that the shielding can be checked while the list is still
  // open.
  press({100, 1000});
  EXPECT_TRUE(ui.events().isPointerOverGameObject());  // the open list shields the scene
  release({100, 1000});
  EXPECT_FALSE(dd->isExpanded());
  EXPECT_EQ(dd->value(), 0);
  EXPECT_TRUE(rec.calls.empty());
}

TEST_F(DropdownTest, ListOpensAboveWhenThereIsNoRoomBelow) {
  // Moves the box to y = 60, covering 30 to 90, which leaves only 30 units beneath it. The option
  // must then lie above 90.
  obj->rectTransform()->anchoredPosition = {0, -480};
  click({960, 60});
  ASSERT_TRUE(dd->isExpanded());
  const std::optional<glm::vec2> at = ui.events().clickPoint(*dd->itemObject(0));
  ASSERT_TRUE(at);
  EXPECT_GT(at->y, 60 + 30);
}

TEST_F(DropdownTest, ValueFromCodeIsClampedToTheOptions) {
  dd->setValue(9);
  EXPECT_EQ(dd->value(), 3);
  // Clamps to the first option as 9 did to the last, but silently, so a single call is recorded.
  dd->setValueWithoutNotify(-2);
  EXPECT_EQ(dd->value(), 0);
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_EQ(std::get<int>(rec.calls[0].arg), 3);
  frame();
  EXPECT_EQ(dd->captionText->text(), "Austria");
}

TEST_F(DropdownTest, HidingTheDropdownClosesItsList) {
  click({960, 540 + 200});
  ASSERT_TRUE(dd->isExpanded());
  obj->setActive(false);
  // The control counts as closed at once, whereas the list object is looked for only after a
  // frame.
  EXPECT_FALSE(dd->isExpanded());
  frame();
  EXPECT_EQ(GameObject::find("Dropdown List"), nullptr);
}

}  // namespace
}  // namespace nock::test
