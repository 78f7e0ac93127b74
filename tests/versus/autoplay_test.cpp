// Whole matches played by the headless game's autoplay, each arrow drawn and shot as a player would: one
// won by player 1, one by Player2 and one drawn, by choosing the rings each player aims at. The trace says
// who shot what, whose turn came next, and what the match panel named.
#include <gtest/gtest.h>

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

struct MatchPlan {
  int ring1, ring2;  // the rings player 1 and Player2 aim at, every arrow
  std::string winner;
  int score1, score2;
};

// The two rings of each match lie in different bands that never complete the sector card, so every match
// is 16 arrows.
const std::vector<MatchPlan> kMatches = {
    {10, 5, "Winner is Robin", 80, 40},
    {5, 10, "Winner is Player2", 40, 80},
    {10, 10, "Match Draw", 80, 80},
};

std::string matchScript() {
  std::ostringstream s;
  s << "setpref PlayerName string Robin\n";
  for (const MatchPlan& m : kMatches) {
    s << "setpref ArcadeSkipHelp int 1\n"
      << "load 4\n"
      << "until state InGame\n";
    for (int i = 0; i < 8; ++i) s << "aim " << m.ring1 << "\n" << "aim " << m.ring2 << "\n";
    s << "until active Panel_Game_Complete timeout 10\n" << "frames 30\n";
  }
  s << "quit\n";
  return s.str();
}

bool has(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

// The value of a string field of one trace line.
std::string field(const std::string& line, const std::string& name) {
  const std::string key = "\"" + name + "\":\"";
  const size_t at = line.find(key);
  if (at == std::string::npos) return {};
  const size_t from = at + key.size();
  return line.substr(from, line.find('"', from) - from);
}

int scoreOf(const std::string& hitLine) {
  const size_t at = hitLine.find("\"score\":");
  return at == std::string::npos ? -1 : std::atoi(hitLine.c_str() + at + 8);
}

TEST(Autoplay, PlaysAWinForEachPlayerAndADraw) {
  TempDir dir;
  const std::filesystem::path script = dir.path() / "matches.txt";
  const std::filesystem::path trace = dir.path() / "trace.jsonl";
  std::ofstream(script) << matchScript();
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

  // Split the trace at each load of the match scene.
  std::vector<std::vector<std::string>> matches;
  for (const std::string& l : lines) {
    if (has(l, "\"ev\":\"scene\"") && field(l, "name") == "1vs1 Mode") matches.emplace_back();
    else if (!matches.empty()) matches.back().push_back(l);
  }
  ASSERT_EQ(matches.size(), kMatches.size());
  for (size_t i = 0; i < kMatches.size(); ++i) {
    const MatchPlan& plan = kMatches[i];
    std::vector<int> rings;
    std::vector<std::string> turns;
    std::string winner, score1, score2;
    int ends = 0;
    for (const std::string& l : matches[i]) {
      if (has(l, "\"ev\":\"hit\"")) rings.push_back(scoreOf(l));
      if (has(l, "\"ev\":\"log\"") && has(field(l, "text"), " turn")) turns.push_back(field(l, "text"));
      if (has(l, "\"ev\":\"log\"") && field(l, "text") == "Control1V1 : End Of Game") ++ends;
      if (field(l, "obj") == "Winner_Name_text") winner = field(l, "text");
      if (field(l, "obj") == "Complte_Score_P1") score1 = field(l, "text");
      if (field(l, "obj") == "Complte_Score_P2") score2 = field(l, "text");
    }
    ASSERT_EQ(rings.size(), 16u) << "match " << i;
    for (size_t a = 0; a < rings.size(); ++a)
      EXPECT_EQ(rings[a], a % 2 == 0 ? plan.ring1 : plan.ring2) << "match " << i << ", arrow " << a + 1;
    ASSERT_EQ(turns.size(), 16u) << "match " << i;
    for (size_t a = 0; a < turns.size(); ++a)
      EXPECT_EQ(turns[a], a % 2 == 0 ? "player 2 turn" : "player 1 turn") << "match " << i << ", arrow " << a + 1;
    EXPECT_EQ(ends, 1) << "match " << i;
    EXPECT_EQ(winner, plan.winner) << "match " << i;
    EXPECT_EQ(score1, std::to_string(plan.score1)) << "match " << i;
    EXPECT_EQ(score2, std::to_string(plan.score2)) << "match " << i;
  }
}

}  // namespace
}  // namespace nock::test
