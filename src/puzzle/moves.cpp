// SPDX-License-Identifier: MIT
// Sliding moves: a press on a tile in the blank's row or column slides the
// tiles between it and the blank, one step at a time. Each step copies one
// tile block, paints the cell it left black, updates board and move record,
// redraws the move display and runs the win check.
#include <GL/glut.h>

#include <climits>

#include "puzzle/board.h"
#include "puzzle/grid.h"
#include "puzzle/puzzle.h"
#include "shell/layout.h"
#include "shell/main_screen.h"
#include "shell/shell.h"
#include "widgets/draw.h"
#include "widgets/screen.h"

namespace {

// Appends the entry of a step while the record has room; once it is full,
// steps are still made and counted but no longer recorded.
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
  ++movesToSolve;
}

// Paints the cell with lower-left corner (x, y) black in the screen,
// without presenting.
void paintBlank(int x, int y) {
  glColor3f(0.0f, 0.0f, 0.0f);
  fillRect(x, y, x + kCellWidth, y + kCellHeight);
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
  // Every block goes into the screen, presented with the blank and the move
  // display that follow it.
  static unsigned char block[kBlockBytes];

  BoardStep steps[kMaxPressSteps];
  const int count = BOARD_PRESS_STEPS(PuzzleBoard, column, screenRow, steps);
  for (int i = 0; i < count; ++i) {
    const BoardStep step = steps[i];
    const int blankX = gridCellX(step.to);
    const int blankY = gridCellY(step.to);
    const int tileX = gridCellX(step.from);
    const int tileY = gridCellY(step.from);

    readPixelBlock(tileX, tileY, kCellWidth, kCellHeight, block);
    drawPixelBlock(blankX, blankY, kCellWidth, kCellHeight, block);
    // The move display's redraw that follows presents the moved block and
    // the black cell together with it: one present less per step.
    paintBlank(tileX, tileY);

    boardSwap(PuzzleBoard, step.from, step.to);
    recordStep(step);
    if (movesMade < INT_MAX) {
      ++movesMade;
    }
    TEXT_MOVE_COUNT();
    PLAY_ISWINNER(column, screenRow);
  }
}
