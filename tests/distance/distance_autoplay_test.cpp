// Whole games of the distance mode, played by the headless game's autoplay through the same press, drag and
// release a player makes: missing every arrow spends the seven lives and ends on the completion panel;
// a run of bull's-eyes keeps the game going with the lives growing and the distance getting longer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "temp_dir.h"

#ifndef NOCK_GAME_BINARY
#error "NOCK_GAME_BINARY must name the game's executable"
#endif

namespace nock::test {
namespace {

bool has(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

// The texts a label was given, in order.
std::vector<std::string> textsOf(const std::vector<std::string>& lines, const std::string& label) {
  const std::string key = "\"obj\":\"" + label + "\",\"text\":\"";
  std::vector<std::string> out;
  for (const std::string& l : lines) {
    const size_t at = l.find(key);
    if (!has(l, "\"ev\":\"text\"") || at == std::string::npos) continue;
    const size_t from = at + key.size();
    out.push_back(l.substr(from, l.find('"', from) - from));
  }
  return out;
}

int countOf(const std::vector<std::string>& lines, const std::string& ev) {
  int n = 0;
  for (const std::string& l : lines) n += has(l, "\"ev\":\"" + ev + "\"");
  return n;
}

struct AutoplayGame {
  const char* name;
  int ring;             // what every arrow is aimed at
  int arrows;
  const char* ending;   // the script's last lines
  bool completes;       // ends on the completion panel
};
void PrintTo(const AutoplayGame& g, std::ostream* os) { *os << g.name; }

class DistanceAutoplay : public ::testing::TestWithParam<AutoplayGame> {};

TEST_P(DistanceAutoplay, PlaysAWholeGame) {
  const AutoplayGame& g = GetParam();
  TempDir dir;
  const std::filesystem::path script = dir.path() / "game.txt";
  const std::filesystem::path trace = dir.path() / "trace.jsonl";
  std::ostringstream s;
  s << "setpref DistanceSkipHelp int 1\n"
    << "load My_Distance_Mode\n"
    << "until state InGame\n";
  for (int i = 0; i < g.arrows; ++i) s << "aim " << g.ring << "\n";
  s << g.ending << "quit\n";
  std::ofstream(script) << s.str();
  const std::string command = std::string("'") + NOCK_GAME_BINARY + "' --headless --data-dir '" +
                              (dir.path() / "data").string() + "' --script '" + script.string() + "' --events '" +
                              trace.string() + "' > '" + (dir.path() / "out.txt").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(trace);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_FALSE(lines.empty());
  for (const std::string& l : lines) EXPECT_FALSE(has(l, "\"ev\":\"error\"")) << l;
  ASSERT_EQ(status, 0);

  const std::vector<std::string> lives = textsOf(lines, "My_Lifes_Text");
  const std::vector<std::string> distances = textsOf(lines, "distanceTxt");
  ASSERT_FALSE(lives.empty());
  ASSERT_FALSE(distances.empty());
  // The scene's starting distance, set when the game begins.
  EXPECT_NE(std::find(distances.begin(), distances.end(), "8.0 M"), distances.end());
  bool completed = false, panel = false;
  for (const std::string& l : lines) {
    completed |= has(l, "\"ev\":\"state\",\"state\":\"Complete\"");
    panel |= has(l, "\"obj\":\"PanelComplete\"") && has(l, "\"on\":true");
  }
  EXPECT_EQ(completed, g.completes);
  EXPECT_EQ(panel, g.completes);

  if (g.ring == 0) {
    EXPECT_EQ(countOf(lines, "fail"), g.arrows);
    EXPECT_EQ(countOf(lines, "hit"), 0);
    EXPECT_EQ(lives.back(), "0");
    EXPECT_EQ(distances.back(), "8.0 M");
    EXPECT_GE(countOf(lines, "save"), 1) << "the game's end saves the data file";
  } else {
    EXPECT_EQ(countOf(lines, "hit"), g.arrows);
    EXPECT_EQ(countOf(lines, "fail"), 0);
    // Every bull's-eye wins at least one life and carries the archer at least 2.7 m.
    EXPECT_GE(std::atoi(lives.back().c_str()), 7 + g.arrows);
    EXPECT_GE(std::atof(distances.back().c_str()), 8.0 + 2.7 * g.arrows - 0.01);
  }
}

INSTANTIATE_TEST_SUITE_P(Games, DistanceAutoplay,
                         ::testing::Values(AutoplayGame{"MissesSpendEveryLife", 0, 7,
                                                        "until active PanelComplete timeout 20\n", true},
                                           AutoplayGame{"BullsEyesKeepItGoing", 10, 6, "wait 4\n", false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace nock::test
