// SPDX-License-Identifier: MIT
// Panels (frame, CLEAR, PAINT, DrawTEXT) and the text primitives.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "shell/shell.h"
#include "support/pixel_checks.h"
#include "widgets/screen.h"

namespace {

struct Point {
  const char* what;
  int x;
  int y;
  Rgb colour;
};

// A panel with left 200, bottom 200, right 250, top 230.
TEST(Panel, DrawPutsATwoPixelSunkenFrameAroundTheUntouchedInterior) {
  ResetGameState();
  FillScreen(kWhite);
  WINDOW panel(200, 200, 50, 30);
  LeaveHostileState();
  panel.DRAW();
  const Snapshot shot;

  const Rect inside{200, 200, 50, 30};
  EXPECT_TRUE(shot.All(inside, kWhite)) << "the interior was touched";
  const Rect framed = Grow(inside, 2);
  // The frame's area: 54 * 34 - 50 * 30 = 336 pixels. The interior was just found all white, so if
  // the two greys together make up 336 pixels, they fill the ring without a gap.
  const size_t ring = static_cast<size_t>(framed.w) * framed.h - inside.w * inside.h;
  EXPECT_EQ(shot.Of(framed, kShadowGrey).size() + shot.Of(framed, kLightGrey).size(), ring);
  // One pixel further out than the frame. Of its 56 * 36 = 2016 pixels, 2016 - 54 * 34 = 180 lie
  // outside the frame and must still be white, so a frame three pixels wide would fail.
  const Rect beyond = Grow(inside, 3);
  const PixelSet outside = shot.Of(beyond, kWhite);
  EXPECT_EQ(outside.size() - inside.w * inside.h,
            static_cast<size_t>(beyond.w) * beyond.h - static_cast<size_t>(framed.w) * framed.h);

  const Point points[] = {
      {"top, outer row", 225, 231, kShadowGrey},     {"top, inner row", 225, 230, kShadowGrey},
      {"left, outer column", 198, 215, kShadowGrey}, {"left, inner column", 199, 215, kShadowGrey},
      {"bottom, outer row", 225, 198, kLightGrey},   {"bottom, inner row", 225, 199, kLightGrey},
      {"right, inner column", 250, 215, kLightGrey}, {"right, outer column", 251, 215, kLightGrey},
      {"top left corner", 198, 231, kShadowGrey},    {"bottom right corner", 251, 198, kLightGrey},
  };
  for (const Point& p : points) {
    EXPECT_EQ(shot.At(p.x, p.y), p.colour) << p.what << " at (" << p.x << ", " << p.y << ")";
  }
}

TEST(Panel, DrawWritesTheTitleInLightGreyFromTheBottomLeftCorner) {
  ResetGameState();
  FillScreen(kBlack);
  WINDOW panel(200, 200, 120, 30);
  // A new panel has an empty title, which is why DRAW leaves the interior untouched in the frame
  // test above.
  EXPECT_STREQ(panel.title, "");
  snprintf(panel.title, sizeof panel.title, "%s", "Tilora");
  panel.DRAW();
  const Snapshot shot;
  EXPECT_TRUE(TextAt(shot, Rect{200, 200, 120, 30}, kLightGrey, 200, 200, "Tilora"));
}

TEST(Panel, ClearOfThePlayAreaBlackensItsInteriorAndKeepsTheFrame) {
  ResetGameState();
  FillScreen(kWhite);
  PLAY_WINDOW.DRAW();
  // Yellow all over the interior first, so that the black found later can only come from CLEAR;
  // the white points beyond the frame show that it does not reach past it.
  PLAY_WINDOW.PAINT(1.0f, 1.0f, 0.0f);
  LeaveHostileState();
  PLAY_WINDOW.CLEAR();
  const Snapshot shot;

  // The interior ends where the frame begins: 113 + 521 = 634 is the right frame's inner column,
  // and 9 + 426 = 435 the top frame's inner row.
  EXPECT_TRUE(shot.All(Rect{113, 9, 521, 426}, kBlack));  // columns 113..633, rows 9..434
  const Point points[] = {
      {"frame top", 370, 435, kShadowGrey},  {"frame top, outer", 370, 436, kShadowGrey},
      {"frame left", 112, 200, kShadowGrey}, {"frame left, outer", 111, 200, kShadowGrey},
      {"frame bottom", 370, 8, kLightGrey},  {"frame bottom, outer", 370, 7, kLightGrey},
      {"frame right", 634, 200, kLightGrey}, {"frame right, outer", 635, 200, kLightGrey},
      {"beyond the top", 370, 437, kWhite},  {"beyond the left", 110, 200, kWhite},
      {"beyond the bottom", 370, 6, kWhite}, {"beyond the right", 636, 200, kWhite},
  };
  for (const Point& p : points) {
    EXPECT_EQ(shot.At(p.x, p.y), p.colour) << p.what << " at (" << p.x << ", " << p.y << ")";
  }
}

TEST(Panel, BlankBlackensExactlyTheInteriorOfTheBackBuffer) {
  ResetGameState();
  FillScreen(kWhite);
  WINDOW panel(300, 100, 40, 25);
  LeaveHostileState();
  // The panel has no frame here, since DRAW was not called, so the pixels right next to the
  // interior must still be white: 42 * 27 - 40 * 25 = 134 of them.
  panel.BLANK();
  const Snapshot shot;
  const Rect inside{300, 100, 40, 25};
  EXPECT_TRUE(shot.All(inside, kBlack));
  const Rect around = Grow(inside, 1);
  EXPECT_EQ(shot.Of(around, kWhite).size(),
            static_cast<size_t>(around.w) * around.h - inside.w * inside.h);
}

TEST(Panel, PaintFillsExactlyTheInterior) {
  struct Case {
    float r, g, b;
    Rgb colour;
  };
  // Between them the two colours give each component both as 0 and as 1.
  const Case cases[] = {{0.0f, 0.0f, 1.0f, kBlue}, {1.0f, 1.0f, 0.0f, kYellow}};
  for (const Case& c : cases) {
    ResetGameState();
    FillScreen(kWhite);
    WINDOW panel(300, 100, 40, 25);
    LeaveHostileState();
    panel.PAINT(c.r, c.g, c.b);
    const Snapshot shot;
    const Rect inside{300, 100, 40, 25};
    EXPECT_TRUE(shot.All(inside, c.colour)) << c.colour;
    const Rect around = Grow(inside, 1);
    EXPECT_EQ(shot.Of(around, kWhite).size(),
              static_cast<size_t>(around.w) * around.h - inside.w * inside.h)
        << c.colour;
  }
}

// One DrawTEXT call of the three overloads.
struct PanelText {
  // Selects the overload and with it which one of i, d and s is passed; the other two are ignored.
  enum Kind { kInt, kDouble, kText } kind;
  int i;
  double d;
  std::string s;
  std::string shown;  // the text that appears
  int x;              // where its baseline starts
};

// The type of the last argument picks the overload, so each kind needs a call of its own.
void DrawPanelText(WINDOW& panel, const PanelText& c, float r, float g, float b) {
  switch (c.kind) {
    case PanelText::kInt:
      panel.DrawTEXT(r, g, b, c.i);
      break;
    case PanelText::kDouble:
      panel.DrawTEXT(r, g, b, c.d);
      break;
    case PanelText::kText:
      panel.DrawTEXT(r, g, b, c.s.c_str());
      break;
  }
}

TEST(Panel, DrawTextCentresTheTextWithoutClearing) {
  // The start is the panel's middle, 7 + 100 / 2 = 57, less 7 for each whole pair of characters:
  // "Hello" has two pairs and starts at 57 - 14 = 43, and "-0.250000" with nine characters starts
  // at 57 - 7 * 4 = 29, like "2.500000" with eight. Doubles appear with six decimals.
  const PanelText cases[] = {
      {PanelText::kInt, 42, 0, "", "42", 50},
      {PanelText::kDouble, 0, 2.5, "", "2.500000", 29},
      {PanelText::kInt, 7, 0, "", "7", 57},
      {PanelText::kInt, -12345, 0, "", "-12345", 36},
      {PanelText::kDouble, 0, -0.25, "", "-0.250000", 29},
      {PanelText::kText, 0, 0, "Hello", "Hello", 43},
      {PanelText::kText, 0, 0, "", "", 57},
  };
  for (const PanelText& c : cases) {
    ResetGameState();
    FillScreen(kBlack);
    WINDOW panel(7, 450, 100, 20);
    panel.PAINT(0.0f, 0.0f, 1.0f);  // earlier content, to be kept
    LeaveHostileState();
    DrawPanelText(panel, c, 1.0f, 1.0f, 0.0f);
    const Snapshot shot;
    const Rect inside{7, 450, 100, 20};
    const Rect around{0, 440, 200, 40};
    // Everything in the panel that is not the earlier blue is text.
    EXPECT_EQ(shot.NotOf(inside, kBlue), shot.Of(inside, kYellow)) << c.shown;
    // An empty text must leave no yellow beside the panel either, so the wider area is searched.
    if (c.shown.empty()) {
      EXPECT_TRUE(shot.Of(around, kYellow).empty());
    } else {
      EXPECT_TRUE(TextAt(shot, around, kYellow, c.x, 455, c.shown));
    }
  }
}

TEST(Panel, DrawTextDrawsAtMost79Characters) {
  char huge[400];
  snprintf(huge, sizeof huge, "%lf", 1e300);
  const std::string hugeText(huge);
  // Makes sure that the number's text is far over the limit, so that the double overload really
  // has to cut it.
  ASSERT_GT(hugeText.size(), 300u);
  // The length must be cut before the text is centred: with all 200 characters counted, the start
  // would be 273 - 7 * 100 = -427 instead of 0. Exactly 79 characters must come out whole.
  const PanelText cases[] = {
      {PanelText::kText, 0, 0, std::string(200, 'H'), std::string(79, 'H'), 0},
      {PanelText::kText, 0, 0, std::string(79, 'H'), std::string(79, 'H'), 0},
      {PanelText::kDouble, 0, 1e300, "", hugeText.substr(0, 79), 0},
  };
  for (const PanelText& c : cases) {
    ResetGameState();
    FillScreen(kBlack);
    // An empty panel at x 273: 79 characters start at 273 - 7 * 39 = 0 and
    // end at column 631, so an 80th would show in columns 632..639.
    WINDOW panel(273, 200, 0, 20);
    DrawPanelText(panel, c, 1.0f, 1.0f, 1.0f);
    const Snapshot shot;
    EXPECT_TRUE(TextAt(shot, Rect{0, 190, 640, 30}, kWhite, 0, 205, c.shown))
        << c.shown.size() << " characters";
  }
}

using TextFunction = void (*)(int, int, const char*);

// OpenGL copies the current colour into the raster state when the raster position is set, and
// bitmaps are drawn in that copy. A colour set after the position would not reach the text.
TEST(Text, ColouredVariantsSetTheirColourBeforeThePosition) {
  struct Case {
    TextFunction draw;
    Rgb colour;
  };
  const Case cases[] = {
      {TEXT_8_X_13_WHITE, kWhite}, {TEXT_8_X_13_BLACK, kBlack}, {TEXT_8_X_13_RED, kRed},
      {TEXT_8_X_13_GREEN, kGreen}, {TEXT_8_X_13_BLUE, kBlue},
  };
  for (const Case& c : cases) {
    ResetGameState();
    // Magenta is none of the five text colours, so black and white text both stand out from it.
    FillScreen(kMagenta);
    glColor3f(0.2f, 0.4f, 0.6f);  // a colour the text must not take
    c.draw(300, 100, "Tilora 7");
    const Snapshot shot;
    const Rect around = Grow(TextBox(300, 100, 8), 4);
    EXPECT_EQ(shot.NotOf(around, kMagenta), shot.Of(around, c.colour)) << c.colour;
    EXPECT_TRUE(TextAt(shot, around, c.colour, 300, 100, "Tilora 7"));
  }
}

TEST(Text, PlainVariantsKeepTheCurrentColour) {
  struct Case {
    const char* name;
    TextFunction draw;
  };
  const Case cases[] = {
      {"8 x 13", TEXT_8_X_13},
      {"Helvetica 18", TEXT_HELVETICA_18},
      {"Helvetica 12", TEXT_HELVETICA_12},
      {"Helvetica 10", TEXT_HELVETICA_10},
  };
  const Rect around{290, 90, 200, 40};
  // Same order as cases; entry 0 is the 8 x 13 font, the only one compared with reference glyphs
  // below.
  PixelSet inks[4];
  for (int i = 0; i < 4; ++i) {
    ResetGameState();
    FillScreen(kMagenta);
    glColor3f(0.0f, 1.0f, 0.0f);
    cases[i].draw(300, 100, "Tilora");
    const Snapshot shot;
    inks[i] = shot.Of(around, kGreen);
    EXPECT_FALSE(inks[i].empty()) << cases[i].name;
    EXPECT_EQ(shot.NotOf(around, kMagenta), inks[i]) << cases[i].name;
    for (const auto& p : inks[i]) {
      EXPECT_GE(p.first, 300) << cases[i].name << " draws left of its start";
      // Allows five rows for strokes that go under the baseline.
      EXPECT_GE(p.second, 100 - 5) << cases[i].name << " draws far below its baseline";
    }
  }
  EXPECT_EQ(inks[0], GlyphPixels(300, 100, "Tilora"));
  // Four different fonts.
  for (int i = 0; i < 4; ++i) {
    // Compares each pair once; two functions that drew with the same font would give equal sets.
    for (int j = i + 1; j < 4; ++j) EXPECT_NE(inks[i], inks[j]) << cases[i].name << cases[j].name;
  }
}

TEST(Text, EmptyTextDrawsNothingButSetsThePosition) {
  ResetGameState();
  FillScreen(kBlack);
  TEXT_8_X_13_WHITE(300, 100, "");
  // Zeros, so that a query that wrote nothing could not pass. The query answers in window
  // coordinates, so 300 and 100 come back only while one drawing unit is one pixel.
  GLfloat pos[4] = {0, 0, 0, 0};
  glGetFloatv(GL_CURRENT_RASTER_POSITION, pos);
  EXPECT_FLOAT_EQ(pos[0], 300.0f);
  EXPECT_FLOAT_EQ(pos[1], 100.0f);
  EXPECT_TRUE(Snapshot().All(Rect{0, 0, 640, 480}, kBlack));
}

TEST(Text, TextGoesToTheSelectedBufferOnly) {
  ResetGameState();
  FillScreen(kBlack);
  // The word is written while the front buffer is selected. After SCREEN_DRAW the snapshot must be
  // black throughout, so none of it may have landed in the pixels the snapshot reads.
  SelectWindowBuffer(GL_FRONT);
  TEXT_8_X_13_WHITE(300, 100, "front");
  SCREEN_DRAW();
  EXPECT_TRUE(Snapshot().All(Rect{0, 0, 640, 480}, kBlack));
}

TEST(Text, Clear8x13BlackensFromThreeBelowItsFirstRow) {
  struct Case {
    int x1, y1, x2, y2;
  };
  const Case cases[] = {{200, 103, 260, 115}, {50, 10, 80, 22}};
  for (const Case& c : cases) {
    ResetGameState();
    FillScreen(kWhite);
    LeaveHostileState();
    CLEAR_8_X_13(c.x1, c.y1, c.x2, c.y2);
    const Snapshot shot;
    // x2 and y2 are exclusive, and three rows below y1 are cleared too: {200, 103, 260, 115} gives
    // columns 200..259 and rows 100..114, 60 x 15 pixels. The ring of 62 * 17 - 60 * 15 = 154
    // pixels around them must stay white.
    const Rect cleared{c.x1, c.y1 - 3, c.x2 - c.x1, c.y2 - c.y1 + 3};
    EXPECT_TRUE(shot.All(cleared, kBlack));
    const Rect around = Grow(cleared, 1);
    EXPECT_EQ(shot.Of(around, kWhite).size(),
              static_cast<size_t>(around.w) * around.h - cleared.w * cleared.h);
  }
}

}  // namespace
