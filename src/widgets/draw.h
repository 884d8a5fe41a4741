// SPDX-License-Identifier: MIT
// The drawing primitives every routine of the game draws with: a filled
// rectangle, a rectangle's outline, a line, blocks of the screen's pixels
// read and drawn back, and a line of bitmap text. They draw into the screen
// and do not present; each sets the GL state it needs itself.
#ifndef TILORA_WIDGETS_DRAW_H
#define TILORA_WIDGETS_DRAW_H

#include <cstddef>

// Fills the rectangle (left, bottom) .. (right, top) in the current colour.
// Leaves polygon mode GL_FILL in force.
void fillRect(int left, int bottom, int right, int top);

// The outline of the rectangle (left, bottom) .. (right, top) in the
// current colour, one pixel wide: its corners joined as a quad in polygon
// mode GL_LINE, which lights columns left - 1 and right - 1 and rows
// bottom - 1 and top - 1 between them, all but the corner pixel
// (left - 1, bottom - 1). Sets the polygon mode back as it found it.
void outlineRect(int left, int bottom, int right, int top);

// A one-pixel line from (x1, y1) to (x2, y2) in the current colour.
void drawLine(int x1, int y1, int x2, int y2);

// Leaves polygon mode GL_LINE in force after the caller, for a routine
// that promises its callers the mode in which it drew last (the picture's
// drawing, whose outline is the last thing it draws).
void leaveLineMode();

// A block of the screen as RGB bytes, rows packed without padding, the
// bottom row first. Both set what pixel transfer and pixel storage they
// need and set it back afterwards. A large block drawn into the screen's
// flipped texture is copied into it rather than drawn: the same pixels,
// those glDrawPixels would light at the raster position, and no others.
void readPixelBlock(int x, int y, int width, int height, unsigned char* rgb);
void drawPixelBlock(int x, int y, int width, int height, const unsigned char* rgb);
// Draws the width x height part at (skipX, skipY) of a larger block whose
// rows are rowPixels wide, with its lower-left pixel at (x, y).
void drawPixelBlockPart(int x, int y, int width, int height, const unsigned char* rgb,
                        int rowPixels, int skipX, int skipY);

// The same block given top row first (the order of a picture file): its
// first row at y + height - 1, its last at y. Copied into the screen's
// flipped texture as drawPixelBlock copies, with no pass of its own over
// the rows.
void drawPixelBlockTopFirst(int x, int y, int width, int height, const unsigned char* rgb);

// At most maxChars characters of text in a GLUT bitmap font, the baseline
// starting at (x, y), in the current colour (set before the call).
void drawBitmapText(void* font, int x, int y, const char* text, size_t maxChars);

#endif
