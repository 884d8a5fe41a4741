#include "widgets/buttons.h"

#include <GL/glut.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "widgets/text.h"
#include "widgets/windows.h"

namespace {

// Buttons and the switch's indicator box have two-pixel bevels.
constexpr int kBevel = 2;

// Margin, face and bevel of a button whose face runs from (x, y) to (r, t).
void drawBody(int x, int y, int r, int t, float fr, float fg, float fb) {
  glDrawBuffer(GL_BACK);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

  glColor3f(0.0f, 0.0f, 0.0f);
  glBegin(GL_QUADS);
  glVertex2i(x - 1, t + 1);
  glVertex2i(r + 2, t + 1);
  glVertex2i(r + 2, y - 2);
  glVertex2i(x - 1, y - 2);
  glEnd();

  glColor3f(fr, fg, fb);
  glBegin(GL_QUADS);
  glVertex2i(x, t);
  glVertex2i(r, t);
  glVertex2i(r, y);
  glVertex2i(x, y);
  glEnd();

  DRAW_BEVEL(x, y, r, t, kBevel, kGreyLight, kGreyShadow);
}

void drawLabel(const BUTTON& b) {
  glPixelTransferi(GL_MAP_COLOR, 0);
  const int n = static_cast<int>(strlen(b.label));
  glRasterPos2i(b.x + b.width / 2 - 4 * n, b.y + 5);
  for (const char* p = b.label; *p != '\0'; ++p) {
    glutBitmapCharacter(GLUT_BITMAP_8_BY_13, static_cast<unsigned char>(*p));
  }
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

// The first part of the press feedback: the button shows black for 50 ms
// and the pixels under it are drawn back into the back buffer.
void flashBlack(BUTTON& b) {
  const int w = b.width + 2;
  const int h = b.height + 2;
  b.savedPixels = static_cast<unsigned char*>(malloc(static_cast<size_t>(w) * h * 4));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelTransferi(GL_MAP_COLOR, 0);
  if (b.savedPixels != nullptr) {
    glReadPixels(b.x - 1, b.y - 1, w, h, GL_RGBA, GL_UNSIGNED_BYTE, b.savedPixels);
  }

  const int r = b.x + b.width;
  glDrawBuffer(GL_BACK);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glColor3f(0.0f, 0.0f, 0.0f);
  glBegin(GL_QUADS);
  glVertex2i(b.x - 1, b.y + b.height + 1);
  glVertex2i(r + 2, b.y + b.height + 1);
  glVertex2i(r + 2, b.y - 2);
  glVertex2i(b.x - 1, b.y - 2);
  glEnd();
  glutSwapBuffers();
  usleep(50000);

  if (b.savedPixels != nullptr) {
    glRasterPos2i(b.x - 1, b.y - 1);
    glDrawPixels(w, h, GL_RGBA, GL_UNSIGNED_BYTE, b.savedPixels);
  }
  free(b.savedPixels);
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
  glutSwapBuffers();
}

void BUTTON::DRAW_HILITE(float r, float g, float b) {
  drawBody(x, y, x + width, y + height, r, g, b);
  glColor3f(0.0f, 0.0f, 0.0f);
  drawLabel(*this);
  glutSwapBuffers();
}

int BUTTON::HIDE() {
  drawBody(x, y, x + width, y + height, kGreyFace, kGreyFace, kGreyFace);
  glutSwapBuffers();
  return 0;
}

int BUTTON::SHOW() {
  DRAW();
  return 1;
}

void BUTTON::CLICK() {
  flashBlack(*this);
  glutSwapBuffers();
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
  glBegin(GL_QUADS);
  glVertex2i(boxLeft, boxTop);
  glVertex2i(boxRight, boxTop);
  glVertex2i(boxRight, boxBottom);
  glVertex2i(boxLeft, boxBottom);
  glEnd();

  drawIndicator(*this, state, true);
  glutSwapBuffers();
}

void BUTTON::CLICK_LARGE(int s) {
  flashBlack(*this);
  CLEAR_8_X_13(boxLeft, boxBottom + 3, boxLeft + 30, boxBottom + 12);
  drawIndicator(*this, s, false);
  glutSwapBuffers();
}
