// SPDX-License-Identifier: MIT
// The hints: the thumbnail in the help panel and the tile-number labels.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "puzzle/puzzle.h"
#include "puzzle_fixture.h"
#include "shell/help_panel.h"
#include "shell/shell.h"
#include "widgets/screen.h"

namespace {

static_assert(sizeof PuzzleView == 19980, "90 x 74 RGB pixels, rows of 270 bytes");

Rgb ViewPixel(int i, int j) {
  const unsigned char* p = &PuzzleView[270 * j + 3 * i];
  return Rgb{p[0], p[1], p[2]};
}

bool Near(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1;
}

TEST(Thumbnail, IsA90By74MiniatureOfThePlayArea) {
  ResetGameState();
  DrawTestPicture(Rgb{200, 30, 30}, true);
  const Block screen = ReadBlock(0, 0, 640, 480);
  // Rows padded to 4 bytes would not fit the 270-byte rows.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  NEW_HELPVIEW_RECORD();
  for (int tile = 0; tile < 25; ++tile) {
    const int column = tile % 5;
    const int screenRow = 4 - tile / 5;
    // The middle of the tile's part of the miniature: 18 x 14.8 pixels.
    const int i = 18 * column + 9;
    const int j = static_cast<int>(14.8 * screenRow + 7.4);
    EXPECT_TRUE(Near(ViewPixel(i, j), PictureColour(tile, 30, 30)))
        << "tile " << tile << " at (" << i << ", " << j << "): " << ViewPixel(i, j);
  }
  // The corners of the miniature are the corners of the picture.
  EXPECT_TRUE(Near(ViewPixel(0, 0), PictureColour(20, 30, 30)));
  EXPECT_TRUE(Near(ViewPixel(89, 73), PictureColour(4, 30, 30)));
  EXPECT_EQ(ReadBlock(0, 0, 640, 480), screen) << "recording draws nothing";
}

TEST(Thumbnail, ViewDrawsItAt10_18IntoBothBuffers) {
  ResetGameState();
  for (int j = 0; j < 74; ++j) {
    for (int i = 0; i < 90; ++i) {
      unsigned char* p = &PuzzleView[270 * j + 3 * i];
      p[0] = static_cast<unsigned char>(2 * i + 10);
      p[1] = static_cast<unsigned char>(3 * j + 10);
      p[2] = static_cast<unsigned char>(i + j);
    }
  }
  const Rgb around{90, 90, 200};
  FillScreen(around);
  ClearFrontBuffer();
  const Block front = ReadFrontBlock(10, 18, 90, 74);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  HELP_VIEW();
  const Block expected(PuzzleView, PuzzleView + sizeof PuzzleView);
  EXPECT_EQ(ReadBlock(10, 18, 90, 74), expected);
  EXPECT_EQ(ReadFrontBlock(10, 18, 90, 74), front) << "drawn into the front buffer";
  for (const auto& p : {std::make_pair(9, 50), std::make_pair(100, 50), std::make_pair(50, 17),
                        std::make_pair(50, 92)}) {
    EXPECT_EQ(PixelAt(p.first, p.second), around) << "(" << p.first << ", " << p.second << ")";
  }
}

// A label's black square spans x .. x + 18 and y - 20 .. y - 2 inside its
// white outline, which runs along x - 1, x + 19, y - 1 and y - 21.
Block LabelInside(int x, int y) { return ReadBlock(x, y - 20, 19, 19); }

// The inside of a label showing `number`, drawn on a black square in the
// unused strip at the top of the window.
Block ReferenceLabel(int number) {
  const int x = 300;
  const int y = 475;
  SCREEN_DRAW();
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glColor3f(0.0f, 0.0f, 0.0f);
  glBegin(GL_QUADS);
  glVertex2i(x - 5, y + 5);
  glVertex2i(x + 30, y + 5);
  glVertex2i(x + 30, y - 30);
  glVertex2i(x - 5, y - 30);
  glEnd();
  char text[16];
  snprintf(text, sizeof text, "%d", number);
  TEXT_8_X_13_WHITE(x + 1, y - 15, text);
  return LabelInside(x, y);
}

int LabelX(int cell) { return 119 + 104 * (cell % 5); }
int LabelY(int cell) { return 431 - 85 * (cell / 5); }

class NumberTest : public PuzzleScreenTest {
 protected:
  // Every cell but the blank carries the label of the tile standing there.
  void ExpectLabelsFollowBoard() {
    for (int cell = 0; cell < 25; ++cell) {
      const int x = LabelX(cell);
      const int y = LabelY(cell);
      if (PuzzleBoard[cell] == -1) {
        EXPECT_EQ(ReadBlock(CellX(cell), CellY(cell), 104, 85), BlockOf(-1))
            << "no label on the blank, cell " << cell;
        continue;
      }
      const Block inside = LabelInside(x, y);
      EXPECT_EQ(inside, ReferenceLabel(PuzzleBoard[cell])) << "cell " << cell;
      for (const auto& p : {std::make_pair(x - 1, y - 10), std::make_pair(x + 19, y - 10),
                            std::make_pair(x + 10, y - 1), std::make_pair(x + 10, y - 21)}) {
        EXPECT_EQ(PixelAt(p.first, p.second), kWhite) << "outline of cell " << cell;
      }
      // Beside the label the tile is as it was.
      EXPECT_EQ(PixelAt(x + 30, y - 10), PictureColour(PuzzleBoard[cell], 35, 71))
          << "cell " << cell;
    }
  }
};

TEST_F(NumberTest, FreshGameLabelsEveryTileButTheBlank) {
  HELP_NUMBER();
  // The label of the top-left tile: square from (119, 411) to (139, 431),
  // its number at (120, 416).
  EXPECT_EQ(PixelAt(119, 411), kBlack);
  EXPECT_EQ(PixelAt(137, 429), kBlack);
  ExpectLabelsFollowBoard();
}

TEST_F(NumberTest, LabelsShowTheNumbersOfAShuffledBoard) {
  difficulty = 10;
  NEW_RANDOMIZE_SEEDED(11);
  HELP_NUMBER();
  ExpectLabelsFollowBoard();
}

TEST_F(NumberTest, LabelsTravelWithTheTiles) {
  HELP_NUMBER();
  const Block tile23 = ReadBlock(CellX(23), CellY(23), 104, 85);
  PlayAt(500, 50);  // tile 23 slides right into the blank
  EXPECT_EQ(ReadBlock(CellX(24), CellY(24), 104, 85), tile23);
  EXPECT_EQ(ReadBlock(CellX(23), CellY(23), 104, 85), BlockOf(-1))
      << "the cell it left is black, unlabelled";
  HELP_NUMBER();  // the same number on the same tile at its new place
  EXPECT_EQ(ReadBlock(CellX(24), CellY(24), 104, 85), tile23);
  EXPECT_EQ(ReadBlock(CellX(23), CellY(23), 104, 85), BlockOf(-1));
}

}  // namespace
