// WINDOW: a panel with a sunken two-pixel frame around a rectangle whose
// interior (left..right-1 x bottom..top-1 in pixels) is normally black.
#ifndef TILORA_WIDGETS_WINDOWS_H
#define TILORA_WIDGETS_WINDOWS_H

class WINDOW {
 public:
  int left;
  int bottom;
  int right;
  int top;
  char title[80];

  WINDOW(int x, int y, int w, int h) : left(x), bottom(y), right(x + w), top(y + h), title{} {}
  ~WINDOW() {}

  void DRAW();                                                 // sunken frame and title; presents
  void CLEAR();                                                // interior black; presents
  void PAINT(float r, float g, float b);                       // interior in (r, g, b); presents
  void DrawTEXT(float r, float g, float b, double value);      // "%lf", centred
  void DrawTEXT(float r, float g, float b, int value);         // "%d", centred
  void DrawTEXT(float r, float g, float b, const char* text);  // centred
};

#endif
