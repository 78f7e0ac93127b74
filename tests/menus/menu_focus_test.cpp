// The menu worked by focus alone: every panel opened from the keyboard and from a gamepad, a setting changed
// in each, and the way back, without one press of the pointer. And the focus frame itself: drawn only once
// keys move the focus, hidden by the pointer, kept off controls that a panel covers.
#include <functional>

#include "menu_world.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"

namespace nock::test {
namespace {

// How one device works the focus: its "next control" and "use it" inputs, a step right (a slider's value)
// and down (the next option of an open list).
struct FocusDevice {
  const char* name;
  std::function<void(MenuWorld&)> next, submit, right, down;
};

void tapPad(MenuWorld& w, const char* button) {
  w.input.injectPadButton(button, true);
  w.frame();
  w.input.injectPadButton(button, false);
  w.frame();
}

const FocusDevice kKeyboard{"Keyboard", [](MenuWorld& w) { w.key("tab"); }, [](MenuWorld& w) { w.key("return"); },
                            [](MenuWorld& w) { w.key("right"); }, [](MenuWorld& w) { w.key("down"); }};
const FocusDevice kGamepad{"Gamepad", [](MenuWorld& w) { tapPad(w, "right shoulder"); },
                           [](MenuWorld& w) { tapPad(w, "south"); }, [](MenuWorld& w) { tapPad(w, "dpad right"); },
                           [](MenuWorld& w) { tapPad(w, "dpad down"); }};

void PrintTo(const FocusDevice& d, std::ostream* os) { *os << d.name; }

bool focusedOn(MenuWorld& w, std::string_view name) {
  const EventSystem& es = w.ui.events();
  return es.focusVisible() && es.selected() && es.selected()->gameObject().name() == name;
}

// Steps the focus on until it shows on the named control; false when a whole round of the panel's controls
// never reaches it.
bool focusTo(MenuWorld& w, const FocusDevice& d, std::string_view name) {
  for (int i = 0; i < 40 && !focusedOn(w, name); ++i) d.next(w);
  return focusedOn(w, name);
}

bool use(MenuWorld& w, const FocusDevice& d, std::string_view name) {
  if (!focusTo(w, d, name)) return false;
  d.submit(w);
  return true;
}

class MenuFocusWalk : public ::testing::TestWithParam<FocusDevice> {};

TEST_P(MenuFocusWalk, EveryPanelOpensChangesAndClosesByFocusAlone) {
  const FocusDevice& d = GetParam();
  MenuWorld w(false);
  w.openMenu();
  w.frames(60);  // the panels slide in

  // Settings: the sensitivity slider steps up by a tenth of its range, and the panel closes again.
  ASSERT_TRUE(use(w, d, "switchSettings"));
  w.frames(30);
  ASSERT_TRUE(w.shown("panelSettings"));
  Slider& sens = *w.parts.menu->sensivitySlider;
  const float before = sens.value();
  ASSERT_TRUE(focusTo(w, d, "sensivitySlider"));
  d.right(w);
  EXPECT_NEAR(IO::data->sensivity, before + 0.1f * (sens.maxValue - sens.minValue), 1e-5f);
  ASSERT_TRUE(use(w, d, "switchSettings"));
  w.frames(30);
  EXPECT_FALSE(w.shown("panelSettings"));

  // Profile: a new flag from the list, opened on the chosen one, and saved.
  ASSERT_TRUE(use(w, d, "Profile"));
  w.frames(30);
  ASSERT_TRUE(w.shown("Profile_penal"));
  Dropdown& flags = *w.parts.profile->dropdown;
  const int flag = flags.value();
  ASSERT_TRUE(use(w, d, "dropdown"));
  ASSERT_TRUE(flags.isExpanded());
  EXPECT_TRUE(focusedOn(w, flags.itemObject(flag)->name()));
  d.down(w);
  d.submit(w);
  EXPECT_FALSE(flags.isExpanded());
  EXPECT_EQ(flags.value(), flag + 1);
  ASSERT_TRUE(use(w, d, "Save"));
  w.frames(30);
  EXPECT_FALSE(w.shown("Profile_penal"));
  EXPECT_EQ(PlayerPrefs::getInt("Flag"), flag + 1);

  // Story: the loading panel, then the level panel, and back.
  ASSERT_TRUE(use(w, d, "Story_Mode_Btn"));
  ASSERT_TRUE(w.runUntil([&] { return w.shown("level_Penal"); }, 3.0));
  w.frames(60);
  ASSERT_TRUE(use(w, d, "LevelBack"));
  w.frames(30);
  EXPECT_FALSE(w.shown("level_Penal"));

  // Shop: open, and back.
  ASSERT_TRUE(use(w, d, "Shop"));
  w.frames(30);
  ASSERT_TRUE(w.shown("Shop_Penal"));
  ASSERT_TRUE(use(w, d, "SelectArrow"));
  w.frames(30);
  EXPECT_FALSE(w.shown("Shop_Penal"));

  // Quit: the dialog, and "no".
  ASSERT_TRUE(use(w, d, "Quit"));
  w.frames(30);
  ASSERT_TRUE(w.shown("Quit_Penal"));
  // The dialog covers the menu: the focus stays on its own buttons, as a finger's taps would.
  EXPECT_FALSE(focusTo(w, d, "Profile"));
  ASSERT_TRUE(use(w, d, "NO"));
  w.frames(30);
  EXPECT_FALSE(w.shown("Quit_Penal"));
  EXPECT_EQ(w.count("quit"), 0u);
  // Not one pointer event on the way.
  for (const std::string& l : w.lines("device")) EXPECT_EQ(l.find("pointer"), std::string::npos) << l;
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuFocusWalk, ::testing::Values(kKeyboard, kGamepad),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(MenuFocus, TheNameIsTypedIntoTheFocusedFieldAndTabMovesOn) {
  MenuWorld w(false);
  w.openMenu();
  w.frames(60);
  ASSERT_TRUE(use(w, kKeyboard, "Profile"));
  w.frames(30);
  ASSERT_TRUE(focusTo(w, kKeyboard, "Name"));
  InputField& field = *w.parts.profile->Name;
  EXPECT_TRUE(field.isFocused());  // the focus is the edit
  field.setText("");
  w.input.injectText("Robin");
  w.frame();
  // Enter ends the edit and stays on the field; the arrows move the caret, not the focus, meanwhile.
  w.key("left");
  EXPECT_TRUE(focusedOn(w, "Name"));
  EXPECT_EQ(field.caretPosition(), 4u);
  w.key("tab");
  EXPECT_FALSE(field.isFocused());
  ASSERT_TRUE(use(w, kKeyboard, "Save"));
  EXPECT_EQ(PlayerPrefs::getString("PlayerName"), "Robin");
}

// Whether this frame's interface draws the focus frame (its gold band).
bool frameDrawn(MenuWorld& w) {
  w.ui.buildDrawList();
  for (const UiVertex& v : w.ui.drawList().vertices)
    if (v.color == glm::vec4(1.f, 0.78f, 0.16f, 1.f)) return true;
  return false;
}

TEST(MenuFocus, TheFrameShowsAfterAKeyAndThePointerHidesIt) {
  MenuWorld w(false);
  w.openMenu();
  w.frames(60);
  EXPECT_FALSE(frameDrawn(w));
  EXPECT_FALSE(w.ui.events().focusVisible());
  // The first key shows the focus without moving it or using anything.
  w.key("down");
  EXPECT_TRUE(w.ui.events().focusVisible());
  EXPECT_TRUE(frameDrawn(w));
  ASSERT_EQ(w.count("focus"), 1u);
  const std::string first = w.ui.events().selected()->gameObject().name();
  w.key("down");
  EXPECT_EQ(w.count("focus"), 2u);
  EXPECT_NE(w.ui.events().selected()->gameObject().name(), first);
  // A pointer moving over the menu hides it; the next key brings it back where it was.
  const std::string second = w.ui.events().selected()->gameObject().name();
  w.input.injectPointerMove({10.f, 10.f});
  w.frame();
  EXPECT_FALSE(w.ui.events().focusVisible());
  EXPECT_FALSE(frameDrawn(w));
  w.key("tab");
  EXPECT_TRUE(focusedOn(w, second));
}

}  // namespace
}  // namespace nock::test
