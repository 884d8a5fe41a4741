// SPDX-License-Identifier: MIT
#include "widgets/buttons.h"

#include <GL/glut.h>
#include <unistd.h>

#include <cstring>

#include "widgets/draw.h"
#include "widgets/gl_state.h"
#include "widgets/screen.h"
#include "widgets/text.h"
#include "widgets/windows.h"

namespace {

// Buttons and the switch's indicator box have two-pixel bevels.
constexpr int kBevel = 2;

// Margin, face and bevel of a button whose face runs from (x, y) to (r, t).
void drawBody(int x, int y, int r, int t, float fr, float fg, float fb) {
  glColor3f(0.0f, 0.0f, 0.0f);
  fillRect(x - 1, y - 2, r + 2, t + 1);
  glColor3f(fr, fg, fb);
  fillRect(x, y, r, t);
  DRAW_BEVEL(x, y, r, t, kBevel, kGreyLight, kGreyShadow);
}

void drawLabel(const BUTTON& b) {
  const int n = static_cast<int>(strnlen(b.label, sizeof b.label));
  drawBitmapText(GLUT_BITMAP_8_BY_13, b.x + b.width / 2 - 4 * n, b.y + 5, b.label, sizeof b.label);
}

// The switch's word in its indicator box: "Off" in red, "On" in green, and
// (when drawn whole, withUnknown) "xxx" in yellow for -1; nothing for
// other states.
void drawIndicator(const BUTTON& b, int s, bool withUnknown) {
  if (s == 0) {
    glColor3f(1.0f, 0.0f, 0.0f);
    TEXT_8_X_13(b.boxLeft + 3, b.boxBottom + 2, "Off");
  } else if (s == 1) {
    glColor3f(0.0f, 1.0f, 0.0f);
    TEXT_8_X_13(b.boxLeft + 7, b.boxBottom + 2, "On");
  } else if (s == -1 && withUnknown) {
    glColor3f(1.0f, 1.0f, 0.0f);
    TEXT_8_X_13(b.boxLeft + 3, b.boxBottom + 2, "xxx");
  }
}

// The block under a button and its margin during a press: one button is
// pressed at a time.
constexpr int kPressWidth = kButtonWidth + 2;
constexpr int kPressHeight = kButtonHeight + 2;
unsigned char pressBlock[kPressWidth * kPressHeight * 3];

// The first part of the press feedback: the button shows black for 50 ms
// and the pixels under it are drawn back into the screen. The press leaves
// both pixel alignments at 1, as the routines after a press expect
// (leaveBytePacking).
void flashBlack(BUTTON& b) {
  const int w = b.width + 2;
  const int h = b.height + 2;
  // Only a button grown past its constructed size would not fit.
  const bool fits = w <= kPressWidth && h <= kPressHeight;
  b.savedPixels = fits ? pressBlock : nullptr;
  if (b.savedPixels != nullptr) readPixelBlock(b.x - 1, b.y - 1, w, h, b.savedPixels);
  leaveBytePacking();

  glColor3f(0.0f, 0.0f, 0.0f);
  fillRect(b.x - 1, b.y - 2, b.x + b.width + 2, b.y + b.height + 1);
  SCREEN_PRESENT();
  // The black face shows for 50 ms on the GLUT thread itself. A timer would
  // let events, timers and the idle callback run while the face is black,
  // and the press's action (drawn after the face is restored) would have to
  // wait for the timer too: a key or click meanwhile would then act before
  // the press it follows, and the callers that read the screen right after
  // the press would find the face still black. Keeping the order of the
  // presents and of the presses needs the wait here.
  usleep(50000);

  if (b.savedPixels != nullptr) drawPixelBlock(b.x - 1, b.y - 1, w, h, b.savedPixels);
  b.savedPixels = nullptr;
}

}  // namespace

int BUTTON::SELECTED(int px, int py) {
  return (px >= x && px <= x + width && py >= y && py <= y + height) ? 1 : 0;
}

void BUTTON::DRAW() {
  drawBody(x, y, x + width, y + height, kGreyFace, kGreyFace, kGreyFace);
  glColor3f(1.0f, 1.0f, 1.0f);
  drawLabel(*this);
  SCREEN_PRESENT();
}

void BUTTON::DRAW_HILITE(float r, float g, float b) {
  drawBody(x, y, x + width, y + height, r, g, b);
  glColor3f(0.0f, 0.0f, 0.0f);
  drawLabel(*this);
  SCREEN_PRESENT();
}

int BUTTON::HIDE() {
  drawBody(x, y, x + width, y + height, kGreyFace, kGreyFace, kGreyFace);
  SCREEN_PRESENT();
  return 0;
}

int BUTTON::SHOW() {
  DRAW();
  return 1;
}

void BUTTON::CLICK() {
  flashBlack(*this);
  SCREEN_PRESENT();
}

void BUTTON::DRAW_LARGE() {
  const int r = x + width;
  boxLeft = r - 40;
  boxRight = r - 10;
  boxBottom = y + 4;
  boxTop = y + 16;

  drawBody(x, y, r, y + height, kGreyFace, kGreyFace, kGreyFace);
  glColor3f(1.0f, 1.0f, 1.0f);
  drawLabel(*this);

  // The indicator box, sunken like a panel.
  DRAW_BEVEL(boxLeft - kBevel, boxBottom - kBevel, boxRight + kBevel, boxTop + kBevel, kBevel,
             kGreyShadow, kGreyLight);
  glColor3f(0.0f, 0.0f, 0.0f);
  fillRect(boxLeft, boxBottom, boxRight, boxTop);

  drawIndicator(*this, state, true);
  SCREEN_PRESENT();
}

void BUTTON::CLICK_LARGE(int s) {
  flashBlack(*this);
  CLEAR_8_X_13(boxLeft, boxBottom + 3, boxLeft + 30, boxBottom + 12);
  drawIndicator(*this, s, false);
  SCREEN_PRESENT();
}
