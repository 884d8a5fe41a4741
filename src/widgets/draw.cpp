// SPDX-License-Identifier: MIT
#include "widgets/draw.h"

#include <GL/glut.h>

#include "widgets/screen.h"

namespace {

// Pixel transfer and storage as the blocks need them: colour mapping off,
// rows packed; what was set before comes back when the block is done.
class PixelState {
 public:
  explicit PixelState(GLenum alignmentName) : alignmentName_(alignmentName) {
    glGetIntegerv(GL_MAP_COLOR, &mapColor_);
    glGetIntegerv(alignmentName_, &alignment_);
    glPixelTransferi(GL_MAP_COLOR, 0);
    glPixelStorei(alignmentName_, 1);
  }
  ~PixelState() {
    glPixelStorei(alignmentName_, alignment_);
    glPixelTransferi(GL_MAP_COLOR, mapColor_);
  }
  PixelState(const PixelState&) = delete;
  PixelState& operator=(const PixelState&) = delete;

 private:
  GLenum alignmentName_;
  GLint mapColor_ = 0;
  GLint alignment_ = 4;
};

}  // namespace

void fillRect(int left, int bottom, int right, int top) {
  SCREEN_DRAW();
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glBegin(GL_QUADS);
  glVertex2i(left, top);
  glVertex2i(right, top);
  glVertex2i(right, bottom);
  glVertex2i(left, bottom);
  glEnd();
}

void outlineRect(int left, int bottom, int right, int top) {
  GLint modes[2] = {GL_FILL, GL_FILL};
  glGetIntegerv(GL_POLYGON_MODE, modes);
  SCREEN_DRAW();
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glBegin(GL_QUADS);
  glVertex2i(left, bottom);
  glVertex2i(right, bottom);
  glVertex2i(right, top);
  glVertex2i(left, top);
  glEnd();
  glPolygonMode(GL_FRONT, static_cast<GLenum>(modes[0]));
  glPolygonMode(GL_BACK, static_cast<GLenum>(modes[1]));
}

void drawLine(int x1, int y1, int x2, int y2) {
  SCREEN_DRAW();
  glBegin(GL_LINES);
  glVertex2i(x1, y1);
  glVertex2i(x2, y2);
  glEnd();
}

void leaveLineMode() { glPolygonMode(GL_FRONT_AND_BACK, GL_LINE); }

void readPixelBlock(int x, int y, int width, int height, unsigned char* rgb) {
  const PixelState state(GL_PACK_ALIGNMENT);
  SCREEN_DRAW();
  glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb);
}

void drawPixelBlock(int x, int y, int width, int height, const unsigned char* rgb) {
  drawPixelBlockPart(x, y, width, height, rgb, width, 0, 0);
}

void drawPixelBlockPart(int x, int y, int width, int height, const unsigned char* rgb,
                        int rowPixels, int skipX, int skipY) {
  const PixelState state(GL_UNPACK_ALIGNMENT);
  GLint rowLength = 0;
  GLint skipPixels = 0;
  GLint skipRows = 0;
  glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
  glGetIntegerv(GL_UNPACK_SKIP_PIXELS, &skipPixels);
  glGetIntegerv(GL_UNPACK_SKIP_ROWS, &skipRows);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPixels == width ? 0 : rowPixels);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, skipX);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, skipY);

  SCREEN_DRAW();
  glRasterPos2i(x, y);
  glDrawPixels(width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb);

  glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, skipPixels);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, skipRows);
}

void drawBitmapText(void* font, int x, int y, const char* text, size_t maxChars) {
  GLint mapColor = 0;
  glGetIntegerv(GL_MAP_COLOR, &mapColor);
  glPixelTransferi(GL_MAP_COLOR, 0);
  glRasterPos2i(x, y);
  for (size_t i = 0; i < maxChars && text[i] != '\0'; ++i) {
    glutBitmapCharacter(font, static_cast<unsigned char>(text[i]));
  }
  glPixelTransferi(GL_MAP_COLOR, mapColor);
}
