// SPDX-License-Identifier: MIT
// The won game's whole picture: the blank's cell shows its part of the
// picture until the next key or press gives the cell back black, as the
// game keeps it. Nothing of the game's state changes for it.
#include <GL/glut.h>

#include "puzzle/blank_part.h"
#include "puzzle/board.h"
#include "puzzle/grid.h"
#include "puzzle/puzzle.h"
#include "shell/layout.h"
#include "shell/shell.h"
#include "widgets/draw.h"
#include "widgets/screen.h"

namespace {

// The part of the picture that the blank's home cell covers, for the game
// dealt or resumed last, and, while the picture is shown whole, the cell
// as it was under it.
struct WinPicture {
  bool partKnown = false;
  unsigned char part[kBlockBytes];
  int shownCell = -1;
  unsigned char under[kBlockBytes];
};
WinPicture win;

}  // namespace

void NEW_BLANK_PART_FROM_PICTURE() {
  blankPartFromPicture(PuzzleData, win.part);
  win.partKnown = true;
}

void NEW_BLANK_PART_FROM_VIEW() {
  blankPartFromView(PuzzleView, win.part);
  win.partKnown = true;
}

void PLAY_WIN_PICTURE() {
  if (!win.partKnown || win.shownCell >= 0 || !BOARD_IS_SOLVED(PuzzleBoard)) return;
  const int cell = kBoardCells - 1;  // the blank's home
  const int x = gridCellX(cell);
  const int y = gridCellY(cell);
  readPixelBlock(x, y, kCellWidth, kCellHeight, win.under);
  win.shownCell = cell;
  // The part with the bevel every tile of the cut-up has.
  drawPixelBlock(x, y, kCellWidth, kCellHeight, win.part);
  DRAW_BEVEL(x, y, x + kCellWidth, y + kCellHeight, kBevelWidth, kGreyLight, kGreyShadow);
  SCREEN_PRESENT();
}

bool PLAY_WIN_PICTURE_SHOWN() { return win.shownCell >= 0; }

void PLAY_WIN_PICTURE_GIVE_BACK() {
  if (win.shownCell < 0) return;
  drawPixelBlock(gridCellX(win.shownCell), gridCellY(win.shownCell), kCellWidth, kCellHeight,
                 win.under);
  win.shownCell = -1;
  SCREEN_PRESENT();
}

void PLAY_WIN_PICTURE_FORGET() {
  win.shownCell = -1;
  win.partKnown = false;
}
