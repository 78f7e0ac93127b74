// The debug controls are a developer's: a player's run has no debug button and no debug panel, and a run
// started with --debug asks before "Clear data" erases anything.
#include <gtest/gtest.h>

#include <string>

#include "headless_run.h"

namespace nock::test {
namespace {

// Level 1 in play, with a name and coins worth losing, and the view button tapped to show the HUD answers.
const std::string kInPlay =
    "setpref ArcadeSkipHelp int 1\n"
    "setpref Levels int 1\n"
    "setpref PlayerName string Robin\n"
    "setpref TotalCoins int 300\n"
    "load 1_Arcade\n"
    "until state InGame\n"
    "click SwitchViewMode\n"
    "frames 2\n";

bool mentions(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& l : lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

TEST(DebugControls, APlayersRunHasNoneOfThem) {
  // Each control alone: the run stops on the first one it cannot find.
  for (const char* control : {"ToggleDebugPanel", "AskClearData", "ClearData", "D_SwitchAimBonus"}) {
    SCOPED_TRACE(control);
    const HeadlessRun run = runHeadless(kInPlay + "click " + control + "\nquit\n");
    EXPECT_NE(run.status, 0);
    const auto errors = run.events("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(control), std::string::npos) << errors[0];
    EXPECT_TRUE(run.events("prefs-cleared").empty());
    // The HUD was there all the same: the view button was found and switched the view.
    EXPECT_TRUE(mentions(run.events("timescale"), "1.5"));
  }
}

TEST(DebugControls, WithDebugClearingDataIsAskedFirst) {
  struct Case {
    const char* name;
    const char* answer;  // the question's button tapped
    bool cleared;
  };
  const Case cases[] = {{"kept", "KeepData", false}, {"cleared", "ClearData", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string script = kInPlay +
                               "click ToggleDebugPanel\n"
                               "frames 2\n"
                               "click AskClearData\n"
                               "until active ClearDataQuestion timeout 1\n"
                               "frames 5\n"
                               "click " + c.answer + "\nframes 2\nquit\n";
    const HeadlessRun run = runHeadless(script, "--debug");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.events("error").empty()) << run.events("error").front();
    // Where the question came up and went away, and where the preferences were erased.
    size_t asked = 0, answered = 0, cleared = 0;
    for (size_t i = 0; i < run.trace.size(); ++i) {
      const std::string& l = run.trace[i];
      const bool question = l.find("\"ev\":\"active\"") != std::string::npos &&
                            l.find("\"obj\":\"ClearDataQuestion\"") != std::string::npos;
      if (question && l.find("\"on\":true") != std::string::npos) asked = i + 1;
      if (question && l.find("\"on\":false") != std::string::npos && asked > 0) answered = i + 1;
      if (l.find("\"ev\":\"prefs-cleared\"") != std::string::npos) cleared = i + 1;
    }
    ASSERT_GT(asked, 0u) << "the question came up";
    EXPECT_GT(answered, asked) << "and went away on the answer";
    if (c.cleared) {
      EXPECT_GT(cleared, asked) << "cleared only after the question's own button";
      EXPECT_EQ(run.events("prefs-cleared").size(), 1u);
      EXPECT_FALSE(run.events("save").empty()) << "the data file is written back with its defaults";
    } else {
      EXPECT_EQ(cleared, 0u);
    }
  }
}

}  // namespace
}  // namespace nock::test
