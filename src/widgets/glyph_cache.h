// SPDX-License-Identifier: MIT
// The glyphs of GLUT's bitmap fonts as bits in memory, taken from each font
// once, at its first use, by drawing its printable characters into a
// framebuffer of their own: text composed without drawing.
#ifndef TILORA_WIDGETS_GLYPH_CACHE_H
#define TILORA_WIDGETS_GLYPH_CACHE_H

#include <cstdint>

// The glyphs of one font: for each printable character, the pixels it
// lights as rows of bits, around its raster position at (kGlyphOrigin,
// kGlyphOrigin) of a kGlyphCell x kGlyphCell square, the box they lie in
// and how far the raster position moves on.
constexpr int kGlyphFirstChar = 32;
constexpr int kGlyphChars = 95;  // ' ' .. '~'
constexpr int kGlyphCell = 40;
constexpr int kGlyphOrigin = 12;

struct Glyph {
  bool usable;  // drawn whole within its square, moving the position on by whole pixels
  int advance;
  int left, bottom, right, top;  // the lit box around the raster position (right, top past it)
  uint64_t rows[kGlyphCell];     // bit x of row y: pixel (x - kGlyphOrigin, y - kGlyphOrigin) lit
};

struct FontGlyphs {
  void* font;
  bool taken;  // false: the font could not be drawn for taking its glyphs
  Glyph glyphs[kGlyphChars];
};

// The font's glyphs, taken at the first call for that font (leaving the
// screen selected and the current colour white); null where they cannot
// be had.
const FontGlyphs* glyphsOf(void* font);

#endif
