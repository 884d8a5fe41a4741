// The shuffle: four exchanges of two random cells per level, each moving
// both tile blocks through the frame buffer, then one more exchange when
// the arrangement could not be solved by slides.
#include <GL/glut.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>

#include "puzzle/board.h"
#include "puzzle/grid.h"
#include "puzzle/puzzle.h"
#include "shell/shell.h"

namespace {

// Seeds per level: the same second modulo 42 gives the same shuffle.
constexpr time_t kSeeds = 42;

void readCell(int cell, unsigned char* block) {
  glReadPixels(GRID_CELL_X(cell), GRID_CELL_Y(cell), kCellWidth, kCellHeight, GL_RGB,
               GL_UNSIGNED_BYTE, block);
}

void drawCell(int cell, const unsigned char* block) {
  glRasterPos2i(GRID_CELL_X(cell), GRID_CELL_Y(cell));
  glDrawPixels(kCellWidth, kCellHeight, GL_RGB, GL_UNSIGNED_BYTE, block);
}

// Both blocks are drawn after both were read, into the buffers selected by
// the caller; then the board follows.
void exchangeCells(int cellA, unsigned char* blockA, int cellB, unsigned char* blockB) {
  drawCell(cellB, blockA);
  drawCell(cellA, blockB);
  BOARD_SWAP(PuzzleBoard, cellA, cellB);
}

int pick() { return BOARD_PICK(rand()); }

}  // namespace

void NEW_RANDOMIZE_IMAGE() {
  NEW_RANDOMIZE_SEEDED(static_cast<unsigned int>(time(nullptr) % kSeeds));
}

void NEW_RANDOMIZE_SEEDED(unsigned int seed) {
  std::unique_ptr<unsigned char[]> first(new (std::nothrow) unsigned char[kBlockBytes]);
  std::unique_ptr<unsigned char[]> second(new (std::nothrow) unsigned char[kBlockBytes]);
  if (!first || !second) {
    return;
  }
  srand(seed);

  // The blocks go into the back buffer, which is presented at the end: the
  // front buffer of a software renderer need not hold what is on screen (it
  // may be black but for the blocks drawn into it), and anything drawn there
  // would flash up alone.
  glDrawBuffer(GL_BACK);
  glPixelTransferi(GL_MAP_COLOR, 0);

  // A level from a saved game may lie outside 0..10; the highest level
  // bounds the work.
  const int level = difficulty < kMaxLevel ? difficulty : kMaxLevel;
  for (int i = 0; i < 4 * level; ++i) {
    // The four random values in the order column 1, row 1, column 2, row 2.
    const int column1 = pick();
    const int screenRow1 = pick();
    const int cell1 = BOARD_CELL(column1, screenRow1);
    readCell(cell1, first.get());
    const int column2 = pick();
    const int screenRow2 = pick();
    const int cell2 = BOARD_CELL(column2, screenRow2);
    readCell(cell2, second.get());
    exchangeCells(cell1, first.get(), cell2, second.get());
  }

  int cellA = 0;
  int cellB = 0;
  if (BOARD_REPAIR_CELLS(PuzzleBoard, &cellA, &cellB)) {
    readCell(cellA, first.get());
    readCell(cellB, second.get());
    exchangeCells(cellA, first.get(), cellB, second.get());
  }

  glutSwapBuffers();
}
