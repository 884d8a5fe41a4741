// SPDX-License-Identifier: MIT
#include "widgets/text.h"

#include <GL/glut.h>

#include <cstring>

#include "widgets/draw.h"
#include "widgets/screen.h"

namespace {

void drawText(void* font, int x, int y, const char* text) {
  // The text must be non-null and zero-terminated, since strlen measures it here; an empty string
  // passes a length of 0.
  drawBitmapText(font, x, y, text, strlen(text));
}

}  // namespace

void TEXT_8_X_13_WHITE(int x, int y, const char* text) {
  // GL takes a bitmap's colour when the raster position is set, so this must come before drawText.
  // Nothing here puts the caller's colour back.
  glColor3f(1.0f, 1.0f, 1.0f);
  drawText(GLUT_BITMAP_8_BY_13, x, y, text);
}

void TEXT_8_X_13_BLACK(int x, int y, const char* text) {
  glColor3f(0.0f, 0.0f, 0.0f);
  drawText(GLUT_BITMAP_8_BY_13, x, y, text);
}

void TEXT_8_X_13_RED(int x, int y, const char* text) {
  glColor3f(1.0f, 0.0f, 0.0f);
  drawText(GLUT_BITMAP_8_BY_13, x, y, text);
}

void TEXT_8_X_13_GREEN(int x, int y, const char* text) {
  glColor3f(0.0f, 1.0f, 0.0f);
  drawText(GLUT_BITMAP_8_BY_13, x, y, text);
}

void TEXT_8_X_13_BLUE(int x, int y, const char* text) {
  glColor3f(0.0f, 0.0f, 1.0f);
  drawText(GLUT_BITMAP_8_BY_13, x, y, text);
}

void TEXT_8_X_13(int x, int y, const char* text) { drawText(GLUT_BITMAP_8_BY_13, x, y, text); }

void TEXT_HELVETICA_18(int x, int y, const char* text) {
  drawText(GLUT_BITMAP_HELVETICA_18, x, y, text);
}

void TEXT_HELVETICA_12(int x, int y, const char* text) {
  drawText(GLUT_BITMAP_HELVETICA_12, x, y, text);
}

void TEXT_HELVETICA_10(int x, int y, const char* text) {
  drawText(GLUT_BITMAP_HELVETICA_10, x, y, text);
}

void TEXT_8_X_13_WHITE_ON_BLACK(int left, int bottom, int right, int top, int x, int y,
                                const char* text) {
  const float black[3] = {0.0f, 0.0f, 0.0f};
  // Both colours travel as arguments, so no glColor3f is needed before the call.
  const FilledText white{GLUT_BITMAP_8_BY_13, x, y, text, strlen(text), {1.0f, 1.0f, 1.0f}};
  fillRectWithText(left, bottom, right, top, black, &white);
}

void CLEAR_8_X_13(int x1, int y1, int x2, int y2) {
  glColor3f(0.0f, 0.0f, 0.0f);
  // With y1 = 100 the fill starts at 97, so letter tails up to 3 pixels below a baseline at y1 go
  // too.
  fillRect(x1, y1 - 3, x2, y2);
  // Under a SCREEN_HOLD the cleared area shows only once the last hold is released.
  SCREEN_PRESENT();
}
