// SPDX-License-Identifier: MIT
// The cut-up: bevels over the picture, the solved board, the black blank.
#include <gtest/gtest.h>

#include "puzzle/puzzle.h"
#include "puzzle_fixture.h"
#include "shell/shell.h"

namespace {

constexpr Rgb kMargin{200, 30, 30};  // the screen around the picture

class CutUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    DrawTestPicture(kMargin);
  }
};

TEST_F(CutUpTest, BoardReadsTheSolvedOrder) {
  Board garbage{};
  for (int k = 0; k < 25; ++k) garbage[k] = 100 - k;
  SetBoard(garbage);
  NEW_CUTUP_IMAGE();
  EXPECT_EQ(CurrentBoard(), SolvedBoard());
}

// Points of a cell, counted from its lower-left corner, with what they show.
enum class Shows { Light, Dark, Picture };
struct BevelPoint {
  const char* where;
  int dx;
  int dy;
  Shows shows;
};
constexpr BevelPoint kBevelPoints[] = {
    {"top strip, upper row", 52, 84, Shows::Light},
    {"top strip, lower row", 52, 83, Shows::Light},
    {"below the top strip", 52, 82, Shows::Picture},
    {"left strip, outer column", 0, 42, Shows::Light},
    {"left strip, inner column", 1, 42, Shows::Light},
    {"right of the left strip", 2, 42, Shows::Picture},
    {"bottom strip, lower row", 52, 0, Shows::Dark},
    {"bottom strip, upper row", 52, 1, Shows::Dark},
    {"above the bottom strip", 52, 2, Shows::Picture},
    {"right strip, outer column", 103, 42, Shows::Dark},
    {"right strip, inner column", 102, 42, Shows::Dark},
    {"left of the right strip", 101, 42, Shows::Picture},
    {"middle of the cell", 52, 42, Shows::Picture},
};

TEST_F(CutUpTest, EveryTileGetsABevelOverThePicture) {
  NEW_CUTUP_IMAGE();
  for (int cell : {0, 4, 7, 12, 18, 20, 23}) {
    for (const BevelPoint& p : kBevelPoints) {
      if (cell == 23 && p.dx == 103) continue;  // under the blank, checked below
      const Rgb expected = p.shows == Shows::Light  ? kLightGrey
                           : p.shows == Shows::Dark ? kShadowGrey
                                                    : PictureColour(cell, p.dx, p.dy);
      EXPECT_EQ(PixelAt(CellX(cell) + p.dx, CellY(cell) + p.dy), expected)
          << "cell " << cell << ", " << p.where;
    }
  }
}

TEST_F(CutUpTest, BlankIsBlackFrom529_9To634_95) {
  NEW_CUTUP_IMAGE();
  struct Point {
    int x;
    int y;
    Rgb colour;
  };
  const Point points[] = {
      {529, 9, kBlack},       {633, 9, kBlack},  {529, 94, kBlack}, {633, 94, kBlack},
      {580, 50, kBlack},      {531, 93, kBlack}, {632, 11, kBlack}, {529, 50, kBlack},
      {528, 50, kShadowGrey},  // tile 23's inner dark column stays
      {529, 95, kShadowGrey},  // tile 18's bevel above
      {580, 95, kShadowGrey},  // tile 19's bottom strip
      {528, 9, kMargin},      {580, 8, kMargin}, {634, 9, kMargin},
  };
  for (const Point& p : points) {
    EXPECT_EQ(PixelAt(p.x, p.y), p.colour) << "(" << p.x << ", " << p.y << ")";
  }
}

TEST_F(CutUpTest, LeavesCountersRecordAndLevelAlone) {
  movesMade = 7;
  movesToSolve = 3;
  difficulty = 5;
  PuzzleMoves[2][1] = 42;
  NEW_CUTUP_IMAGE();
  EXPECT_EQ(movesMade, 7);
  EXPECT_EQ(movesToSolve, 3);
  EXPECT_EQ(difficulty, 5);
  EXPECT_EQ(PuzzleMoves[2][1], 42);
}

}  // namespace
