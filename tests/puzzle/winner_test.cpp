// SPDX-License-Identifier: MIT
// The win check after a step and the announcement in the help panel.
#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include "puzzle/puzzle.h"
#include "puzzle_fixture.h"
#include "shell/shell.h"
#include "widgets/screen.h"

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
  SCREEN_DRAW();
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

// Runs the event loop (timers included) for the given time.
void PumpFor(double seconds) {
  const auto start = std::chrono::steady_clock::now();
  while (Seconds(start) < seconds) {
    glutMainLoopEvent();
    usleep(5000);
  }
}

// Runs the event loop until the condition holds; the seconds it took, or a
// negative value when it did not hold within `limit` seconds.
template <typename Condition>
double PumpUntil(Condition holds, double limit) {
  const auto start = std::chrono::steady_clock::now();
  while (Seconds(start) < limit) {
    if (holds()) return Seconds(start);
    glutMainLoopEvent();
    usleep(5000);
  }
  return -1.0;
}

bool WordShown(const WordBox& b) { return WhitePixels(b.x, b.y, b.w, b.h) > 10; }

class WinTest : public PuzzleScreenTest {
 protected:
  void TearDown() override {
    winFlag = 0;  // ends the announcement: its timers stop when due
    ++winCycle;
    PumpFor(0.05);
  }
};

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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    glutIdleFunc(nullptr);
    SetBoard(c.board);
    winFlag = c.flagBefore;
    MarkHelpPanel();
    PLAY_ISWINNER(4, 0);
    EXPECT_EQ(winFlag, c.flagBefore);
    EXPECT_EQ(CurrentIdleCallback(), nullptr);
    EXPECT_EQ(PixelAt(55, 55), kPanelMark);
  }
  PumpFor(0.7);
  EXPECT_EQ(PixelAt(20, 72), kPanelMark) << "no word was drawn later";
}

TEST_F(WinTest, AMarkedWinStaysMarkedAndIsNotRestarted) {
  SetBoard(Swapped(SolvedBoard(), 3, 8));
  winFlag = 1;
  MarkHelpPanel();
  PLAY_ISWINNER(4, 0);
  EXPECT_EQ(winFlag, 1);
  EXPECT_EQ(PixelAt(55, 55), kPanelMark);
}

TEST_F(WinTest, SolvedBoardIsAnnouncedWordByWordWithoutBlocking) {
  Board board = SolvedBoard();
  board[24] = 9;  // never examined
  SetBoard(board);
  MarkHelpPanel();
  const auto start = std::chrono::steady_clock::now();
  PLAY_ISWINNER(4, 0);
  EXPECT_LT(Seconds(start), 0.2) << "the announcement must not hold up the event loop";
  EXPECT_EQ(winFlag, 1);
  EXPECT_EQ(CurrentIdleCallback(), nullptr) << "no idle calls: the loop sleeps between timers";
  EXPECT_EQ(PixelAt(55, 55), kBlack) << "the help panel is cleared at once";
  EXPECT_FALSE(WordShown(kWords[0]));

  // Each word half a second after the one before it (timers never fire
  // early, so the gaps are at least that).
  double total = 0.0;
  for (const WordBox& word : kWords) {
    const double at = PumpUntil([&word] { return WordShown(word); }, 3.0);
    ASSERT_GE(at, 0.0) << word.word << " never appeared";
    EXPECT_GE(at, 0.45) << word.word << " came too early";
    total += at;
  }
  EXPECT_LT(total, 4.0);
  ExpectAnnouncement();

  // A second later the cycle begins again with a cleared panel.
  const double cleared = PumpUntil([] { return !WordShown(kWords[3]); }, 3.0);
  ASSERT_GE(cleared, 0.0) << "the announcement did not repeat";
  EXPECT_GE(cleared, 0.95);
  EXPECT_GE(PumpUntil([] { return WordShown(kWords[0]); }, 2.0), 0.45);
}

TEST_F(WinTest, EndingTheWinStopsTheAnnouncement) {
  SetBoard(SolvedBoard());
  PLAY_ISWINNER(4, 0);
  ASSERT_GE(PumpUntil([] { return WordShown(kWords[0]); }, 2.0), 0.0);
  winFlag = 0;  // as New and Load end it
  MarkHelpPanel();
  PumpFor(3.2);
  EXPECT_EQ(PixelAt(55, 55), kPanelMark);
  EXPECT_EQ(PixelAt(20, 72), kPanelMark);
}

TEST_F(WinTest, ANewWinWhileAnOldTimerIsDueRunsOneAnnouncement) {
  SetBoard(SolvedBoard());
  PLAY_ISWINNER(4, 0);
  winFlag = 0;  // the first win ended before its first word
  PLAY_ISWINNER(4, 0);
  ASSERT_EQ(winFlag, 1);
  // The first word comes once, from the new announcement's timer; the old
  // one's timer, due at the same moment, does nothing.
  const double first = PumpUntil([] { return WordShown(kWords[0]); }, 2.0);
  ASSERT_GE(first, 0.0);
  EXPECT_FALSE(WordShown(kWords[1]));
  const double second = PumpUntil([] { return WordShown(kWords[1]); }, 2.0);
  EXPECT_GE(second, 0.45) << "two announcements interleave";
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
  PlayAt(582, 50);  // tile 23 back into its cell
  EXPECT_LT(Seconds(start), 0.4) << "the press returns at once";
  EXPECT_EQ(CurrentBoard(), SolvedBoard());
  EXPECT_EQ(winFlag, 1);
  EXPECT_EQ(movesToSolve, 500);
  EXPECT_EQ(movesMade, 601);
  EXPECT_EQ(PuzzleMoves[5][499], lastEntry);
  EXPECT_EQ(CellsNotMatchingBoard(), "");
  ASSERT_GE(PumpUntil([] { return WordShown(kWords[3]); }, 4.0), 0.0);
  ExpectAnnouncement();
}

// The winning step shows the whole picture: the blank's home cell filled
// with the part kept from PuzzleData, bevelled as the tiles are, while
// the board and the flags stay as the win leaves them; giving it back
// draws the black cell again, pixel for pixel.
TEST_F(WinTest, TheWinningStepShowsThePictureWholeUntilGivenBack) {
  for (int i = 0; i < kPictureBytes; ++i) PuzzleData[i] = static_cast<unsigned char>(i * 7 % 251);
  NEW_BLANK_PART_FROM_PICTURE();
  Arrange(Swapped(SolvedBoard(), 23, 24));
  const Block blackCell = ReadBlock(CellX(23), CellY(23), kCellWidth, kCellHeight);
  ASSERT_EQ(blackCell, BlockOf(-1));
  EXPECT_FALSE(PLAY_WIN_PICTURE_SHOWN());
  PlayAt(582, 50);  // tile 23 back into its cell
  ASSERT_EQ(winFlag, 1);
  EXPECT_EQ(CurrentBoard(), SolvedBoard());
  EXPECT_TRUE(PLAY_WIN_PICTURE_SHOWN());
  // Inside its bevel the cell shows the picture's bottom-right block.
  const int x0 = CellX(24);
  const int y0 = CellY(24);
  for (int y = 2; y < kCellHeight - 2; y += 3) {
    for (int x = 2; x < kCellWidth - 2; x += 3) {
      const unsigned char* p =
          &PuzzleData[(static_cast<size_t>(kPictureHeight - 1 - y) * kPictureWidth + 416 + x) * 3];
      ASSERT_EQ(PixelAt(x0 + x, y0 + y), (Rgb{p[0], p[1], p[2]})) << "(" << x << ", " << y << ")";
    }
  }
  EXPECT_EQ(PixelAt(x0 + 50, y0 + kCellHeight - 1), (Rgb{204, 204, 204}));  // the bevel's top
  EXPECT_EQ(PixelAt(x0 + 50, y0), (Rgb{102, 102, 102}));                    // and its bottom
  // The other cells are as the board names them; the win changed nothing.
  for (int cell = 0; cell < 24; ++cell) {
    ASSERT_EQ(ReadBlock(CellX(cell), CellY(cell), kCellWidth, kCellHeight), BlockOf(cell)) << cell;
  }
  PLAY_WIN_PICTURE_GIVE_BACK();
  EXPECT_FALSE(PLAY_WIN_PICTURE_SHOWN());
  EXPECT_EQ(ReadBlock(x0, y0, kCellWidth, kCellHeight), BlockOf(-1));
  EXPECT_EQ(winFlag, 1);
  EXPECT_EQ(CurrentBoard(), SolvedBoard());
  PLAY_WIN_PICTURE_GIVE_BACK();  // nothing shown: nothing drawn
  EXPECT_EQ(ReadBlock(x0, y0, kCellWidth, kCellHeight), BlockOf(-1));
}

// Without a part kept (no picture dealt), the win leaves the blank black.
TEST_F(WinTest, WithoutAKeptPartTheBlankStaysBlack) {
  Arrange(Swapped(SolvedBoard(), 23, 24));
  PlayAt(582, 50);
  ASSERT_EQ(winFlag, 1);
  EXPECT_FALSE(PLAY_WIN_PICTURE_SHOWN());
  EXPECT_EQ(CellsNotMatchingBoard(), "");
}

}  // namespace
