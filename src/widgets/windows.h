// SPDX-License-Identifier: MIT
// WINDOW: a panel with a sunken two-pixel frame around a rectangle whose
// interior (left..right-1 x bottom..top-1 in pixels) is normally black.
#ifndef TILORA_WIDGETS_WINDOWS_H
#define TILORA_WIDGETS_WINDOWS_H

// The greys of the screen, as glColor3f levels: bevel light, face (the
// window background), bevel shadow.
constexpr float kGreyLight = 0.8f;
constexpr float kGreyFace = 0.6f;
constexpr float kGreyShadow = 0.4f;

class WINDOW {
 public:
  int left;
  int bottom;
  int right;
  int top;
  char title[80];

  WINDOW(int x, int y, int w, int h) : left(x), bottom(y), right(x + w), top(y + h), title{} {}
  ~WINDOW() {}

  void DRAW();   // sunken frame and title; presents
  void CLEAR();  // interior black; presents
  void BLANK();  // interior black in the screen, shown with the caller's next present
  void PAINT(float r, float g, float b);                       // interior in (r, g, b); presents
  void DrawTEXT(float r, float g, float b, double value);      // "%lf", centred
  void DrawTEXT(float r, float g, float b, int value);         // "%d", centred
  void DrawTEXT(float r, float g, float b, const char* text);  // centred
};

// A two-pixel (or `width`) frame between the rectangle (left, bottom) ..
// (right, top) and the same rectangle moved in by width on every side: the
// top and left strips in grey topLeft, the bottom and right strips in grey
// bottomRight, meeting on the diagonals at the corners. Raised with a light
// top-left, sunken with a dark one. Draws filled into the screen, leaves
// polygon mode GL_FILL in force, and does not present.
void DRAW_BEVEL(int left, int bottom, int right, int top, int width, float topLeft,
                float bottomRight);

#endif
