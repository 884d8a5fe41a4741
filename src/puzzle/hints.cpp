// SPDX-License-Identifier: MIT
// The two hints: the thumbnail of the whole picture in the help panel, and
// the number of each tile on a small label at its top-left corner.
#include <GL/glut.h>

#include <cmath>
#include <cstdio>

#include "puzzle/board.h"
#include "puzzle/grid.h"
#include "puzzle/puzzle.h"
#include "shell/layout.h"
#include "shell/shell.h"
#include "widgets/draw.h"
#include "widgets/gl_state.h"
#include "widgets/screen.h"

namespace {

// The thumbnail is the picture averaged over boxes of 520/90 x 425/74
// pixels, with the arithmetic of GLU's gluScaleImage step for step, so that
// it comes out the same to the byte: samples widened to 16 bits (v * 257),
// each output pixel the float sum of the samples under its box weighted by
// the share of each pixel the box covers, rounded and divided by the summed
// shares, then narrowed back to 8 bits.

// One pixel along one axis under an output pixel's box: its index and the
// share of it that the box covers.
struct Share {
  int index;
  float share;
};
// A box is 5.8 pixels wide and 5.7 high, so it touches at most 7 of them:
// its width rounded up, plus one where it starts inside a pixel.
constexpr int kMaxShares = 7;
static_assert((kPictureWidth + kViewWidth - 1) / kViewWidth + 1 <= kMaxShares &&
                  (kPictureHeight + kViewHeight - 1) / kViewHeight + 1 <= kMaxShares,
              "a box of the averaging touches more pixels than kMaxShares");

struct Box {
  Share shares[kMaxShares];
  int count;
};

// The pixels of `in` along one axis under output pixel `out` of `outSize`.
// The box runs from (out + 0.5) * conv - conv / 2 to the same + conv / 2,
// in the float steps of gluScaleImage; a pixel index past the end wraps
// round to the start, as there.
Box boxAlong(int in, int outSize, int out) {
  static_assert(kPictureWidth > kViewWidth && kPictureHeight > kViewHeight,
                "the thumbnail is smaller than the picture");
  const float conv = static_cast<float>(in) / outSize;
  const float halfConv = conv / 2;
  const float middle = static_cast<float>(conv * (out + 0.5));
  const float high = middle + halfConv;
  const float low = middle - halfConv;
  Box box{};
  float at = low;
  int whole = static_cast<int>(std::floor(at));
  while (at < high && box.count < kMaxShares) {
    const float share = high < whole + 1 ? high - at : whole + 1 - at;
    box.shares[box.count++] = Share{(whole + in) % in, share};
    ++whole;
    at = static_cast<float>(whole);
  }
  return box;
}

// The running sums of one output pixel: red, green, blue and the shares.
struct Sums {
  float v[4];
};

// PuzzleView from the read-back picture (rows from the bottom, like the
// thumbnail's), in one pass over the picture's rows: for each output row,
// the picture rows under it are visited once each in order, and every
// output pixel of the row takes its weighted samples from each in turn, so
// each pixel's sums are added up in the same order as gluScaleImage adds
// them (box rows outer, box columns inner).
void scaleToView(const unsigned char* picture, unsigned char* view) {
  // The samples widened to 16 bits, as floats (exact: 255 * 257 < 2^24).
  float wide[256];
  for (int v = 0; v < 256; ++v) wide[v] = static_cast<float>(v * 257);
  // Every column box is filled up to kMaxShares with shares of zero: adding
  // a sample times zero to a sum of samples (none negative) leaves the sum
  // as it is, and with one count for all boxes the inner loop is the same
  // for every pixel.
  Box columns[kViewWidth];
  for (int i = 0; i < kViewWidth; ++i) {
    columns[i] = boxAlong(kPictureWidth, kViewWidth, i);
    for (int c = columns[i].count; c < kMaxShares; ++c) {
      columns[i].shares[c] = Share{columns[i].shares[0].index, 0.0f};
    }
  }

  Sums sums[kViewWidth];
  for (int j = 0; j < kViewHeight; ++j) {
    for (Sums& s : sums) s = Sums{{0.0f, 0.0f, 0.0f, 0.0f}};
    const Box rows = boxAlong(kPictureHeight, kViewHeight, j);
    for (int r = 0; r < rows.count; ++r) {
      const Share& row = rows.shares[r];
      const unsigned char* line = picture + static_cast<size_t>(row.index) * kPictureRowBytes;
      for (int i = 0; i < kViewWidth; ++i) {
        const Share* box = columns[i].shares;
        Sums s = sums[i];
        for (int c = 0; c < kMaxShares; ++c) {
          const float share = box[c].share * row.share;
          const unsigned char* p = line + 3 * box[c].index;
          // The shares' sum as a fourth sample of 1: 1 * share is share.
          const float sample[4] = {wide[p[0]], wide[p[1]], wide[p[2]], 1.0f};
          for (int k = 0; k < 4; ++k) s.v[k] += sample[k] * share;
        }
        sums[i] = s;
      }
    }
    unsigned char* out = view + static_cast<size_t>(j) * kViewWidth * 3;
    for (int i = 0; i < kViewWidth; ++i) {
      for (int k = 0; k < 3; ++k) {
        const int rounded = static_cast<int>((sums[i].v[k] + 0.5) / sums[i].v[3]);
        out[3 * i + k] = static_cast<unsigned char>((rounded & 0xFFFF) >> 8);
      }
    }
  }
}

}  // namespace

void NEW_HELPVIEW_RECORD() {
  static unsigned char picture[kPictureBytes];
  readPixelBlock(kGridLeft, kGridBottom, kPictureWidth, kPictureHeight, picture);
  scaleToView(picture, PuzzleView);
  // Both alignments are left at 1, as after a press: the thumbnail's rows
  // are 270 bytes.
  leaveBytePacking();
}

void HELP_NUMBER() {
  SCREEN_DRAW();
  for (int row = 0; row < kBoardWidth; ++row) {
    for (int column = 0; column < kBoardWidth; ++column) {
      const int value = PuzzleBoard[kBoardWidth * row + column];
      if (value == kBoardBlank) {
        continue;
      }
      const int x = kLabelLeft + kCellWidth * column;
      const int y = kLabelTop - kCellHeight * row;
      glColor3f(0.0f, 0.0f, 0.0f);
      fillRect(x, y - kLabelSide, x + kLabelSide, y);
      glColor3f(1.0f, 1.0f, 1.0f);
      outlineRect(x, y - kLabelSide, x + kLabelSide, y);
      char number[16];
      snprintf(number, sizeof number, "%d", value);
      TEXT_8_X_13_WHITE(x + 1, y - 15, number);
    }
  }
  SCREEN_PRESENT();
}
