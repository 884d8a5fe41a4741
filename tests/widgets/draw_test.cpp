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

// How many pixels of the screen differ from a block drawn with its
// lower-left pixel at (left, bottom) on black: the block's pixel i from its
// left and j from its bottom has the bytes at pixelAt(i, j), the pixels
// outside the screen are dropped, and nothing at all is drawn when the
// corner lies outside the screen. The first few are reported.
template <typename PixelAt>
int WrongPixelsOnBlack(int left, int bottom, int width, int height, PixelAt pixelAt) {
  const bool drawn = left >= 0 && bottom >= 0;
  const std::vector<unsigned char> shown = ReadBlock(0, 0, kWindowWidth, kWindowHeight);
  int wrong = 0;
  for (int y = 0; y < kWindowHeight; ++y) {
    for (int x = 0; x < kWindowWidth; ++x) {
      const int i = x - left;
      const int j = y - bottom;
      Rgb want = kBlack;
      if (drawn && i >= 0 && j >= 0 && i < width && j < height) {
        const unsigned char* p = pixelAt(i, j);
        want = Rgb{p[0], p[1], p[2]};
      }
      const unsigned char* q = &shown[(y * kWindowWidth + x) * 3];
      const Rgb got{q[0], q[1], q[2]};
      if (got != want && ++wrong <= 5)
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") " << got << " not " << want;
    }
  }
  return wrong;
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

      EXPECT_EQ(WrongPixelsOnBlack(c.x, c.y, c.width, c.height,
                                   [&](int i, int j) {
                                     return &bytes[((c.skipY + j) * c.rowPixels + c.skipX + i) * 3];
                                   }),
                0);
    }
  }
  ASSERT_TRUE(SCREEN_OPEN());
}

// The window x coordinates of the screen whose raster position comes back
// from the projection off a whole pixel, above it and below it (the first
// of each, -1 when there is none).
void RasterOffWholePixel(int* above, int* below) {
  *above = -1;
  *below = -1;
  SCREEN_DRAW();
  for (int x = 0; x < kWindowWidth && (*above < 0 || *below < 0); ++x) {
    glRasterPos2i(x, 10);
    GLfloat position[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    if (position[0] > static_cast<GLfloat>(x) && *above < 0) *above = x;
    if (position[0] < static_cast<GLfloat>(x) && *below < 0) *below = x;
  }
}

// A block given top row first lands as glDrawPixels puts the same rows
// bottom first: inside, at the play area's corner (where the projection
// puts the raster position a rounding error off its pixel), small enough
// to be drawn, past the edges, at corners whose raster position is off a
// whole pixel either way, and nothing at all with its corner outside; on
// either way of keeping the screen.
TEST(PixelBlock, TopFirstLandsAsItsRowsTurnedOver) {
  struct Case {
    const char* what;
    int x, y, width, height;
  };
  int above = 0;
  int below = 0;
  ASSERT_TRUE(SCREEN_OPEN());
  RasterOffWholePixel(&above, &below);
  std::vector<Case> cases = {
      {"the play area", 114, 10, 520, 425},
      {"a tile", 218, 10, 104, 85},
      {"past the right and top edges", 500, 300, 300, 200},
      {"its corner left of the screen", -5, 100, 300, 200},
      {"its corner below the screen", 100, -3, 300, 200},
  };
  if (above >= 0) cases.push_back({"raster position above its pixel", above, 37, 300, 200});
  if (below >= 0) cases.push_back({"raster position below its pixel", below, 41, 300, 200});
  const std::vector<unsigned char> bytes = NoiseBytes(640 * 480 * 3, 0x70F1u);
  for (ScreenWay way : {ScreenWay::kFlippedTexture, ScreenWay::kBlit}) {
    if (!SCREEN_OPEN_AS(way)) continue;  // a driver that cannot flip a framebuffer
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << " at " << c.x << ", " << c.y
                                      << (way == ScreenWay::kBlit ? ", blitted screen" : ""));
      ResetGameState();
      FillScreen(kBlack);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
      drawPixelBlockTopFirst(c.x, c.y, c.width, c.height, bytes.data());
      GLint alignment = 0;
      glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
      EXPECT_EQ(alignment, 8);
      EXPECT_EQ(WrongPixelsOnBlack(
                    c.x, c.y, c.width, c.height,
                    [&](int i, int j) { return &bytes[((c.height - 1 - j) * c.width + i) * 3]; }),
                0);
    }
  }
  ASSERT_TRUE(SCREEN_OPEN());
}

// The same for the blocks drawn bottom row first, at corners whose raster
// position is off a whole pixel: large blocks, which are copied into the
// flipped texture, and a part of a larger block.
TEST(PixelBlock, CornersOffAWholePixelLandWhereGlDrawPixelsPutsThem) {
  int above = 0;
  int below = 0;
  ASSERT_TRUE(SCREEN_OPEN());
  RasterOffWholePixel(&above, &below);
  ASSERT_TRUE(above >= 0 || below >= 0) << "no corner of the screen off a whole pixel to try";
  const std::vector<unsigned char> bytes = NoiseBytes(640 * 480 * 3, 0xC0FFu);
  for (ScreenWay way : {ScreenWay::kFlippedTexture, ScreenWay::kBlit}) {
    if (!SCREEN_OPEN_AS(way)) continue;
    for (int x : {above, below}) {
      if (x < 0) continue;
      for (bool part : {false, true}) {
        SCOPED_TRACE(testing::Message() << "at " << x << (part ? ", a part" : "")
                                        << (way == ScreenWay::kBlit ? ", blitted screen" : ""));
        const int width = part ? 517 : 520;
        const int rowPixels = part ? 640 : 520;
        const int skipX = part ? 33 : 0;
        const int skipY = part ? 21 : 0;
        ResetGameState();
        FillScreen(kBlack);
        drawPixelBlockPart(x, 10, width, 425, bytes.data(), rowPixels, skipX, skipY);
        EXPECT_EQ(WrongPixelsOnBlack(x, 10, width, 425,
                                     [&](int i, int j) {
                                       return &bytes[((skipY + j) * rowPixels + skipX + i) * 3];
                                     }),
                  0);
      }
    }
  }
  ASSERT_TRUE(SCREEN_OPEN());
}

}  // namespace
