// The picture list: the listing of the working directory, the list drawn
// over the middle of the play area, and the screen region under it.
#include <GL/glut.h>

#include <cstdio>
#include <cstring>

#include "picture/picture.h"
#include "picture/picture_file.h"
#include "shell/layout.h"
#include "shell/shell.h"

namespace {

// Appends text to the command in buf, keeping it terminated; false when it
// does not fit.
bool appendText(char* buf, size_t size, size_t* used, const char* text) {
  const size_t n = strlen(text);
  if (*used + n + 1 > size) return false;
  memcpy(buf + *used, text, n + 1);
  *used += n;
  return true;
}

// The shell command that lists the names ending in extension, sorted by
// name, one a line. The extension is quoted, so it only ever matches
// itself; "--" keeps a name that starts with "-" from acting as an option.
bool buildListCommand(char* buf, size_t size, const char* extension) {
  size_t used = 0;
  buf[0] = '\0';
  if (!appendText(buf, size, &used, "ls -- *'")) return false;
  for (const char* p = extension; *p != '\0'; ++p) {
    const char one[2] = {*p, '\0'};
    if (!appendText(buf, size, &used, *p == '\'' ? "'\\''" : one)) return false;
  }
  return appendText(buf, size, &used, "'");
}

// Rows of RecoverData are 900 bytes and need no padding at an alignment of
// 1, 2 or 4; an alignment of 8 would pad them past the end of RecoverData.
// Lowers the given alignment to 4 when it is more and returns what it was,
// to be set back afterwards.
GLint lowerAlignment(GLenum which) {
  GLint alignment = 4;
  glGetIntegerv(which, &alignment);
  if (alignment > 4) glPixelStorei(which, 4);
  return alignment;
}

}  // namespace

int SCAN_FOR_IMAGES(const char* extension) {
  char command[256];
  if (extension == nullptr || !buildListCommand(command, sizeof command, extension)) return 0;

  // ls writes straight into the pipe; when nothing matches it says so on
  // the standard error stream and the pipe stays empty.
  int count = 0;
  FILE* listing = popen(command, "r");
  if (listing != nullptr) {
    count = SCAN_READ_NAMES(listing, PuzzleNames, kMaxNames);
    pclose(listing);
  }
  return count > 0 ? count - 1 : 0;
}

void SCAN_WINDOW() {
  glDrawBuffer(GL_BACK);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

  // A raised frame: light strips above and left, dark below and right,
  // around a face of the window's grey.
  DRAW_BEVEL(kListFrameLeft, kListFrameBottom, kListFrameRight, kListFrameTop, kBevelWidth,
             kGreyLight, kGreyShadow);
  glColor3f(kGreyFace, kGreyFace, kGreyFace);
  glBegin(GL_QUADS);
  glVertex2i(kListFrameLeft + kBevelWidth, kListFrameTop - kBevelWidth);
  glVertex2i(kListFrameRight - kBevelWidth, kListFrameTop - kBevelWidth);
  glVertex2i(kListFrameRight - kBevelWidth, kListFrameBottom + kBevelWidth);
  glVertex2i(kListFrameLeft + kBevelWidth, kListFrameBottom + kBevelWidth);
  glEnd();
  glutSwapBuffers();

  FILE_WINDOW.DRAW();
  FILE_WINDOW.CLEAR();
  UP___BUTTON.DRAW();
  DOWN_BUTTON.DRAW();
  CNCL_BUTTON.DRAW();
}

void SCAN_FILE_DISPLAY(int first, int last) {
  FILE_WINDOW.CLEAR();
  for (int k = 0; k < kListRows; ++k) {
    const int entry = first + k;
    if (entry >= 0 && entry < kMaxNames) {
      char name[kNameSize];
      snprintf(name, sizeof name, "%.*s", kNameSize - 1, PuzzleNames[entry]);
      TEXT_8_X_13_WHITE(kListTextX, kListTopY - kListRowStep * k, name);
    }
    if (entry == last) break;
  }
  glutSwapBuffers();
}

void RECOVER_RECORD() {
  glPixelTransferi(GL_MAP_COLOR, 0);
  const GLint alignment = lowerAlignment(GL_PACK_ALIGNMENT);
  glReadPixels(kRecoverLeft, kRecoverBottom, kRecoverWidth, kRecoverHeight, GL_RGB,
               GL_UNSIGNED_BYTE, RecoverData);
  glPixelStorei(GL_PACK_ALIGNMENT, alignment);
}

void RECOVER_DRAW() {
  glDrawBuffer(GL_BACK);
  glPixelTransferi(GL_MAP_COLOR, 0);
  const GLint alignment = lowerAlignment(GL_UNPACK_ALIGNMENT);
  glRasterPos2i(kRecoverLeft, kRecoverBottom);
  glDrawPixels(kRecoverWidth, kRecoverHeight, GL_RGB, GL_UNSIGNED_BYTE, RecoverData);
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  glutSwapBuffers();
}
