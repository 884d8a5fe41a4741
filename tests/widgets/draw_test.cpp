// SPDX-License-Identifier: MIT
// The outline, line and bevel primitives: the pixels each lights, and the
// GL state each sets for itself and leaves behind, whatever an earlier
// routine left.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/layout.h"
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

// The screen filled with noise, so that any pixel written that should not
// be, or left that should be written, shows.
void FillScreenWithNoise(unsigned int seed) {
  const std::vector<unsigned char> bytes = NoiseBytes(640 * 480 * 3, seed);
  drawPixelBlock(0, 0, kWindowWidth, kWindowHeight, bytes.data());
}

// The pixels where two screens differ, the first few named.
int DifferingPixels(const std::vector<unsigned char>& got, const std::vector<unsigned char>& want) {
  int wrong = 0;
  for (int y = 0; y < kWindowHeight; ++y) {
    for (int x = 0; x < kWindowWidth; ++x) {
      const unsigned char* p = &got[(y * kWindowWidth + x) * 3];
      const unsigned char* q = &want[(y * kWindowWidth + x) * 3];
      if (memcmp(p, q, 3) == 0) continue;
      if (++wrong <= 5)
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") " << Rgb{p[0], p[1], p[2]} << " not "
                      << Rgb{q[0], q[1], q[2]};
    }
  }
  return wrong;
}

// A filled rectangle with a line of text over it, composed in memory, has
// every pixel that fillRect and glutBitmapCharacter, character by
// character, give: in every font and pure colour, at the counters' places
// and near the screen's edges, and it leaves the colour, raster position
// and polygon mode they leave. It is composed wherever the text's lit
// pixels stay within the rectangle, drawn where they do not; on the
// blitted screen it is always drawn, with the same pixels.
TEST(FilledText, LightsWhatTheBitmapFontLightsWhereverItIsComposed) {
  std::string printable;
  for (char c = ' '; c <= '~'; ++c) printable += c;
  struct Case {
    const char* what;
    int left, bottom, right, top;
    float fill[3];
    void* font;
    int x, y;
    std::string text;
    size_t maxChars;
    float ink[3];
    bool composed;  // on the flipped screen
  };
  const Case cases[] = {
      {"the move count",
       kMovePanel.left,
       kMovePanel.bottom,
       kMovePanel.left + kMovePanel.width,
       kMovePanel.bottom + kMovePanel.height,
       {0, 0, 0},
       GLUT_BITMAP_8_BY_13,
       kMovesTextX,
       kCounterTextY,
       "Moves:1234567890",
       static_cast<size_t>(kMovesTextChars),
       {1, 1, 1},
       true},
      {"the level",
       kLevelPanel.left,
       kLevelPanel.bottom,
       kLevelPanel.left + kLevelPanel.width,
       kLevelPanel.bottom + kLevelPanel.height,
       {0, 0, 0},
       GLUT_BITMAP_8_BY_13,
       kLevelTextX,
       kCounterTextY,
       "Level:10",
       80,
       {1, 1, 1},
       true},
      {"every printable character",
       0,
       100,
       640,
       130,
       {0, 0, 1},
       GLUT_BITMAP_8_BY_13,
       3,
       110,
       printable,
       79,
       {1, 1, 0},
       true},
      {"the lower-left corner",
       0,
       0,
       60,
       20,
       {1, 0, 0},
       GLUT_BITMAP_8_BY_13,
       0,
       3,
       "gjpqy_|",
       80,
       {0, 1, 1},
       true},
      {"the upper-right corner",
       560,
       455,
       640,
       480,
       {1, 1, 1},
       GLUT_BITMAP_8_BY_13,
       561,
       468,
       "Tg{}[]@$",
       80,
       {0, 0, 0},
       true},
      {"Helvetica 18",
       200,
       300,
       520,
       330,
       {0, 1, 0},
       GLUT_BITMAP_HELVETICA_18,
       203,
       308,
       "Whole words, Quit? (jog) 90%",
       80,
       {1, 0, 1},
       true},
      {"Helvetica 12",
       101,
       51,
       400,
       70,
       {0, 0, 0},
       GLUT_BITMAP_HELVETICA_12,
       105,
       56,
       printable,
       40,
       {1, 1, 1},
       true},
      {"Helvetica 10",
       300,
       200,
       600,
       215,
       {1, 1, 0},
       GLUT_BITMAP_HELVETICA_10,
       301,
       204,
       printable.substr(40),
       30,
       {0, 0, 1},
       true},
      {"no text to draw",
       10,
       10,
       11,
       11,
       {1, 1, 1},
       GLUT_BITMAP_8_BY_13,
       10,
       10,
       "",
       80,
       {0, 0, 0},
       true},
      {"a descender below the rectangle",
       100,
       400,
       200,
       420,
       {0, 0, 0},
       GLUT_BITMAP_8_BY_13,
       104,
       401,
       "Moves:jog",
       80,
       {1, 1, 1},
       false},
      {"text past the right edge",
       100,
       380,
       140,
       395,
       {0, 0, 0},
       GLUT_BITMAP_8_BY_13,
       104,
       384,
       "Moves:9",
       80,
       {1, 1, 1},
       false},
      {"a character past '~'",
       100,
       360,
       200,
       378,
       {0, 0, 0},
       GLUT_BITMAP_8_BY_13,
       104,
       364,
       "A\xe9",
       80,
       {1, 1, 1},
       false},
      {"a colour between 0 and 1",
       100,
       340,
       200,
       358,
       {0.5f, 0, 0},
       GLUT_BITMAP_8_BY_13,
       104,
       344,
       "Moves:9",
       80,
       {1, 1, 1},
       false},
  };
  for (ScreenWay way : {ScreenWay::kFlippedTexture, ScreenWay::kBlit}) {
    if (!SCREEN_OPEN_AS(way)) continue;  // a driver that cannot flip a framebuffer
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << c.what << (way == ScreenWay::kBlit ? ", blitted screen" : ""));
      // What the fill and the font's own characters give.
      ResetGameState();
      FillScreenWithNoise(0xF0F7u);
      glColor3f(c.fill[0], c.fill[1], c.fill[2]);
      fillRect(c.left, c.bottom, c.right, c.top);
      glColor3f(c.ink[0], c.ink[1], c.ink[2]);
      glRasterPos2i(c.x, c.y);
      for (size_t i = 0; i < c.maxChars && i < c.text.size(); ++i) {
        glutBitmapCharacter(c.font, static_cast<unsigned char>(c.text[i]));
      }
      GLfloat wantPosition[4];
      glGetFloatv(GL_CURRENT_RASTER_POSITION, wantPosition);
      const std::vector<unsigned char> want = ReadBlock(0, 0, kWindowWidth, kWindowHeight);

      ResetGameState();
      FillScreenWithNoise(0xF0F7u);
      glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
      const FilledText text{c.font,         c.x,        c.y,
                            c.text.c_str(), c.maxChars, {c.ink[0], c.ink[1], c.ink[2]}};
      while (glGetError() != GL_NO_ERROR) {
      }
      EXPECT_EQ(fillRectWithText(c.left, c.bottom, c.right, c.top, c.fill, &text),
                c.composed && way == ScreenWay::kFlippedTexture);
      EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
      GLfloat colour[4];
      glGetFloatv(GL_CURRENT_COLOR, colour);
      EXPECT_EQ(colour[0], c.ink[0]);
      EXPECT_EQ(colour[1], c.ink[1]);
      EXPECT_EQ(colour[2], c.ink[2]);
      GLfloat position[4];
      glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
      EXPECT_EQ(position[0], wantPosition[0]);
      EXPECT_EQ(position[1], wantPosition[1]);
      EXPECT_EQ(PolygonMode(), GL_FILL);
      EXPECT_EQ(DifferingPixels(ReadBlock(0, 0, kWindowWidth, kWindowHeight), want), 0);
    }
  }
  ASSERT_TRUE(SCREEN_OPEN());
}

// The same rectangle filled without text: composed as long as nothing
// would change its pixels on their way (another routine's window buffer
// and line mode do not), drawn otherwise (a scissor box, culled back
// faces); the pixels fillRect gives under the same state either way, and
// the fill's colour left current.
TEST(FilledText, FillsWhatFillRectFillsUnderAnyState) {
  const float green[3] = {0.0f, 1.0f, 0.0f};
  struct Case {
    const char* what;
    void (*state)();
    bool composed;
  };
  const Case cases[] = {
      {"the game's state", [] {}, true},
      {"another routine's buffer and mode", LeaveHostileState, true},
      {"a scissor box",
       [] {
         glEnable(GL_SCISSOR_TEST);
         glScissor(250, 120, 30, 30);
       },
       false},
      {"back faces culled", [] { glEnable(GL_CULL_FACE); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetGameState();
    FillScreenWithNoise(0xB1u);
    c.state();
    glColor3f(0.0f, 1.0f, 0.0f);
    fillRect(218, 95, 322, 180);
    SCREEN_DRAW();
    const std::vector<unsigned char> want = ReadBlock(0, 0, kWindowWidth, kWindowHeight);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);

    ResetGameState();
    FillScreenWithNoise(0xB1u);
    c.state();
    EXPECT_EQ(fillRectWithText(218, 95, 322, 180, green, nullptr), c.composed);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 0.0f);
    EXPECT_EQ(colour[1], 1.0f);
    SCREEN_DRAW();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    EXPECT_EQ(DifferingPixels(ReadBlock(0, 0, kWindowWidth, kWindowHeight), want), 0);
  }
}

// A block copied within the screen is what reading it and drawing it back
// gives: from every cell of the grid to each of its neighbours, and near
// the screen's edges. It is copied where both blocks lie wholly inside the
// screen and apart; elsewhere it is left to the caller (nothing written).
TEST(PixelBlock, CopiedWithinTheScreenAsReadAndDrawnBack) {
  struct Case {
    int fromX, fromY, toX, toY, width, height;
    bool copied;
  };
  std::vector<Case> cases;
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 5; ++column) {
      const int x = kGridLeft + column * kCellWidth;
      const int y = kGridBottom + row * kCellHeight;
      if (column < 4) {
        cases.push_back({x, y, x + kCellWidth, y, kCellWidth, kCellHeight, true});
        cases.push_back({x + kCellWidth, y, x, y, kCellWidth, kCellHeight, true});
      }
      if (row < 4) {
        cases.push_back({x, y, x, y + kCellHeight, kCellWidth, kCellHeight, true});
        cases.push_back({x, y + kCellHeight, x, y, kCellWidth, kCellHeight, true});
      }
    }
  }
  cases.push_back({0, 0, 536, 395, 104, 85, true});  // corner to corner
  cases.push_back({536, 395, 0, 0, 104, 85, true});
  cases.push_back({7, 3, 10, 3, 1, 1, true});             // one pixel
  cases.push_back({100, 100, 150, 120, 104, 85, false});  // overlapping
  cases.push_back({560, 100, 100, 100, 104, 85, false});  // from past the right edge
  cases.push_back({100, 100, 100, 420, 104, 85, false});  // to past the top edge
  cases.push_back({100, 100, -1, 100, 104, 85, false});   // to left of the screen
  for (ScreenWay way : {ScreenWay::kFlippedTexture, ScreenWay::kBlit}) {
    if (!SCREEN_OPEN_AS(way)) continue;  // a driver that cannot flip a framebuffer
    ResetGameState();
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << "(" << c.fromX << ", " << c.fromY << ") to (" << c.toX << ", " << c.toY << ")"
                   << (way == ScreenWay::kBlit ? ", blitted screen" : ""));
      FillScreenWithNoise(0xC0u);
      std::vector<unsigned char> block(static_cast<size_t>(c.width) * c.height * 3);
      readPixelBlock(c.fromX, c.fromY, c.width, c.height, block.data());
      drawPixelBlock(c.toX, c.toY, c.width, c.height, block.data());
      const std::vector<unsigned char> drawn = ReadBlock(0, 0, kWindowWidth, kWindowHeight);

      FillScreenWithNoise(0xC0u);
      const std::vector<unsigned char> before = ReadBlock(0, 0, kWindowWidth, kWindowHeight);
      while (glGetError() != GL_NO_ERROR) {
      }
      const bool copied = copyPixelBlock(c.fromX, c.fromY, c.toX, c.toY, c.width, c.height);
      EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
      EXPECT_EQ(copied, c.copied && way == ScreenWay::kFlippedTexture);
      GLfloat position[4];
      glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
      GLint valid = GL_FALSE;
      glGetIntegerv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
      if (valid == GL_TRUE) {
        EXPECT_NEAR(position[0], c.toX, 1e-3);
        EXPECT_NEAR(position[1], c.toY, 1e-3);
      }
      EXPECT_EQ(
          DifferingPixels(ReadBlock(0, 0, kWindowWidth, kWindowHeight), copied ? drawn : before),
          0);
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
