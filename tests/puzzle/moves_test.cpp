// SPDX-License-Identifier: MIT
// Sliding moves: which tiles a press moves and in which order, the blocks
// on screen, the move record, the counters and the move display.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

#include "puzzle/puzzle.h"
#include "puzzle_fixture.h"
#include "shell/main_screen.h"
#include "shell/shell.h"
#include "widgets/screen.h"
#include "widgets/text.h"

namespace {

using Entry = std::array<int, 6>;
constexpr int kUnused = 777;  // fills the move record before each case

class SlideTest : public PuzzleScreenTest {
 protected:
  void SetUp() override {
    PuzzleScreenTest::SetUp();
    for (auto& column : PuzzleMoves) {
      for (int& value : column) value = kUnused;
    }
  }

  // Starts from `board` on screen with the given counters shown.
  void Prepare(const Board& board, int made, int recorded) {
    Arrange(board);
    movesMade = made;
    movesToSolve = recorded;
    TEXT_MOVE_COUNT();
  }

  static Entry RecordEntry(int k) {
    Entry e{};
    for (int j = 0; j < 6; ++j) e[j] = PuzzleMoves[j][k];
    return e;
  }

  // The move display as TEXT_MOVE_COUNT draws it for the present count.
  static void ExpectMoveDisplayCurrent() {
    const Block shown = ReadBlock(7, 450, 100, 20);
    TEXT_MOVE_COUNT();
    EXPECT_EQ(shown, ReadBlock(7, 450, 100, 20)) << "the move display shows Moves:" << movesMade;
  }
};

// The board after the steps that the entries describe.
Board AfterEntries(Board board, const std::vector<Entry>& entries) {
  for (const Entry& e : entries) {
    board[5 * (4 - e[0]) + e[1]] = e[2];
    board[5 * (4 - e[3]) + e[4]] = e[5];
  }
  return board;
}

struct SlideCase {
  const char* name;
  Board board;
  int x;
  int y;
  std::vector<Entry> entries;  // empty: the press changes nothing
};

std::vector<SlideCase> SlideCases() {
  const Board solved = SolvedBoard();
  const Board blankInCell1 = Swapped(solved, 1, 24);
  return {
      {"worked example: row 10, -1, 12, 13, 14, press in column 4",
       Swapped(solved, 11, 24),
       582,
       220,
       {{2, 1, 12, 2, 2, -1}, {2, 2, 13, 2, 3, -1}, {2, 3, 14, 2, 4, -1}}},
      {"four steps to the right",
       solved,
       170,
       50,
       {{0, 4, 23, 0, 3, -1}, {0, 3, 22, 0, 2, -1}, {0, 2, 21, 0, 1, -1}, {0, 1, 20, 0, 0, -1}}},
      {"four steps to the left",
       Swapped(solved, 20, 24),
       582,
       50,
       {{0, 0, 21, 0, 1, -1}, {0, 1, 22, 0, 2, -1}, {0, 2, 23, 0, 3, -1}, {0, 3, 20, 0, 4, -1}}},
      {"four steps down",
       solved,
       582,
       400,
       {{0, 4, 19, 1, 4, -1}, {1, 4, 14, 2, 4, -1}, {2, 4, 9, 3, 4, -1}, {3, 4, 4, 4, 4, -1}}},
      {"four steps up",
       Swapped(solved, 2, 24),
       374,
       50,
       {{4, 2, 7, 3, 2, -1}, {3, 2, 12, 2, 2, -1}, {2, 2, 17, 1, 2, -1}, {1, 2, 22, 0, 2, -1}}},
      {"one step, neighbour of the blank", solved, 500, 50, {{0, 4, 23, 0, 3, -1}}},
      {"x = 116 acts on column 0", blankInCell1, 116, 400, {{4, 1, 0, 4, 0, -1}}},
      {"x = 218 acts on column 0", blankInCell1, 218, 400, {{4, 1, 0, 4, 0, -1}}},
      {"x = 219 acts on column 0", blankInCell1, 219, 400, {{4, 1, 0, 4, 0, -1}}},
      {"x = 220 is the blank in column 1", blankInCell1, 220, 400, {}},
      {"y = 95 is screen row 1", solved, 582, 95, {{0, 4, 19, 1, 4, -1}}},
      {"y = 94 is the blank in screen row 0", solved, 582, 94, {}},
      {"press on the blank", solved, 600, 60, {}},
      {"press off the blank's row and column", solved, 300, 300, {}},
      {"press beside the blank's row and column", solved, 500, 120, {}},
  };
}

TEST_F(SlideTest, PressesSlideRecordAndCount) {
  for (const SlideCase& c : SlideCases()) {
    SCOPED_TRACE(c.name);
    StartGame();
    for (auto& column : PuzzleMoves) {
      for (int& value : column) value = kUnused;
    }
    Prepare(c.board, 10, 5);
    const Block before = ReadBlock(114, 10, 520, 425);

    PlayAt(c.x, c.y);

    const int n = static_cast<int>(c.entries.size());
    EXPECT_EQ(CurrentBoard(), AfterEntries(c.board, c.entries));
    for (int k = 0; k < n; ++k) {
      EXPECT_EQ(RecordEntry(5 + k), c.entries[k]) << "entry " << 5 + k;
    }
    EXPECT_EQ(RecordEntry(5 + n), (Entry{kUnused, kUnused, kUnused, kUnused, kUnused, kUnused}));
    EXPECT_EQ(RecordEntry(4), (Entry{kUnused, kUnused, kUnused, kUnused, kUnused, kUnused}));
    EXPECT_EQ(movesToSolve, 5 + n);
    EXPECT_EQ(movesMade, 10 + n);
    EXPECT_EQ(CellsNotMatchingBoard(), "");
    if (n == 0) {
      EXPECT_EQ(ReadBlock(114, 10, 520, 425), before) << "nothing changes on screen";
    }
    ExpectMoveDisplayCurrent();
    EXPECT_EQ(winFlag, 0);
    EXPECT_EQ(CurrentIdleCallback(), nullptr) << "no win, no idle calls";
  }
}

TEST_F(SlideTest, WorkedExampleRowEndsInOrder) {
  Prepare(Swapped(SolvedBoard(), 11, 24), 0, 0);
  PlayAt(582, 220);
  EXPECT_EQ((std::vector<int>(PuzzleBoard + 10, PuzzleBoard + 15)),
            (std::vector<int>{10, 12, 13, 14, -1}));
  EXPECT_EQ(ReadBlock(322, 180, 104, 85), BlockOf(13));
  EXPECT_EQ(ReadBlock(218, 180, 104, 85), BlockOf(12));
  EXPECT_EQ(ReadBlock(530, 180, 104, 85), BlockOf(-1));
}

TEST_F(SlideTest, RecordStopsAtFiveHundredEntries) {
  struct Case {
    const char* name;
    int recorded;
    int written;  // entries written by the four steps
  };
  const Case cases[] = {{"two entries left", 498, 2}, {"record full", 500, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartGame();
    for (auto& column : PuzzleMoves) {
      for (int& value : column) value = kUnused;
    }
    Prepare(SolvedBoard(), 700, c.recorded);
    PlayAt(170, 50);  // four steps to the right

    EXPECT_EQ(movesToSolve, c.recorded + c.written);
    EXPECT_LE(movesToSolve, 500);
    EXPECT_EQ(movesMade, 704) << "every step still counts";
    EXPECT_EQ(PuzzleBoard[20], -1) << "every step still slides";
    EXPECT_EQ(CellsNotMatchingBoard(), "");
    ExpectMoveDisplayCurrent();
    if (c.written > 0) {
      EXPECT_EQ(RecordEntry(498), (Entry{0, 4, 23, 0, 3, -1}));
      EXPECT_EQ(RecordEntry(499), (Entry{0, 3, 22, 0, 2, -1}));
    }
    // Nothing lands past entry 499 of a column, which would be entry 0 of
    // the next one.
    for (int j = 0; j < 6; ++j) {
      for (int k = 0; k < c.recorded; ++k) {
        ASSERT_EQ(PuzzleMoves[j][k], kUnused) << "column " << j << ", entry " << k;
      }
    }
  }
}

TEST_F(SlideTest, APressDrawsNothingIntoTheFrontBuffer) {
  Prepare(SolvedBoard(), 0, 0);
  ClearFrontBuffer();
  const Block front = ReadFrontBlock(114, 10, 520, 425);
  PlayAt(170, 50);  // four tiles move, tile 23 first
  EXPECT_EQ(movesMade, 4);
  EXPECT_TRUE(ReadFrontBlock(114, 10, 520, 425) == front);
}

// Slides, undos and a redo show the same screen after every press
// whichever way the screen is kept: in the flipped texture a step copies
// the tile within it and composes the black cell and the count in memory,
// in the blitted screen it reads and draws the tile, fills the cell and
// writes the count with the font. Every pixel of the screen is compared,
// the count's text growing a digit included.
TEST_F(SlideTest, StepsShowTheSameScreenOnEitherWayOfKeepingTheScreen) {
  const ScreenWay ways[2] = {ScreenWay::kBlit, ScreenWay::kFlippedTexture};
  std::vector<Block> screens[2];
  for (int w = 0; w < 2; ++w) {
    if (!SCREEN_OPEN_AS(ways[w])) {
      ASSERT_TRUE(SCREEN_OPEN());
      GTEST_SKIP() << "the driver cannot flip a framebuffer of its own";
    }
    ResetGameState();
    StartGame();
    Prepare(Swapped(SolvedBoard(), 11, 24), 97, 0);
    const auto shoot = [&screens, w] { screens[w].push_back(ReadBlock(0, 0, 640, 480)); };
    shoot();
    PlayAt(582, 220);  // three steps to the left, the count to 100
    shoot();
    PlayAt(116, 220);  // four steps to the right
    shoot();
    EXPECT_EQ(PLAY_UNDO(), 1);
    shoot();
    EXPECT_EQ(PLAY_UNDO(), 1);
    shoot();
    EXPECT_EQ(PLAY_REDO(), 1);
    shoot();
    EXPECT_EQ(movesMade, 97 + 7 - 1);
  }
  ASSERT_TRUE(SCREEN_OPEN());
  ASSERT_EQ(screens[0].size(), screens[1].size());
  for (size_t i = 0; i < screens[0].size(); ++i) {
    int differing = 0;
    for (size_t b = 0; b < screens[0][i].size(); b += 3) {
      differing += screens[0][i][b] != screens[1][i][b] ||
                   screens[0][i][b + 1] != screens[1][i][b + 1] ||
                   screens[0][i][b + 2] != screens[1][i][b + 2];
    }
    EXPECT_EQ(differing, 0) << "pixels differing after press " << i;
  }
}

TEST_F(SlideTest, RedrawBlankPiecePaintsOneCellBlack) {
  SelectWindowBuffer(GL_FRONT_AND_BACK);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  REDRAW_BLANK_PIECE(218, 180);
  EXPECT_EQ(ReadBlock(218, 180, 104, 85), BlockOf(-1));
  for (const auto& p :
       std::vector<std::array<int, 2>>{{217, 220}, {322, 220}, {260, 179}, {260, 265}}) {
    EXPECT_NE(PixelAt(p[0], p[1]), kBlack) << "(" << p[0] << ", " << p[1] << ") lies outside";
  }
}

// The game's own steps and undo at the count's cap: steps made there are
// made but neither counted nor recorded, and undo brings the count back to
// where it stood before the first step, no lower.
TEST_F(SlideTest, AtTheCountsCapUndoStopsWhereTheRecordBegan) {
  Prepare(SolvedBoard(), INT_MAX - 2, 0);
  for (int i = 0; i < 4; ++i) PLAY(i % 2 == 0 ? 3 : 4, 0);  // left, back, left, back
  EXPECT_EQ(movesMade, INT_MAX);
  EXPECT_EQ(movesToSolve, 2) << "the two steps made at the cap are not recorded";
  EXPECT_EQ(CellsNotMatchingBoard(), "");
  while (PLAY_UNDO() == 1) {
  }
  EXPECT_EQ(movesToSolve, 0);
  EXPECT_EQ(movesMade, INT_MAX - 2);
  EXPECT_EQ(CurrentBoard(), SolvedBoard());
  ExpectMoveDisplayCurrent();
}

// The move display shows every count whole: "Moves:" and the count while
// both fit the panel (up to 99999, as always), a larger count alone.
TEST_F(SlideTest, TheMoveDisplayShowsEveryCountWhole) {
  struct Case {
    int count;
    const char* shown;
  };
  const Case cases[] = {{0, "Moves:0"},     {17, "Moves:17"},           {99999, "Moves:99999"},
                        {100000, "100000"}, {2147483646, "2147483646"}, {INT_MAX, "2147483647"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    const WINDOW& panel = MOVE_WINDOW;
    TEXT_8_X_13_WHITE_ON_BLACK(panel.left, panel.bottom, panel.right, panel.top, 15, 455, c.shown);
    const Block expected = ReadBlock(7, 450, 100, 20);
    TEXT_8_X_13_WHITE_ON_BLACK(panel.left, panel.bottom, panel.right, panel.top, 15, 455, "");
    movesMade = c.count;
    TEXT_MOVE_COUNT();
    EXPECT_EQ(ReadBlock(7, 450, 100, 20), expected);
  }
}

}  // namespace
