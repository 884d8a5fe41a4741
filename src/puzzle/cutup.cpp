// The cut-up: bevels over the picture shown in the play area, the solved
// board and the black blank at the bottom right.
#include <GL/glut.h>

#include <memory>
#include <new>

#include "puzzle/board.h"
#include "puzzle/grid.h"
#include "puzzle/puzzle.h"
#include "shell/layout.h"
#include "shell/shell.h"

void NEW_RESTORE_IMAGE() {
  if (!BOARD_IS_ARRANGEMENT(PuzzleBoard)) {
    return;
  }
  std::unique_ptr<unsigned char[]> grid(new (std::nothrow) unsigned char[kPictureBytes]);
  if (!grid) {
    return;
  }
  // The whole grid is read once, then each tile that stands away from home
  // is drawn from it into its home cell.
  glPixelTransferi(GL_MAP_COLOR, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glReadPixels(GRID_LEFT(), GRID_BOTTOM(), kPictureWidth, kPictureHeight, GL_RGB, GL_UNSIGNED_BYTE,
               grid.get());
  glDrawBuffer(GL_BACK);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, kPictureWidth);
  for (int cell = 0; cell < kBoardCells; ++cell) {
    const int tile = PuzzleBoard[cell];
    if (tile == kBoardBlank || tile == cell) {
      continue;
    }
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, GRID_CELL_X(cell) - GRID_LEFT());
    glPixelStorei(GL_UNPACK_SKIP_ROWS, GRID_CELL_Y(cell) - GRID_BOTTOM());
    glRasterPos2i(GRID_CELL_X(tile), GRID_CELL_Y(tile));
    glDrawPixels(kCellWidth, kCellHeight, GL_RGB, GL_UNSIGNED_BYTE, grid.get());
  }
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
}

void NEW_CUTUP_IMAGE() {
  glDrawBuffer(GL_BACK);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

  // Each tile gets a raised bevel; its inside is left as it is, so the
  // picture shows through.
  for (int screenRow = 0; screenRow < kBoardWidth; ++screenRow) {
    for (int column = 0; column < kBoardWidth; ++column) {
      const int x0 = GRID_X(column);
      const int y0 = GRID_Y(screenRow);
      DRAW_BEVEL(x0, y0, x0 + kCellWidth, y0 + kCellHeight, kBevelWidth, kGreyLight, kGreyShadow);
      const int cell = BOARD_CELL(column, screenRow);
      PuzzleBoard[cell] = cell;
    }
  }
  PuzzleBoard[kBoardCells - 1] = kBoardBlank;

  // The blank is one pixel wider and higher than a cell: it also covers the
  // outer dark column of the tile to its left and the row below the grid.
  const int right = PLAY_WINDOW.right;
  const int bottom = PLAY_WINDOW.bottom;
  glColor3f(0.0f, 0.0f, 0.0f);
  glBegin(GL_QUADS);
  glVertex2i(right - (kCellWidth + 1), bottom);
  glVertex2i(right, bottom);
  glVertex2i(right, bottom + kCellHeight + 1);
  glVertex2i(right - (kCellWidth + 1), bottom + kCellHeight + 1);
  glEnd();

  glutSwapBuffers();
}
