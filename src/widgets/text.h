// SPDX-License-Identifier: MIT
// Bitmap-text primitives: one line of text at the left end of its baseline.
// They select nothing to draw into and do not present; the text lands in
// the screen the caller selected and shows with the caller's next present.
#ifndef TILORA_WIDGETS_TEXT_H
#define TILORA_WIDGETS_TEXT_H

// 8 x 13 font in a fixed colour (set before the raster position).
void TEXT_8_X_13_WHITE(int x, int y, const char* text);
void TEXT_8_X_13_BLACK(int x, int y, const char* text);
void TEXT_8_X_13_RED(int x, int y, const char* text);
void TEXT_8_X_13_GREEN(int x, int y, const char* text);
void TEXT_8_X_13_BLUE(int x, int y, const char* text);

// The current colour is kept.
void TEXT_8_X_13(int x, int y, const char* text);
void TEXT_HELVETICA_18(int x, int y, const char* text);
void TEXT_HELVETICA_12(int x, int y, const char* text);
void TEXT_HELVETICA_10(int x, int y, const char* text);

// Fills black the rectangle (left, bottom) .. (right, top) and writes the
// text over it in the 8 x 13 font in white, the baseline from (x, y): the
// pixels a black fillRect and TEXT_8_X_13_WHITE give, composed as one block
// where the screen allows (see fillRectWithText). Presents nothing.
void TEXT_8_X_13_WHITE_ON_BLACK(int left, int bottom, int right, int top, int x, int y,
                                const char* text);

// Fills black the quad from (x1, y1 - 3) to (x2, y2) in the screen and
// presents it.
void CLEAR_8_X_13(int x1, int y1, int x2, int y2);

#endif
