// SPDX-License-Identifier: MIT
// Sliding moves: a press on a tile in the blank's row or column slides the
// tiles between it and the blank, one step at a time. Each step copies one
// tile block, paints the cell it left black, updates board and move record,
// redraws the move display and runs the win check. With the animation on,
// the steps' state changes at once and their tiles glide there together
// (glide.h).
#include <GL/glut.h>

#include "puzzle/board.h"
#include "puzzle/glide.h"
#include "puzzle/grid.h"
#include "puzzle/history.h"
#include "puzzle/puzzle.h"
#include "shell/layout.h"
#include "shell/main_screen.h"
#include "shell/shell.h"
#include "widgets/draw.h"
#include "widgets/screen.h"

namespace {

// Appends the entry of a step while the record has room; once it is full,
// steps are still made and counted but no longer recorded (nor, at the
// count's cap, steps that are not counted: history.h).
void recordStep(BoardStep step) {
  if (movesToSolve < 0 || movesToSolve >= kRecordEntries) {
    return;
  }
  int entry[kRecordColumns];
  if (!BOARD_RECORD_ENTRY(PuzzleBoard, step, entry)) {
    return;
  }
  for (int column = 0; column < kRecordColumns; ++column) {
    PuzzleMoves[column][movesToSolve] = entry[column];
  }
  setMoveCounts(movesToSolve + 1, movesMade);
}

// Paints the cell with lower-left corner (x, y) black in the screen,
// without presenting.
void paintBlank(int x, int y) {
  const float black[3] = {0.0f, 0.0f, 0.0f};
  fillRectWithText(x, y, x + kCellWidth, y + kCellHeight, black, nullptr);
}

// Whether the tiles of the slide of these steps glide: when the player
// has the animation on. A glide still in flight lands first either way.
bool slideGlides(const BoardStep* steps, int count) {
  GLIDE_FINISH();
  return slideAnimation && GLIDE_BEGIN(steps, count);
}

// A slide made at once has its final pixels in place when its steps are
// made; a glide's land later.
void slideMade(bool glides) {
  if (!glides) PLAY_SLIDE_LANDED();
}

// One step as every slide makes it: the block, the board, the record, the
// count, the move display and the win check; the block waits for the
// glide when the tiles glide.
void makeStep(BoardStep step, bool glides) {
  if (!glides) GLIDE_STEP_AT_ONCE(step);
  swapPuzzleCells(step.from, step.to);
  if (HISTORY_COUNTS_STEP(movesMade)) {
    recordStep(step);
    setMoveCounts(movesToSolve, movesMade + 1);
  }
  TEXT_MOVE_COUNT();
  PLAY_ISWINNER(boardColumn(step.from), boardScreenRow(step.from));
}

// The new steps of one slide, its tiles moved together.
void playSteps(const BoardStep* steps, int count) {
  const bool glides = slideGlides(steps, count);
  for (int i = 0; i < count; ++i) {
    makeStep(steps[i], glides);
    movesUndone = 0;
  }
  slideMade(glides);
}

}  // namespace

void REDRAW_BLANK_PIECE(int x, int y) {
  paintBlank(x, y);
  SCREEN_PRESENT();
}

void PLAY(int column, int screenRow) {
  if (column < 0 || column >= kBoardWidth || screenRow < 0 || screenRow >= kBoardWidth) {
    return;
  }
  BoardStep steps[kMaxPressSteps];
  const int count = BOARD_PRESS_STEPS(PuzzleBoard, column, screenRow, steps);
  if (count > 0) playSteps(steps, count);
}

void PLAY_STEP(BoardStep step) { playSteps(&step, 1); }

bool PLAY_UNDO() {
  BoardStep step{};
  if (!HISTORY_UNDO(PuzzleBoard, PuzzleMoves, movesToSolve, &step)) return false;
  // The tile goes back as it came: the same block copied, the cell it
  // leaves black again; with the move display, the screen is what it was
  // before the step.
  const bool glides = slideGlides(&step, 1);
  if (!glides) GLIDE_STEP_AT_ONCE(step);
  swapPuzzleCells(step.from, step.to);
  setMoveCounts(movesToSolve - 1, movesMade > 0 ? movesMade - 1 : movesMade);
  ++movesUndone;
  TEXT_MOVE_COUNT();
  if (winFlag == 1) {
    // The winning step taken back: the announcement ends and play goes on.
    setWinFlag(0);
    PLAY_WINNER_ENDED();
  }
  slideMade(glides);
  return true;
}

bool PLAY_REDO() {
  BoardStep step{};
  if (!HISTORY_REDO(PuzzleBoard, PuzzleMoves, movesToSolve, movesUndone, &step)) return false;
  const int left = movesUndone - 1;
  const bool glides = slideGlides(&step, 1);
  makeStep(step, glides);
  movesUndone = left;
  slideMade(glides);
  return true;
}

void PLAY_SLIDE_LANDED() {
  // The state changed when the slide began, and the win's announcement
  // began with it in the help panel; the picture of a win is drawn over
  // the tiles only once they stand still.
  if (winFlag == 1) PLAY_WIN_PICTURE();
}
