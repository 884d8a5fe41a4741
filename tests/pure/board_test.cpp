// SPDX-License-Identifier: MIT
// The board logic on its own: presses, record entries, the solved and the
// solvability tests, the shuffle's picks and exchanges. Nothing is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <random>
#include <vector>

#include "puzzle/board.h"
#include "support/boards.h"

namespace {

// Treats the board as plain data: 25 cells counted row by row, tiles 0 to 23, and -1 for the
// blank. The functions under test answer with lists of steps or exchanges and leave the board as
// it is; the tests carry these out on copies and compare the result with known boards or with one
// worked out separately. Presses name a screen row, which runs against the board rows: board row r
// is screen row 4 - r. Hand-made cases come first, then random boards, seed sweeps and contents
// that no game would produce.
std::vector<BoardStep> PressSteps(const Board& board, int column, int screenRow) {
  BoardStep steps[kMaxPressSteps];
  const int n = BOARD_PRESS_STEPS(board.data(), column, screenRow, steps);
  return std::vector<BoardStep>(steps, steps + n);
}

// Steps have to be applied in the given order, as each relies on the blank left by the one before.
// The board is taken by value, so the caller's stays as it was.
Board Apply(Board board, const std::vector<BoardStep>& steps) {
  for (const BoardStep& s : steps) std::swap(board[s.from], board[s.to]);
  return board;
}

// Cell of board row r, column c.
int At(int r, int c) { return 5 * r + c; }

// ---------------------------------------------------------------- presses

struct PressCase {
  const char* name;
  Board board;
  int column;
  // Screen row 0 is board row 4, that is cells 20 to 24.
  int screenRow;
  // Empty when the press moves nothing.
  std::vector<std::pair<int, int>> steps;  // (from, to), in order
};

std::vector<PressCase> PressCases() {
  // Swapped(solved, 11, 24) puts the blank in cell 11 and tile 11 in cell 24. A press in column 4,
  // screen row 2 is then cell 14, and the tiles next to the blank move first: 12 to 11, 13 to 12,
  // 14 to 13.
  const Board solved = SolvedBoard();
  return {
      // Board row 2 reads 10, -1, 12, 13, 14; press in column 4.
      {"worked example, left scan", Swapped(solved, 11, 24), 4, 2, {{12, 11}, {13, 12}, {14, 13}}},
      {"right scan over a whole row", solved, 0, 0, {{23, 24}, {22, 23}, {21, 22}, {20, 21}}},
      {"left scan over a whole row",
       Swapped(solved, 20, 24),
       4,
       0,
       {{21, 20}, {22, 21}, {23, 22}, {24, 23}}},
      {"down scan over a whole column", solved, 4, 4, {{19, 24}, {14, 19}, {9, 14}, {4, 9}}},
      {"up scan over a whole column",
       Swapped(solved, 2, 24),
       2,
       0,
       {{7, 2}, {12, 7}, {17, 12}, {22, 17}}},
      {"neighbour to the left of the blank", solved, 3, 0, {{23, 24}}},
      {"neighbour above the blank", solved, 4, 1, {{19, 24}}},
      {"press on the blank", solved, 4, 0, {}},
      {"press off the blank's row and column", solved, 2, 3, {}},
      {"press on the diagonal neighbour", solved, 3, 1, {}},
      {"column outside the board", solved, 5, 0, {}},
      {"negative column", solved, -1, 0, {}},
      {"screen row outside the board", solved, 4, 5, {}},
      {"extreme coordinates", solved, INT_MIN, INT_MAX, {}},
  };
}

TEST(BoardPress, StepsFollowTheScansInOrder) {
  for (const PressCase& c : PressCases()) {
    SCOPED_TRACE(c.name);
    const Board before = c.board;
    const std::vector<BoardStep> steps = PressSteps(c.board, c.column, c.screenRow);
    EXPECT_EQ(c.board, before) << "the board itself is not changed";
    // Fatal, because the loop below indexes both lists by the same counter.
    ASSERT_EQ(steps.size(), c.steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
      EXPECT_EQ(steps[i].from, c.steps[i].first) << "step " << i;
      EXPECT_EQ(steps[i].to, c.steps[i].second) << "step " << i;
    }
  }
}

TEST(BoardPress, FarthestBlankOfAScanCounts) {
  // Board row 0 reads 0, -1, 2, -1, 4 (no blank elsewhere): a press on
  // column 0 slides toward the blank in column 3, moving the nearer blank too.
  Board board = SolvedBoard();
  board[1] = -1;
  board[3] = -1;
  // Tile 1 finds a place in cell 24 and tile 3 is gone, so this is not a proper arrangement;
  // presses have to cope with that.
  board[24] = 1;
  // Row 0 goes from 0, -1, 2, -1, 4 to 0, -1, -1, 2, 4 with the step 2 to 3. The step 1 to 2 then
  // exchanges two blanks, and 0 to 1 gives -1, 0, -1, 2, 4.
  const std::vector<BoardStep> steps = PressSteps(board, 0, 4);
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].from, 2);
  EXPECT_EQ(steps[0].to, 3);
  EXPECT_EQ(steps[2].from, 0);
  EXPECT_EQ(steps[2].to, 1);
  const Board after = Apply(board, steps);
  EXPECT_EQ((std::vector<int>(after.begin(), after.begin() + 5)),
            (std::vector<int>{-1, 0, -1, 2, 4}));
}

TEST(BoardPress, RightScanComesBeforeTheOthers) {
  // Blanks on both sides of the pressed cell: only the right scan moves,
  // because it leaves the blank in the pressed cell.
  Board board = SolvedBoard();
  board[10] = -1;
  board[14] = -1;
  board[24] = 10;
  // The press is on cell 2 * 5 + 2 = 12, with blanks in 10 and 14. The right scan gives 13 to 14,
  // then 12 to 13; the left scan would have ended in cell 10.
  const std::vector<BoardStep> steps = PressSteps(board, 2, 2);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].to, 14);
  EXPECT_EQ(steps[1].from, 12);
}

// A random arrangement of 0..23 and -1.
Board RandomArrangement(std::mt19937& rng) {
  // Starting from the solved board keeps each value there exactly once. The result may be
  // unsolvable, which makes no difference to a press.
  Board board = SolvedBoard();
  std::shuffle(board.begin(), board.end(), rng);
  return board;
}

TEST(BoardPress, OnArrangementsEveryPressActsExactlyAsASlide) {
  // A fixed seed lets a failing trial be repeated.
  std::mt19937 rng(7);
  for (int trial = 0; trial < 400; ++trial) {
    const Board board = RandomArrangement(rng);
    const int blank = static_cast<int>(std::find(board.begin(), board.end(), -1) - board.begin());
    for (int cell = 0; cell < 25; ++cell) {
      const int r = cell / 5, c = cell % 5, br = blank / 5, bc = blank % 5;
      const std::vector<BoardStep> steps = PressSteps(board, c, 4 - r);
      // Only a cell that shares exactly one of row and column with the blank can slide.
      if (cell == blank || (r != br && c != bc)) {
        EXPECT_TRUE(steps.empty()) << "cell " << cell;
        continue;
      }
      // Expected: the values from the pressed cell up to the blank shift one
      // cell toward the blank, the blank ends in the pressed cell.
      Board expected = board;
      // One of dr and dc is 0 here and the other is 1 or -1, pointing from the pressed cell to the
      // blank. Cell 10 with the blank in 13 gives dr 0, dc 1 and distance 3.
      const int dr = (br > r) - (br < r), dc = (bc > c) - (bc < c);
      const int distance = std::abs(br - r) + std::abs(bc - c);
      for (int d = distance; d >= 1; --d) {
        // Reads from the untouched board and writes to the copy, so no value is overwritten before
        // it is used. For cell 10 and blank 13, cell 13 gets the value of 12, 12 that of 11, and
        // 11 that of 10.
        expected[At(r + d * dr, c + d * dc)] = board[At(r + (d - 1) * dr, c + (d - 1) * dc)];
      }
      expected[cell] = -1;
      ASSERT_EQ(static_cast<int>(steps.size()), distance) << "cell " << cell;
      for (const BoardStep& s : steps) {
        // Rows and columns are compared apart, so cells 4 and 5, which follow each other but lie
        // in different rows, have a gap of 5.
        const int gap = std::abs(s.from / 5 - s.to / 5) + std::abs(s.from % 5 - s.to % 5);
        EXPECT_EQ(gap, 1) << "a step moves to a neighbouring cell";
      }
      EXPECT_EQ(Apply(board, steps), expected) << "cell " << cell;
      // A sideways step leaves the order of the tiles as it was. An up or down step carries a tile
      // past four others, which changes the inversions by an even number.
      EXPECT_TRUE(BOARD_IS_SOLVABLE(Apply(board, steps).data()) == BOARD_IS_SOLVABLE(board.data()))
          << "slides keep solvability";
    }
  }
}

// ---------------------------------------------------------- record entries

TEST(BoardRecord, EntryComesFromTheBoardAfterTheExchange) {
  struct Case {
    const char* name;
    Board before;
    BoardStep step;
    // Screen row, column and value of the cell moved to, then the same of the cell left. Step 12
    // to 11 gives 2, 1, 12 for cell 11 and 2, 2, -1 for cell 12.
    std::array<int, 6> entry;
  };
  const Board solved = SolvedBoard();
  const Case cases[] = {
      {"worked example, first step", Swapped(solved, 11, 24), {12, 11}, {2, 1, 12, 2, 2, -1}},
      {"horizontal step in the bottom row", solved, {23, 24}, {0, 4, 23, 0, 3, -1}},
      {"vertical step", solved, {19, 24}, {0, 4, 19, 1, 4, -1}},
      {"top-left corner", Swapped(solved, 0, 24), {1, 0}, {4, 0, 1, 4, 1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board after = c.before;
    // The entry reads its values from the board, so the exchange comes first; otherwise the tile
    // and the blank would appear in each other's place.
    std::swap(after[c.step.from], after[c.step.to]);
    std::array<int, 6> entry{};
    ASSERT_EQ(BOARD_RECORD_ENTRY(after.data(), c.step, entry.data()), 1);
    EXPECT_EQ(entry, c.entry);
  }
  // The nines show whether a refused step still wrote something. Cells run from 0 to 24, so 25 and
  // -1 are both refused.
  std::array<int, 6> untouched{9, 9, 9, 9, 9, 9};
  EXPECT_EQ(BOARD_RECORD_ENTRY(solved.data(), BoardStep{25, 24}, untouched.data()), 0);
  EXPECT_EQ(BOARD_RECORD_ENTRY(solved.data(), BoardStep{3, -1}, untouched.data()), 0);
  EXPECT_EQ(untouched, (std::array<int, 6>{9, 9, 9, 9, 9, 9}));
}

// ------------------------------------------------------------ solved test

TEST(BoardSolved, OnlyCellsZeroToTwentyThreeCount) {
  struct Case {
    const char* name;
    Board board;
    int solved;
  };
  Board anyLast = SolvedBoard();
  // With 0 to 23 in their places, cell 24 has no say in the answer, so even a value that is no
  // tile passes.
  anyLast[24] = 77;
  // Cell 0 happens to be right on an all-zero board; cell 1 is the first that is wrong.
  Board zeros{};
  const Case cases[] = {
      {"solved order", SolvedBoard(), 1},
      {"cell 24 holds anything", anyLast, 1},
      {"two tiles exchanged", Swapped(SolvedBoard(), 5, 6), 0},
      {"blank in cell 23", Swapped(SolvedBoard(), 23, 24), 0},
      {"blank in cell 0", Swapped(SolvedBoard(), 0, 24), 0},
      {"the board before any game", zeros, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BOARD_IS_SOLVED(c.board.data()), c.solved) << c.name;
  }
}

// ------------------------------------------------------ solvability test

TEST(BoardSolvable, EvenInversionsOfTheTilesOnly) {
  struct Case {
    const char* name;
    Board board;
    int arrangement;
    int inversions;
    int solvable;
  };
  const Board solved = SolvedBoard();
  Board reversed = solved;
  // Every pair of the 24 tiles is out of order: 24 * 23 / 2 = 276, which is even.
  std::reverse(reversed.begin(), reversed.begin() + 24);  // 276 inversions
  Board duplicate = solved;
  // Two equal values are not an inversion, so the count stays 0 although tile 3 is missing.
  duplicate[3] = 4;
  Board outOfRange = solved;
  // The inversion count does not check the range: 24 in cell 7 stands before the 16 smaller values
  // in cells 8 to 23.
  outOfRange[7] = 24;
  Board noBlank = solved;
  noBlank[24] = 3;
  // 24 in cell 3 stands before 21 smaller values, and 3 in cell 24 behind the 20 larger ones from
  // 4 to 23: 41 in all.
  noBlank[3] = 24;
  Board twoBlanks = solved;
  twoBlanks[0] = -1;
  const Case cases[] = {
      {"solved", solved, 1, 0, 1},
      {"two tiles exchanged", Swapped(solved, 0, 1), 1, 1, 0},
      {"blank exchanged with tile 11", Swapped(solved, 11, 24), 1, 12, 1},
      {"blank exchanged with tile 23", Swapped(solved, 23, 24), 1, 0, 1},
      {"tiles in reverse", reversed, 1, 276, 1},
      {"a duplicate", duplicate, 0, 0, 0},
      {"a value out of range", outOfRange, 0, 16, 0},
      {"no blank", noBlank, 0, 41, 0},
      {"two blanks", twoBlanks, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BOARD_IS_ARRANGEMENT(c.board.data()), c.arrangement);
    EXPECT_EQ(boardInversions(c.board.data()), c.inversions);
    // An even count is not enough: the duplicate and the two blanks have 0 inversions but are no
    // arrangement, so they are not solvable.
    EXPECT_EQ(BOARD_IS_SOLVABLE(c.board.data()), c.solvable);
  }
}

TEST(BoardSolvable, RepairExchangesTheFirstTwoTiles) {
  struct Case {
    const char* name;
    Board board;
    int needed;
    int cellA;
    int cellB;
  };
  const Board odd = Swapped(SolvedBoard(), 5, 6);
  // The cells are the first two that hold tiles, passing over the blank: 1 and 2 when it is in
  // cell 0, 0 and 2 when it is in cell 1. With no other tile between them, their exchange changes
  // the inversions by exactly one, so an odd count becomes even.
  const Case cases[] = {
      {"solvable board", SolvedBoard(), 0, -7, -7},
      {"blank bottom right", odd, 1, 0, 1},
      // Tile 0 behind all others: 23 inversions.
      {"blank in cell 0", Swapped(SolvedBoard(), 0, 24), 1, 1, 2},
      // Tile 1 behind all others but 0: 22 inversions, and one more.
      {"blank in cell 1", Swapped(Swapped(SolvedBoard(), 1, 24), 5, 6), 1, 0, 2},
      {"not an arrangement", Board{}, 0, -7, -7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // -7 is no cell, so it shows that the outputs are left alone when no repair is needed.
    int a = -7, b = -7;
    EXPECT_EQ(boardRepairCells(c.board.data(), &a, &b), c.needed);
    EXPECT_EQ(a, c.cellA);
    EXPECT_EQ(b, c.cellB);
    if (c.needed) {
      EXPECT_TRUE(BOARD_IS_SOLVABLE(Swapped(c.board, a, b).data()));
    }
  }
}

// ---------------------------------------------------------------- shuffle

TEST(BoardShuffle, PickSplitsTheRandRangeIntoFive) {
  struct Case {
    int value;
    int pick;
  };
  // The limits lie at multiples of 2^31 / 5 = 429496729.6. 429496729 * 5 = 2147483645 is still
  // below 2^31 and picks 0; 429496730 * 5 = 2147483650 is above it and picks 1. Negative values
  // pick 0, so the result stays within 0 to 4.
  const Case cases[] = {
      {0, 0},          {429496729, 0},  {429496730, 1},  {858993459, 1},
      {858993460, 2},  {1288490188, 2}, {1288490189, 3}, {1717986918, 3},
      {1717986919, 4}, {INT_MAX, 4},    {-1, 0},         {INT_MIN, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(boardPick(c.value), c.pick) << c.value;
  }
}

// Boards that the shuffle of the game gave for these seeds and levels
// (glibc's rand), the repair exchange included where `repaired` says so.
struct KnownShuffle {
  unsigned seed;
  int level;
  // True when one more exchange was needed at the end to make the board solvable.
  bool repaired;
  Board board;
};
// These boards fix the number and order of the rand calls as well as the exchanges; a change to
// either in the shuffle gives other boards for the same seeds.
const KnownShuffle kKnownShuffles[] = {
    {0, 0, false, {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                   13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, -1}},
    {0, 1, false, {0,  1,  2,  3,  7,  5,  -1, 11, 19, 9,  10, 4, 12,
                   13, 14, 15, 16, 17, 18, 8,  20, 21, 22, 23, 6}},
    {7, 1, false, {0,  1,  17, 10, 4, 5,  6,  7,  8,  9,  -1, 11, 12,
                   13, 14, 15, 16, 2, 18, 19, 20, 21, 23, 22, 3}},
    {29, 4, true, {1,  16, 5, 3, 12, 13, 7,  18, 20, 9,  10, 2, 23,
                   -1, 22, 0, 6, 17, 14, 19, 8,  21, 15, 4,  11}},
    {3, 10, true, {10, 19, 12, 11, 15, 0,  -1, 13, 5,  23, 21, 4, 9,
                   20, 8,  2,  6,  7,  18, 17, 16, 22, 3,  14, 1}},
    {41, 10, true, {23, 12, 18, 9,  19, 22, 6,  13, 10, 2, 0, 4, 15,
                    17, 16, 20, -1, 21, 3,  11, 14, 8,  5, 1, 7}},
    {11, 2, false, {0,  1,  11, 3,  4,  5,  20, 23, 8,  9,  10, 21, 12,
                    17, 15, 2,  16, 13, 18, 7,  6,  14, 22, 19, -1}},
    {5, 10, true, {0,  10, 20, 1,  11, 5, 21, 4,  18, 7, 12, 6, 19,
                   15, 17, 23, 14, 16, 2, 22, 13, 3,  8, 9,  -1}},
    {12, 3, false, {6,  9,  2,  13, 5,  12, 11, 7, 8, 20, 0, 21, 23,
                    10, 14, 15, 16, 17, 18, 19, 1, 4, 22, 3, -1}},
    {20, 5, false, {20, 12, 23, -1, 7, 17, 11, 16, 21, 3, 9,  6, 8,
                    13, 14, 10, 1,  5, 18, 2,  22, 4,  0, 15, 19}},
    {33, 7, false, {3,  4, 8,  0,  5,  21, 15, 12, 19, 18, 23, 22, 6,
                    13, 7, 10, -1, 11, 20, 16, 1,  14, 2,  17, 9}},
    {40, 9, false, {6, -1, 9, 20, 4,  14, 19, 23, 15, 11, 13, 2, 0,
                    5, 21, 3, 7,  22, 18, 10, 17, 1,  8,  16, 12}},
};

TEST(BoardShufflePlan, KnownSeedsAndLevels) {
  for (const KnownShuffle& known : kKnownShuffles) {
    SCOPED_TRACE(testing::Message() << "seed " << known.seed << ", level " << known.level);
    int exchanges = 0;
    EXPECT_EQ(PlannedShuffle(known.seed, known.level, &exchanges), known.board);
    // Four exchanges per level and one for the repair: seed 29 at level 4 has 17, seed 7 at level
    // 1 has 4.
    EXPECT_EQ(exchanges, 4 * known.level + (known.repaired ? 1 : 0));
  }
}

TEST(BoardShufflePlan, SweepOverSeedsAndLevels) {
  int repaired = 0;
  int blankMoved = 0;
  for (unsigned seed = 0; seed < 2000; ++seed) {
    for (int level = 0; level <= 10; ++level) {
      int exchanges = 0;
      const Board board = PlannedShuffle(seed, level, &exchanges);
      // Only the repair may add to the four exchanges per level, and it adds one at most.
      ASSERT_TRUE(exchanges == 4 * level || exchanges == 4 * level + 1)
          << "seed " << seed << " level " << level;
      ASSERT_TRUE(BOARD_IS_ARRANGEMENT(board.data())) << "seed " << seed << " level " << level;
      ASSERT_TRUE(BOARD_IS_SOLVABLE(board.data())) << "seed " << seed << " level " << level;
      if (level == 0) {
        ASSERT_EQ(board, SolvedBoard()) << "level 0 leaves the solved board";
      }
      // The comparison counts as 1 or 0, so this adds up the shuffles that needed the repair.
      repaired += exchanges == 4 * level + 1;
      blankMoved += board[24] != -1;
    }
  }
  // Both kinds of shuffle occur, so the sweep covers the repair.
  EXPECT_GT(repaired, 1000);
  EXPECT_GT(blankMoved, 1000);
}

TEST(BoardShufflePlan, LevelsOutsideTheRangeAndTheBoardLeftAlone) {
  const Board solved = SolvedBoard();
  // Level 10 can need 4 * 10 + 1 = 41 entries, so the array must have room for them.
  BoardExchange plan[kMaxShuffleExchanges];
  srand(9);
  // A level below 0 acts as level 0: no exchanges and no repair.
  EXPECT_EQ(BOARD_SHUFFLE_PLAN(solved.data(), -3, rand, plan), 0);
  // Seeded again so that the second plan does not depend on how many numbers the first one drew.
  srand(9);
  const int high = BOARD_SHUFFLE_PLAN(solved.data(), 1000, rand, plan);
  EXPECT_TRUE(high == 40 || high == 41) << high;
  EXPECT_EQ(solved, SolvedBoard()) << "the plan works on a copy";
  // A level above 10 acts as level 10, down to the same board for the same seed.
  EXPECT_EQ(PlannedShuffle(9, 1000), PlannedShuffle(9, 10));
}

TEST(BoardShufflePlan, SameSeedSameBoard) {
  for (unsigned seed : {0u, 17u, 41u}) {
    const Board first = PlannedShuffle(seed, 10);
    EXPECT_EQ(PlannedShuffle(seed, 10), first) << seed;
    EXPECT_NE(first, SolvedBoard()) << seed;
  }
}

// ------------------------------------------------------------------- fuzz

int RandomValue(std::mt19937& rng) {
  // Mixes blanks, values at both ends of int, any int at all, and, for two of the six outcomes, -3
  // to 26, which lies closely around the proper values.
  switch (rng() % 6) {
    case 0:
      return -1;
    case 1:
      return INT_MIN + static_cast<int>(rng() % 3);
    case 2:
      return INT_MAX - static_cast<int>(rng() % 3);
    case 3:
      return static_cast<int>(rng());
    default:
      return static_cast<int>(rng() % 30) - 3;
  }
}

TEST(BoardFuzz, AnyContentsAndAnyPressStaySafe) {
  std::mt19937 rng(2024);
  for (int trial = 0; trial < 20000; ++trial) {
    Board board{};
    for (int& v : board) v = RandomValue(rng);
    const Board before = board;
    // Mostly -1 to 5, one past the board on either side; every seventh trial takes any value
    // instead. The screen row does the same every eleventh trial, so trials divisible by 77 have
    // both.
    const int column = trial % 7 == 0 ? RandomValue(rng) : static_cast<int>(rng() % 7) - 1;
    const int screenRow = trial % 11 == 0 ? RandomValue(rng) : static_cast<int>(rng() % 7) - 1;

    const std::vector<BoardStep> steps = PressSteps(board, column, screenRow);
    ASSERT_EQ(board, before);
    ASSERT_LE(steps.size(), static_cast<size_t>(kMaxPressSteps));
    Board after = board;
    for (const BoardStep& s : steps) {
      ASSERT_TRUE(s.from >= 0 && s.from < 25 && s.to >= 0 && s.to < 25);
      // Checked on the board as it stands after the earlier steps, so a list in the wrong order
      // fails here.
      ASSERT_EQ(after[s.to], -1) << "each step moves into a blank";
      std::swap(after[s.from], after[s.to]);
      std::array<int, 6> entry{};
      ASSERT_EQ(BOARD_RECORD_ENTRY(after.data(), s, entry.data()), 1);
      ASSERT_EQ(entry[5], -1);
      // Entries 0, 1, 3 and 4 are rows and columns; 2 and 5 are the cell values, and 5 has to be
      // the blank just left behind.
      for (int k : {0, 1, 3, 4}) ASSERT_TRUE(entry[k] >= 0 && entry[k] <= 4);
    }
    // A press outside the board gives no steps, so boardCell is used as an index only for a
    // pressed cell on the board.
    if (!steps.empty()) {
      ASSERT_EQ(after[boardCell(column, screenRow)], -1) << "the blank ends in the pressed cell";
    }
    // Sorted copies are equal exactly when both boards hold the same values equally often, so a
    // lost or doubled value shows up.
    Board sortedBefore = before, sortedAfter = after;
    std::sort(sortedBefore.begin(), sortedBefore.end());
    std::sort(sortedAfter.begin(), sortedAfter.end());
    ASSERT_EQ(sortedBefore, sortedAfter) << "steps only exchange values";

    const int arrangement = BOARD_IS_ARRANGEMENT(board.data());
    const int solvable = BOARD_IS_SOLVABLE(board.data());
    // Solvable implies a proper arrangement, though not the other way round.
    ASSERT_TRUE(solvable == 0 || arrangement == 1);
    ASSERT_GE(boardInversions(board.data()), 0);
    // 300 is the number of pairs among 25 cells, 25 * 24 / 2, so no contents can exceed it.
    ASSERT_LE(boardInversions(board.data()), 300);
    (void)BOARD_IS_SOLVED(board.data());

    int a = -7, b = -7;
    if (boardRepairCells(board.data(), &a, &b)) {
      ASSERT_TRUE(arrangement);
      // A repair is offered only for a proper arrangement, and its cells are two different ones in
      // rising order.
      ASSERT_TRUE(a >= 0 && a < b && b < 25);
    } else {
      ASSERT_EQ(a, -7);
    }

    Board shuffled = board;
    // The plan draws from rand, so seeding with the trial number makes a failing trial repeatable.
    srand(static_cast<unsigned>(trial));
    BoardExchange plan[kMaxShuffleExchanges];
    const int exchanges =
        BOARD_SHUFFLE_PLAN(board.data(), static_cast<int>(rng() % 14) - 2, rand, plan);
    // Levels from -2 to 11 are tried, so both ends of the range are overstepped; the count must
    // still fit the array.
    ASSERT_TRUE(exchanges >= 0 && exchanges <= kMaxShuffleExchanges);
    ASSERT_EQ(board, before) << "planning leaves the board alone";
    for (int i = 0; i < exchanges; ++i) {
      ASSERT_TRUE(plan[i].cellA >= 0 && plan[i].cellA < 25 && plan[i].cellB >= 0 &&
                  plan[i].cellB < 25);
      // The plan is carried out even on contents that are no arrangement, where it may still do no
      // more than exchange values.
      boardSwap(shuffled.data(), plan[i].cellA, plan[i].cellB);
    }
    std::sort(shuffled.begin(), shuffled.end());
    ASSERT_EQ(shuffled, sortedBefore) << "the shuffle only exchanges values";
  }
}

// The blank's cell: the first blank in cell order, -1 without one.
TEST(BoardHelpers, FindTheBlankAndTellNeighbours) {
  Board many = SolvedBoard();
  // Cell 24 keeps its blank, so the board has two and the one in cell 3 is to be reported.
  many[3] = kBoardBlank;
  Board none = SolvedBoard();
  none[24] = 7;
  const struct {
    const char* what;
    Board board;
    int blank;
  } blanks[] = {
      {"solved", SolvedBoard(), 24},
      {"moved up", Swapped(SolvedBoard(), 24, 19), 19},
      {"top left", Swapped(SolvedBoard(), 24, 0), 0},
      {"two blanks", many, 3},
      {"none", none, -1},
  };
  for (const auto& c : blanks) EXPECT_EQ(boardBlankCell(c.board.data()), c.blank) << c.what;

  // Cells 4 and 5 differ by one but lie in different rows, and a cell is not its own neighbour.
  // Pairs with a cell off the board, such as -1 and 0 or 24 and 25, are refused even though the
  // numbers are close.
  const struct {
    int a, b;
    bool neighbours;
  } pairs[] = {
      {0, 1, true},    {1, 0, true},   {0, 5, true},    {12, 7, true},  {12, 17, true},
      {12, 11, true},  {12, 13, true}, {4, 5, false},   {5, 4, false},  {0, 6, false},
      {12, 12, false}, {0, 2, false},  {0, 10, false},  {-1, 0, false}, {24, 25, false},
      {23, 24, true},  {19, 24, true}, {20, 24, false}, {-5, 0, false}, {0, -5, false},
  };
  for (const auto& c : pairs) {
    EXPECT_EQ(boardNeighbours(c.a, c.b), c.neighbours) << c.a << " and " << c.b;
  }
}

}  // namespace
