// SPDX-License-Identifier: MIT
// The part of the picture that the won game shows in the blank's home
// cell: taken from the picture, or enlarged from the thumbnail.
#include "puzzle/blank_part.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// A picture whose every pixel tells where it lies (top row first).
std::vector<unsigned char> Picture() {
  std::vector<unsigned char> picture(kPictureBytes);
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      unsigned char* p = &picture[(static_cast<size_t>(y) * kPictureWidth + x) * 3];
      p[0] = static_cast<unsigned char>(x % 256);
      p[1] = static_cast<unsigned char>(y % 256);
      p[2] = static_cast<unsigned char>((x / 256) * 16 + y / 256);
    }
  }
  return picture;
}

TEST(BlankPart, FromThePictureIsItsBottomRightCell) {
  const std::vector<unsigned char> picture = Picture();
  std::vector<unsigned char> part(kBlockBytes);
  blankPartFromPicture(picture.data(), part.data());
  for (int row = 0; row < kCellHeight; ++row) {  // bottom row first
    for (int column = 0; column < kCellWidth; ++column) {
      const int x = kPictureWidth - kCellWidth + column;
      const int y = kPictureHeight - 1 - row;
      const unsigned char* got = &part[(static_cast<size_t>(row) * kCellWidth + column) * 3];
      const unsigned char* want = &picture[(static_cast<size_t>(y) * kPictureWidth + x) * 3];
      ASSERT_TRUE(got[0] == want[0] && got[1] == want[1] && got[2] == want[2])
          << "part pixel (" << column << ", " << row << ")";
    }
  }
}

// A thumbnail (bottom row first) of colour f(x, y).
template <typename F>
std::vector<unsigned char> View(F f) {
  std::vector<unsigned char> view(kViewBytes);
  for (int y = 0; y < kViewHeight; ++y) {
    for (int x = 0; x < kViewWidth; ++x) {
      const int v = f(x, y);
      unsigned char* p = &view[(static_cast<size_t>(y) * kViewWidth + x) * 3];
      p[0] = p[1] = p[2] = static_cast<unsigned char>(v);
    }
  }
  return view;
}

TEST(BlankPart, FromTheViewTakesTheViewsBottomRight) {
  std::vector<unsigned char> part(kBlockBytes);
  // A thumbnail of one colour gives a part of that colour.
  blankPartFromView(View([](int, int) { return 77; }).data(), part.data());
  for (size_t i = 0; i < part.size(); ++i) ASSERT_EQ(part[i], 77) << i;

  // Light where the blank's home lies in the thumbnail (its right 18
  // columns, its bottom 15 rows, the last of them in part), dark elsewhere:
  // the part is light but along its top edge, where it meets the dark.
  const int right = kViewWidth - (kViewWidth * kCellWidth) / kPictureWidth;  // 72
  const int top = 15;
  blankPartFromView(View([&](int x, int y) { return x >= right && y < top ? 200 : 0; }).data(),
                    part.data());
  auto at = [&](int column, int row) {
    return part[(static_cast<size_t>(row) * kCellWidth + column) * 3];
  };
  EXPECT_EQ(at(kCellWidth - 1, 0), 200);
  EXPECT_EQ(at(kCellWidth / 2, kCellHeight / 2), 200);
  EXPECT_EQ(at(kCellWidth - 1, kCellHeight - 1) < 200, true);  // blends toward the dark above
  EXPECT_GT(at(kCellWidth - 1, kCellHeight - 1), 0);

  // A ramp along x: the part rises from left to right, never falling.
  blankPartFromView(View([](int x, int) { return x * 2; }).data(), part.data());
  for (int column = 1; column < kCellWidth; ++column) {
    ASSERT_GE(at(column, 40), at(column - 1, 40)) << column;
  }
  EXPECT_NEAR(at(0, 40), 2 * (kViewWidth * (kPictureWidth - kCellWidth)) / kPictureWidth, 2);
  EXPECT_EQ(at(kCellWidth - 1, 40), 2 * (kViewWidth - 1));
}

}  // namespace
