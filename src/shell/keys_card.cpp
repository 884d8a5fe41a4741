// SPDX-License-Identifier: MIT
#include "shell/keys_card.h"

#include <GL/glut.h>

#include "shell/layout.h"
#include "shell/shell.h"
#include "widgets/draw.h"
#include "widgets/screen.h"

const KeysCardLine kKeysCardLines[] = {
    {"", "Keys"},
    {"N", "New"},
    {"+ or =", "Level +"},
    {"-", "Level -"},
    {"P or Space", "Play"},
    {"L", "Load"},
    {"S", "Save"},
    {"H", "Number"},
    {"V", "View"},
    {"T", "Hint: the next tile; T again slides it"},
    {"F", "Solve: play to the end; any key stops"},
    {"U or Ctrl+Z", "Undo"},
    {"R or Ctrl+Y", "Redo (also Ctrl+Shift+Z)"},
    {"Arrows", "Slide the tile beside the blank"},
    {"A", "Slide animation off, and on"},
    {"F11", "Full screen, and back"},
    {"F1 or ?", "This card; any key closes it"},
    {"Right button", "The menu of every action"},
    {"Ctrl+Q", "Exit"},
    {"", "In the picture list:"},
    {"Up, Down", "Move the focus one name"},
    {"PgUp, PgDn", "Move the focus 18 names"},
    {"Home, End", "The first, the last name"},
    {"A-Z, 0-9", "The next name starting so"},
    {"Enter", "Load the focused name"},
    {"Escape", "Cancel"},
};
const size_t kKeysCardLineCount = sizeof kKeysCardLines / sizeof kKeysCardLines[0];
// Every line's glyphs (3 rows below the baseline at the most) inside the
// card's bevel.
static_assert(kCardTopY -
                      kCardLineStep *
                          static_cast<int>(sizeof kKeysCardLines / sizeof kKeysCardLines[0] - 1) -
                      3 >=
                  kCardBottom + kBevelWidth,
              "the keys card holds every line");

namespace {

// Whether the card is shown, and the region under it (row 0 is its bottom
// row), drawn back when it closes.
int keysCardShown = 0;
unsigned char KeysCardData[kCardBytes];

}  // namespace

bool KEYS_CARD_SHOWN() { return keysCardShown != 0; }

void KEYS_CARD_FORGET() { keysCardShown = 0; }

void KEYS_CARD_OPEN() {
  if (keysCardShown) return;
  readPixelBlock(kCardLeft, kCardBottom, kCardWidth, kCardHeight, KeysCardData);
  keysCardShown = 1;

  // A raised frame like the picture list's around a face of the window's
  // grey; the keys in white, as on the buttons, what they do in black, as
  // the menu titles.
  const int right = kCardLeft + kCardWidth;
  const int top = kCardBottom + kCardHeight;
  DRAW_BEVEL(kCardLeft, kCardBottom, right, top, kBevelWidth, kGreyLight, kGreyShadow);
  glColor3f(kGreyFace, kGreyFace, kGreyFace);
  fillRect(kCardLeft + kBevelWidth, kCardBottom + kBevelWidth, right - kBevelWidth,
           top - kBevelWidth);
  for (size_t i = 0; i < kKeysCardLineCount; ++i) {
    const KeysCardLine& line = kKeysCardLines[i];
    const int y = kCardTopY - kCardLineStep * static_cast<int>(i);
    if (line.key[0] == '\0') {
      TEXT_8_X_13_BLACK(kCardTextX, y, line.does);  // a heading
      continue;
    }
    TEXT_8_X_13_WHITE(kCardTextX, y, line.key);
    TEXT_8_X_13_BLACK(kCardDoesX, y, line.does);
  }
  SCREEN_PRESENT();
}

void KEYS_CARD_CLOSE() {
  if (!keysCardShown) return;
  drawPixelBlock(kCardLeft, kCardBottom, kCardWidth, kCardHeight, KeysCardData);
  keysCardShown = 0;
  SCREEN_PRESENT();
}
