// SPDX-License-Identifier: MIT
// Where a glide's tiles stand: the cells of a slide, the way they go, how
// far they have gone after a time, and what each frame changes.
#include <gtest/gtest.h>

#include <vector>

#include "puzzle/glide_plan.h"

namespace {

// Cell of board row r (0 at the top), column c.
constexpr int Cell(int r, int c) { return 5 * r + c; }

// One slide and the plan expected for it. Pixels count from the bottom left, with columns 104 wide
// and rows 85 high, so cell (r, c) starts at x = 104 * c, y = 85 * (4 - r): Cell(3, 4) is at 416,
// 85.
struct PlanCase {
  const char* what;
  // In the order they are made: the first tile enters the blank, and each later one enters the
  // cell the step before it left, as in 23 to 24, then 22 to 23.
  std::vector<BoardStep> steps;
  bool planned;
  // The cells the tiles leave and the blank they enter, as one rectangle. `tiles` is the part
  // covered at offset 0: for the move to the left the strip starts at x 0 and the tile at 104.
  GridRect strip;
  GridRect tiles;
  // Up is positive, so a tile going up has dy 1 although its cell number falls by 5.
  int dx;
  int dy;
};

TEST(GlidePlan, SlidesAsCellsAndAWay) {
  const PlanCase cases[] = {
      {"one tile to the right, bottom row",
       {{Cell(4, 3), Cell(4, 4)}},
       true,
       GridRect{312, 0, 208, 85},
       GridRect{312, 0, 104, 85},
       1,
       0},
      {"one tile to the left, top row",
       {{Cell(0, 1), Cell(0, 0)}},
       true,
       GridRect{0, 340, 208, 85},
       GridRect{104, 340, 104, 85},
       -1,
       0},
      {"one tile up, right column",
       {{Cell(3, 4), Cell(2, 4)}},
       true,
       GridRect{416, 85, 104, 170},
       GridRect{416, 85, 104, 85},
       0,
       1},
      {"one tile down, left column",
       {{Cell(0, 0), Cell(1, 0)}},
       true,
       GridRect{0, 255, 104, 170},
       GridRect{0, 340, 104, 85},
       0,
       -1},
      {"four tiles to the right",
       {{Cell(4, 3), Cell(4, 4)},
        {Cell(4, 2), Cell(4, 3)},
        {Cell(4, 1), Cell(4, 2)},
        {Cell(4, 0), Cell(4, 1)}},
       true,
       GridRect{0, 0, 520, 85},
       GridRect{0, 0, 416, 85},
       1,
       0},
      {"three tiles up",
       {{Cell(2, 1), Cell(1, 1)}, {Cell(3, 1), Cell(2, 1)}, {Cell(4, 1), Cell(3, 1)}},
       true,
       GridRect{104, 0, 104, 340},
       GridRect{104, 0, 104, 255},
       0,
       1},
      {"no steps", {}, false, {}, {}, 0, 0},
      {"not neighbours", {{Cell(4, 2), Cell(4, 4)}}, false, {}, {}, 0, 0},
      {"across the row's end", {{Cell(1, 0), Cell(0, 4)}}, false, {}, {}, 0, 0},
      {"a cell off the board", {{25, 24}}, false, {}, {}, 0, 0},
      {"a turn", {{Cell(4, 3), Cell(4, 4)}, {Cell(3, 3), Cell(4, 3)}}, false, {}, {}, 0, 0},
      {"not following on",
       {{Cell(4, 3), Cell(4, 4)}, {Cell(4, 1), Cell(4, 2)}},
       false,
       {},
       {},
       0,
       0},
      {"five steps",
       {{Cell(0, 1), Cell(0, 0)},
        {Cell(0, 2), Cell(0, 1)},
        {Cell(0, 3), Cell(0, 2)},
        {Cell(0, 4), Cell(0, 3)},
        {Cell(0, 3), Cell(0, 4)}},
       false,
       {},
       {},
       0,
       0},
  };
  for (const PlanCase& c : cases) {
    GlidePlan plan{};
    // The count has to tell an empty slide apart, as data() of an empty vector may be null. A
    // wrong answer ends the test here, before the plan's fields are compared.
    ASSERT_EQ(GLIDE_PLAN(c.steps.data(), static_cast<int>(c.steps.size()), &plan), c.planned)
        << c.what;
    if (!c.planned) continue;
    EXPECT_EQ(plan.strip, c.strip) << c.what;
    EXPECT_EQ(plan.tiles, c.tiles) << c.what;
    EXPECT_EQ(plan.dx, c.dx) << c.what;
    EXPECT_EQ(plan.dy, c.dy) << c.what;
    // The way is one cell however many tiles move: four tiles to the right still travel 104, not
    // 416.
    EXPECT_EQ(plan.travel, c.dx != 0 ? 104 : 85) << c.what;
  }
}

TEST(GlidePlan, TilesGoFromTheirCellsToTheNextEvenlyWithinTheTime) {
  for (int travel : {104, 85}) {
    EXPECT_EQ(GLIDE_OFFSET(-5, travel), 0);
    EXPECT_EQ(GLIDE_OFFSET(0, travel), 0);
    // An odd way rounds up at the half: 52 of 104, but 43 of 85.
    EXPECT_EQ(GLIDE_OFFSET(kGlideMillis / 2, travel), travel / 2 + travel % 2);
    EXPECT_EQ(GLIDE_OFFSET(kGlideMillis, travel), travel);
    EXPECT_EQ(GLIDE_OFFSET(kGlideMillis * 1000LL, travel), travel);
    int before = 0;
    // Equal offsets are allowed from one millisecond to the next, since 85 pixels spread over at
    // least 100 ms must leave some without a move. The whole way is kept for the full time.
    for (int ms = 1; ms < kGlideMillis; ++ms) {
      const int now = GLIDE_OFFSET(ms, travel);
      EXPECT_GE(now, before) << ms;
      EXPECT_LT(now, travel) << ms << ": landed before its time";
      before = now;
    }
    // A frame at the display's pace moves them a little, never nothing.
    EXPECT_GT(GLIDE_OFFSET(kGlideFrameMillis, travel), 0);
  }
  // About an eighth of a second a cell, as Solve's eight steps a second
  // leave room for.
  EXPECT_GE(kGlideMillis, 100);
  EXPECT_LT(kGlideMillis, 125);
}

// Each frame's rectangles are the union of the tiles where they stood and
// where they stand: every pixel that changes, and no other.
TEST(GlidePlan, AFrameChangesTheTilesAtBothOffsetsAndNothingElse) {
  // One slide for each way, right, left, up and down, so both signs of dx and dy are met, with one
  // tile and with two.
  const std::vector<std::vector<BoardStep>> slides = {
      {{Cell(4, 3), Cell(4, 4)}, {Cell(4, 2), Cell(4, 3)}},
      {{Cell(0, 1), Cell(0, 0)}},
      {{Cell(2, 4), Cell(1, 4)}, {Cell(3, 4), Cell(2, 4)}},
      {{Cell(1, 2), Cell(2, 2)}},
  };
  // The far edges are outside, so rectangles that touch share no pixel and one of width or height
  // 0 holds none.
  const auto inside = [](const GridRect& r, int x, int y) {
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
  };
  for (const auto& steps : slides) {
    GlidePlan plan{};
    ASSERT_TRUE(GLIDE_PLAN(steps.data(), static_cast<int>(steps.size()), &plan));
    for (const auto& fromTo :
         std::vector<std::pair<int, int>>{{0, 14}, {14, 29}, {40, 40}, {0, plan.travel}}) {
      const GlideFrame frame = GLIDE_CHANGES(plan, fromTo.first, fromTo.second);
      // The old place is worked out from the plan here, so the expected union does not take it
      // from the frame under test.
      GridRect before = plan.tiles;
      before.x += plan.dx * fromTo.first;
      before.y += plan.dy * fromTo.first;
      int counted = 0;
      for (int y = plan.strip.y; y < plan.strip.y + plan.strip.height; ++y) {
        for (int x = plan.strip.x; x < plan.strip.x + plan.strip.width; ++x) {
          const bool union_ = inside(before, x, y) || inside(frame.tiles, x, y);
          const bool changed = inside(frame.tiles, x, y) || inside(frame.uncovered, x, y);
          EXPECT_EQ(changed, union_) << x << ", " << y;
          if (inside(frame.tiles, x, y) && inside(frame.uncovered, x, y)) ++counted;
        }
      }
      EXPECT_EQ(counted, 0) << "the black strip lies under the tiles";
      // `changed` is the union, and the frame block from (blockX, blockY)
      // holds its pixels: black where uncovered, the tiles' own pixel
      // elsewhere (told here by its place in the tiles).
      const GlideBlock block = GLIDE_BLOCK(plan);
      // Tiles move along one axis, so their old and new places join into one rectangle. Two tiles
      // from x 208, going from offset 14 to 29, stood at 222 to 430 and now stand at 237 to 445:
      // the change runs from 222 to 445.
      const GridRect& c = frame.changed;
      for (int y = plan.strip.y; y < plan.strip.y + plan.strip.height; ++y) {
        for (int x = plan.strip.x; x < plan.strip.x + plan.strip.width; ++x) {
          const bool changed = inside(frame.tiles, x, y) || inside(frame.uncovered, x, y);
          ASSERT_EQ(inside(c, x, y), changed) << x << ", " << y;
          if (!changed) continue;
          const int bx = frame.blockX + x - c.x;
          const int by = frame.blockY + y - c.y;
          ASSERT_TRUE(bx >= 0 && bx < block.width && by >= 0 && by < block.height)
              << x << ", " << y;
          const bool tileThere = bx >= block.tilesX && bx < block.tilesX + plan.tiles.width &&
                                 by >= block.tilesY && by < block.tilesY + plan.tiles.height;
          ASSERT_EQ(tileThere, inside(frame.tiles, x, y)) << x << ", " << y;
          if (tileThere) {
            EXPECT_EQ(bx - block.tilesX, x - frame.tiles.x);
            EXPECT_EQ(by - block.tilesY, y - frame.tiles.y);
          }
        }
      }
      // The uncovered strip is as long as the move and as wide as the tiles across it: 15 * 85 =
      // 1275 pixels for a sideways move from 14 to 29, and 0 when the offset stays at 40.
      EXPECT_EQ(
          frame.uncovered.width * frame.uncovered.height,
          (fromTo.second - fromTo.first) * (plan.dx != 0 ? plan.tiles.height : plan.tiles.width));
    }
  }
}

}  // namespace
