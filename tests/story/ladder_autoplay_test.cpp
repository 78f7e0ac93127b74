// Every level of the story can be won: the headless game, driven by its autoplay, plays levels 1 to 23 in
// turn, each loaded as the menu does it, shooting at the bull's-eye until the level ends, and every one
// ends on the success panel with its coins and its unlock written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/prefs/player_prefs.h"
#include "temp_dir.h"

#ifndef NOCK_GAME_BINARY
#error "NOCK_GAME_BINARY must name the game's executable"
#endif

namespace nock::test {
namespace {

// The required score of each level, as the menu's player faces it.
constexpr int kRequired[23] = {15, 20, 30, 40, 45, 50, 60, 65, 70, 80, 50, 60, 65, 70, 80, 55, 62, 70, 80, 90, 70, 90, 110};

// One script for the whole ladder: as many bull's-eyes as the level needs, then the success panel, then
// the advertisement the end of a level brings up is closed, as a player would. The first level is begun
// from its help panel's play button, once it is offered; later levels skip the panel, as for a player who
// chose not to see it again.
std::string ladderScript() {
  std::ostringstream s;
  for (int level = 1; level <= 23; ++level) {
    s << "# level " << level << "\n"
      << "setpref Levels int " << level << "\n"
      << "setpref ArcadeSkipHelp int " << (level == 1 ? 0 : 1) << "\n"
      << "load 1_Arcade\n";
    if (level == 1) s << "until state StartUp\n" << "wait 4\n" << "click Play_Button\n";
    s << "until state InGame\n";
    for (int scored = 0; scored < kRequired[level - 1]; scored += 10) s << "aim 10\n";
    s << "until active Panel_Success timeout 20\n"
      << "click CloseAd\n";
  }
  s << "quit\n";
  return s.str();
}

bool has(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

TEST(Ladder, AutoplayWinsEveryLevel) {
  test::TempDir dir("nock-ladder");
  const std::filesystem::path script = dir.path() / "ladder.txt";
  const std::filesystem::path trace = dir.path() / "trace.jsonl";
  const std::filesystem::path data = dir.path() / "data";
  std::ofstream(script) << ladderScript();
  const std::string command = std::string("'") + NOCK_GAME_BINARY + "' --headless --data-dir '" + data.string() +
                              "' --script '" + script.string() + "' --events '" + trace.string() + "' > '" +
                              (dir.path() / "out.txt").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(trace);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_FALSE(lines.empty());
  for (const std::string& l : lines) EXPECT_FALSE(has(l, "\"ev\":\"error\"")) << l;
  ASSERT_EQ(status, 0);

  // Per level, in order: the win, the success panel, the coins and the unlock; never the failure panel.
  std::vector<int> coins, unlocks;
  int successes = 0, panels = 0;
  for (const std::string& l : lines) {
    if (has(l, "\"ev\":\"log\",\"text\":\"success\"")) ++successes;
    if (has(l, "\"obj\":\"Panel_Success\"") && has(l, "\"on\":true")) ++panels;
    EXPECT_FALSE(has(l, "\"obj\":\"Panel_Fail\"") && has(l, "\"on\":true")) << l;
    auto value = [&](const char* key, std::vector<int>& into) {
      const std::string k = std::string("\"key\":\"") + key + "\",\"value\":";
      const size_t at = l.find(k);
      if (has(l, "\"ev\":\"pref\"") && at != std::string::npos) into.push_back(std::atoi(l.c_str() + at + k.size()));
    };
    value("TotalCoins", coins);
    value("Unlock", unlocks);
  }
  EXPECT_EQ(successes, 23);
  EXPECT_EQ(panels, 23);
  // The run opens in the menu, whose shop grants a new player the starting balance; each level won adds 100.
  constexpr int kStartingBalance = 20000;
  std::vector<int> expectedCoins{kStartingBalance}, expectedUnlocks;
  for (int level = 1; level <= 23; ++level) {
    expectedCoins.push_back(kStartingBalance + 100 * level);
    expectedUnlocks.push_back(level);
  }
  EXPECT_EQ(coins, expectedCoins);
  EXPECT_EQ(unlocks, expectedUnlocks);

  // And they are in the preference store the next run opens.
  PlayerPrefs::open(data);
  EXPECT_EQ(PlayerPrefs::getInt("TotalCoins"), kStartingBalance + 2300);
  EXPECT_EQ(PlayerPrefs::getInt("Unlock"), 23);
  PlayerPrefs::close();
}

}  // namespace
}  // namespace nock::test
