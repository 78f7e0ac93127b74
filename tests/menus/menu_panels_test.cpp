// The menu's panels driven through their controls: the settings panel and its sliders and switch, the
// profile editor, the quit dialog and the back key.
#include <fstream>
#include <sstream>

#include "flow/DataFileRecord.h"
#include "menu_world.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "scenes/MenuAdsSwitch.h"

namespace nock::test {
namespace {

// Decodes the file on disk, so a test compares what was really written and not the values in
// memory. A file that can't be opened reaches the decoder as empty text. A decoding error is
// reported but does not stop the test, because a function that returns a value can't use the
// ASSERT macros.
DataFile readDataFile(const std::filesystem::path& folder) {
  std::ifstream in(folder / "gameData.dat", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const DataFileReadResult r = decodeDataFile(ss.str());
  EXPECT_TRUE(r.ok()) << r.error;
  return r.values;
}

// ---------------------------------------------------------------- settings

struct SwitchCase {
  const char* name;
  bool hideParent;           // the profile panel is open, so the main panel that holds the settings is hidden
  std::vector<bool> selfAfterEachSwitch;  // panelSettings' own active flag after each switchSettings
};

class MenuSettingsSwitch : public ::testing::TestWithParam<SwitchCase> {};

// The switch decides by whether the panel is visible, not by its own flag. With the main panel on
// screen the flag goes true, false, true, false. With the profile open the settings can't be
// visible, so each switch finds them not shown and sets the flag on again: true, true, true.
TEST_P(MenuSettingsSwitch, OpensExactlyWhenNotShownNow) {
  const SwitchCase& c = GetParam();
  MenuWorld w;
  w.openMenu();
  if (c.hideParent) {
    ASSERT_TRUE(w.click("Profile"));
    ASSERT_FALSE(w.shown("Mainpenal"));
  }
  GameObject* settings = w.object("panelSettings");
  ASSERT_NE(settings, nullptr);
  for (size_t i = 0; i < c.selfAfterEachSwitch.size(); ++i) {
    w.parts.menu->switchSettings();
    w.frame();
    // Reads the panel's own flag, because under a hidden parent the panel is not visible even when
    // the flag is on.
    EXPECT_EQ(settings->activeSelf(), c.selfAfterEachSwitch[i]) << "after switch " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuSettingsSwitch,
                         ::testing::Values(SwitchCase{"Toggle", false, {true, false, true, false}},
                                           SwitchCase{"HiddenParent", true, {true, true, true}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(MenuSettings, TheSettingsButtonsOpenAndCloseThePanel) {
  MenuWorld w;
  w.openMenu();
  ASSERT_TRUE(w.click("switchSettings"));
  EXPECT_TRUE(w.shown("panelSettings"));
  // The panel's own button is the one that shows now: it closes the panel.
  ASSERT_TRUE(w.click("switchSettings"));
  EXPECT_FALSE(w.shown("panelSettings"));
}

TEST(MenuSettings, EveryChangeOfTheSensitivitySliderWritesTheDataFile) {
  MenuWorld w;
  w.openMenu();
  ASSERT_TRUE(w.click("switchSettings"));
  Slider& s = *w.parts.menu->sensivitySlider;
  w.events.clear();
  // Each value differs from the one before it, so every step is a real change and must save; three
  // steps give the three saves counted at the end.
  const float values[] = {1.5f, 0.75f, 2.f};
  for (float v : values) {
    s.setValue(v);
    w.frame();
    EXPECT_FLOAT_EQ(IO::data->sensivity, v);
    // The file is read back only once Flush has reported success.
    ASSERT_TRUE(IO::data->Flush());
    EXPECT_FLOAT_EQ(readDataFile(w.folder.path()).sensivity, v);
  }
  EXPECT_EQ(w.count("save"), 3u) << "one write per change";
}

TEST(MenuSettings, TheVolumeSlidersEditTheSameValuesAsThePausePanel) {
  MenuWorld w;
  w.openMenu();
  ASSERT_TRUE(w.click("switchSettings"));
  GameObject* music = w.find("musicVolumeSlider");
  GameObject* effects = w.find("soundVolumeSlider");
  ASSERT_TRUE(music && effects);
  // The two sliders get different values, so sliders wired to each other's setting would fail the
  // test.
  music->getComponent<Slider>()->setValue(0.25f);
  effects->getComponent<Slider>()->setValue(0.5f);
  w.frame();
  EXPECT_FLOAT_EQ(IO::data->music_volume, 0.25f);
  EXPECT_FLOAT_EQ(IO::data->sound_volume, 0.5f);
  // They reach the file with the next save, as in the game scenes: here, the application's quit.
  w.engine.runQuitHandlers();
  const DataFile saved = readDataFile(w.folder.path());
  EXPECT_FLOAT_EQ(saved.music_volume, 0.25f);
  EXPECT_FLOAT_EQ(saved.sound_volume, 0.5f);
}

TEST(MenuSettings, TheAdvertisingSwitchTurnsTheProviderOffAndIsKeptForTheNextRun) {
  MenuWorld w;
  w.openMenu();
  ASSERT_TRUE(w.click("switchSettings"));
  Toggle* toggle = w.find("SetAdsOn")->getComponent<Toggle>();
  EXPECT_TRUE(toggle->isOn());
  ASSERT_TRUE(w.click("SetAdsOn"));
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(w.ads->enabled());
  // The stored preference is the reverse of the switch: 1 means advertising is off, 0 means it is
  // on.
  EXPECT_EQ(PlayerPrefs::getInt(OfflineAdProvider::kOffPreference), 1);
  // Nothing loads while it is off, so the next opening of the menu shows nothing.
  w.runUntil([] { return false; }, 2.0);
  // Loading scene 0 again is the next opening of the menu, the moment a loaded advertisement would
  // show its card.
  w.engine.loadScene(0);
  w.frames(2);
  EXPECT_EQ(w.count("ad", "show"), 0u);
  EXPECT_FALSE(w.ads->cardShowing());
  // Switched on again, the waiting request fills and the next opening shows it.
  ASSERT_TRUE(w.click("switchSettings"));
  ASSERT_TRUE(w.click("SetAdsOn"));
  EXPECT_EQ(PlayerPrefs::getInt(OfflineAdProvider::kOffPreference), 0);
  ASSERT_TRUE(w.runUntil([&] { return w.count("ad", "loaded") > 0; }, 3.0));
  w.engine.loadScene(0);
  w.frames(2);
  EXPECT_TRUE(w.ads->cardShowing());
}

// Here the provider is off from the start, without a click on the switch, so the switch has to
// take its state from the provider when the menu opens.
TEST(MenuSettings, AProviderStartedOffShowsTheSwitchOff) {
  MenuWorld w(false);
  w.openMenu();
  ASSERT_NE(w.find("MenuController")->getComponent<MenuAdsSwitch>(), nullptr);
  ASSERT_TRUE(w.click("switchSettings"));
  EXPECT_FALSE(w.find("SetAdsOn")->getComponent<Toggle>()->isOn());
}

// ---------------------------------------------------------------- profile

struct SaveCase {
  const char* name;
  const char* typed;
  int flag;
};

// The empty row shows that a cleared name is stored as it is and the old one does not come back.
// The accented row takes a letter outside ASCII through the field, the preferences and the label.
class MenuProfileSave : public ::testing::TestWithParam<SaveCase> {};

TEST_P(MenuProfileSave, StoresTheFieldAndTheFlagAndShowsTheNameFromTheNextFrame) {
  const SaveCase& c = GetParam();
  MenuWorld w;
  // Eight characters, so the twelve backspaces below empty the field and the last four press on an
  // empty one, which must do no harm.
  PlayerPrefs::setString("PlayerName", "Old name");
  w.openMenu();
  ASSERT_TRUE(w.click("Profile"));
  EXPECT_TRUE(w.shown("Profile_penal"));
  EXPECT_FALSE(w.shown("Mainpenal"));
  InputField& field = *w.parts.profile->Name;
  ASSERT_TRUE(w.click("Name"));
  // The player clears the field and types the new name.
  for (int i = 0; i < 12; ++i) w.key("backspace");
  w.input.injectText(c.typed);
  w.frame();
  EXPECT_EQ(field.text(), c.typed);
  // Sets the flag without opening the list; picking from the open list has its own test below.
  w.parts.profile->dropdown->setValue(c.flag);
  ASSERT_TRUE(w.click("Save"));
  EXPECT_EQ(PlayerPrefs::getString("PlayerName"), c.typed);
  EXPECT_EQ(PlayerPrefs::getInt("Flag"), c.flag);
  EXPECT_TRUE(w.shown("Mainpenal"));
  EXPECT_FALSE(w.shown("Profile_penal"));
  // The label is due only from the frame after the save, so one more frame runs before it is read.
  w.frame();
  EXPECT_EQ(w.parts.profile->Nameinput->text(), c.typed);
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuProfileSave,
                         ::testing::Values(SaveCase{"Empty", "", 0}, SaveCase{"Named", "Robin", 3},
                                           SaveCase{"Accented", "Zoë", 9}),
                         [](const auto& p) { return std::string(p.param.name); });

// The typed text has 37 characters and the first 24 end with the space after "Earl". That space is
// expected in the stored name, so saving must not trim it. The field has to start empty, or less
// of the text would fit.
TEST(MenuProfile, ANameStopsAtTwentyFourCharacters) {
  MenuWorld w;
  w.openMenu();
  ASSERT_TRUE(w.click("Profile"));
  ASSERT_TRUE(w.click("Name"));
  w.input.injectText("Robin of Locksley, Earl of Huntingdon");
  w.frame();
  ASSERT_TRUE(w.click("Save"));
  EXPECT_EQ(PlayerPrefs::getString("PlayerName"), "Robin of Locksley, Earl ");
}

TEST(MenuProfile, TheFlagListShowsEveryFlagAndAPickShowsItBesideTheName) {
  MenuWorld w;
  w.openMenu();
  ASSERT_TRUE(w.click("Profile"));
  ASSERT_TRUE(w.click("dropdown"));
  Dropdown& dd = *w.parts.profile->dropdown;
  ASSERT_TRUE(dd.isExpanded());
  // Also makes sure that option 5, picked further down, exists.
  ASSERT_GE(dd.options.size(), 8u);
  for (int i = 0; i < static_cast<int>(dd.options.size()); ++i) {
    GameObject* item = dd.itemObject(i);
    ASSERT_NE(item, nullptr);
    bool hasFlag = false;
    for (int k = 0; k < item->childCount(); ++k) hasFlag |= item->child(k).name() == "ItemFlag";
    EXPECT_TRUE(hasFlag) << dd.options[static_cast<size_t>(i)];
  }
  // The pick is a real press and release at the item's own point on the screen, with a frame after
  // each so the interface handles them one by one. An item that can't be clicked gives no point,
  // and the test stops there.
  const auto at = w.ui.events().clickPoint(*dd.itemObject(5));
  ASSERT_TRUE(at);
  w.input.injectPointerDown(*at);
  w.frame();
  w.input.injectPointerUp(*at);
  w.frame();
  EXPECT_EQ(dd.value(), 5);
  GameObject* preview = w.object("FlagPicture");
  ASSERT_NE(preview, nullptr);
  // The preview holds its flags as children in the order of the options, and only the child with
  // the picked index may be active.
  for (int i = 0; i < preview->childCount(); ++i) EXPECT_EQ(preview->child(i).activeSelf(), i == 5) << i;
}

// ---------------------------------------------------------------- quitting

TEST(MenuQuit, TheDialogAsksFirstNoKeepsPlayingYesQuits) {
  MenuWorld w;
  w.openMenu();
  ASSERT_TRUE(w.click("Quit"));
  EXPECT_TRUE(w.shown("Quit_Penal"));
  EXPECT_TRUE(w.shown("mainmanu")) << "the dialog opens over the current panel";
  ASSERT_TRUE(w.click("NO"));
  EXPECT_FALSE(w.shown("Quit_Penal"));
  EXPECT_FALSE(w.engine.quitRequested());
  // The dialog has to open a second time after a refusal, and only the answer "Yes" may request
  // the quit.
  ASSERT_TRUE(w.click("Quit"));
  ASSERT_TRUE(w.click("Yes"));
  EXPECT_TRUE(w.engine.quitRequested());
}

// Open brings the menu to the panel under test by calling its methods directly. It is a plain
// function pointer, so the lambdas in the rows can't capture anything.
struct BackKeyCase {
  const char* name;
  void (*open)(MenuWorld&);
};

class MenuBackKey : public ::testing::TestWithParam<BackKeyCase> {};

// Checks before the key that opening the panel did not itself request a quit. Escape then quits in
// every row: in the quit dialog it does not merely close the dialog, and in the loading row it
// arrives while the distance launch is still waiting.
TEST_P(MenuBackKey, QuitsAtOnceFromAnyPanel) {
  MenuWorld w;
  w.openMenu();
  GetParam().open(w);
  w.frame();
  EXPECT_FALSE(w.engine.quitRequested());
  w.key("escape");
  EXPECT_TRUE(w.engine.quitRequested());
}

INSTANTIATE_TEST_SUITE_P(
    Menu, MenuBackKey,
    ::testing::Values(BackKeyCase{"Main", [](MenuWorld&) {}},
                      BackKeyCase{"Levels", [](MenuWorld& w) { w.parts.menu->StoryMode(); }},
                      BackKeyCase{"Settings", [](MenuWorld& w) { w.parts.menu->switchSettings(); }},
                      BackKeyCase{"Profile", [](MenuWorld& w) { w.parts.profile->Profile(); }},
                      BackKeyCase{"QuitDialog", [](MenuWorld& w) { w.parts.profile->Quit(); }},
                      BackKeyCase{"Loading", [](MenuWorld& w) { w.parts.menu->Distance_Mode_Btn(); }}),
    [](const auto& p) { return std::string(p.param.name); });

// The first opening only gets an advertisement loaded; the card shows when the menu is loaded
// again. The first escape must be used up by the card, or the same press would also quit the game;
// the second finds no card and reaches the menu.
TEST(MenuBackKey, AnAdvertisementCardTakesThePressFirst) {
  MenuWorld w;
  w.openMenu();
  ASSERT_TRUE(w.runUntil([&] { return w.count("ad", "loaded") >= 1; }, 3.0));
  w.engine.loadScene(0);
  w.frames(2);
  ASSERT_TRUE(w.ads->cardShowing());
  w.key("escape");
  EXPECT_FALSE(w.ads->cardShowing());
  EXPECT_FALSE(w.engine.quitRequested()) << "the press closed the card only";
  w.key("escape");
  EXPECT_TRUE(w.engine.quitRequested());
}

}  // namespace
}  // namespace nock::test
