// SPDX-License-Identifier: MIT
// The drawing primitives every routine of the game draws with: a filled
// rectangle, blocks of the screen's pixels read and drawn back, and a line
// of bitmap text. They draw into the screen and do not present.
#ifndef TILORA_WIDGETS_DRAW_H
#define TILORA_WIDGETS_DRAW_H

#include <cstddef>

// Fills the rectangle (left, bottom) .. (right, top) in the current colour.
// Leaves polygon mode GL_FILL in force.
void fillRect(int left, int bottom, int right, int top);

// A block of the screen as RGB bytes, rows packed without padding, the
// bottom row first. Both set what pixel transfer and pixel storage they
// need and set it back afterwards.
void readPixelBlock(int x, int y, int width, int height, unsigned char* rgb);
void drawPixelBlock(int x, int y, int width, int height, const unsigned char* rgb);
// Draws the width x height part at (skipX, skipY) of a larger block whose
// rows are rowPixels wide, with its lower-left pixel at (x, y).
void drawPixelBlockPart(int x, int y, int width, int height, const unsigned char* rgb,
                        int rowPixels, int skipX, int skipY);

// At most maxChars characters of text in a GLUT bitmap font, the baseline
// starting at (x, y), in the current colour (set before the call).
void drawBitmapText(void* font, int x, int y, const char* text, size_t maxChars);

#endif
