// The menu as it opens: which panel it lands on, the sensitivity slider from the data file, the profile
// fields from the preference store, and the labels read from the store on every frame.
#include <fstream>
#include <string>

#include "flow/DataFileRecord.h"
#include "menu_world.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace nock::test {
namespace {

TEST(MenuBuild, BuildIndexZeroOfTheGamesScenesIsTheMenu) {
  Engine engine;
  registerScenes(engine);
  ASSERT_FALSE(engine.sceneName(0).empty());
  EXPECT_EQ(engine.sceneIndex("1_Arcade"), 1);
  PlayerPrefs::close();
  ASSERT_TRUE(engine.loadSceneNow(engine.sceneName(0)));
  engine.frame(1.0 / 60.0);
  EXPECT_NE(MenuController::data.get(), nullptr);
  PlayerPrefs::close();
}

struct LandingCase {
  int N;
  bool levelPanel, mainPanel;
};

class MenuLanding : public ::testing::TestWithParam<LandingCase> {};

TEST_P(MenuLanding, OpensOnTheLevelPanelOnlyAfterTheStoryModesNext) {
  MenuWorld w;
  ControllerArcade::N = GetParam().N;
  w.openMenu();
  EXPECT_EQ(w.shown("level_Penal"), GetParam().levelPanel);
  EXPECT_EQ(w.shown("mainmanu"), GetParam().mainPanel);
  EXPECT_FALSE(w.shown("panelSettings"));
  EXPECT_FALSE(w.shown("Loading_Screen"));
  EXPECT_TRUE(w.shown("Mainpenal"));
  EXPECT_EQ(ControllerArcade::N, GetParam().N) << "the menu reads N and never clears it";
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuLanding,
                         ::testing::Values(LandingCase{0, false, true}, LandingCase{1, true, false}));

TEST(MenuStart, TheSensitivitySliderShowsTheSavedSensitivity) {
  MenuWorld w;
  DataFile saved;
  saved.sensivity = 1.75f;
  saved.bs_arcade = 250;
  {
    std::ofstream out(w.folder.path() / "gameData.dat", std::ios::binary);
    const std::string bytes = encodeDataFile(saved);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  w.openMenu();
  ASSERT_NE(w.parts.menu->sensivitySlider, nullptr);
  EXPECT_FLOAT_EQ(w.parts.menu->sensivitySlider->value(), 1.75f);
  EXPECT_FLOAT_EQ(IO::data->sensivity, 1.75f);
  EXPECT_EQ(IO::data->bs_arcade, 250) << "the opening leaves the other saved values alone";
}

TEST(MenuStart, AFreshInstallationShowsTheStartingCoinsZerosAnEmptyNameAndTheFirstFlag) {
  MenuWorld w;
  w.openMenu();
  const Main_Menu& p = *w.parts.profile;
  EXPECT_EQ(p.Player_Best_Distance->text(), "0");
  EXPECT_EQ(p.Player_Best_Score->text(), "0");
  EXPECT_EQ(p.Total_Coins->text(), "20000") << "the shop's starting balance, from the very first frame";
  EXPECT_EQ(p.Nameinput->text(), "");
  EXPECT_EQ(p.Name->text(), "");
  EXPECT_EQ(p.dropdown->value(), 0);
}

TEST(MenuStart, TheProfileFieldsStartFromTheStoredNameAndFlag) {
  MenuWorld w;
  PlayerPrefs::setString("PlayerName", "Robin");
  PlayerPrefs::setInt("Flag", 4);
  w.openMenu();
  EXPECT_EQ(w.parts.profile->Name->text(), "Robin");
  EXPECT_EQ(w.parts.profile->dropdown->value(), 4);
  EXPECT_EQ(w.parts.profile->Nameinput->text(), "Robin");
  // The flag on the main panel is the stored one: its fifth picture shows.
  GameObject* flag = w.object("PlayerFlag");
  ASSERT_NE(flag, nullptr);
  ASSERT_GT(flag->childCount(), 4);
  for (int i = 0; i < flag->childCount(); ++i) EXPECT_EQ(flag->child(i).activeSelf(), i == 4) << i;
}

struct FirstFrameCoinsCase {
  const char* name;
  int stored;  // -1: no balance stored yet
  const char* shown;
};

void PrintTo(const FirstFrameCoinsCase& c, std::ostream* os) { *os << c.name; }

class MenuFirstFrameCoins : public ::testing::TestWithParam<FirstFrameCoinsCase> {};

// The coin label's first frame already shows the balance as the shop leaves it at start-up: the starting
// coins for a new player, and whatever a returning player has, all spent included.
TEST_P(MenuFirstFrameCoins, TheCoinLabelsFirstFrameShowsTheSettledBalance) {
  MenuWorld w;
  if (GetParam().stored >= 0) PlayerPrefs::setInt("TotalCoins", GetParam().stored);
  w.openMenu();
  EXPECT_EQ(w.parts.profile->Total_Coins->text(), GetParam().shown);
  w.frame();
  EXPECT_EQ(w.parts.profile->Total_Coins->text(), GetParam().shown) << "and the second frame agrees";
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuFirstFrameCoins,
                         ::testing::Values(FirstFrameCoinsCase{"Fresh", -1, "20000"},
                                           FirstFrameCoinsCase{"Returning", 350, "350"},
                                           FirstFrameCoinsCase{"AllSpent", 0, "0"}),
                         [](const auto& tc) { return std::string(tc.param.name); });

struct LabelCase {
  const char* key;
  enum { Int, Float, String } type;
  const char* value;
  const char* label;
  const char* shown;
};

class MenuLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(MenuLabels, ShowTheStoreOnTheFrameAfterAnyWrite) {
  const LabelCase& c = GetParam();
  MenuWorld w;
  w.openMenu();
  w.frames(3);
  switch (c.type) {
    case LabelCase::Int: PlayerPrefs::setInt(c.key, std::stoi(c.value)); break;
    case LabelCase::Float: PlayerPrefs::setFloat(c.key, std::stof(c.value)); break;
    case LabelCase::String: PlayerPrefs::setString(c.key, c.value); break;
  }
  w.frame();
  GameObject* label = w.object(c.label);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getComponent<Text>()->text(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Menu, MenuLabels,
    ::testing::Values(LabelCase{"TotalCoins", LabelCase::Int, "19500", "Total_Coins", "19500"},
                      LabelCase{"BestScore", LabelCase::Int, "250", "Player_Best_Score", "250"},
                      LabelCase{"BestDistance", LabelCase::Float, "17.5", "Player_Best_Distance", "17.5"},
                      LabelCase{"BestDistance", LabelCase::Float, "42.9", "Player_Best_Distance", "42.9"},
                      LabelCase{"BestDistance", LabelCase::Float, "3", "Player_Best_Distance", "3"},
                      LabelCase{"PlayerName", LabelCase::String, "Tell", "Nameinput", "Tell"},
                      // A name longer than the name field takes (an edited or damaged store) is shown cut.
                      LabelCase{"PlayerName", LabelCase::String, "Robin of Locksley, Earl of Huntingdon",
                                "Nameinput", "Robin of Locksley, Earl "}));

TEST(MenuStart, EveryOpeningAsksForAnInterstitialAndShowsOneOnlyWhenLoaded) {
  MenuWorld w;
  w.openMenu();
  // The first opening of a run comes before anything has loaded: nothing shows and the menu is usable.
  EXPECT_EQ(w.count("ad", "show"), 0u);
  EXPECT_FALSE(w.ads->cardShowing());
  ASSERT_TRUE(w.runUntil([&] { return w.count("ad", "loaded") >= 1; }, 3.0));
  // Opening the menu again, as the return from a game does, shows the loaded one.
  w.engine.loadScene(0);
  w.frames(2);
  EXPECT_EQ(w.count("ad", "show"), 1u);
  EXPECT_TRUE(w.ads->cardShowing());
}

}  // namespace
}  // namespace nock::test
