// SPDX-License-Identifier: MIT
// The shuffle on the screen: the blocks follow the board, exchanges are
// drawn into the back buffer only, and the result can always be solved.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <ctime>

#include "puzzle/board.h"
#include "puzzle/puzzle.h"
#include "puzzle_fixture.h"
#include "shell/shell.h"

namespace {

// SetUp gives each test a solved board, freshly cut up, so a test shuffles straight away and calls
// StartGame only before a further shuffle.
class ShuffleTest : public PuzzleScreenTest {};

Block PlayArea() { return ReadBlock(114, 10, 520, 425); }

// The seed comes from the clock here, so the test holds only if level 0 makes no exchange whatever
// the seed.
TEST_F(ShuffleTest, LevelZeroChangesNothing) {
  difficulty = 0;
  const Block before = PlayArea();
  NEW_RANDOMIZE_IMAGE();
  EXPECT_EQ(CurrentBoard(), SolvedBoard());
  EXPECT_EQ(PlayArea(), before);
}

// Seeds 0 to 41 are all that the time modulo 42 can give. Levels go round with them: seed 0 plays
// level 1, seed 9 level 10, seed 10 level 1 again.
TEST_F(ShuffleTest, EverySeedAndLevelMatchesThePlanOnScreen) {
  int repaired = 0;
  for (unsigned seed = 0; seed < 42; ++seed) {
    const int level = 1 + static_cast<int>(seed) % 10;
    SCOPED_TRACE(testing::Message() << "seed " << seed << ", level " << level);
    // A shuffle exchanges what is on the board already, so without a new start each seed would
    // build on the last one's result and miss its plan.
    StartGame();
    difficulty = level;
    NEW_RANDOMIZE_SEEDED(seed);
    const Board board = CurrentBoard();
    int exchanges = 0;
    ASSERT_EQ(board, PlannedShuffle(seed, level, &exchanges));
    EXPECT_TRUE(BOARD_IS_SOLVABLE(board.data()));
    EXPECT_EQ(CellsNotMatchingBoard(), "");
    // A shuffle makes four exchanges per level, plus one when the result needs repair: at level 3
    // that is 12, or 13 with the repair.
    repaired += exchanges == 4 * level + 1;
  }
  // Guards the loop itself: if hardly any seed needed the repair, the checks above would pass
  // without testing it.
  EXPECT_GT(repaired, 5) << "the repair exchange is covered on screen";
}

TEST_F(ShuffleTest, ExchangesAreDrawnIntoTheBackBufferOnly) {
  // Has to come after SetUp, whose drawing is presented and would cover the magenta.
  ClearFrontBuffer();
  const Block untouched = ReadFrontBlock(114, 10, 520, 425);
  difficulty = 10;
  NEW_RANDOMIZE_SEEDED(3);
  int moved = 0;
  // Counts the cells that differ from the solved board, where cell 24 holds -1. The check below
  // shows that the shuffle did exchange tiles, as an untouched front buffer would otherwise prove
  // nothing.
  for (int cell = 0; cell < 25; ++cell) moved += PuzzleBoard[cell] != (cell == 24 ? -1 : cell);
  EXPECT_GT(moved, 10);
  EXPECT_EQ(CellsNotMatchingBoard(), "");
  EXPECT_TRUE(ReadFrontBlock(114, 10, 520, 425) == untouched) << "a block reached the front buffer";
}

TEST_F(ShuffleTest, SameSeedSameBoardAndScreen) {
  difficulty = 4;
  NEW_RANDOMIZE_SEEDED(29);
  const Board first = CurrentBoard();
  const Block firstScreen = PlayArea();
  StartGame();
  NEW_RANDOMIZE_SEEDED(29);
  EXPECT_EQ(CurrentBoard(), first);
  EXPECT_EQ(PlayArea(), firstScreen);
  StartGame();
  // A different seed must give a different board, or a shuffle that ignored its seed would pass
  // the checks above.
  NEW_RANDOMIZE_SEEDED(30);
  EXPECT_NE(CurrentBoard(), first);
}

TEST_F(ShuffleTest, SeedIsTheTimeInSecondsModulo42) {
  difficulty = 2;
  for (int attempt = 0; attempt < 5; ++attempt) {
    StartGame();
    const time_t before = time(nullptr);
    NEW_RANDOMIZE_IMAGE();
    const time_t after = time(nullptr);
    // Equal readings on both sides mean that the shuffle read the same second, so before % 42 is
    // its seed. Otherwise the seed is uncertain and the attempt is repeated, up to five times.
    if (before != after) continue;  // the second changed meanwhile
    EXPECT_EQ(CurrentBoard(), PlannedShuffle(static_cast<unsigned>(before % 42), 2));
    EXPECT_EQ(CellsNotMatchingBoard(), "");
    return;
  }
  FAIL() << "no shuffle ran within one second";
}

TEST_F(ShuffleTest, LeavesRecordAndCountersAlone) {
  difficulty = 10;
  // The counters and the record entry get nonzero values, so that a reset to zero would show.
  movesMade = 12;
  movesToSolve = 11;
  PuzzleMoves[0][0] = 3;
  winFlag = 0;
  NEW_RANDOMIZE_SEEDED(5);
  EXPECT_EQ(movesMade, 12);
  EXPECT_EQ(movesToSolve, 11);
  EXPECT_EQ(PuzzleMoves[0][0], 3);
  EXPECT_EQ(winFlag, 0);
}

// Play during a game: the tiles go home before the cut-up, so that the new
// game starts from the whole picture and board and screen agree.
TEST_F(ShuffleTest, TilesGoHomeBeforeANewCutUp) {
  // Takes in one column left of the play area and one row below it, so a block drawn a pixel too
  // far that way shows up too.
  const Block fresh = ReadBlock(113, 9, 521, 426);
  Board played = PlannedShuffle(17, 6);
  std::swap(played[0], played[24]);  // the blank anywhere, a tile in cell 24
  for (const Board& board : {PlannedShuffle(29, 4), played, SolvedBoard()}) {
    Arrange(board);
    NEW_RESTORE_IMAGE();
    // Between the two calls the screen is whole while PuzzleBoard still names the old arrangement,
    // so cells and board can be compared only after the cut-up.
    EXPECT_EQ(CurrentBoard(), board) << "putting the tiles home leaves the board to the cut-up";
    NEW_CUTUP_IMAGE();
    EXPECT_EQ(CurrentBoard(), SolvedBoard());
    EXPECT_TRUE(ReadBlock(113, 9, 521, 426) == fresh) << "not the fresh cut-up";
    EXPECT_EQ(CellsNotMatchingBoard(), "");
  }
}

TEST_F(ShuffleTest, ABoardThatIsNoArrangementMovesNoTile) {
  Arrange(PlannedShuffle(3, 2));
  const Block before = PlayArea();
  Board broken = CurrentBoard();
  broken[5] = broken[6];  // one tile twice, another missing
  // SetBoard rather than Arrange: the screen keeps the valid arrangement, so a tile moved on the
  // strength of the broken board would change the pixels.
  SetBoard(broken);
  NEW_RESTORE_IMAGE();
  EXPECT_EQ(PlayArea(), before);
}

}  // namespace
