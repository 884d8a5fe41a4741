// SPDX-License-Identifier: MIT
// The shuffle: four exchanges of two random cells per level, each moving
// both tile blocks through the frame buffer, then one more exchange when
// the arrangement could not be solved by slides. The board logic plans the
// exchanges; this carries them out on the screen.
#include <GL/glut.h>

#include <cstdlib>
#include <ctime>

#include "puzzle/board.h"
#include "puzzle/grid.h"
#include "puzzle/puzzle.h"
#include "shell/shell.h"
#include "widgets/draw.h"
#include "widgets/screen.h"

namespace {

// Seeds per level: the same second modulo 42 gives the same shuffle.
constexpr time_t kSeeds = 42;

void readCell(int cell, unsigned char* block) {
  readPixelBlock(gridCellX(cell), gridCellY(cell), kCellWidth, kCellHeight, block);
}

void drawCell(int cell, const unsigned char* block) {
  drawPixelBlock(gridCellX(cell), gridCellY(cell), kCellWidth, kCellHeight, block);
}

}  // namespace

void NEW_RANDOMIZE_IMAGE() {
  NEW_RANDOMIZE_SEEDED(static_cast<unsigned int>(time(nullptr) % kSeeds));
}

void NEW_RANDOMIZE_SEEDED(unsigned int seed) {
  static unsigned char first[kBlockBytes];
  static unsigned char second[kBlockBytes];
  srand(seed);
  BoardExchange plan[kMaxShuffleExchanges];
  const int count = BOARD_SHUFFLE_PLAN(PuzzleBoard, difficulty, rand, plan);

  // The blocks go into the screen, which is presented once at the end.

  // Both blocks of an exchange are read before either is drawn; then the
  // board follows.
  for (int i = 0; i < count; ++i) {
    const BoardExchange& exchange = plan[i];
    readCell(exchange.cellA, first);
    readCell(exchange.cellB, second);
    drawCell(exchange.cellB, first);
    drawCell(exchange.cellA, second);
    swapPuzzleCells(exchange.cellA, exchange.cellB);
  }

  SCREEN_PRESENT();
}
