// SPDX-License-Identifier: MIT
// The main screen as drawn by the first display: colours at chosen points,
// button faces and labels, captions, the title and notice lines, the move
// and level displays.
#include <gtest/gtest.h>

#include <string>

#include "shell/main_screen.h"
#include "shell/shell.h"
#include "support/pixel_checks.h"

namespace {

// Draws the main screen and compares pixels of the back buffer with fixed colours, shapes and
// text. The fixture paints everything magenta and then calls MAIN_WINDOW, so a spot the drawing
// missed keeps a colour that no expectation accepts. Its tests take one Snapshot each and only
// read from it, in window pixels with y going up. The two MainScreenDisplay tests stand outside
// the fixture and do their own setup, because they call myDisplay or the counter routines instead
// of MAIN_WINDOW.
class MainScreen : public testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    FillScreen(kMagenta);  // nothing of the main screen is magenta
    // Comes after the fill and right before the drawing, so that MAIN_WINDOW itself meets line
    // mode and the front buffer selected.
    LeaveHostileState();
    MAIN_WINDOW();
  }
};

// One expected pixel; the text in what goes into the failure message, as many points share a
// colour.
struct Point {
  const char* what;
  int x;
  int y;
  Rgb colour;
};

// Points sit on both sides of an edge where they can, so a shift by one pixel fails. The top
// groove, for example, is light at row 439 and black at 440, with face grey at 438 and 441. The
// play area is columns 113 to 633 and rows 9 to 434, probed on its outermost rows and columns.
TEST_F(MainScreen, ColoursAtChosenPoints) {
  const Snapshot shot;
  const Point points[] = {
      {"background, left edge", 0, 300, kFaceGrey},
      {"background, top strip", 300, 460, kFaceGrey},
      {"background, top right corner", 639, 479, kFaceGrey},
      {"background, bottom left corner", 0, 0, kFaceGrey},
      {"background, menu column", 100, 100, kFaceGrey},
      {"background, under the top groove", 300, 438, kFaceGrey},
      {"top groove, light", 300, 439, kLightGrey},
      {"top groove, black", 300, 440, kBlack},
      {"top groove, light at the right edge", 639, 439, kLightGrey},
      {"top groove, black at the right edge", 639, 440, kBlack},
      {"above the top groove", 300, 441, kFaceGrey},
      {"bottom groove, light", 300, 4, kLightGrey},
      {"bottom groove, black", 300, 5, kBlack},
      {"below the bottom groove", 300, 3, kFaceGrey},
      {"menu groove, light", 50, 199, kLightGrey},
      {"menu groove, black", 50, 200, kBlack},
      {"column groove, light", 109, 300, kLightGrey},
      {"column groove, black", 108, 300, kBlack},
      {"column groove, light, lower", 109, 100, kLightGrey},
      {"column groove, black, lower", 108, 100, kBlack},
      {"play frame, top (shadow)", 370, 436, kShadowGrey},
      {"play frame, top inner row", 370, 435, kShadowGrey},
      {"play frame, left (shadow)", 111, 200, kShadowGrey},
      {"play frame, left inner column", 112, 200, kShadowGrey},
      {"play frame, bottom (light)", 370, 7, kLightGrey},
      {"play frame, bottom inner row", 370, 8, kLightGrey},
      {"play frame, right (light)", 635, 200, kLightGrey},
      {"play frame, right inner column", 634, 200, kLightGrey},
      {"play area, left column", 113, 200, kBlack},
      {"play area, right column", 633, 200, kBlack},
      {"play area, bottom row", 370, 9, kBlack},
      {"play area, top row", 370, 434, kBlack},
      {"beside the play frame, left", 110, 300, kFaceGrey},
      {"beside the play frame, right", 636, 200, kFaceGrey},
      {"above the play frame", 370, 437, kFaceGrey},
      {"move frame, top (shadow)", 57, 471, kShadowGrey},
      {"move frame, left (shadow)", 5, 460, kShadowGrey},
      {"move frame, bottom (light)", 57, 448, kLightGrey},
      {"move frame, right (light)", 108, 460, kLightGrey},
      {"move display, inside", 10, 460, kBlack},
      {"level frame, top (shadow)", 583, 471, kShadowGrey},
      {"level frame, left (shadow)", 531, 460, kShadowGrey},
      {"level frame, bottom (light)", 583, 448, kLightGrey},
      {"level frame, right (light)", 634, 460, kLightGrey},
      {"level display, inside", 536, 460, kBlack},
      {"help frame, top (shadow)", 55, 94, kShadowGrey},
      {"help frame, left (shadow)", 7, 55, kShadowGrey},
      {"help frame, bottom (light)", 55, 15, kLightGrey},
      {"help frame, right (light)", 102, 55, kLightGrey},
      {"list panel not drawn (its frame)", 234, 200, kBlack},
      {"list panel not drawn (its frame, right)", 411, 200, kBlack},
      {"Up not drawn", 455, 180, kBlack},
      {"Down not drawn", 455, 155, kBlack},
      {"Cancel not drawn", 455, 105, kBlack},
  };
  for (const Point& p : points) {
    EXPECT_EQ(shot.At(p.x, p.y), p.colour) << p.what << " at (" << p.x << ", " << p.y << ")";
  }
}

// Covers columns 9 to 100 and rows 17 to 92. That stays inside the frame, whose outer lines are
// probed at columns 7 and 102 and rows 15 and 94.
TEST_F(MainScreen, HelpPanelIsBlack) {
  const Snapshot shot;
  EXPECT_TRUE(shot.All(Rect{9, 17, 92, 76}, kBlack));
}

// Holds the button's address, so its position is read when a test runs and not while the table is
// set up. Labels are centred, so labelX falls by 4 for each further 8-pixel character: "New"
// starts at 43, "Play" at 39, "Number" at 31 and "Level +" at 27.
struct DrawnButton {
  const BUTTON* button;
  const char* label;
  int labelX;  // where the label's baseline starts
  Rgb face;
  Rgb ink;
};

// The nine buttons of the two menus, bottom edges at 480 minus their offsets.
const DrawnButton kMenuButtons[] = {
    {&NEWG_BUTTON, "New", 43, kFaceGrey, kWhite},
    {&LVLP_BUTTON, "Level +", 27, kFaceGrey, kWhite},
    {&LVLN_BUTTON, "Level -", 27, kFaceGrey, kWhite},
    {&PLAY_BUTTON, "Play", 39, kFaceGrey, kWhite},
    {&LOAD_BUTTON, "Load", 39, kFaceGrey, kWhite},
    {&SAVE_BUTTON, "Save", 39, kFaceGrey, kWhite},
    {&EXIT_BUTTON, "Exit", 39, kLightRed, kBlack},
    {&LABL_BUTTON, "Number", 31, kFaceGrey, kWhite},
    {&VIEW_BUTTON, "View", 39, kFaceGrey, kWhite},
};

// Works outwards from the button's lower left corner over a face of 70 by 20 pixels. The margin is
// not even: for a button at (20, 100), the black points lie at column 19 on the left and 91 on the
// right, and at row 98 below and 120 above. The grey background is expected one pixel further out
// on each side.
TEST_F(MainScreen, MenuButtonsHaveFaceBevelAndMargin) {
  const Snapshot shot;
  for (const DrawnButton& d : kMenuButtons) {
    const int x = d.button->x;
    const int y = d.button->y;
    const int r = x + 70;
    const int t = y + 20;
    const Point points[] = {
        {"face, left of the label", x + 4, y + 10, d.face},
        {"face, right of the label", x + 66, y + 10, d.face},
        {"face, above the label", x + 35, t - 3, d.face},
        {"bevel top", x + 35, t - 1, kLightGrey},
        {"bevel left", x, y + 10, kLightGrey},
        {"bevel bottom", x + 35, y, kShadowGrey},
        {"bevel right", r - 1, y + 10, kShadowGrey},
        {"margin left", x - 1, y + 10, kBlack},
        {"margin right", r + 1, y + 10, kBlack},
        {"margin below", x + 35, y - 2, kBlack},
        {"margin above", x + 35, t, kBlack},
        {"background left", x - 2, y + 10, kFaceGrey},
        {"background right", r + 2, y + 10, kFaceGrey},
        {"background below", x + 35, y - 3, kFaceGrey},
        {"background above", x + 35, t + 1, kFaceGrey},
    };
    for (const Point& p : points) {
      EXPECT_EQ(shot.At(p.x, p.y), p.colour)
          << d.label << ": " << p.what << " at (" << p.x << ", " << p.y << ")";
    }
  }
}

// Inside the bevel, the label must be the only thing drawn in its ink, and the opposite ink must
// not occur at all. The baseline at y + 5 puts the character cells on rows y + 2 to y + 15, within
// the checked rows y + 2 to y + 17.
TEST_F(MainScreen, MenuButtonLabels) {
  const Snapshot shot;
  for (const DrawnButton& d : kMenuButtons) {
    const Rect inside{d.button->x + 2, d.button->y + 2, 66, 16};
    const Rgb other = d.ink == kWhite ? kBlack : kWhite;
    EXPECT_TRUE(shot.Of(inside, other).empty()) << d.label << " has " << other << " on its face";
    EXPECT_TRUE(TextAt(shot, inside, d.ink, d.labelX, d.button->y + 5, d.label)) << d.label;
  }
}

// A line of text and the area searched for its ink. Since TextAt wants an exact match, the region
// must hold no other pixels of that colour.
struct Line {
  const char* text;
  int x;
  int y;
  Rgb ink;
  Rect region;
};

// Regions reach a little beyond the text, so stray ink beside a line fails too. For the two
// counters the region is the whole inside of the display, which must hold nothing else in white.
TEST_F(MainScreen, CaptionsTitleAndDisplays) {
  const Snapshot shot;
  const Line lines[] = {
      {"Game Menu", 20, 420, kBlack, Grow(TextBox(20, 420, 9), 3)},
      {"Help Menu", 20, 180, kBlack, Grow(TextBox(20, 180, 9), 3)},
      {"TILORA (7.0)", 250, 240, kWhite, Grow(TextBox(250, 240, 12), 3)},
      // The notice lines: where to begin, and where every action is found.
      {"Press New to choose a picture.", 250, 220, kWhite, Grow(TextBox(250, 220, 30), 3)},
      {"Right-click or F1: every action and key.", 250, 200, kWhite,
       Grow(TextBox(250, 200, 40), 3)},
      {"Moves:0", 15, 455, kWhite, Rect{7, 450, 100, 20}},
      {"Level:1", 541, 455, kWhite, Rect{533, 450, 100, 20}},
  };
  for (const Line& l : lines) {
    EXPECT_TRUE(TextAt(shot, l.region, l.ink, l.x, l.y, l.text));
  }
}

TEST_F(MainScreen, NoticeLinesAreWhiteInsideThePlayArea) {
  const Snapshot shot;
  for (int y : {220, 200}) {
    // The full window width, so that text running out of the play area is found and not clipped
    // away. Rows y - 3 to y + 10 are the font's cell height.
    const PixelSet ink = shot.Of(Rect{0, y - 3, 640, 14}, kWhite);
    ASSERT_FALSE(ink.empty()) << "no notice line at y " << y;
    // Starts beyond either end of the window, so the first pixel replaces both values.
    int left = 640;
    int right = -1;
    for (const auto& p : ink) {
      left = std::min(left, p.first);
      right = std::max(right, p.first);
    }
    EXPECT_GE(left, 250) << "line at y " << y;
    // The first cell covers columns 250 to 257, and a glyph may leave its leading columns blank,
    // so the exact start is not demanded.
    EXPECT_LT(left, 258) << "line at y " << y;  // its first character starts at 250
    EXPECT_LE(right, 633) << "line at y " << y << " runs out of the play area";
  }
  // Nothing else in the play area: every lit pixel belongs to one of the
  // three text lines.
  const PixelSet lit = shot.NotOf(Rect{113, 9, 521, 426}, kBlack);
  // The three bands cover rows 237 to 250, 217 to 230 and 197 to 210. They do not overlap, so
  // their counts add up without counting a pixel twice.
  size_t inLines = 0;
  for (int y : {240, 220, 200}) inLines += shot.NotOf(Rect{113, y - 3, 521, 14}, kBlack).size();
  EXPECT_EQ(lit.size(), inLines);
}

TEST(MainScreenDisplay, FirstDisplayDrawsLaterOnesOnlyPresent) {
  ResetGameState();
  FillScreen(kMagenta);
  myDisplay();
  EXPECT_EQ(drawFlag, 0);
  EXPECT_EQ(PixelAt(24, 240), kLightRed);  // Exit's face
  EXPECT_EQ(PixelAt(3, 300), kFaceGrey);

  // With drawFlag now 0, a second display must leave the fresh magenta alone; any redrawing would
  // show at these two points.
  FillScreen(kMagenta);
  myDisplay();
  EXPECT_EQ(PixelAt(24, 240), kMagenta);
  EXPECT_EQ(PixelAt(300, 300), kMagenta);
}

// The panels' insides end at columns 106 and 632. Eleven characters from x 15 end at column 102,
// and a twelfth would end at 110. "Moves:99999" therefore just fits, while 100000 drops its
// caption; the level keeps its caption and loses digits instead.
TEST(MainScreenDisplay, MoveAndLevelDisplaysFollowTheirCounters) {
  struct Case {
    int moves;
    int level;
    const char* movesText;
    const char* levelText;
  };
  // A count too long for its panel is cut at the panel's right edge: 11
  // characters fit from x 15 (and from x 541) to the panel's last column.
  // A move count too long to follow "Moves:" there is shown alone, whole.
  const Case cases[] = {{0, 1, "Moves:0", "Level:1"},
                        {17, 10, "Moves:17", "Level:10"},
                        {499, 0, "Moves:499", "Level:0"},
                        {99999, 10, "Moves:99999", "Level:10"},
                        {100000, 10, "100000", "Level:10"},
                        {2147483647, 2147483647, "2147483647", "Level:21474"},
                        {-2147483647 - 1, -2147483647 - 1, "-2147483648", "Level:-2147"}};
  for (const Case& c : cases) {
    ResetGameState();
    FillScreen(kMagenta);
    // Blue occurs nowhere in the expected result, so any left inside a panel means that the
    // routine did not clear it.
    MOVE_WINDOW.PAINT(0.0f, 0.0f, 1.0f);  // old content to be cleared
    LEVL_WINDOW.PAINT(0.0f, 0.0f, 1.0f);
    // Set after ResetGameState, so the reset cannot overwrite the case's values.
    movesMade = c.moves;
    difficulty = c.level;
    LeaveHostileState();
    TEXT_MOVE_COUNT();
    TEXT_DIFFICULTY();
    const Snapshot shot;
    const Rect moveInside{7, 450, 100, 20};
    const Rect levelInside{533, 450, 100, 20};
    EXPECT_TRUE(TextAt(shot, moveInside, kWhite, 15, 455, c.movesText));
    EXPECT_TRUE(TextAt(shot, levelInside, kWhite, 541, 455, c.levelText));
    EXPECT_TRUE(shot.Of(moveInside, kBlue).empty()) << c.movesText;
    EXPECT_TRUE(shot.Of(levelInside, kBlue).empty()) << c.levelText;
    // Nothing past the panels' right edges.
    EXPECT_TRUE(shot.NotOf(Rect{107, 440, 60, 40}, kMagenta).empty()) << c.movesText;
    // Columns 633 to 639, from just past the panel to the window's edge. The main screen is not
    // drawn in this test, so they must still be magenta.
    EXPECT_TRUE(shot.NotOf(Rect{633, 440, 7, 40}, kMagenta).empty()) << c.levelText;
  }
}

}  // namespace
