// SPDX-License-Identifier: MIT
// Looking at what the game drew: a snapshot of the whole back buffer, pixel
// sets of one colour inside a rectangle, the pixels that a line of the
// 8 x 13 font sets (taken from the font itself by drawing it alone), lines
// of white text judged cell by cell, and where points of size 2 leave
// their colour.
#ifndef TILORA_TESTS_SUPPORT_PIXEL_CHECKS_H
#define TILORA_TESTS_SUPPORT_PIXEL_CHECKS_H

#include <GL/glut.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/test_support.h"
#include "widgets/screen.h"
#include "widgets/text.h"

// Window pixels: columns x .. x + w - 1, rows y .. y + h - 1 (y up).
struct Rect {
  int x;
  int y;
  int w;
  int h;
};

// The cells that n characters of the 8 x 13 font can cover when their
// baseline starts at (x, y): 8 columns per character, rows y - 3 .. y + 10.
Rect TextBox(int x, int y, int n);
Rect Grow(Rect r, int by);

using PixelSet = std::set<std::pair<int, int>>;

// The whole 640 x 480 back buffer, read once.
class Snapshot {
 public:
  Snapshot();
  Rgb At(int x, int y) const;
  PixelSet Of(Rect r, Rgb c) const;     // pixels of colour c within r
  PixelSet NotOf(Rect r, Rgb c) const;  // pixels of any other colour
  bool All(Rect r, Rgb c) const { return NotOf(r, c).empty(); }
  bool SameAs(const Snapshot& other, Rect r) const;

 private:
  std::vector<unsigned char> rgb_;
};

// The pixels that `text` sets in the 8 x 13 font with its baseline at
// (x, y). Draws the text alone on a black back buffer with plain GL calls,
// so whatever was in the back buffer is lost.
PixelSet GlyphPixels(int x, int y, const std::string& text);

// Checks that the pixels of colour `ink` within `region` of `shot` are
// exactly those of `text` drawn at (x, y), clipped to `region`.
testing::AssertionResult TextAt(const Snapshot& shot, Rect region, Rgb ink, int x, int y,
                                const std::string& text);

// GL state that a careless earlier routine could leave behind: line mode
// and the front buffer selected. Routines that draw polygons must not
// depend on what they find.
void LeaveHostileState();

// ---------------------------------------------------------------------------
// Lines of white text as the picture list and the loader draw them, judged
// cell by cell.

// Width of a character cell of the 8 x 13 font, and how far its glyphs
// reach below and above the baseline (with a pixel to spare).
constexpr int kCell = 8;
constexpr int kBelow = 3;
constexpr int kAbove = 11;

// True when some pixel of x0..x1 x y0..y1 (inclusive) is white.
inline bool AnyWhite(int x0, int y0, int x1, int y1) {
  const int w = x1 - x0 + 1;
  const int h = y1 - y0 + 1;
  const std::vector<unsigned char> block = ReadBlock(x0, y0, w, h);
  for (size_t i = 0; i + 2 < block.size(); i += 3) {
    if (block[i] == 255 && block[i + 1] == 255 && block[i + 2] == 255) return true;
  }
  return false;
}

// Whether character cell j of a text line at (x, y) holds white pixels.
inline bool CellInked(int x, int y, int j) {
  return AnyWhite(x + kCell * j, y - kBelow, x + kCell * j + kCell - 1, y + kAbove);
}

// Expects text drawn white at (x, y): ink in the cell of every character
// but a blank, none in the blanks and none in the four cells after it.
inline void ExpectTextLine(int x, int y, const std::string& text) {
  SCOPED_TRACE("text \"" + text + "\" at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
  for (size_t j = 0; j < text.size(); ++j) {
    EXPECT_EQ(CellInked(x, y, static_cast<int>(j)), text[j] != ' ') << "cell " << j;
  }
  EXPECT_FALSE(AnyWhite(x + kCell * static_cast<int>(text.size()), y - kBelow,
                        x + kCell * static_cast<int>(text.size() + 4) - 1, y + kAbove))
      << "ink after the end of the line";
}

// Expects no white at all in the band of a line at y from x0 to x1.
inline void ExpectNoLine(int x0, int x1, int y) {
  EXPECT_FALSE(AnyWhite(x0, y - kBelow, x1, y + kAbove)) << "text in the line at y " << y;
}

// A line of white text and the left end of its baseline.
struct TextLine {
  int x;
  int y;
  std::string text;
};

// Expects the block x0..x1 by y0..y1 (inclusive) to look exactly like the
// given lines drawn white with the game's text primitive on black: each line
// at its place and nothing else. The block is redrawn for the comparison.
inline void ExpectExactlyTheseLines(int x0, int y0, int x1, int y1,
                                    const std::vector<TextLine>& lines) {
  const int w = x1 - x0 + 1;
  const int h = y1 - y0 + 1;
  const std::vector<unsigned char> shown = ReadBlock(x0, y0, w, h);
  SCREEN_DRAW();
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glColor3f(0.0f, 0.0f, 0.0f);
  glBegin(GL_QUADS);
  glVertex2i(x0, y0);
  glVertex2i(x1 + 1, y0);
  glVertex2i(x1 + 1, y1 + 1);
  glVertex2i(x0, y1 + 1);
  glEnd();
  for (const TextLine& line : lines) TEXT_8_X_13_WHITE(line.x, line.y, line.text.c_str());
  const std::vector<unsigned char> reference = ReadBlock(x0, y0, w, h);
  int wrong = 0;
  for (size_t i = 0; i < shown.size(); i += 3) {
    if (shown[i] != reference[i] || shown[i + 1] != reference[i + 1] ||
        shown[i + 2] != reference[i + 2]) {
      const int px = x0 + static_cast<int>(i / 3) % w;
      const int py = y0 + static_cast<int>(i / 3) / w;
      if (++wrong <= 3)
        ADD_FAILURE() << "pixel (" << px << ", " << py << ") differs from the expected text";
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Points of size 2 cover the pixels x - 1 .. x and y - 1 .. y of their
// vertex. For points drawn row by row from the bottom, each row left to
// right, at vertices x0 .. x0 + w - 1 by y0 .. y0 + h - 1, finds the vertex
// whose colour pixel (px, py) keeps: the last point drawn over it, that is
// the one at its upper-right neighbour where there is one. False when no
// point covers the pixel.
inline bool LastPointOver(int px, int py, int x0, int y0, int w, int h, int* vx, int* vy) {
  const int y = (py + 1 <= y0 + h - 1) ? py + 1 : py;
  const int x = (px + 1 <= x0 + w - 1) ? px + 1 : px;
  if (y < y0 || x < x0 || y > y0 + h - 1 || x > x0 + w - 1) return false;
  *vx = x;
  *vy = y;
  return true;
}

#endif
