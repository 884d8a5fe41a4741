// SPDX-License-Identifier: MIT
// The outline, line and bevel primitives: the pixels each lights, and the
// GL state each sets for itself and leaves behind, whatever an earlier
// routine left.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <vector>

#include "shell/shell.h"
#include "support/pixel_checks.h"
#include "support/test_support.h"
#include "widgets/draw.h"
#include "widgets/screen.h"

namespace {

GLint PolygonMode() {
  GLint modes[2] = {0, 0};
  glGetIntegerv(GL_POLYGON_MODE, modes);
  EXPECT_EQ(modes[0], modes[1]) << "front and back differ";
  return modes[0];
}

// The white pixels of the screen within r.
PixelSet WhiteIn(Rect r) { return Snapshot().Of(r, kWhite); }

TEST(Outline, LightsTheRowsAndColumnsBelowAndLeftOfItsEdgesAndKeepsTheMode) {
  struct Case {
    int left, bottom, right, top;
    GLenum modeBefore;
  };
  for (const Case& c : {Case{100, 100, 140, 120, GL_FILL}, Case{100, 100, 140, 120, GL_LINE},
                        Case{113, 9, 634, 435, GL_FILL}, Case{119, 411, 139, 431, GL_LINE}}) {
    SCOPED_TRACE(testing::Message() << c.left << ", " << c.bottom << " .. " << c.right << ", "
                                    << c.top << (c.modeBefore == GL_LINE ? " in line mode" : ""));
    ResetGameState();
    FillScreen(kBlack);
    SelectWindowBuffer(GL_FRONT);
    glPolygonMode(GL_FRONT_AND_BACK, c.modeBefore);
    glColor3f(1.0f, 1.0f, 1.0f);
    outlineRect(c.left, c.bottom, c.right, c.top);
    EXPECT_EQ(PolygonMode(), static_cast<GLint>(c.modeBefore));

    PixelSet expected;
    for (int x = c.left - 1; x <= c.right - 1; ++x) {
      expected.insert({x, c.bottom - 1});
      expected.insert({x, c.top - 1});
    }
    for (int y = c.bottom - 1; y <= c.top - 1; ++y) {
      expected.insert({c.left - 1, y});
      expected.insert({c.right - 1, y});
    }
    expected.erase({c.left - 1, c.bottom - 1});  // the one corner no edge lights
    EXPECT_EQ(WhiteIn(Rect{0, 0, kWindowWidth, kWindowHeight}), expected);
  }
}

TEST(Line, LightsOneRowOrColumnBelowOrLeftOfItsCoordinate) {
  ResetGameState();
  FillScreen(kBlack);
  SelectWindowBuffer(GL_FRONT);
  glColor3f(1.0f, 1.0f, 1.0f);
  drawLine(0, 300, 649, 300);  // past the screen's right edge
  drawLine(200, 100, 200, 50);
  PixelSet expected;
  for (int x = 0; x < kWindowWidth; ++x) expected.insert({x, 299});
  for (int y = 50; y < 100; ++y) expected.insert({199, y});
  EXPECT_EQ(WhiteIn(Rect{0, 0, kWindowWidth, kWindowHeight}), expected);
}

// A bevel draws filled, and leaves fill mode, also after a routine that
// left line mode and a window buffer selected.
TEST(Bevel, SetsItsOwnFillMode) {
  ResetGameState();
  FillScreen(kWhite);
  DRAW_BEVEL(200, 200, 260, 230, 2, kGreyLight, kGreyShadow);
  const Snapshot filled;

  FillScreen(kWhite);
  LeaveHostileState();
  DRAW_BEVEL(200, 200, 260, 230, 2, kGreyLight, kGreyShadow);
  EXPECT_EQ(PolygonMode(), GL_FILL);
  SCREEN_DRAW();
  const Snapshot afterHostile;
  EXPECT_TRUE(afterHostile.SameAs(filled, Rect{0, 0, kWindowWidth, kWindowHeight}));
  EXPECT_EQ(afterHostile.Of(Rect{198, 198, 64, 34}, kLightGrey).size() +
                afterHostile.Of(Rect{198, 198, 64, 34}, kShadowGrey).size(),
            static_cast<size_t>(60 * 30 - 56 * 26));
}

// A block of pixels lands where glDrawPixels puts it and nowhere else:
// each byte of the part drawn at its pixel, the pixels outside the screen
// dropped, nothing at all when its corner lies outside the screen; on
// either way of keeping the screen. The noise tells any flip, shift or
// swapped channel.
TEST(PixelBlock, DrawsEachByteWhereItsPixelIsAndNothingElse) {
  struct Case {
    const char* what;
    int x, y, width, height, rowPixels, skipX, skipY;
  };
  const Case cases[] = {
      {"a tile inside", 218, 10, 104, 85, 104, 0, 0},
      {"one pixel", 0, 0, 1, 1, 1, 0, 0},
      {"odd widths", 101, 203, 7, 5, 7, 0, 0},
      {"a part of a larger block", 300, 120, 104, 85, 520, 208, 170},
      {"past the right and top edges", 600, 430, 104, 85, 104, 0, 0},
      {"its corner left of the screen", -5, 100, 104, 85, 104, 0, 0},
      {"its corner below the screen", 100, -3, 104, 85, 104, 0, 0},
      // Blocks as large as the list's region and larger.
      {"the list's region", 225, 20, 300, 400, 300, 0, 0},
      {"a large part of a larger block", 100, 50, 301, 251, 640, 17, 33},
      {"a large block past the right and top edges", 500, 300, 300, 200, 300, 0, 0},
      {"a large block with its corner left of the screen", -5, 100, 300, 200, 300, 0, 0},
      {"a large block with its corner below the screen", 100, -3, 300, 200, 300, 0, 0},
      {"the whole screen", 0, 0, 640, 480, 640, 0, 0},
  };
  const std::vector<unsigned char> bytes = NoiseBytes(640 * 480 * 3, 0x5EEDu);
  for (ScreenWay way : {ScreenWay::kFlippedTexture, ScreenWay::kBlit}) {
    if (!SCREEN_OPEN_AS(way)) continue;  // a driver that cannot flip a framebuffer
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << c.what << (way == ScreenWay::kBlit ? ", blitted screen" : ""));
      ResetGameState();
      FillScreen(kBlack);
      // Alignments that the rows of odd widths would not meet: the block
      // sets its own.
      glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
      drawPixelBlockPart(c.x, c.y, c.width, c.height, bytes.data(), c.rowPixels, c.skipX, c.skipY);
      GLint alignment = 0;
      glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
      EXPECT_EQ(alignment, 8);

      const bool drawn = c.x >= 0 && c.y >= 0;
      const std::vector<unsigned char> shown = ReadBlock(0, 0, kWindowWidth, kWindowHeight);
      int wrong = 0;
      for (int y = 0; y < kWindowHeight; ++y) {
        for (int x = 0; x < kWindowWidth; ++x) {
          const int i = x - c.x;
          const int j = y - c.y;
          Rgb want = kBlack;
          if (drawn && i >= 0 && j >= 0 && i < c.width && j < c.height) {
            const unsigned char* p = &bytes[((c.skipY + j) * c.rowPixels + c.skipX + i) * 3];
            want = Rgb{p[0], p[1], p[2]};
          }
          const unsigned char* q = &shown[(y * kWindowWidth + x) * 3];
          const Rgb got{q[0], q[1], q[2]};
          if (got != want && ++wrong <= 5)
            ADD_FAILURE() << "pixel (" << x << ", " << y << ") " << got << " not " << want;
        }
      }
      EXPECT_EQ(wrong, 0);
    }
  }
  ASSERT_TRUE(SCREEN_OPEN());
}

// The flat primitives give their colour to each vertex: in each of the
// game's colour levels they draw the pixels of the same shape drawn alone
// with the colour set before it, as plain GL does, also when another shape
// in another colour follows it; and each leaves the current colour as the
// routines after it expect (a text drawn next takes it). A colour level
// the game does not use yet belongs in this table before it is drawn.
TEST(FlatPrimitives, DrawInTheCurrentColourAsPlainGlDoesAndKeepIt) {
  struct Shape {
    const char* what;
    void (*game)();
    void (*plain)();
  };
  // The same shapes with the colour given before glBegin.
  const Shape shapes[] = {
      {"a fill", [] { fillRect(101, 51, 170, 93); },
       [] {
         glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
         glBegin(GL_QUADS);
         glVertex2i(101, 93);
         glVertex2i(170, 93);
         glVertex2i(170, 51);
         glVertex2i(101, 51);
         glEnd();
       }},
      {"an outline", [] { outlineRect(101, 51, 170, 93); },
       [] {
         glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
         glBegin(GL_QUADS);
         glVertex2i(101, 51);
         glVertex2i(170, 51);
         glVertex2i(170, 93);
         glVertex2i(101, 93);
         glEnd();
         glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
       }},
      {"a line", [] { drawLine(3, 440, 649, 441); },
       [] {
         glBegin(GL_LINES);
         glVertex2i(3, 440);
         glVertex2i(649, 441);
         glEnd();
       }},
  };
  // Every level in some channel: the three greys, black, white, and the
  // Exit button's face.
  const float colours[][3] = {{kGreyFace, kGreyFace, kGreyFace},
                              {kGreyLight, kGreyShadow, 0.0f},
                              {1.0f, 0.5f, 0.5f},
                              {0.0f, 1.0f, kGreyFace}};
  for (const Shape& shape : shapes) {
    for (const auto& c : colours) {
      SCOPED_TRACE(testing::Message()
                   << shape.what << " in " << c[0] << ", " << c[1] << ", " << c[2]);
      ResetGameState();
      FillScreen(kBlack);
      SCREEN_DRAW();
      glColor3f(c[0], c[1], c[2]);
      shape.plain();
      glFinish();  // the shape drawn alone
      glColor3f(c[2], c[0], c[1]);
      glBegin(GL_QUADS);  // another colour right after, as the main screen does
      glVertex2i(300, 300);
      glVertex2i(310, 300);
      glVertex2i(310, 310);
      glVertex2i(300, 310);
      glEnd();
      const Snapshot plain;

      ResetGameState();
      FillScreen(kBlack);
      glColor3f(c[0], c[1], c[2]);
      shape.game();
      GLfloat kept[4] = {0.0f, 0.0f, 0.0f, 0.0f};
      glGetFloatv(GL_CURRENT_COLOR, kept);
      EXPECT_EQ(kept[0], c[0]);
      EXPECT_EQ(kept[1], c[1]);
      EXPECT_EQ(kept[2], c[2]);
      glColor3f(c[2], c[0], c[1]);
      fillRect(300, 300, 310, 310);
      SCREEN_DRAW();
      const Snapshot game;
      EXPECT_TRUE(game.SameAs(plain, Rect{0, 0, kWindowWidth, kWindowHeight}));
    }
  }
}

// A bevel leaves its second colour as the current one, as a colour given
// before its second half left it.
TEST(Bevel, LeavesItsBottomRightColourCurrent) {
  ResetGameState();
  FillScreen(kWhite);
  glColor3f(1.0f, 0.0f, 0.0f);
  DRAW_BEVEL(200, 200, 260, 230, 2, kGreyLight, kGreyShadow);
  GLfloat kept[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  glGetFloatv(GL_CURRENT_COLOR, kept);
  EXPECT_EQ(kept[0], kGreyShadow);
  EXPECT_EQ(kept[1], kGreyShadow);
  EXPECT_EQ(kept[2], kGreyShadow);
}

}  // namespace
