// The shuffle: four exchanges of two random cells per level, each moving
// both tile blocks through the frame buffer, then one more exchange when
// the arrangement could not be solved by slides. The board logic plans the
// exchanges; this carries them out on the screen.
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
  BoardExchange plan[kMaxShuffleExchanges];
  const int count = BOARD_SHUFFLE_PLAN(PuzzleBoard, difficulty, rand, plan);

  // The blocks go into the back buffer, which is presented at the end: the
  // front buffer of a software renderer need not hold what is on screen (it
  // may be black but for the blocks drawn into it), and anything drawn there
  // would flash up alone.
  glDrawBuffer(GL_BACK);
  glPixelTransferi(GL_MAP_COLOR, 0);

  // Both blocks of an exchange are read before either is drawn; then the
  // board follows.
  for (int i = 0; i < count; ++i) {
    const BoardExchange& exchange = plan[i];
    readCell(exchange.cellA, first.get());
    readCell(exchange.cellB, second.get());
    drawCell(exchange.cellB, first.get());
    drawCell(exchange.cellA, second.get());
    BOARD_SWAP(PuzzleBoard, exchange.cellA, exchange.cellB);
  }

  glutSwapBuffers();
}
