// SPDX-License-Identifier: MIT
// The cut-up: bevels over the picture, the solved board, the black blank.
#include <gtest/gtest.h>

#include <vector>

#include "puzzle/puzzle.h"
#include "puzzle_fixture.h"
#include "shell/shell.h"
#include "support/bevel_probes.h"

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

TEST_F(CutUpTest, EveryTileGetsABevelOverThePicture) {
  NEW_CUTUP_IMAGE();
  for (int cell : {0, 4, 7, 12, 18, 20, 23}) {
    // The strips and what lies just inside them, and the middle of the cell.
    std::vector<BevelProbe> probes = RaisedBevelProbes(CellX(cell), CellY(cell), 104, 85, 2);
    probes.push_back(BevelProbe{"middle of the cell", CellX(cell) + 52, CellY(cell) + 42,
                                BevelShows::kInside, false});
    for (const BevelProbe& p : probes) {
      const int dx = p.x - CellX(cell);
      const int dy = p.y - CellY(cell);
      if (cell == 23 && dx == 103) continue;  // under the blank, checked below
      const Rgb expected = p.shows == BevelShows::kLight  ? kLightGrey
                           : p.shows == BevelShows::kDark ? kShadowGrey
                                                          : PictureColour(cell, dx, dy);
      EXPECT_EQ(PixelAt(p.x, p.y), expected) << "cell " << cell << ", " << p.where;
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
