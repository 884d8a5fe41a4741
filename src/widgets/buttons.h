// SPDX-License-Identifier: MIT
// BUTTON: a raised 70 x 20 push button with a centred label, an inclusive
// hit test and a 50 ms press feedback; it can also be drawn and pressed as
// an on/off switch with a small indicator box at its right end.
#ifndef TILORA_WIDGETS_BUTTONS_H
#define TILORA_WIDGETS_BUTTONS_H

#include <cstdio>

// Every button's face.
constexpr int kButtonWidth = 70;
constexpr int kButtonHeight = 20;

class BUTTON {
 public:
  int state;  // switch indicator: 0 "Off", 1 "On", -1 "xxx"
  int x;      // left edge of the face
  int y;      // bottom edge of the face
  int width;
  int height;
  int boxLeft;  // switch indicator box, set by DRAW_LARGE
  int boxRight;
  int boxBottom;
  int boxTop;
  char label[28];              // longer labels are cut to 27 characters
  unsigned char* savedPixels;  // the block under the button during a press, else nullptr

  BUTTON(int left, int bottomEdge, const char* text)
      : state(0),
        x(left),
        y(bottomEdge),
        width(kButtonWidth),
        height(kButtonHeight),
        boxLeft(0),
        boxRight(0),
        boxBottom(0),
        boxTop(0),
        label{},
        savedPixels(nullptr) {
    snprintf(label, sizeof label, "%s", text);
  }
  ~BUTTON() {}

  int SELECTED(int px, int py);                 // 1 inside the inclusive hit rectangle
  void DRAW();                                  // grey face, white label; presents
  void DRAW_HILITE(float r, float g, float b);  // face (r, g, b), black label
  int HIDE();                                   // blank button without label; 0
  int SHOW();                                   // DRAW; 1
  void CLICK();                                 // press feedback; presents twice

  void DRAW_LARGE();        // button with the indicator of state
  void CLICK_LARGE(int s);  // press feedback, then the indicator of s
};

#endif
