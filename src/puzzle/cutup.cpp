// SPDX-License-Identifier: MIT
// The cut-up: bevels over the picture shown in the play area, the solved
// board and the black blank at the bottom right.
#include <GL/glut.h>

#include "puzzle/board.h"
#include "puzzle/grid.h"
#include "puzzle/puzzle.h"
#include "shell/layout.h"
#include "shell/shell.h"
#include "widgets/draw.h"
#include "widgets/screen.h"

void NEW_RESTORE_IMAGE() {
  if (!BOARD_IS_ARRANGEMENT(PuzzleBoard)) {
    return;
  }
  // The whole grid is read once, then each tile that stands away from home
  // is drawn from it into its home cell.
  static unsigned char grid[kPictureBytes];
  readPixelBlock(kGridLeft, kGridBottom, kPictureWidth, kPictureHeight, grid);
  for (int cell = 0; cell < kBoardCells; ++cell) {
    const int tile = PuzzleBoard[cell];
    if (tile == kBoardBlank || tile == cell) {
      continue;
    }
    drawPixelBlockPart(gridCellX(tile), gridCellY(tile), kCellWidth, kCellHeight, grid,
                       kPictureWidth, gridCellX(cell) - kGridLeft, gridCellY(cell) - kGridBottom);
  }
}

void NEW_CUTUP_IMAGE() {
  // Each tile gets a raised bevel; its inside is left as it is, so the
  // picture shows through.
  int board[kBoardCells];
  for (int screenRow = 0; screenRow < kBoardWidth; ++screenRow) {
    for (int column = 0; column < kBoardWidth; ++column) {
      const int x0 = gridX(column);
      const int y0 = gridY(screenRow);
      DRAW_BEVEL(x0, y0, x0 + kCellWidth, y0 + kCellHeight, kBevelWidth, kGreyLight, kGreyShadow);
      const int cell = boardCell(column, screenRow);
      board[cell] = cell;
    }
  }
  board[kBoardCells - 1] = kBoardBlank;
  setPuzzleBoard(board);

  // The blank is one pixel wider and higher than a cell: it also covers the
  // outer dark column of the tile to its left and the row below the grid.
  const int right = PLAY_WINDOW.right;
  const int bottom = PLAY_WINDOW.bottom;
  glColor3f(0.0f, 0.0f, 0.0f);
  fillRect(right - (kCellWidth + 1), bottom, right, bottom + kCellHeight + 1);

  SCREEN_PRESENT();
}
