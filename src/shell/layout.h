// SPDX-License-Identifier: MIT
// Every place on the 640 x 480 screen that the game uses, in window pixels
// (origin bottom left, y up). Several offsets around the play area differ
// by a pixel or two on purpose; each says why.
#ifndef TILORA_SHELL_LAYOUT_H
#define TILORA_SHELL_LAYOUT_H

#include "shell/sizes.h"

// The window: where it opens, and its title (its screen's size is in sizes.h).
constexpr int kWindowX = 100;
constexpr int kWindowY = 100;
constexpr const char* kWindowTitle = "Tilora by Quendal";

// Panels: left, bottom, width, height.
struct PanelPlace {
  int left;
  int bottom;
  int width;
  int height;
};
// The play area's interior runs from (113, 9) to (633, 434): one pixel
// wider and higher than the picture, whose lower-left pixel is (114, 10).
constexpr PanelPlace kPlayPanel{113, 9, 521, 426};
constexpr PanelPlace kMovePanel{7, 450, 100, 20};
constexpr PanelPlace kLevelPanel{533, 450, 100, 20};
constexpr PanelPlace kHelpPanel{9, 17, 92, 76};
constexpr PanelPlace kListPanel{235, 30, 175, 380};

// Buttons: left edge and how far the bottom edge lies below the top of the
// window.
struct ButtonPlace {
  int left;
  int belowTop;
};
constexpr ButtonPlace kNewButton{20, 90};
constexpr ButtonPlace kLevelUpButton{20, 115};
constexpr ButtonPlace kLevelDownButton{20, 140};
constexpr ButtonPlace kPlayButton{20, 165};
constexpr ButtonPlace kLoadButton{20, 190};
constexpr ButtonPlace kSaveButton{20, 215};
constexpr ButtonPlace kExitButton{20, 250};
constexpr ButtonPlace kNumberButton{20, 330};
constexpr ButtonPlace kViewButton{20, 355};
constexpr ButtonPlace kUpButton{420, 310};
constexpr ButtonPlace kDownButton{420, 335};
constexpr ButtonPlace kCancelButton{420, 385};

// The 8 x 13 font of every text: each character advances 8 pixels, and its
// glyphs reach from 3 rows below the baseline to 12 above it.
constexpr int kGlyphWidth = 8;
constexpr int kGlyphBelow = 3;
constexpr int kGlyphAbove = 12;

// Texts of the main screen: left end of the baseline.
constexpr int kTitleX = 250;  // the three title lines in the play area
constexpr int kTitleTopY = 240;
constexpr int kTitleStep = 20;
constexpr int kMovesTextX = 15;
constexpr int kLevelTextX = 541;
constexpr int kCounterTextY = 455;  // moves and level
// A count too long for its panel is cut at the panel's right edge: at most
// the characters that fit between the text's start and that edge (11). A
// move count too long to follow "Moves:" there is shown alone, whole.
constexpr int kMovesTextChars = (kMovePanel.left + kMovePanel.width - kMovesTextX) / kGlyphWidth;
constexpr int kLevelTextChars = (kLevelPanel.left + kLevelPanel.width - kLevelTextX) / kGlyphWidth;
constexpr int kMenuTitleX = 20;
constexpr int kGameMenuY = 420;
constexpr int kHelpMenuY = 180;

// The loader's error lines in the play area, one under the other.
constexpr int kMessageX = 250;
constexpr int kMessageTopY = 220;
constexpr int kMessageStep = 20;

// One-line notes in the help panel ("Not saved").
constexpr int kNoteX = 18;
constexpr int kNoteY = 50;

// A note of two lines in the help panel, about the one-line note's height.
constexpr int kNoteLinesFirstY = 58;
constexpr int kNoteLinesSecondY = 42;

// The hint's mark: a frame this many pixels wide along the inside of the
// cell's edges, over the tile's bevel.
constexpr int kMarkLine = 3;

// The win announcement in the help panel: three words on one line, then
// "WINNER!" under them.
constexpr int kWinYouX = 18;
constexpr int kWinAreX = 50;
constexpr int kWinAX = 82;
constexpr int kWinFirstLineY = 70;
constexpr int kWinNameX = 26;
constexpr int kWinNameY = 40;

// The count against par after the announcement, up to three lines under
// each other from the first word's line ("102 moves", "par 96", "new best").
constexpr int kScoreX = 18;
constexpr int kScoreFirstY = 70;
constexpr int kScoreStep = 20;

// The tile grid: the lower-left pixel inside the play area's panel.
constexpr int kGridLeft = kPlayPanel.left + 1;
constexpr int kGridBottom = kPlayPanel.bottom + 1;

// A press in the play area counts from x > 115 to x <= 635 and from
// y > 9 to y <= 434 (flipped), and maps to a cell from x = 116, two pixels
// right of the grid's left edge, and from y = 10, the grid's bottom. The
// numbers are fixed: they are not taken from the panel.
constexpr int kPressAreaLeft = 115;
constexpr int kPressAreaRight = 635;
constexpr int kPressAreaBottom = 9;
constexpr int kPressAreaTop = 434;
constexpr int kPressLeft = 116;
constexpr int kPressBottom = 10;

// The tile number labels: the label of board row 0, column 0 has its
// top-left corner at (119, 431), five pixels in from the tile's corner
// and clear of its bevel; the others follow cell by cell.
constexpr int kLabelLeft = 119;
constexpr int kLabelTop = 431;
constexpr int kLabelSide = 20;

// The picture list: a raised frame from (225, 20) to (525, 420) with a
// two-pixel bevel over the middle of the play area, the list panel inside
// it, and 18 rows of names.
constexpr int kListFrameLeft = 225;
constexpr int kListFrameBottom = 20;
constexpr int kListFrameRight = kListFrameLeft + kRecoverWidth;
constexpr int kListFrameTop = kListFrameBottom + kRecoverHeight;
constexpr int kBevelWidth = 2;
constexpr int kListRows = 18;
constexpr int kListTextX = 245;  // left end of every name's baseline
constexpr int kListTopY = 385;   // baseline of the top row
constexpr int kListRowStep = 20;
// A name is cut to the characters that fit between its baseline's start
// and the list panel's right edge (20).
constexpr int kListNameChars = (kListPanel.left + kListPanel.width - kListTextX) / kGlyphWidth;
// The keyboard focus outline: a one-pixel frame 20 pixels high around a
// row, from five pixels below its baseline, and two pixels in from the list
// panel's sides, so that neighbouring rows' frames do not touch, no glyph
// is crossed and the whole frame lies inside the panel.
constexpr int kListFocusLeft = kListPanel.left + 2;
constexpr int kListFocusRight = kListPanel.left + kListPanel.width - 2;
constexpr int kListFocusBelow = 5;
constexpr int kListFocusLine = 1;
// A press chooses a row from x > 234 to x <= 410. Row k takes the presses
// from y > 379 - 20k to y <= 400 - 20k: its band reaches from six pixels
// below its baseline to 15 above, so neighbouring bands share one pixel,
// which goes to the lower row.
constexpr int kListPressLeft = 234;
constexpr int kListPressRight = 410;
constexpr int kListBandBottom = 379;
constexpr int kListBandTop = 400;

// The row of the list (0 at the top) under a press at flipped height y, or
// -1 when y lies in no row.
constexpr int listRowAt(int y) {
  int row = -1;
  for (int k = 0; k < kListRows; ++k) {
    if (y > kListBandBottom - kListRowStep * k && y <= kListBandTop - kListRowStep * k) {
      row = k;  // a later (lower) row wins the pixel two bands share
    }
  }
  return row;
}

// The keys card: a raised frame centred in the play area, its lines one
// under the other from the top, each key's name in one column and what it
// does in the next.
constexpr int kCardLeft = kPlayPanel.left + (kPlayPanel.width - kCardWidth) / 2;
constexpr int kCardBottom = kPlayPanel.bottom + (kPlayPanel.height - kCardHeight) / 2;
constexpr int kCardTextX = kCardLeft + 16;
constexpr int kCardDoesX = kCardTextX + 14 * kGlyphWidth;
constexpr int kCardTopY = kCardBottom + kCardHeight - 24;  // baseline of the title
constexpr int kCardLineStep = 15;

// The menu of every action: a raised frame like the keys card's, which
// opens with its top-left corner at the pointer and is pushed inside the
// picture's area (114..633 x 10..434) where it would stand out of it.
// Its entries stand one under the other from the top, each its action in
// one column and its key in the next.
struct MenuPlace {
  int left;
  int bottom;
  int width;
  int height;
};
// The area it stays in: the picture's, from (114, 10) to one past (633, 434).
constexpr int kMenuAreaLeft = kGridLeft;
constexpr int kMenuAreaRight = kGridLeft + kPictureWidth;
constexpr int kMenuAreaBottom = kGridBottom;
constexpr int kMenuAreaTop = kGridBottom + kPictureHeight;
constexpr int kMenuTextIn = 10;                             // from the frame's left to the actions
constexpr int kMenuKeyIn = kMenuTextIn + 24 * kGlyphWidth;  // from the frame's left to the keys
constexpr int kMenuBaselineUp = 5;  // from an entry's bottom to its text's baseline
static_assert(menuHeight(kMenuMaxEntries) <= kMenuAreaTop - kMenuAreaBottom &&
                  kMenuWidth <= kMenuAreaRight - kMenuAreaLeft,
              "the largest menu fits the play area");

// The menu of `entries` entries opened by a press at (x, y): the pressed
// pixel is its frame's top-left one, on no entry.
constexpr MenuPlace menuPlaceAt(int x, int y, int entries) {
  const int height = menuHeight(entries);
  int left = x;
  int top = y + 1;  // one past its top row
  if (left + kMenuWidth > kMenuAreaRight) left = kMenuAreaRight - kMenuWidth;
  if (left < kMenuAreaLeft) left = kMenuAreaLeft;
  if (top > kMenuAreaTop) top = kMenuAreaTop;
  if (top - height < kMenuAreaBottom) top = kMenuAreaBottom + height;
  return MenuPlace{left, top - height, kMenuWidth, height};
}

// The bottom of entry `entry` (0 at the top) of a menu at `place`.
constexpr int menuEntryBottom(MenuPlace place, int entry) {
  return place.bottom + place.height - kMenuPad - kMenuRowStep * (entry + 1);
}

// Whether (x, y) lies on the menu, its frame included.
constexpr bool menuContains(MenuPlace place, int x, int y) {
  return x >= place.left && x < place.left + place.width && y >= place.bottom &&
         y < place.bottom + place.height;
}

// The entry of a menu of `entries` entries at `place` under (x, y), or -1
// on the frame, between the frame and the rows, or off the menu.
constexpr int menuEntryAt(MenuPlace place, int entries, int x, int y) {
  if (!menuContains(place, x, y) || x < place.left + kBevelWidth ||
      x >= place.left + place.width - kBevelWidth) {
    return -1;
  }
  const int fromTop = place.bottom + place.height - kMenuPad - 1 - y;
  if (fromTop < 0) return -1;
  const int entry = fromTop / kMenuRowStep;
  return entry < entries ? entry : -1;
}

// The index of the list's last entry that can be chosen, or -1 when it
// holds none: `puzzles` is the listing's last index, but 0 both for one name
// and for none, so the number of names the list holds decides.
constexpr int listLastEntry(int puzzles, int names) {
  return puzzles < names - 1 ? puzzles : names - 1;
}

// The screen region that the list covers and Cancel gives back: the frame.
constexpr int kRecoverLeft = kListFrameLeft;
constexpr int kRecoverBottom = kListFrameBottom;

#endif
