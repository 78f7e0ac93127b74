// The headless game as a player meets it: started without options it opens in the menu; the story button
// leads to the level panel, level 3 is chosen, played and won, NEXT leads back to the level panel, and
// level 4 is chosen from there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "temp_dir.h"

#ifndef NOCK_GAME_BINARY
#error "NOCK_GAME_BINARY must name the game's executable"
#endif

namespace nock::test {
namespace {

constexpr const char* kScript = R"(# from the menu into level 3, won, and back for level 4
frames 2
click Story_Mode_Btn
until log levels_screen
click Select_Level(3)
until scene 1_Arcade
until state StartUp
wait 4
click Play_Button
until state InGame
aim 10
aim 10
aim 10
until active Panel_Success timeout 20
# the end of a level brings up an advertisement; once it is closed the next one loads
click CloseAd
wait 2
click NEXT
# and every opening of the menu shows the one that has loaded
until ad show
click CloseAd
# the card goes at the end of the frame it closed in
frames 1
click Select_Level(4)
until scene 1_Arcade
frames 2
quit
)";

bool has(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

struct GameRun {
  int status = -1;
  std::vector<std::string> lines;
};

GameRun runGame(const TempDir& dir, const std::string& script, const std::string& options = {}) {
  const auto scriptFile = dir.path() / "script.txt";
  const auto trace = dir.path() / "trace.jsonl";
  std::ofstream(scriptFile) << script;
  const std::string command = std::string("'") + NOCK_GAME_BINARY + "' --headless " + options + " --data-dir '" +
                              (dir.path() / "data").string() + "' --script '" + scriptFile.string() +
                              "' --events '" + trace.string() + "' > '" + (dir.path() / "out.txt").string() +
                              "' 2>&1";
  GameRun run;
  run.status = std::system(command.c_str());
  std::ifstream in(trace);
  for (std::string l; std::getline(in, l);) run.lines.push_back(l);
  return run;
}

TEST(MenuScript, FromTheMenuThroughLevelThreeAndBackToLevelFour) {
  TempDir dir;
  const GameRun run = runGame(dir, kScript);
  ASSERT_FALSE(run.lines.empty());
  for (const std::string& l : run.lines) EXPECT_FALSE(has(l, "\"ev\":\"error\"")) << l;
  ASSERT_EQ(run.status, 0);

  std::vector<std::string> scenes, levels, required;
  bool won = false, backOnLevels = false;
  for (const std::string& l : run.lines) {
    if (has(l, "\"ev\":\"scene\"")) {
      const size_t at = l.find("\"name\":\"") + 8;
      scenes.push_back(l.substr(at, l.find('"', at) - at));
    }
    if (has(l, "\"key\":\"Levels\"")) levels.push_back(l.substr(l.find("\"value\":") + 8, 1));
    if (has(l, "\"obj\":\"Required_Score_Text\"")) required.push_back(l);
    won |= has(l, "\"text\":\"success\"");
    // Back in the menu after the win, the level panel is what opens.
    if (scenes.size() == 3 && has(l, "\"obj\":\"level_Penal\"") && has(l, "\"on\":true")) backOnLevels = true;
  }
  ASSERT_EQ(scenes.size(), 4u);
  EXPECT_EQ(scenes[0], "Menu") << "no option needed: the game starts in its menu";
  EXPECT_EQ(scenes[1], "1_Arcade");
  EXPECT_EQ(scenes[2], "Menu");
  EXPECT_EQ(scenes[3], "1_Arcade");
  EXPECT_EQ(levels, (std::vector<std::string>{"3", "4"}));
  EXPECT_TRUE(won);
  EXPECT_TRUE(backOnLevels);
  ASSERT_FALSE(required.empty());
  EXPECT_TRUE(has(required.back(), "\"text\":\"40\"")) << required.back();
}

TEST(MenuScript, TheBackKeyInTheMenuEndsTheRun) {
  TempDir dir;
  // Were the key not to end the run, the script would go on for 300 frames more.
  const GameRun run = runGame(dir, "frames 5\nkey escape\nframes 300\n");
  ASSERT_EQ(run.status, 0);
  ASSERT_FALSE(run.lines.empty());
  const std::string& last = run.lines.back();
  const int lastFrame = std::atoi(last.c_str() + last.find("\"f\":") + 4);
  EXPECT_LT(lastFrame, 20) << last;
  EXPECT_TRUE(has(last, "\"ev\":\"quit\"")) << last;
}

}  // namespace
}  // namespace nock::test
