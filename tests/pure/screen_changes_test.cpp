// SPDX-License-Identifier: MIT
#include "widgets/screen_changes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// What changed since the last present, kept as few rectangles that cover
// every pixel added and no pixel outside the screen.
TEST(ScreenChanges, CoverWhatWasAddedInFewRectangles) {
  using Rects = std::vector<ScreenRect>;
  struct Case {
    const char* what;
    Rects added;
    Rects kept;  // in the order kept
  };
  const Case cases[] = {
      {"outside the screen", {{640, 0, 10, 10}, {-20, 5, 20, 5}, {5, 480, 1, 1}, {3, 3, 0, 9}}, {}},
      {"cut at the screen's edges", {{-4, 470, 20, 20}}, {{0, 470, 16, 10}}},
      {"two cells side by side", {{113, 9, 104, 85}, {217, 9, 104, 85}}, {{113, 9, 208, 85}}},
      {"one inside another", {{100, 100, 50, 50}, {110, 110, 5, 5}}, {{100, 100, 50, 50}}},
      {"apart", {{0, 0, 10, 10}, {600, 400, 10, 10}}, {{0, 0, 10, 10}, {600, 400, 10, 10}}},
      {"overlapping corners, kept apart",
       {{0, 0, 10, 10}, {5, 5, 10, 10}},
       {{0, 0, 10, 10}, {5, 5, 10, 10}}},
      {"a third joins the two apart into one",
       {{0, 0, 10, 10}, {20, 0, 10, 10}, {10, 0, 10, 10}},
       {{0, 0, 30, 10}}},
      {"no overflow at the ints' ends",
       {{2147483600, 0, 1000, 10}, {-2147483600, 0, 2147483647, 10}},
       {{0, 0, 47, 10}}},
  };
  for (const Case& c : cases) {
    ScreenChanges changes{};
    for (const ScreenRect& r : c.added) addScreenChange(&changes, r);
    EXPECT_FALSE(changes.anywhere) << c.what;
    ASSERT_EQ(changes.count, static_cast<int>(c.kept.size())) << c.what;
    for (int i = 0; i < changes.count; ++i) {
      const ScreenRect& got = changes.rects[i];
      const ScreenRect& want = c.kept[static_cast<size_t>(i)];
      EXPECT_TRUE(got.x == want.x && got.y == want.y && got.width == want.width &&
                  got.height == want.height)
          << c.what << ": rectangle " << i << " is " << got.x << ", " << got.y << " " << got.width
          << " x " << got.height;
    }
  }

  // More rectangles apart than there is room for: all within one, which
  // covers each.
  ScreenChanges many{};
  for (int i = 0; i <= kMaxScreenChanges; ++i) addScreenChange(&many, {i * 60, i * 40, 5, 5});
  ASSERT_EQ(many.count, 1);
  EXPECT_TRUE(many.rects[0].x == 0 && many.rects[0].y == 0 &&
              many.rects[0].width == kMaxScreenChanges * 60 + 5 &&
              many.rects[0].height == kMaxScreenChanges * 40 + 5);

  // Once anywhere, rectangles add nothing.
  ScreenChanges anywhere{};
  anywhere.anywhere = true;
  addScreenChange(&anywhere, {0, 0, 10, 10});
  EXPECT_EQ(anywhere.count, 0);
}

}  // namespace
