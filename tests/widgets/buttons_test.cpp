// SPDX-License-Identifier: MIT
// Push buttons: hit test, construction, look, HIDE/SHOW and the press
// feedback.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "shell/main_screen.h"
#include "shell/shell.h"
#include "support/pixel_checks.h"
#include "widgets/screen.h"

namespace {

// Checks push buttons by where a press counts as a hit, what the constructor stores and which
// pixels reach the game's framebuffer. The drawing tests share that framebuffer and the GL state,
// so each case starts with ResetGameState, puts down a known background, draws, and compares
// Snapshots taken before and after the call under test. Several call LeaveHostileState just before
// that call, so that a routine leaning on GL state left by others fails here. The order matters,
// because taking a Snapshot itself changes the pack alignment.
TEST(Button, HitTestIncludesEveryEdge) {
  struct Case {
    int px, py, hit;
  };
  // Both edges count on each axis: x from 20 to 90 and y from 390 to 410 hit, which is 71 x 21
  // points for a button 70 wide and 20 high.
  const Case cases[] = {
      {20, 390, 1}, {90, 410, 1}, {20, 410, 1}, {90, 390, 1}, {55, 400, 1}, {19, 400, 0},
      {91, 400, 0}, {50, 389, 0}, {50, 411, 0}, {19, 389, 0}, {91, 411, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NEWG_BUTTON.SELECTED(c.px, c.py), c.hit) << "(" << c.px << ", " << c.py << ")";
  }
}

TEST(Button, TheTwelveButtonsOfTheScreen) {
  struct Case {
    const BUTTON* button;
    const char* label;
    int left, bottom;  // the hit rectangle is left..left+70 x bottom..bottom+20
  };
  const Case cases[] = {
      {&NEWG_BUTTON, "New", 20, 390},     {&LVLP_BUTTON, "Level +", 20, 365},
      {&LVLN_BUTTON, "Level -", 20, 340}, {&PLAY_BUTTON, "Play", 20, 315},
      {&LOAD_BUTTON, "Load", 20, 290},    {&SAVE_BUTTON, "Save", 20, 265},
      {&EXIT_BUTTON, "Exit", 20, 230},    {&LABL_BUTTON, "Number", 20, 150},
      {&VIEW_BUTTON, "View", 20, 125},    {&UP___BUTTON, "Up", 420, 170},
      {&DOWN_BUTTON, "Down", 420, 145},   {&CNCL_BUTTON, "Cancel", 420, 95},
  };
  for (const Case& c : cases) {
    BUTTON b = *c.button;  // SELECTED is not const
    EXPECT_STREQ(b.label, c.label);
    const int l = c.left, r = c.left + 70, bo = c.bottom, t = c.bottom + 20;
    // With 1 for a hit and 0 for a miss, the sum is 4 only when all four corners hit.
    EXPECT_EQ(b.SELECTED(l, bo) + b.SELECTED(r, bo) + b.SELECTED(l, t) + b.SELECTED(r, t), 4)
        << c.label;
    // Each probe steps over a different edge by one; for New they are (19, 390), (91, 410), (20,
    // 389) and (90, 411).
    EXPECT_EQ(
        b.SELECTED(l - 1, bo) + b.SELECTED(r + 1, t) + b.SELECTED(l, bo - 1) + b.SELECTED(r, t + 1),
        0)
        << c.label;
  }
}

TEST(Button, ConstructorKeepsAtMost27CharactersOfTheLabel) {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  struct Case {
    size_t given;
    size_t kept;
  };
  // 26, 27 and 28 sit around the limit; 52 letters must come back as A to Z and then a.
  const Case cases[] = {{0, 0}, {7, 7}, {26, 26}, {27, 27}, {28, 27}, {52, 27}};
  for (const Case& c : cases) {
    const std::string text = alphabet.substr(0, c.given);
    const BUTTON b(30, 40, text.c_str());
    EXPECT_EQ(std::string(b.label), alphabet.substr(0, c.kept)) << c.given << " characters";
    EXPECT_EQ(b.x, 30);
    EXPECT_EQ(b.y, 40);
    EXPECT_EQ(b.width, 70);
    EXPECT_EQ(b.height, 20);
    EXPECT_EQ(b.state, 0);
    // The OR is 0 only if all four box fields are 0.
    EXPECT_EQ(b.boxLeft | b.boxRight | b.boxBottom | b.boxTop, 0);
    EXPECT_EQ(b.savedPixels, nullptr);
  }
}

struct Point {
  const char* what;
  int x;
  int y;
  Rgb colour;
};

TEST(Button, DrawShowsMarginFaceAndBevel) {
  ResetGameState();
  FillScreen(kBlue);
  BUTTON b(200, 100, "Tilora");
  LeaveHostileState();
  b.DRAW();
  const Snapshot shot;
  // Face 200..269 x 100..119; margin one pixel left and above, two right
  // and below.
  const Rect margin{199, 98, 73, 23};
  EXPECT_TRUE(shot.Of(margin, kBlue).empty());
  const Rect around = Grow(margin, 1);
  // No blue is left inside the margin, so the count is right only if the whole ring around it is
  // still blue: DRAW paints nothing further out.
  EXPECT_EQ(shot.Of(around, kBlue).size(),
            static_cast<size_t>(around.w) * around.h - margin.w * margin.h);
  // The probes keep clear of the label, which for six characters starts at x = 200 + 35 - 24 =
  // 211.
  const Point points[] = {
      {"face", 204, 110, kFaceGrey},
      {"face, above the label", 235, 117, kFaceGrey},
      {"face, inside the bevel", 202, 102, kFaceGrey},
      {"bevel top", 235, 119, kLightGrey},
      {"bevel top, inner", 235, 118, kLightGrey},
      {"bevel left", 200, 110, kLightGrey},
      {"bevel left, inner", 201, 110, kLightGrey},
      {"bevel bottom", 235, 100, kShadowGrey},
      {"bevel bottom, inner", 235, 101, kShadowGrey},
      {"bevel right", 269, 110, kShadowGrey},
      {"bevel right, inner", 268, 110, kShadowGrey},
      {"margin left", 199, 110, kBlack},
      {"margin above", 235, 120, kBlack},
      {"margin right", 270, 110, kBlack},
      {"margin right, outer", 271, 110, kBlack},
      {"margin below", 235, 99, kBlack},
      {"margin below, outer", 235, 98, kBlack},
  };
  for (const Point& p : points) {
    EXPECT_EQ(shot.At(p.x, p.y), p.colour) << p.what << " at (" << p.x << ", " << p.y << ")";
  }
}

TEST(Button, LabelStartsAtTheCentreLessFourPixelsPerCharacter) {
  struct Case {
    int x, y;
    const char* label;
    const char* shown;
    int start;
  };
  // The start is x + 35 - 4 * length: "New" gives 20 + 35 - 12 = 43. The length is that of the
  // label as kept, so the 30-character label, cut to 27, starts at 335 - 108 = 227 and not at 215.
  const Case cases[] = {
      {20, 390, "New", "New", 43},
      {200, 100, "Level +", "Level +", 207},
      {420, 95, "Cancel", "Cancel", 431},
      {420, 170, "Up", "Up", 447},
      // Nine characters or more start left of the face and run past both
      // sides, unclipped.
      {200, 100, "Level Plus", "Level Plus", 195},
      {300, 200, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0", 227},
      {300, 200, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0", 227},
  };
  for (const Case& c : cases) {
    ResetGameState();
    FillScreen(kBlack);
    BUTTON b(c.x, c.y, c.label);
    b.DRAW();
    const Snapshot shot;
    // The strip spans the full screen width because a long label leaves its face: the one starting
    // at 227 belongs to a face starting at 300.
    EXPECT_TRUE(TextAt(shot, Rect{0, c.y - 5, 640, 30}, kWhite, c.start, c.y + 5, c.shown))
        << c.label;
  }
}

TEST(Button, HiliteDrawsTheFaceInItsColourWithABlackLabel) {
  ResetGameState();
  // Not blue as in the other tests, since blue is the face colour here and an undrawn face would
  // go unnoticed.
  FillScreen(kMagenta);
  BUTTON b(300, 300, "Exit");
  LeaveHostileState();
  b.DRAW_HILITE(0.0f, 0.0f, 1.0f);
  const Snapshot shot;
  // The face without its two-pixel bevel. The black margin stays outside too, or its pixels would
  // be taken for the black label.
  const Rect inside{302, 302, 66, 16};
  EXPECT_EQ(shot.At(304, 310), kBlue);
  EXPECT_EQ(shot.At(335, 319), kLightGrey);
  EXPECT_EQ(shot.At(335, 300), kShadowGrey);
  EXPECT_TRUE(shot.Of(inside, kWhite).empty());
  EXPECT_TRUE(TextAt(shot, inside, kBlack, 319, 305, "Exit"));
}

TEST(Button, HideLeavesABlankButtonAndShowBringsTheLabelBack) {
  ResetGameState();
  FillScreen(kBlue);
  BUTTON b(200, 100, "Hidden");
  b.DRAW();
  const Snapshot drawn;
  const Rect region{195, 95, 80, 30};
  const PixelSet label = drawn.Of(region, kWhite);
  // An empty set would make the loop below expect no change at all, so a label that was never
  // drawn would go unnoticed.
  ASSERT_FALSE(label.empty());

  LeaveHostileState();
  EXPECT_EQ(b.HIDE(), 0);
  const Snapshot hidden;
  // Only the label's pixels changed, to the face grey.
  for (int y = region.y; y < region.y + region.h; ++y) {
    for (int x = region.x; x < region.x + region.w; ++x) {
      const Rgb expected = label.count({x, y}) != 0 ? kFaceGrey : drawn.At(x, y);
      // Stops at the first wrong pixel instead of reporting up to 2400 of them.
      ASSERT_EQ(hidden.At(x, y), expected) << "(" << x << ", " << y << ")";
    }
  }

  LeaveHostileState();
  EXPECT_EQ(b.SHOW(), 1);
  // Compares the whole screen, so it also shows that neither HIDE nor SHOW left a change outside
  // the region.
  EXPECT_TRUE(Snapshot().SameAs(drawn, Rect{0, 0, 640, 480}));
}

// Paints every pixel of the back buffer in a colour of its own position, so
// that a pixel put back in the wrong place shows.
void FillPattern() {
  std::vector<unsigned char> rgb(640 * 480 * 3);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      unsigned char* p = &rgb[(static_cast<size_t>(y) * 640 + x) * 3];
      // Red and green keep only the low eight bits of x and y; blue carries the rest, with a
      // different value for each of the six combinations. Pixel (300, 260) gets 44, 4 and 64 + 64
      // + 32 = 160.
      p[0] = static_cast<unsigned char>(x);
      p[1] = static_cast<unsigned char>(y);
      p[2] = static_cast<unsigned char>(64 + (x >> 8) * 64 + (y >> 8) * 32);
    }
  }
  SCREEN_DRAW();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // With mapping on, GL would pass the bytes through its pixel maps and the colours could stop
  // telling positions apart.
  glPixelTransferi(GL_MAP_COLOR, 0);
  glRasterPos2i(0, 0);
  glDrawPixels(640, 480, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

TEST(Button, ClickPutsBackEveryPixelAndLeavesBothAlignmentsAtOne) {
  struct Case {
    int x, y;
    const char* label;
  };
  const Case cases[] = {{200, 100, "Press"}, {20, 390, "New"}, {421, 97, "Odd"}};
  for (const Case& c : cases) {
    ResetGameState();
    FillPattern();
    BUTTON b(c.x, c.y, c.label);
    b.DRAW();
    const Snapshot before;
    glPixelStorei(GL_PACK_ALIGNMENT, 4);  // reading the snapshot set it to 1
    // Both alignments start at 4, so a 1 found afterwards comes from CLICK.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    LeaveHostileState();
    const auto start = std::chrono::steady_clock::now();
    b.CLICK();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Read before the next Snapshot, which would set the pack alignment to 1 by itself and hide
    // what CLICK left.
    GLint pack = 0;
    GLint unpack = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    const Snapshot after;
    EXPECT_TRUE(after.SameAs(before, Rect{0, 0, 640, 480})) << c.label;
    // Only a lower bound, so a slow machine cannot fail it.
    EXPECT_GE(elapsed, std::chrono::milliseconds(50)) << c.label;
    EXPECT_EQ(b.savedPixels, nullptr) << c.label;
    EXPECT_EQ(pack, 1) << c.label;
    EXPECT_EQ(unpack, 1) << c.label;
  }
}

TEST(Button, ClickOnTheMainScreenLeavesItAsItWas) {
  ResetGameState();
  MAIN_WINDOW();
  // These three are drawn before the snapshot so that their looks are part of what CLICK must
  // bring back.
  UP___BUTTON.DRAW();
  DOWN_BUTTON.DRAW();
  CNCL_BUTTON.DRAW();
  const Snapshot before;
  BUTTON* buttons[] = {&NEWG_BUTTON, &LVLP_BUTTON, &LVLN_BUTTON, &PLAY_BUTTON,
                       &LOAD_BUTTON, &SAVE_BUTTON, &EXIT_BUTTON, &LABL_BUTTON,
                       &VIEW_BUTTON, &UP___BUTTON, &DOWN_BUTTON, &CNCL_BUTTON};
  for (BUTTON* b : buttons) {
    b->CLICK();
    // Every click is compared with the same first snapshot, so small leftovers cannot build up
    // unseen from button to button.
    EXPECT_TRUE(Snapshot().SameAs(before, Rect{0, 0, 640, 480})) << b->label;
  }
}

}  // namespace
