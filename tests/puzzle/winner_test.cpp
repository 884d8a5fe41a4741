// The win check after a step and the announcement in the help panel.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "puzzle/puzzle.h"
#include "puzzle_fixture.h"
#include "shell/shell.h"

namespace {

constexpr Rgb kPanelMark{20, 160, 40};

// The boxes of the four words: raster position, then the 8 x 13 glyphs
// from 3 pixels below the baseline to 13 above it.
struct WordBox {
  const char* word;
  int x;
  int y;
  int w;
  int h;
};
constexpr WordBox kWords[] = {
    {"You", 18, 67, 24, 16},
    {"are", 50, 67, 24, 16},
    {"a", 82, 67, 8, 16},
    {"WINNER!", 26, 37, 56, 16},
};

void MarkHelpPanel() {
  glDrawBuffer(GL_BACK);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glColor3f(kPanelMark.r / 255.0f, kPanelMark.g / 255.0f, kPanelMark.b / 255.0f);
  glBegin(GL_QUADS);
  glVertex2i(9, 17);
  glVertex2i(101, 17);
  glVertex2i(101, 93);
  glVertex2i(9, 93);
  glEnd();
}

bool InAWord(int x, int y) {
  for (const WordBox& b : kWords) {
    if (x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h) return true;
  }
  return false;
}

// The help panel shows the announcement: white in each word's box, black
// everywhere else.
void ExpectAnnouncement() {
  for (const WordBox& b : kWords) {
    EXPECT_GT(WhitePixels(b.x, b.y, b.w, b.h), 10) << b.word;
  }
  int stray = 0;
  for (int y = 17; y < 93; ++y) {
    for (int x = 9; x < 101; ++x) {
      if (!InAWord(x, y) && PixelAt(x, y) != kBlack) ++stray;
    }
  }
  EXPECT_EQ(stray, 0) << "pixels of the help panel outside the words that are not black";
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

class WinTest : public PuzzleScreenTest {};

TEST_F(WinTest, UnsolvedBoardsAreNotAnnounced) {
  struct Case {
    const char* name;
    Board board;
    int flagBefore;
  };
  Board zeros{};
  const Case cases[] = {
      {"blank in cell 23", Swapped(SolvedBoard(), 23, 24), 0},
      {"two tiles exchanged", Swapped(SolvedBoard(), 3, 8), 0},
      {"blank in cell 0", Swapped(SolvedBoard(), 0, 24), 0},
      {"the board before any game", zeros, 0},
      {"a win already marked stays marked", Swapped(SolvedBoard(), 3, 8), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    glutIdleFunc(nullptr);
    SetBoard(c.board);
    winFlag = c.flagBefore;
    MarkHelpPanel();
    const auto start = std::chrono::steady_clock::now();
    PLAY_ISWINNER(4, 0);
    EXPECT_LT(Seconds(start), 0.4);
    EXPECT_EQ(winFlag, c.flagBefore);
    EXPECT_EQ(CurrentIdleCallback(), nullptr);
    EXPECT_EQ(PixelAt(55, 55), kPanelMark);
  }
}

TEST_F(WinTest, SolvedBoardIsAnnouncedWhateverCell24Holds) {
  Board board = SolvedBoard();
  board[24] = 9;  // never examined
  SetBoard(board);
  MarkHelpPanel();
  const auto start = std::chrono::steady_clock::now();
  PLAY_ISWINNER(4, 0);
  EXPECT_GE(Seconds(start), 2.9) << "one announcement takes six pauses of 0.5 s";
  EXPECT_EQ(winFlag, 1);
  EXPECT_EQ(CurrentIdleCallback(), &PLAY_WINNER) << "the announcement repeats from the idle loop";
  ExpectAnnouncement();
}

TEST_F(WinTest, WinnerDoesNothingAndStopsIdleCallsWhileNotWon) {
  glutIdleFunc(PLAY_WINNER);  // as main registers it
  winFlag = 0;
  MarkHelpPanel();
  const auto start = std::chrono::steady_clock::now();
  PLAY_WINNER();
  EXPECT_LT(Seconds(start), 0.4);
  EXPECT_EQ(PixelAt(55, 55), kPanelMark);
  EXPECT_EQ(PixelAt(20, 72), kPanelMark);
  EXPECT_EQ(CurrentIdleCallback(), nullptr);
}

TEST_F(WinTest, WinningStepAnnouncesEvenWithAFullRecord) {
  Arrange(Swapped(SolvedBoard(), 23, 24));
  movesToSolve = 500;
  movesMade = 600;
  const int lastEntry = PuzzleMoves[5][499];
  MarkHelpPanel();
  const auto start = std::chrono::steady_clock::now();
  PLAY(582, 50);  // tile 23 back into its cell
  EXPECT_GE(Seconds(start), 2.9) << "the press returns after the first announcement";
  EXPECT_EQ(CurrentBoard(), SolvedBoard());
  EXPECT_EQ(winFlag, 1);
  EXPECT_EQ(CurrentIdleCallback(), &PLAY_WINNER);
  EXPECT_EQ(movesToSolve, 500);
  EXPECT_EQ(movesMade, 601);
  EXPECT_EQ(PuzzleMoves[5][499], lastEntry);
  EXPECT_EQ(CellsNotMatchingBoard(), "");
  ExpectAnnouncement();
}

}  // namespace
