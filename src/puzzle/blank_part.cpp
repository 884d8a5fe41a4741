// SPDX-License-Identifier: MIT
#include "puzzle/blank_part.h"

#include <cstring>

namespace {

// The home cell's lower-left pixel in the picture, counted from its left
// and its bottom.
constexpr int kPartLeft = kPictureWidth - kCellWidth;
constexpr int kPartBottom = 0;
static_assert(kPartLeft == (kBoardWidth - 1) * kCellWidth &&
                  kCellHeight * kBoardWidth == kPictureHeight,
              "the blank's home cell is the picture's bottom-right block");

int clampTo(int value, int low, int high) {
  return value < low ? low : value > high ? high : value;
}

}  // namespace

void blankPartFromPicture(const unsigned char* picture, unsigned char* part) {
  for (int row = 0; row < kCellHeight; ++row) {
    const int fromTop = kPictureHeight - 1 - (kPartBottom + row);
    memcpy(part + static_cast<size_t>(row) * kCellWidth * 3,
           picture + static_cast<size_t>(fromTop) * kPictureRowBytes + kPartLeft * 3,
           static_cast<size_t>(kCellWidth) * 3);
  }
}

namespace {

// One coordinate of a pixel's middle among the thumbnail's pixel middles,
// within the thumbnail: the lower of the two pixels it lies between, the
// upper one, and how far toward the upper one it lies.
struct Between {
  int low;
  int high;
  double toward;
};
Between between(int at, double scale, int pixels) {
  double where = (at + 0.5) * scale - 0.5;
  if (where < 0.0) where = 0.0;
  if (where > pixels - 1) where = pixels - 1;
  const int low = static_cast<int>(where);
  const int high = low + 1 < pixels ? low + 1 : low;
  return Between{low, high, where - low};
}

}  // namespace

void blankPartFromView(const unsigned char* view, unsigned char* part) {
  const double alongX = static_cast<double>(kViewWidth) / kPictureWidth;
  const double alongY = static_cast<double>(kViewHeight) / kPictureHeight;
  auto at = [view](int x, int y) { return view + (static_cast<size_t>(y) * kViewWidth + x) * 3; };
  for (int row = 0; row < kCellHeight; ++row) {
    const Between y = between(kPartBottom + row, alongY, kViewHeight);
    for (int column = 0; column < kCellWidth; ++column) {
      const Between x = between(kPartLeft + column, alongX, kViewWidth);
      unsigned char* out = part + (static_cast<size_t>(row) * kCellWidth + column) * 3;
      for (int k = 0; k < 3; ++k) {
        const double below =
            at(x.low, y.low)[k] + (at(x.high, y.low)[k] - at(x.low, y.low)[k]) * x.toward;
        const double above =
            at(x.low, y.high)[k] + (at(x.high, y.high)[k] - at(x.low, y.high)[k]) * x.toward;
        out[k] = static_cast<unsigned char>(
            clampTo(static_cast<int>(below + (above - below) * y.toward + 0.5), 0, 255));
      }
    }
  }
}
