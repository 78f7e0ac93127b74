// A player's first round, through the headless game: from the menu into story level 1, won, back to the
// menu, where level 2 is open and the balance is 100 coins higher than when the menu first opened.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/prefs/player_prefs.h"
#include "temp_dir.h"

#ifndef NOCK_GAME_BINARY
#error "NOCK_GAME_BINARY must name the game's executable"
#endif

namespace nock::test {
namespace {

constexpr const char* kScript = R"(# a fresh installation: win level 1 and come back
frames 2
click Story_Mode_Btn
until log levels_screen
wait 1
probe Locks[0]
probe Locks[1]
click Select_Level(1)
until scene 1_Arcade
until state StartUp
wait 4
click Play_Button
until state InGame
aim 10
aim 10
until active Panel_Success timeout 20
wait 2
click LoadMenu
until scene Menu
wait 1
click Story_Mode_Btn
until log levels_screen
wait 1
probe Locks[0]
probe Locks[1]
probe Locks[2]
frames 2
quit
)";

bool has(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

// The active flag of each probe of an object, in order.
std::vector<bool> probes(const std::vector<std::string>& lines, const std::string& object) {
  std::vector<bool> out;
  for (const std::string& l : lines)
    if (has(l, "\"ev\":\"probe\"") && has(l, "\"obj\":\"" + object + "\""))
      out.push_back(has(l, "\"active\":true"));
  return out;
}

std::vector<int> writes(const std::vector<std::string>& lines, const std::string& key) {
  std::vector<int> out;
  const std::string k = "\"key\":\"" + key + "\",\"value\":";
  for (const std::string& l : lines) {
    const size_t at = l.find(k);
    if (has(l, "\"ev\":\"pref\"") && at != std::string::npos) out.push_back(std::atoi(l.c_str() + at + k.size()));
  }
  return out;
}

TEST(StoryRound, WinningLevelOneOpensLevelTwoAndKeepsTheCoins) {
  TempDir dir;
  const auto script = dir.path() / "script.txt", trace = dir.path() / "trace.jsonl", data = dir.path() / "data";
  std::ofstream(script) << kScript;
  const std::string command = std::string("'") + NOCK_GAME_BINARY + "' --headless --ads off --data-dir '" +
                              data.string() + "' --script '" + script.string() + "' --events '" + trace.string() +
                              "' > '" + (dir.path() / "out.txt").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(trace);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_FALSE(lines.empty());
  for (const std::string& l : lines) EXPECT_FALSE(has(l, "\"ev\":\"error\"")) << l;
  ASSERT_EQ(status, 0);

  // Before: only level 1 open. After: levels 1 and 2, level 3 still locked.
  EXPECT_EQ(probes(lines, "Locks[0]"), (std::vector<bool>{false, false}));
  EXPECT_EQ(probes(lines, "Locks[1]"), (std::vector<bool>{true, false}));
  EXPECT_EQ(probes(lines, "Locks[2]"), (std::vector<bool>{true}));
  // The starting balance once, the level's coins on top, and nothing that takes them away on the way back.
  EXPECT_EQ(writes(lines, "TotalCoins"), (std::vector<int>{20000, 20100}));
  EXPECT_EQ(writes(lines, "UnlockStatus"), (std::vector<int>{1}));

  PlayerPrefs::open(data);
  EXPECT_EQ(PlayerPrefs::getInt("TotalCoins"), 20100);
  EXPECT_EQ(PlayerPrefs::getInt("UnlockStatus"), 1);
  PlayerPrefs::close();
}

}  // namespace
}  // namespace nock::test
