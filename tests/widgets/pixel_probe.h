// Looking at what the widgets drew: a snapshot of the whole back buffer,
// pixel sets of one colour inside a rectangle, and the pixels that a line of
// the 8 x 13 font sets, taken from the font itself by drawing it alone.
#ifndef TILORA_TESTS_WIDGETS_PIXEL_PROBE_H
#define TILORA_TESTS_WIDGETS_PIXEL_PROBE_H

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/test_support.h"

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

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kMagenta{255, 0, 255};
constexpr Rgb kLightRed{255, 128, 128};  // (1.0, 0.5, 0.5)

#endif
