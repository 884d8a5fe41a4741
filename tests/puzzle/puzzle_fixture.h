// SPDX-License-Identifier: MIT
// Shared helpers of the puzzle tests: a synthetic picture in the play area
// whose every pixel tells its tile and its place in the tile, the tile
// blocks as the cut-up leaves them, and a spy on the idle callback.
#ifndef TILORA_TESTS_PUZZLE_PUZZLE_FIXTURE_H
#define TILORA_TESTS_PUZZLE_PUZZLE_FIXTURE_H

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/boards.h"
#include "support/test_support.h"

using Block = std::vector<unsigned char>;

// PuzzleBoard as an array, and the other way round.
Board CurrentBoard();
void SetBoard(const Board& board);

// PLAY for a press at (x, y) of the screen (y up): on the cell the mouse
// finds there, nothing outside the play area.
void PlayAt(int x, int y);

// Lower-left corner of a cell on the screen.
int CellX(int cell);
int CellY(int cell);

// The colour of the synthetic picture at pixel (px, py) of tile k, counted
// from the tile's lower-left corner. Red tells the tile, green and blue the
// place; no pixel is black or white.
Rgb PictureColour(int tile, int px, int py);

// Draws the synthetic picture into the play area (back buffer) and presents,
// on a screen filled with `margin`. With `plain` every tile is one colour.
void DrawTestPicture(Rgb margin = Rgb{200, 30, 30}, bool plain = false);

// A fresh game screen: the game state reset, the synthetic picture drawn,
// cut up, and the blocks of all tiles taken as the cut-up leaves them.
class PuzzleScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // The synthetic picture drawn anew and cut up.
  void StartGame();

  // The block a cell must show when it holds `value` (-1: all black).
  const Block& BlockOf(int value) const;

  // Draws every cell's block as the board names it, sets PuzzleBoard, and
  // presents.
  void Arrange(const Board& board);

  // The cells whose block on screen is not the one PuzzleBoard names there.
  std::string CellsNotMatchingBoard() const;

  std::vector<Block> tiles_;  // tiles_[k]: tile k as cut up; tiles_[24] black
};

// The function last registered with glutIdleFunc (the registration still
// reaches GLUT).
using IdleCallback = void (*)();
IdleCallback CurrentIdleCallback();

// Fills the front buffer with a colour found nowhere else (magenta), so that
// a test can see what a routine draws into it.
void ClearFrontBuffer();

// Reads a block of the front buffer; the read buffer is set back to the
// back buffer afterwards.
Block ReadFrontBlock(int x, int y, int w, int h);

// Number of pure white pixels in a rectangle of the back buffer.
int WhitePixels(int x, int y, int w, int h);

#endif
