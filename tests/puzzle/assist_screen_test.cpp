// SPDX-License-Identifier: MIT
// Undo, redo, the hint and Solve on the screen: every step taken back
// gives the screen back pixel for pixel, the hint's mark outlines the next
// tile and goes without a trace, and a search is dropped at once.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <chrono>
#include <utility>
#include <vector>

#include "puzzle/assist.h"
#include "puzzle/board.h"
#include "puzzle/puzzle.h"
#include "puzzle_fixture.h"
#include "shell/main_screen.h"
#include "shell/shell.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<unsigned char> WholeScreen() { return ReadBlock(0, 0, 640, 480); }

// Runs GLUT's events and timers until `holds`, for at most `limit` seconds;
// false when it never held.
template <typename Condition>
bool PumpUntil(Condition holds, double limit) {
  const auto start = Clock::now();
  while (!holds()) {
    if (std::chrono::duration<double>(Clock::now() - start).count() > limit) return false;
    glutMainLoopEvent();
  }
  return true;
}

class AssistScreenTest : public PuzzleScreenTest {
 protected:
  void SetUp() override {
    PuzzleScreenTest::SetUp();
    playFlag = 1;
    loadFlag = 1;
    TEXT_MOVE_COUNT();
  }
  void TearDown() override {
    ASSIST_INPUT(AssistInput::kOther);  // no search, mark or Solve left behind
  }

  // The steps a press on cell (column, screen row) makes, made as the game
  // makes them.
  void Press(int column, int screenRow) {
    BoardStep steps[kMaxPressSteps];
    const int n = BOARD_PRESS_STEPS(PuzzleBoard, column, screenRow, steps);
    for (int i = 0; i < n; ++i) PLAY_STEP(steps[i]);
  }
};

// Each step of a game taken back gives the whole screen of before it back,
// the move display included; redo gives the screen after it back.
TEST_F(AssistScreenTest, UndoGivesTheScreenOfBeforeEachStepBack) {
  HELP_NUMBER();  // labels on the tiles travel with them
  const int presses[][2] = {{0, 0}, {0, 4}, {4, 4}, {2, 4}, {2, 0}, {4, 0}};
  std::vector<std::vector<unsigned char>> screens{WholeScreen()};
  for (const auto& p : presses) {
    BoardStep steps[kMaxPressSteps];
    const int n = BOARD_PRESS_STEPS(PuzzleBoard, p[0], p[1], steps);
    for (int i = 0; i < n; ++i) {
      PLAY_STEP(steps[i]);
      screens.push_back(WholeScreen());
    }
  }
  const int made = movesMade;
  ASSERT_EQ(made, static_cast<int>(screens.size()) - 1);
  ASSERT_EQ(movesToSolve, made);
  for (int k = made; k > 0; --k) {
    ASSERT_EQ(PLAY_UNDO(), 1) << "undo of step " << k;
    ASSERT_TRUE(WholeScreen() == screens[k - 1]) << "the screen after undoing step " << k;
    EXPECT_EQ(movesMade, k - 1);
    EXPECT_EQ(movesToSolve, k - 1);
    EXPECT_EQ(movesUndone, made - k + 1);
  }
  EXPECT_EQ(PLAY_UNDO(), 0);
  EXPECT_TRUE(WholeScreen() == screens[0]);
  for (int k = 1; k <= made; ++k) {
    ASSERT_EQ(PLAY_REDO(), 1) << "redo of step " << k;
    ASSERT_TRUE(WholeScreen() == screens[k]) << "the screen after redoing step " << k;
  }
  EXPECT_EQ(PLAY_REDO(), 0);
  EXPECT_EQ(movesMade, made);
  EXPECT_EQ(movesUndone, 0);
}

// Undoing the winning step: the win ends, the panel is cleared at once and
// stays so, and the board is the one before the step.
TEST_F(AssistScreenTest, UndoingTheWinningStepEndsTheWin) {
  Press(3, 0);
  const std::vector<unsigned char> playArea = ReadBlock(113, 9, 521, 426);
  const std::vector<unsigned char> moves = ReadBlock(7, 450, 100, 20);
  Press(4, 0);
  ASSERT_EQ(winFlag, 1);
  ASSERT_TRUE(PumpUntil([] { return helpShows == HelpShows::kWinWords; }, 2.0));
  ASSERT_EQ(PLAY_UNDO(), 1);
  EXPECT_EQ(winFlag, 0);
  EXPECT_EQ(helpShows, HelpShows::kNothing);
  PumpUntil([] { return false; }, 1.2);  // the announcement's timers come due
  EXPECT_EQ(helpShows, HelpShows::kNothing);
  EXPECT_TRUE(ReadBlock(10, 18, 90, 74) == std::vector<unsigned char>(90 * 74 * 3, 0))
      << "the help panel is not black";
  EXPECT_TRUE(ReadBlock(113, 9, 521, 426) == playArea);
  EXPECT_TRUE(ReadBlock(7, 450, 100, 20) == moves);
  EXPECT_EQ(PuzzleBoard[24], 23);
}

// The hint on a board two slides from home marks the tile of the first
// step back, beside the blank; another key gives the cell back exactly; the
// hint key twice slides it.
TEST_F(AssistScreenTest, HintMarksAndGivesBack) {
  Press(3, 0);  // tile 23 right
  Press(3, 1);  // tile 18 down
  const std::vector<unsigned char> before = WholeScreen();
  ASSERT_FALSE(ASSIST_INPUT(AssistInput::kHint));
  ASSERT_TRUE(PumpUntil([] { return ASSIST_MARKED(); }, 10.0));
  EXPECT_EQ(ASSIST_MARKED_CELL(), 23) << "tile 18 goes back up first";
  EXPECT_FALSE(WholeScreen() == before);
  EXPECT_EQ(PixelAt(CellX(23) + 50, CellY(23)), (Rgb{255, 255, 0}));
  EXPECT_TRUE(ASSIST_INPUT(AssistInput::kOther));
  EXPECT_FALSE(ASSIST_MARKED());
  EXPECT_TRUE(WholeScreen() == before);
  // On the way already found: marked at once, no search.
  ASSIST_INPUT(AssistInput::kHint);
  EXPECT_TRUE(ASSIST_MARKED());
  EXPECT_FALSE(ASSIST_SEARCHING());
  ASSIST_INPUT(AssistInput::kHint);  // slides it
  EXPECT_FALSE(ASSIST_MARKED());
  EXPECT_EQ(PuzzleBoard[18], 18);
  EXPECT_EQ(movesMade, 3);
  ASSIST_INPUT(AssistInput::kHint);
  ASSIST_INPUT(AssistInput::kHint);
  EXPECT_EQ(winFlag, 1);
  EXPECT_EQ(movesMade, 4);
}

// A search on a far board is dropped at once by any other key or press,
// and its answer never shows.
TEST_F(AssistScreenTest, AnyOtherKeyDropsTheSearchAtOnce) {
  int exchanges = 0;
  const Board far = PlannedShuffle(7, 10, &exchanges);
  Arrange(far);
  const std::vector<unsigned char> before = WholeScreen();
  for (AssistInput key : {AssistInput::kHint, AssistInput::kSolve}) {
    ASSIST_INPUT(key);
    ASSERT_TRUE(ASSIST_SEARCHING() || ASSIST_MARKED() || ASSIST_SOLVING());
    const auto start = Clock::now();
    EXPECT_TRUE(ASSIST_INPUT(AssistInput::kOther));
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_LT(took, 0.1) << "the search was not dropped at once";
    EXPECT_FALSE(ASSIST_SEARCHING());
    PumpUntil([] { return false; }, 0.3);
    EXPECT_FALSE(ASSIST_MARKED());
    EXPECT_FALSE(ASSIST_SOLVING());
    EXPECT_EQ(CurrentBoard(), far) << "a step was made";
    EXPECT_TRUE(WholeScreen() == before);
  }
}

// Solve plays the steps of the way home on timers, each a step like a
// click's, to the win.
TEST_F(AssistScreenTest, SolvePlaysToTheWin) {
  const int presses[][2] = {{0, 0}, {0, 3}, {2, 3}};
  for (const auto& p : presses) Press(p[0], p[1]);
  const int before = movesMade;
  ASSIST_INPUT(AssistInput::kSolve);
  ASSERT_TRUE(PumpUntil([] { return winFlag == 1; }, 30.0));
  EXPECT_FALSE(ASSIST_SOLVING());
  EXPECT_EQ(BOARD_IS_SOLVED(PuzzleBoard), 1);
  EXPECT_EQ(movesToSolve, movesMade);
  EXPECT_GT(movesMade, before);
}

}  // namespace
