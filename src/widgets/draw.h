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

// Draws the part as drawPixelBlockPart does, and, where the screen is the
// flipped texture, copies it there whatever its size, so that the screen
// knows exactly which pixels changed and the next present may show only
// them: for pictures that change many times a second in a small place
// (the frames of a glide), where a present of the whole screen would cost
// more than the drawing saved.
void writePixelBlockPart(int x, int y, int width, int height, const unsigned char* rgb,
                         int rowPixels, int skipX, int skipY);

// Copies the width x height block of the screen with its lower-left pixel
// at (fromX, fromY) so that its lower-left pixel lands at (toX, toY): the
// pixels readPixelBlock and drawPixelBlock would give, as a memory copy
// within the screen's texture that nothing waits for when no drawing is
// queued. Sets the raster position to (toX, toY) as drawPixelBlock does.
// False, with nothing copied, where the screen is not the flipped texture,
// either block is not wholly inside the screen, the two overlap, or a
// drawn block would not reach the screen as its bytes alone; the caller
// then reads and draws the block.
bool copyPixelBlock(int fromX, int fromY, int toX, int toY, int width, int height);

// The same block given top row first (the order of a picture file): its
// first row at y + height - 1, its last at y. Copied into the screen's
// flipped texture as drawPixelBlock copies, with no pass of its own over
// the rows.
void drawPixelBlockTopFirst(int x, int y, int width, int height, const unsigned char* rgb);

// At most maxChars characters of text in a GLUT bitmap font, the baseline
// starting at (x, y), in the current colour (set before the call).
void drawBitmapText(void* font, int x, int y, const char* text, size_t maxChars);

// A line of text for fillRectWithText: at most maxChars characters in a
// GLUT bitmap font, the baseline starting at (x, y), in colour rgb.
struct FilledText {
  void* font;
  int x;
  int y;
  const char* text;
  size_t maxChars;
  float rgb[3];
};

// Fills the rectangle (left, bottom) .. (right, top) in colour fill as
// fillRect does, then draws the text, if any, over it as drawBitmapText
// does; the same pixels either way. Leaves the current colour at the
// text's colour (the fill's without text), polygon mode GL_FILL, and the
// raster position where the text ended. Where the screen is the flipped
// texture, presents are not held, each colour channel is 0 or 1, every
// pixel the text lights lies in the rectangle and nothing would change the
// pixels on their way, the block is composed in memory from the font's
// glyphs (taken from the font once, at first use) and copied into the
// screen's texture: nothing is drawn, and nothing waits when no drawing is
// queued. Returns whether it was composed so; elsewhere it is drawn.
bool fillRectWithText(int left, int bottom, int right, int top, const float fill[3],
                      const FilledText* text);

#endif
