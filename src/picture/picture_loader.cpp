// The picture file loader: reads a 520 x 425 picture into PuzzleData and
// draws it unscaled into the play area.
#include <GL/glut.h>

#include <cstdio>
#include <cstdlib>

#include "picture/picture.h"
#include "picture/picture_file.h"
#include "shell/layout.h"
#include "shell/shell.h"

namespace {

// Draws the error lines into the buffer the caller selected and presents.
void showError(const char* const* lines, int count) {
  for (int i = 0; i < count; ++i) {
    TEXT_8_X_13_WHITE(kMessageX, kMessageTopY - kMessageStep * i, lines[i]);
  }
  glutSwapBuffers();
}

}  // namespace

int NEW_LOAD(const char* fileName) {
  // The file is read whole, at most as much as a picture can use, without
  // waiting on anything that is not a regular file, and then parsed in
  // memory.
  auto* bytes = static_cast<unsigned char*>(malloc(kPictureFileCap));
  size_t size = 0;
  if (bytes == nullptr || PICTURE_READ_FILE(fileName, bytes, kPictureFileCap, &size) != 0) {
    free(bytes);
    static const char* const kNotOpened[] = {"ERROR:", "- The file can not be opened."};
    showError(kNotOpened, 2);
    return 1;
  }

  const int outcome = PICTURE_PARSE(bytes, size, PuzzleData);
  free(bytes);

  switch (outcome) {
    case PICTURE_LOADED:
      return 0;
    case PICTURE_WRONG_SIZE: {
      static const char* const kWrongSize[] = {"ERROR:", "- The file is not sized correctly.",
                                               "  It must be 520 (w) by 425 (h)."};
      showError(kWrongSize, 3);
      return 1;
    }
    case PICTURE_NOT_P5_OR_P6: {
      static const char* const kWrongKind[] = {"ERROR:", "- The file is not a P5 or P6 picture."};
      showError(kWrongKind, 2);
      return 1;
    }
    default: {
      static const char* const kUnreadable[] = {"ERROR:", "- The file can not be opened."};
      showError(kUnreadable, 2);
      return 1;
    }
  }
}

void PICTURE_DRAW_POINTS(int x, int y, int width, int height, const unsigned char* rgb,
                         int topRowFirst) {
  const int rowBytes = 3 * width;
  glPointSize(2.0f);
  glBegin(GL_POINTS);
  for (int i = 0; i < height; ++i) {
    const unsigned char* row = rgb + rowBytes * (topRowFirst ? height - 1 - i : i);
    for (int j = 0; j < width; ++j) {
      glColor3ub(row[3 * j], row[3 * j + 1], row[3 * j + 2]);
      glVertex2i(x + j, y + i);
    }
  }
  glEnd();
  glPointSize(1.0f);
}

void NEW_DRAW() {
  const int left = PLAY_WINDOW.left;
  const int bottom = PLAY_WINDOW.bottom;

  glDrawBuffer(GL_BACK);
  PICTURE_DRAW_POINTS(left + 1, bottom + 1, kPictureWidth, kPictureHeight, PuzzleData, 1);

  // The outline; line mode stays in force for whoever draws next.
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glColor3f(0.0f, 0.0f, 0.0f);
  glBegin(GL_QUADS);
  glVertex2i(PLAY_WINDOW.left, PLAY_WINDOW.bottom);
  glVertex2i(PLAY_WINDOW.right, PLAY_WINDOW.bottom);
  glVertex2i(PLAY_WINDOW.right, PLAY_WINDOW.top);
  glVertex2i(PLAY_WINDOW.left, PLAY_WINDOW.top);
  glEnd();

  glutSwapBuffers();
}
