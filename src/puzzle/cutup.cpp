// The cut-up: bevels over the picture shown in the play area, the solved
// board and the black blank at the bottom right.
#include <GL/glut.h>

#include "puzzle/board.h"
#include "puzzle/grid.h"
#include "puzzle/puzzle.h"
#include "shell/shell.h"

namespace {

constexpr int kBevel = 2;

void vertex(int x, int y) { glVertex2i(x, y); }

// A raised two-pixel bevel around the cell with corners (x0, y0), (x1, y1):
// light along the top and left, dark along the bottom and right. The inside
// is left as it is, so the picture shows through.
void drawBevel(int x0, int y0, int x1, int y1) {
  glColor3f(0.8f, 0.8f, 0.8f);
  glBegin(GL_QUADS);
  vertex(x0, y1);  // top strip
  vertex(x0 + kBevel, y1 - kBevel);
  vertex(x1 - kBevel, y1 - kBevel);
  vertex(x1, y1);
  vertex(x0, y1);  // left strip
  vertex(x0, y0);
  vertex(x0 + kBevel, y0 + kBevel);
  vertex(x0 + kBevel, y1 - kBevel);
  glEnd();

  glColor3f(0.4f, 0.4f, 0.4f);
  glBegin(GL_QUADS);
  vertex(x0, y0);  // bottom strip
  vertex(x1, y0);
  vertex(x1 - kBevel, y0 + kBevel);
  vertex(x0 + kBevel, y0 + kBevel);
  vertex(x1, y1);  // right strip
  vertex(x1 - kBevel, y1 - kBevel);
  vertex(x1 - kBevel, y0 + kBevel);
  vertex(x1, y0);
  glEnd();
}

}  // namespace

void NEW_CUTUP_IMAGE() {
  glDrawBuffer(GL_BACK);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

  for (int screenRow = 0; screenRow < kBoardSize; ++screenRow) {
    for (int column = 0; column < kBoardSize; ++column) {
      const int x0 = GRID_X(column);
      const int y0 = GRID_Y(screenRow);
      drawBevel(x0, y0, x0 + kCellWidth, y0 + kCellHeight);
      const int cell = BOARD_CELL(column, screenRow);
      PuzzleBoard[cell] = cell;
    }
  }
  PuzzleBoard[kCells - 1] = kBlank;

  // The blank is one pixel wider and higher than a cell: it also covers the
  // outer dark column of the tile to its left and the row below the grid.
  const int right = PLAY_WINDOW.right;
  const int bottom = PLAY_WINDOW.bottom;
  glColor3f(0.0f, 0.0f, 0.0f);
  glBegin(GL_QUADS);
  vertex(right - (kCellWidth + 1), bottom);
  vertex(right, bottom);
  vertex(right, bottom + kCellHeight + 1);
  vertex(right - (kCellWidth + 1), bottom + kCellHeight + 1);
  glEnd();

  glutSwapBuffers();
}
