// SPDX-License-Identifier: MIT
// Sliding moves: a press on a tile in the blank's row or column slides the
// tiles between it and the blank, one step at a time. Each step copies one
// tile block, paints the cell it left black, updates board and move record,
// redraws the move display and runs the win check.
#include <GL/glut.h>

#include "puzzle/board.h"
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

// The tile block of step.from copied into step.to, and step.from painted
// black, without presenting.
void moveBlock(BoardStep step) {
  // Every block goes into the screen, presented with the blank and the move
  // display that follow it. Copied within the screen where it can be, so
  // that nothing of the step is drawn and nothing waits; read and drawn
  // back elsewhere.
  static unsigned char block[kBlockBytes];
  const int tileX = gridCellX(step.from);
  const int tileY = gridCellY(step.from);
  const int toX = gridCellX(step.to);
  const int toY = gridCellY(step.to);
  if (!copyPixelBlock(tileX, tileY, toX, toY, kCellWidth, kCellHeight)) {
    readPixelBlock(tileX, tileY, kCellWidth, kCellHeight, block);
    drawPixelBlock(toX, toY, kCellWidth, kCellHeight, block);
  }
  // The move display's redraw that follows presents the moved block and
  // the black cell together with it: one present less per step.
  paintBlank(tileX, tileY);
}

// One step as every slide makes it: the block, the board, the record, the
// count, the move display and the win check.
void makeStep(BoardStep step) {
  moveBlock(step);
  swapPuzzleCells(step.from, step.to);
  if (HISTORY_COUNTS_STEP(movesMade)) {
    recordStep(step);
    setMoveCounts(movesToSolve, movesMade + 1);
  }
  TEXT_MOVE_COUNT();
  PLAY_ISWINNER(boardColumn(step.from), boardScreenRow(step.from));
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
  for (int i = 0; i < count; ++i) PLAY_STEP(steps[i]);
}

void PLAY_STEP(BoardStep step) {
  makeStep(step);
  movesUndone = 0;
}

bool PLAY_UNDO() {
  BoardStep step{};
  if (!HISTORY_UNDO(PuzzleBoard, PuzzleMoves, movesToSolve, &step)) return false;
  // The tile goes back as it came: the same block copied, the cell it
  // leaves black again; with the move display, the screen is what it was
  // before the step.
  moveBlock(step);
  swapPuzzleCells(step.from, step.to);
  setMoveCounts(movesToSolve - 1, movesMade > 0 ? movesMade - 1 : movesMade);
  ++movesUndone;
  TEXT_MOVE_COUNT();
  if (winFlag == 1) {
    // The winning step taken back: the announcement ends and play goes on.
    setWinFlag(0);
    PLAY_WINNER_ENDED();
  }
  return true;
}

bool PLAY_REDO() {
  BoardStep step{};
  if (!HISTORY_REDO(PuzzleBoard, PuzzleMoves, movesToSolve, movesUndone, &step)) return false;
  const int left = movesUndone - 1;
  makeStep(step);
  movesUndone = left;
  return true;
}
