// Where the focus goes: the nearest control in a direction, and the reading order Tab walks.
#include <gtest/gtest.h>

#include "platform/ui/focus_order.h"

namespace nock {
namespace {

// A panel like the menu's: a title row of two buttons, a wide button under them, and a row of three at the
// bottom whose middle one sits a little lower than its neighbours (still the same row).
//
//   0: (300, 800)      1: (700, 800)
//           2: (500, 600)
//   3: (200, 300)   4: (500, 290)   5: (800, 300)
const std::vector<FocusTarget> kPanel = {{{300, 800}, 100}, {{700, 800}, 100}, {{500, 600}, 100},
                                         {{200, 300}, 100}, {{500, 290}, 100}, {{800, 300}, 100}};

TEST(FocusOrder, TheNearestControlInADirection) {
  struct Case {
    int from;
    glm::vec2 dir;
    int expected;
  };
  const Case cases[] = {
      {0, {1, 0}, 1},    // right along the row
      {1, {1, 0}, -1},   // nothing further right: the corner far below is out of the way, not to the right
      {0, {0, -1}, 2},   // down, a little aside, beats the row far below
      {2, {0, -1}, 4},   // straight below beats the corners
      {4, {-1, 0}, 3},   // left along the bottom row
      {4, {0, 1}, 2},    // back up
      {3, {0, 1}, 0},    // up from a corner: the top row straight above beats the wide button aside
      {1, {0, -1}, 2},   // down from the top right: the wide button, not the far corner
      {5, {-1, 0}, 4},   // the neighbour, not the one under the title
      {2, {0, 1}, 0},    // up to the top row: equal asides, the first found
      {0, {-1, 0}, -1},  // nothing to the left
  };
  for (const Case& c : cases)
    EXPECT_EQ(focusInDirection(kPanel, c.from, c.dir), c.expected) << "from " << c.from << " towards " << c.dir.x
                                                                     << "," << c.dir.y;
  EXPECT_EQ(focusInDirection(kPanel, -1, {1, 0}), -1);
  EXPECT_EQ(focusInDirection({}, 0, {1, 0}), -1);
}

TEST(FocusOrder, ReadingOrderTakesRowsFromTheTopAndKeepsSlightlyLowerNeighboursInTheirRow) {
  // Given out of order, to show the sort does the work.
  const std::vector<FocusTarget> shuffled = {kPanel[4], kPanel[1], kPanel[5], kPanel[2], kPanel[0], kPanel[3]};
  std::vector<int> order;
  focusReadingOrder(shuffled, order);
  // Read back as panel indices: 0 1 2 3 4 5.
  std::vector<int> asPanel;
  const int panelIndex[] = {4, 1, 5, 2, 0, 3};
  for (int i : order) asPanel.push_back(panelIndex[i]);
  EXPECT_EQ(asPanel, (std::vector<int>{0, 1, 2, 3, 4, 5}));

  // Small controls 30 px apart in height are rows of their own.
  const std::vector<FocusTarget> small = {{{100, 100}, 40}, {{50, 130}, 40}};
  focusReadingOrder(small, order);
  EXPECT_EQ(order, (std::vector<int>{1, 0}));
}

TEST(FocusOrder, TabStepsWrapRoundBothWays) {
  std::vector<int> order;
  focusReadingOrder(kPanel, order);
  struct Case {
    int from, step, expected;
  };
  const Case cases[] = {{-1, 1, 0}, {-1, -1, 5}, {0, 1, 1}, {5, 1, 0}, {0, -1, 5}, {3, -1, 2}, {7, 1, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(focusStep(kPanel, order, c.from, c.step), c.expected) << "from " << c.from << " step " << c.step;
  std::vector<int> none;
  EXPECT_EQ(focusStep({}, none, -1, 1), -1);
}

}  // namespace
}  // namespace nock
