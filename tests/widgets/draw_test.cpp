// SPDX-License-Identifier: MIT
// The outline, line and bevel primitives: the pixels each lights, and the
// GL state each sets for itself and leaves behind, whatever an earlier
// routine left.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include "shell/shell.h"
#include "support/pixel_checks.h"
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

}  // namespace
