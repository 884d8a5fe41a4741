// SPDX-License-Identifier: MIT
#include "widgets/windows.h"

#include <GL/glut.h>

#include <cstdio>
#include <cstring>

#include "widgets/draw.h"
#include "widgets/screen.h"

namespace {

// Longest text a panel draws: what fits an 80-character buffer.
constexpr size_t kMaxPanelText = 79;

// The panel's frame is two pixels wide, outside its rectangle.
constexpr int kFrame = 2;

}  // namespace

void DRAW_BEVEL(int left, int bottom, int right, int top, int width, float topLeft,
                float bottomRight) {
  SCREEN_DRAW();
  SCREEN_CHANGED_ANYWHERE();
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  // Each colour given inside glBegin, part of the vertices as the other
  // flat primitives give theirs (draw.cpp): one vertex layout for all.
  glBegin(GL_QUADS);
  glColor3f(topLeft, topLeft, topLeft);
  glVertex2i(left, top);  // top strip
  glVertex2i(right, top);
  glVertex2i(right - width, top - width);
  glVertex2i(left + width, top - width);
  glVertex2i(left, top);  // left strip
  glVertex2i(left + width, top - width);
  glVertex2i(left + width, bottom + width);
  glVertex2i(left, bottom);
  glEnd();

  glBegin(GL_QUADS);
  glColor3f(bottomRight, bottomRight, bottomRight);
  glVertex2i(left, bottom);  // bottom strip
  glVertex2i(right, bottom);
  glVertex2i(right - width, bottom + width);
  glVertex2i(left + width, bottom + width);
  glVertex2i(right, top);  // right strip
  glVertex2i(right - width, top - width);
  glVertex2i(right - width, bottom + width);
  glVertex2i(right, bottom);
  glEnd();
}

void WINDOW::DRAW() {
  DRAW_BEVEL(left - kFrame, bottom - kFrame, right + kFrame, top + kFrame, kFrame, kGreyShadow,
             kGreyLight);
  drawBitmapText(GLUT_BITMAP_8_BY_13, left, bottom, title, sizeof title);
  SCREEN_PRESENT();
}

void WINDOW::CLEAR() {
  BLANK();
  SCREEN_PRESENT();
}

void WINDOW::BLANK() {
  glColor3f(0.0f, 0.0f, 0.0f);
  fillRect(left, bottom, right, top);
}

void WINDOW::PAINT(float r, float g, float b) {
  glColor3f(r, g, b);
  fillRect(left, bottom, right, top);
  SCREEN_PRESENT();
}

void WINDOW::DrawTEXT(float r, float g, float b, double value) {
  char text[80];
  snprintf(text, sizeof text, "%lf", value);
  DrawTEXT(r, g, b, text);
}

void WINDOW::DrawTEXT(float r, float g, float b, int value) {
  char text[80];
  snprintf(text, sizeof text, "%d", value);
  DrawTEXT(r, g, b, text);
}

void WINDOW::DrawTEXT(float r, float g, float b, const char* text) {
  SCREEN_DRAW();
  glColor3f(r, g, b);
  const int n = static_cast<int>(strnlen(text, kMaxPanelText));
  drawBitmapText(GLUT_BITMAP_8_BY_13, (left + right) / 2 - 7 * (n / 2), (bottom + top) / 2 - 5,
                 text, kMaxPanelText);
  SCREEN_PRESENT();
}
