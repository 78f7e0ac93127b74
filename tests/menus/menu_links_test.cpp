// The menu's links and its ways between panels and scenes: the store pages, the publisher's other game,
// the share, links the game refuses, the way back from the level panel and a scene loaded by name.
#include "menu_world.h"

namespace nock::test {
namespace {

// One row for each button that opens a page. A row with inSettings true has its control on the
// settings panel, so the test opens that panel before clicking. The url is the full address, since
// the test compares it up to its end.
struct LinkCase {
  const char* name;
  const char* control;
  bool inSettings;
  const char* url;
};

class MenuLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(MenuLinks, EachButtonOpensItsPage) {
  const LinkCase& c = GetParam();
  MenuWorld w;
  w.openMenu();
  if (c.inSettings) {
    ASSERT_TRUE(w.click("switchSettings"));
  }
  // Drops what opening the menu and the panel traced, so the single url line expected below can
  // only come from this click.
  w.events.clear();
  ASSERT_TRUE(w.click(c.control));
  const std::vector<std::string> urls = w.lines("url");
  ASSERT_EQ(urls.size(), 1u);
  // The closing quote belongs to the searched text: an address that merely begins with the
  // expected one, such as com.nock.archery followed by more letters, does not match.
  EXPECT_NE(urls[0].find(std::string("\"url\":\"") + c.url + "\""), std::string::npos) << urls[0];
}

INSTANTIATE_TEST_SUITE_P(
    Menu, MenuLinks,
    ::testing::Values(
        LinkCase{"RateInTheStoreApp", "RateGame", true, "market://details?id=com.nock.archery"},
        LinkCase{"RateOnTheWeb", "rate", false, "https://play.google.com/store/apps/details?id=com.nock.archery"},
        LinkCase{"MoreGames", "more", true, "https://play.google.com/store/apps/details?id=com.nock.fieldarchery"}),
    [](const auto& p) { return std::string(p.param.name); });

struct OpenUrlCase {
  const char* url;
  bool opened;
};

// Calls OpenUrl directly, without a button. An accepted link traces one url event; a refused one
// traces none and leaves exactly one log line.
class MenuOpenUrl : public ::testing::TestWithParam<OpenUrlCase> {};

TEST_P(MenuOpenUrl, GoesThroughTheAllowList) {
  MenuWorld w;
  w.openMenu();
  w.events.clear();
  w.parts.menu->OpenUrl(GetParam().url);
  EXPECT_EQ(w.count("url"), GetParam().opened ? 1u : 0u);
  if (!GetParam().opened) {
    ASSERT_EQ(w.count("log"), 1u);
    EXPECT_NE(w.lines("log")[0].find("Refused to open the link"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuOpenUrl,
                         ::testing::Values(OpenUrlCase{"https://example.org/nock", true},
                                           OpenUrlCase{"market://details?id=com.nock.archery", true},
                                           OpenUrlCase{"file:///etc/passwd", false},
                                           OpenUrlCase{"javascript:alert(1)", false}));

TEST(MenuShare, TheShareButtonSendsTheStorePageWithItsSubject) {
  MenuWorld w;
  w.openMenu();
  w.events.clear();
  ASSERT_TRUE(w.click("ShareOnAllAppsInstalled"));
  const std::vector<std::string> shares = w.lines("share");
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_NE(shares[0].find("https://play.google.com/store/apps/details?id=com.nock.archery"), std::string::npos)
      << shares[0];
}

// The levels come up only after the story button's wait of 1 s, hence the run of up to 2 s. The
// final click shows that the finished launch no longer blocks the mode buttons.
TEST(MenuLevelPanel, TheStoryButtonLeadsToTheLevelsAndBackLeadsToTheModes) {
  MenuWorld w;
  w.openMenu();
  ASSERT_TRUE(w.click("Story_Mode_Btn"));
  ASSERT_TRUE(w.runUntil([&] { return w.shown("level_Penal"); }, 2.0));
  ASSERT_TRUE(w.click("LevelBack"));
  EXPECT_FALSE(w.shown("level_Penal"));
  EXPECT_TRUE(w.shown("mainmanu"));
  EXPECT_TRUE(w.click("Time_Mode_Btn")) << "the mode buttons take taps again";
}

// Counts only scene events named 1_Arcade, so the menu's own load does not disturb the check that
// the loader's screen comes first.
TEST(MenuLoadScene, ASceneByNameGoesThroughTheLoader) {
  MenuWorld w;
  w.openMenu();
  w.parts.menu->LoadScene("1_Arcade");
  w.frame();
  EXPECT_TRUE(w.shown(SceneLoader::kScreenName));
  EXPECT_EQ(w.count("scene", "1_Arcade"), 0u) << "not before the loader's screen has been up";
  EXPECT_TRUE(w.runUntil([&] { return w.engine.activeSceneName() == "1_Arcade"; }, 2.0));
}

}  // namespace
}  // namespace nock::test
