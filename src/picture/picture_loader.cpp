// SPDX-License-Identifier: MIT
// The picture file loader: reads a 520 x 425 picture into PuzzleData and
// draws it unscaled into the play area.
#include <GL/glut.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "picture/picture.h"
#include "picture/picture_file.h"
#include "shell/layout.h"
#include "shell/shell.h"
#include "widgets/draw.h"
#include "widgets/screen.h"

namespace {

// The picture as its points of size 2 cover the screen: one pixel wider
// and higher than the picture (see NEW_DRAW).
constexpr int kShownWidth = kPictureWidth + 1;
constexpr int kShownHeight = kPictureHeight + 1;
constexpr int kShownRowBytes = 3 * kShownWidth;
constexpr int kShownBytes = kShownRowBytes * kShownHeight;

// Draws the error lines into the play area and presents.
void showError(const char* const* lines, int count) {
  for (int i = 0; i < count; ++i) {
    TEXT_8_X_13_WHITE(kMessageX, kMessageTopY - kMessageStep * i, lines[i]);
  }
  SCREEN_PRESENT();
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

void NEW_DRAW() {
  const int left = PLAY_WINDOW.left;
  const int bottom = PLAY_WINDOW.bottom;

  static unsigned char shown[kShownBytes];
  // The picture as points of size 2 leave it: the vertices run from
  // (left + 1, bottom + 1), a point covers its vertex's pixel and the ones
  // left of and below it, and the points go row by row upwards, each row
  // left to right. So the point drawn last over a pixel is the one whose
  // vertex lies up and to the right of it, or the nearest one inside the
  // picture at its top row and right column: on screen the picture lies
  // one pixel left of and below its vertices, with its top row and right
  // column shown twice. That image is built here and drawn in one go.
  for (int row = 0; row < kShownHeight; ++row) {
    const int fileRow = kPictureHeight - 1 - std::min(row, kPictureHeight - 1);
    const unsigned char* from = PuzzleData + static_cast<size_t>(fileRow) * kPictureRowBytes;
    unsigned char* to = shown + static_cast<size_t>(row) * kShownRowBytes;
    memcpy(to, from, kPictureRowBytes);
    memcpy(to + kPictureRowBytes, from + kPictureRowBytes - 3, 3);
  }
  drawPixelBlock(left, bottom, kShownWidth, kShownHeight, shown);

  // The outline; line mode stays in force after it, as it always has.
  glColor3f(0.0f, 0.0f, 0.0f);
  outlineRect(PLAY_WINDOW.left, PLAY_WINDOW.bottom, PLAY_WINDOW.right, PLAY_WINDOW.top);
  leaveLineMode();

  SCREEN_PRESENT();
}
