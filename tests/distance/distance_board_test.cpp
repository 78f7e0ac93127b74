// The distance boards of the range (over the far fence and beside the target) read the distance reached,
// as the HUD writes it without its unit: from the start, after hits and misses, past a hundred metres and,
// past their figures, as dashes. Each new reading reaches the trace and flashes as it turns over; the first
// one comes up without a flash.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "distance_world.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/DistanceBoard.h"

namespace nock::test {
namespace {

// The characters a seven-bar figure shows, read back from which bars are lit, whether settled or flashing
// (top, upper right, lower right, bottom, lower left, upper left, middle); '?' for a pattern that is none of
// them.
char readFigure(const DistanceBoard::Figure& f, glm::vec4 dark) {
  struct Glyph {
    char c;
    const char* bars;
  };
  static const Glyph glyphs[] = {{'0', "1111110"}, {'1', "0110000"}, {'2', "1101101"}, {'3', "1111001"},
                                 {'4', "0110011"}, {'5', "1011011"}, {'6', "1011111"}, {'7', "1110000"},
                                 {'8', "1111111"}, {'9', "1111011"}, {'-', "0000001"}, {' ', "0000000"}};
  std::string bars;
  for (const MeshRenderer* bar : f) bars += bar->color != dark ? '1' : '0';
  for (const Glyph& g : glyphs)
    if (bars == g.bars) return g.c;
  return '?';
}

// What the board's figures show, the point put back in before the last figure and the blanks in front left
// out: "12.3".
std::string readBoard(const DistanceBoard& board) {
  std::string s;
  for (int i = 0; i < DistanceBoard::kFigures; ++i) {
    if (i == DistanceBoard::kFigures - 1) s += '.';
    s += readFigure(board.figures[static_cast<size_t>(i)], board.darkColour);
  }
  return s.substr(s.find_first_not_of(' '));
}

struct BoardCase {
  const char* name;
  int startMetres;
  const char* shots;
  const char* reads;
};
void PrintTo(const BoardCase& c, std::ostream* os) { *os << c.name; }

class DistanceBoardReads : public ::testing::TestWithParam<BoardCase> {};

TEST_P(DistanceBoardReads, TheDistanceReached) {
  const BoardCase& c = GetParam();
  DistanceWorld world;
  GameStart start;
  start.startDistance = c.startMetres;
  world.load(start);
  world.shoot(c.shots);
  world.frame();
  for (const DistanceBoard* board : {world.parts.board, world.parts.plate}) {
    SCOPED_TRACE(board->gameObject().name());
    EXPECT_EQ(board->reading(), c.reads);
    EXPECT_EQ(readBoard(*board), c.reads);
  }
  // The start's reading came with the first frame; every later one is traced by both boards.
  const std::vector<std::string> traced = world.values("board");
  if (*c.shots) {
    ASSERT_GE(traced.size(), 2u);
    EXPECT_EQ(traced.back(), c.reads);
    EXPECT_EQ(traced[traced.size() - 2], c.reads);
  }
  // Within its figures the board and the HUD agree to the tenth.
  if (std::string(c.reads) != "---.-") {
    EXPECT_EQ(DistanceWorld::textOf(world.mode().distanceTxt), std::string(c.reads) + " M");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Games, DistanceBoardReads,
    ::testing::Values(BoardCase{"AtTheStart", 8, "", "8.0"}, BoardCase{"AfterATen", 8, "10", "11.0"},
                      BoardCase{"AfterHitsAndAMiss", 8, "10 9 F 5", "15.2"},
                      BoardCase{"FromNothing", 0, "1", "0.3"}, BoardCase{"PastAHundred", 97, "10", "100.0"},
                      BoardCase{"AtItsLastTenth", 999, "3", "999.9"},
                      BoardCase{"PastItsFigures", 999, "10", "---.-"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(DistanceBoard, EveryNewReadingIsTracedOncePerBoardAndAMissChangesNone) {
  DistanceWorld world;
  world.load();
  world.shoot("10");
  world.frame();
  world.shoot("F");
  world.frame();
  world.shoot("5");
  world.frame();
  world.frame();
  // Each of the two boards turns over once per new distance.
  EXPECT_EQ(world.values("board"), (std::vector<std::string>{"11.0", "11.0", "12.5", "12.5"}));
}

TEST(DistanceBoard, ANewReadingFlashesAndSettles) {
  DistanceWorld world;
  world.load();
  const DistanceBoard& board = *world.parts.board;
  const MeshRenderer& top = *board.figures[3][0];  // the top bar of the tenths, a 0 before the hit and after
  EXPECT_EQ(top.color, board.litColour) << "the first reading comes up without a flash";
  world.shoot("10");
  world.frame();
  const glm::vec4 flashing = top.color;
  EXPECT_NE(flashing, board.litColour);
  EXPECT_GT(flashing.g, board.litColour.g) << "brighter than the settled figures";
  world.runFor(DistanceBoard::kFlashSeconds / 2.f);
  EXPECT_LT(top.color.g, flashing.g);
  world.runFor(DistanceBoard::kFlashSeconds);
  EXPECT_EQ(top.color, board.litColour);
  // The bars a figure does not use stay dark all the while: the middle bar of the 0 after the point.
  EXPECT_EQ(board.figures[3][6]->color, board.darkColour);
}

}  // namespace
}  // namespace nock::test
