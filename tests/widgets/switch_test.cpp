// SPDX-License-Identifier: MIT
// A button drawn and pressed as an on/off switch: the indicator box at its
// right end and the indicator texts.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include "shell/shell.h"
#include "support/pixel_checks.h"

namespace {

// For the button at (20, 390) the box interior is 50..79 x 394..405.
const Rect kBoxInside{50, 394, 30, 12};
// Two pixels more than the interior on each side: 50 - 2 = 48, 394 - 2 = 392, 30 + 4 = 34 and 12 +
// 4 = 16.
const Rect kBoxArea{48, 392, 34, 16};  // with its frame

// x is where the baseline starts. A character is 8 pixels wide and the box is centred on column
// 65, so "Off" starts at 65 - 24 / 2 = 53 and "On" at 65 - 16 / 2 = 57.
struct Indicator {
  const char* text;  // nullptr: the box stays empty
  Rgb colour;
  int x;
};

const Indicator kOff{"Off", kRed, 53};
const Indicator kOn{"On", kGreen, 57};
const Indicator kXxx{"xxx", kYellow, 53};
const Indicator kNone{nullptr, kBlack, 0};

testing::AssertionResult Shows(const Snapshot& shot, const Indicator& ind) {
  if (ind.text == nullptr) {
    const PixelSet lit = shot.NotOf(kBoxInside, kBlack);
    if (lit.empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the box is not empty: " << lit.size() << " lit pixels";
  }
  const PixelSet lit = shot.NotOf(kBoxInside, kBlack);
  const PixelSet ink = shot.Of(kBoxInside, ind.colour);
  // Each pixel that is not black must have the indicator's colour, so the remains of an earlier
  // indicator in another colour fail here, before the shape of the text is compared.
  if (lit != ink) {
    return testing::AssertionFailure() << "the box holds colours other than " << ind.colour;
  }
  return TextAt(shot, kBoxArea, ind.colour, ind.x, 396, ind.text);
}

// Whether every pixel of the button and its margin outside the box interior
// is the same in both snapshots.
bool SameOutsideTheBox(const Snapshot& a, const Snapshot& b) {
  for (int y = 385; y < 415; ++y) {
    for (int x = 15; x < 95; ++x) {
      // The same half-open ranges as kBoxInside: 50 + 30 = 80 and 394 + 12 = 406.
      const bool inBox = x >= 50 && x < 80 && y >= 394 && y < 406;
      if (!inBox && a.At(x, y) != b.At(x, y)) return false;
    }
  }
  return true;
}

struct Point {
  const char* what;
  int x;
  int y;
  Rgb colour;
};

TEST(Switch, DrawLargeStoresTheBoxAndDrawsItSunkenInTheFace) {
  ResetGameState();
  FillScreen(kMagenta);
  // State 2 has no indicator and the label is empty, so no text covers the interior or the points
  // probed below.
  BUTTON b(20, 390, "");
  b.state = 2;
  LeaveHostileState();
  b.DRAW_LARGE();
  // Right and top are exclusive: the last interior column is 79, the last row 405.
  EXPECT_EQ(b.boxLeft, 50);
  EXPECT_EQ(b.boxRight, 80);
  EXPECT_EQ(b.boxBottom, 394);
  EXPECT_EQ(b.boxTop, 406);
  const Snapshot shot;
  EXPECT_TRUE(shot.All(kBoxInside, kBlack));
  // Sunken means dark above and left, light below and right; the button's own bevel is the other
  // way round, light at row 408 and dark at row 391.
  const Point points[] = {
      {"box frame top", 65, 406, kShadowGrey},
      {"box frame top, outer", 65, 407, kShadowGrey},
      {"box frame left", 49, 400, kShadowGrey},
      {"box frame left, outer", 48, 400, kShadowGrey},
      {"box frame bottom", 65, 393, kLightGrey},
      {"box frame bottom, outer", 65, 392, kLightGrey},
      {"box frame right", 80, 400, kLightGrey},
      {"box frame right, outer", 81, 400, kLightGrey},
      {"face left of the box", 47, 400, kFaceGrey},
      {"face right of the box", 82, 400, kFaceGrey},
      {"button bevel above", 65, 408, kLightGrey},
      {"button bevel below", 65, 391, kShadowGrey},
      {"margin", 90, 400, kBlack},
      {"background", 92, 400, kMagenta},
  };
  for (const Point& p : points) {
    EXPECT_EQ(shot.At(p.x, p.y), p.colour) << p.what << " at (" << p.x << ", " << p.y << ")";
  }
}

TEST(Switch, DrawLargeShowsTheIndicatorOfItsState) {
  struct Case {
    int state;
    Indicator shown;
  };
  const Case cases[] = {{0, kOff}, {1, kOn}, {-1, kXxx}, {2, kNone}, {-7, kNone}};
  for (const Case& c : cases) {
    ResetGameState();
    FillScreen(kBlack);
    BUTTON b(20, 390, "Switch");
    b.state = c.state;
    b.DRAW_LARGE();
    const Snapshot shot;
    EXPECT_TRUE(Shows(shot, c.shown)) << "state " << c.state;
    // The label is centred on the whole face; the box covers all of it
    // right of x + 28.
    EXPECT_TRUE(TextAt(shot, Rect{20, 390, 28, 20}, kWhite, 31, 395, "Switch"));
    // The label is 6 * 8 = 48 pixels wide from column 31 and would reach column 78, so white from
    // column 48 on would mean that it was drawn over the box.
    EXPECT_TRUE(shot.Of(Rect{48, 385, 50, 30}, kWhite).empty()) << "state " << c.state;
  }
}

TEST(Switch, ClickLargeShowsTheIndicatorOfItsArgumentOnly) {
  struct Case {
    int state;
    int pressed;
    Indicator shown;
  };
  // An argument of -1 empties the box, though DRAW_LARGE shows "xxx" for state -1. The cases {-1,
  // -1} and {1, 5} also check that the indicator already there is wiped.
  const Case cases[] = {
      {0, 1, kOn}, {1, 0, kOff}, {0, 0, kOff}, {0, -1, kNone}, {-1, -1, kNone}, {1, 5, kNone},
  };
  for (const Case& c : cases) {
    ResetGameState();
    FillScreen(kBlue);
    BUTTON b(20, 390, "Switch");
    b.state = c.state;
    b.DRAW_LARGE();
    const Snapshot before;
    glPixelStorei(GL_PACK_ALIGNMENT, 4);  // reading the snapshot set it to 1
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    LeaveHostileState();
    b.CLICK_LARGE(c.pressed);
    GLint pack = 0;
    GLint unpack = 0;
    // Queried before the second snapshot, because taking one sets the pack alignment to 1 and
    // would hide the value CLICK_LARGE left.
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    const Snapshot after;
    EXPECT_TRUE(Shows(after, c.shown)) << "state " << c.state << ", pressed " << c.pressed;
    EXPECT_TRUE(SameOutsideTheBox(before, after))
        << "state " << c.state << ", pressed " << c.pressed;
    EXPECT_EQ(b.state, c.state);
    EXPECT_EQ(b.savedPixels, nullptr);
    EXPECT_EQ(pack, 1);
    EXPECT_EQ(unpack, 1);
  }
}

TEST(Switch, DrawLargeAfterAPressShowsTheStateAgain) {
  ResetGameState();
  FillScreen(kBlack);
  BUTTON b(20, 390, "Switch");
  b.DRAW_LARGE();
  b.CLICK_LARGE(1);
  EXPECT_TRUE(Shows(Snapshot(), kOn));
  // CLICK_LARGE(1) did not store its argument, so this draws the state the button was constructed
  // with. A caller that wants the switch to stay on has to set state itself.
  b.DRAW_LARGE();
  EXPECT_TRUE(Shows(Snapshot(), kOff));
}

}  // namespace
