// Whole time-attack games played by the headless game's autoplay, through the same presses, drags and
// releases a player makes: bull's-eye shots until the bar runs out end on the end panel with the score the
// traced hits earn, and a game of misses ends sooner.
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

bool has(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

// The number after `"key":` in a trace line.
int field(const std::string& line, const std::string& key) {
  const std::string k = "\"" + key + "\":";
  return std::atoi(line.c_str() + line.find(k) + k.size());
}

struct Game {
  std::vector<std::string> lines;
  int status = -1;
};

// The scene is loaded with its help panel skipped; `shots` aims follow, then the end panel is awaited.
Game playGame(const TempDir& dir, int ring, int shots) {
  std::ostringstream s;
  s << "setpref TimeSkipHelp int 1\n"
    << "load My_Time_Mode\n"
    << "until state InGame\n";
  for (int i = 0; i < shots; ++i) s << "aim " << ring << "\n";
  s << "until active PanelComplete timeout 60\n"
    << "wait 3\n"
    << "quit\n";
  const std::filesystem::path script = dir.path() / "game.txt";
  const std::filesystem::path trace = dir.path() / "trace.jsonl";
  std::ofstream(script) << s.str();
  const std::string command = std::string("'") + NOCK_GAME_BINARY + "' --headless --data-dir '" +
                              (dir.path() / "data").string() + "' --script '" + script.string() + "' --events '" +
                              trace.string() + "' > '" + (dir.path() / "out.txt").string() + "' 2>&1";
  Game g;
  g.status = std::system(command.c_str());
  std::ifstream in(trace);
  for (std::string l; std::getline(in, l);) g.lines.push_back(l);
  return g;
}

// The frame of the first trace line that holds every part.
long frameOf(const Game& g, const std::vector<std::string>& parts) {
  for (const std::string& l : g.lines) {
    bool all = true;
    for (const std::string& p : parts) all = all && has(l, p);
    if (all) return field(l, "f");
  }
  return -1;
}

TEST(Autoplay, BullsEyesUntilTheBarRunsOutEndOnTheEndPanelWithTheirScore) {
  TempDir dir;
  const Game g = playGame(dir, 10, 8);
  ASSERT_FALSE(g.lines.empty());
  for (const std::string& l : g.lines) EXPECT_FALSE(has(l, "\"ev\":\"error\"")) << l;
  ASSERT_EQ(g.status, 0);

  // The score the traced hits earn: each hit adds the sum of the rings of its run, a miss restarts it.
  int run = 0, expected = 0, hits = 0, tens = 0;
  std::string finalScore, shownScore;
  for (const std::string& l : g.lines) {
    if (has(l, "\"ev\":\"hit\"")) {
      const int ring = field(l, "score");
      run += ring;
      expected += run;
      ++hits;
      tens += ring == 10;
    }
    if (has(l, "\"ev\":\"fail\"")) run = 0;
    auto textOf = [&](const char* obj, std::string& into) {
      const std::string k = std::string("\"obj\":\"") + obj + "\",\"text\":\"";
      const size_t at = l.find(k);
      if (at != std::string::npos) into = l.substr(at + k.size(), l.find('"', at + k.size()) - at - k.size());
    };
    textOf("FinalScoreValue", finalScore);
    textOf("scoreTxt", shownScore);
  }
  EXPECT_GE(hits, 6);
  EXPECT_GE(tens, 3) << "the autoplay aims at the bull's-eye";
  EXPECT_GE(expected, 100);
  EXPECT_EQ(finalScore, std::to_string(expected));
  EXPECT_EQ(shownScore, std::to_string(expected));

  // One end: the clock stopped, the panel came up once, and the game's sound with it.
  EXPECT_EQ(frameOf(g, {"\"ev\":\"state\"", "Complete"}) >= 0, true);
  int panels = 0, overs = 0;
  for (const std::string& l : g.lines) {
    panels += has(l, "\"obj\":\"PanelComplete\"") && has(l, "\"on\":true");
    overs += has(l, "\"ev\":\"sound\"") && has(l, "\"clip\":\"gameOver\"");
  }
  EXPECT_EQ(panels, 1);
  EXPECT_EQ(overs, 1);
  EXPECT_GE(frameOf(g, {"\"ev\":\"clock\"", "stop"}), 0);
}

TEST(Autoplay, AGameOfMissesEndsSooner) {
  TempDir hitsDir, missesDir;
  const Game hits = playGame(hitsDir, 10, 8);
  const Game misses = playGame(missesDir, 0, 2);
  ASSERT_EQ(hits.status, 0);
  ASSERT_EQ(misses.status, 0);
  for (const std::string& l : misses.lines) EXPECT_FALSE(has(l, "\"ev\":\"error\"")) << l;

  const long hitsStart = frameOf(hits, {"\"ev\":\"state\"", "InGame"});
  const long hitsEnd = frameOf(hits, {"\"ev\":\"state\"", "Complete"});
  const long missesStart = frameOf(misses, {"\"ev\":\"state\"", "InGame"});
  const long missesEnd = frameOf(misses, {"\"ev\":\"state\"", "Complete"});
  ASSERT_GE(hitsEnd, 0);
  ASSERT_GE(missesEnd, 0);
  // No hit, no time won: the full bar's ten seconds of game time, at most 400 frames of 1/60 s.
  EXPECT_LE(missesEnd - missesStart, 400);
  EXPECT_GT(hitsEnd - hitsStart, missesEnd - missesStart + 120);
  int missHits = 0;
  for (const std::string& l : misses.lines) missHits += has(l, "\"ev\":\"hit\"");
  EXPECT_EQ(missHits, 0);
}

}  // namespace
}  // namespace nock::test
