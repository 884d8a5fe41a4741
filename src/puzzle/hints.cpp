// The two hints: the thumbnail of the whole picture in the help panel, and
// the number of each tile on a small label at its top-left corner.
#include <GL/glu.h>
#include <GL/glut.h>

#include <cstdio>
#include <memory>
#include <new>

#include "puzzle/board.h"
#include "puzzle/grid.h"
#include "puzzle/puzzle.h"
#include "shell/layout.h"
#include "shell/shell.h"

namespace {

void labelSquare(int x, int y) {
  glBegin(GL_QUADS);
  glVertex2i(x, y);
  glVertex2i(x + kLabelSide, y);
  glVertex2i(x + kLabelSide, y - kLabelSide);
  glVertex2i(x, y - kLabelSide);
  glEnd();
}

}  // namespace

void NEW_HELPVIEW_RECORD() {
  std::unique_ptr<unsigned char[]> picture(new (std::nothrow) unsigned char[kPictureBytes]);
  if (!picture) {
    return;
  }
  // The thumbnail's rows are 270 bytes, packed without padding.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelTransferi(GL_MAP_COLOR, 0);
  glReadPixels(GRID_LEFT(), GRID_BOTTOM(), kPictureWidth, kPictureHeight, GL_RGB, GL_UNSIGNED_BYTE,
               picture.get());
  gluScaleImage(GL_RGB, kPictureWidth, kPictureHeight, GL_UNSIGNED_BYTE, picture.get(), kViewWidth,
                kViewHeight, GL_UNSIGNED_BYTE, PuzzleView);
}

void HELP_VIEW() {
  // Drawn into the back buffer and presented: the front buffer of a software
  // renderer need not hold what is on screen (it may be black but for the
  // blocks drawn into it), and anything drawn there would flash up alone.
  glDrawBuffer(GL_BACK);
  glPixelTransferi(GL_MAP_COLOR, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glRasterPos2i(HELP_WINDOW.left + 1, HELP_WINDOW.bottom + 1);
  glDrawPixels(kViewWidth, kViewHeight, GL_RGB, GL_UNSIGNED_BYTE, PuzzleView);
  glutSwapBuffers();
}

void HELP_NUMBER() {
  glDrawBuffer(GL_BACK);
  for (int row = 0; row < kBoardWidth; ++row) {
    for (int column = 0; column < kBoardWidth; ++column) {
      const int value = PuzzleBoard[kBoardWidth * row + column];
      if (value == kBoardBlank) {
        continue;
      }
      const int x = kLabelLeft + kCellWidth * column;
      const int y = kLabelTop - kCellHeight * row;
      glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
      glColor3f(0.0f, 0.0f, 0.0f);
      labelSquare(x, y);
      glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
      glColor3f(1.0f, 1.0f, 1.0f);
      labelSquare(x, y);
      char number[16];
      snprintf(number, sizeof number, "%d", value);
      TEXT_8_X_13_WHITE(x + 1, y - 15, number);
    }
  }
  glutSwapBuffers();
}
