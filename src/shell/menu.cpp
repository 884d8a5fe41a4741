// SPDX-License-Identifier: MIT
#include "shell/menu.h"

#include <GL/glut.h>

#include "shell/layout.h"
#include "shell/shell.h"
#include "widgets/draw.h"
#include "widgets/screen.h"

namespace {

// The menu shown: where, its lines, the entry lit, and the region under
// it (row 0 is its bottom row), drawn back when it closes.
struct ShownMenu {
  bool shown = false;
  MenuPlace place{};
  const MenuLine* lines = nullptr;
  int count = 0;
  int lit = -1;
  unsigned char under[kMenuBytes];
};
ShownMenu menu;

// One entry: its row filled with the face's grey, or the shadow's when it
// is lit; the action in black (white when lit), the key in white.
void drawEntry(int entry) {
  const int left = menu.place.left + kBevelWidth + 2;
  const int right = menu.place.left + menu.place.width - kBevelWidth - 2;
  const int bottom = menuEntryBottom(menu.place, entry);
  const bool lit = entry == menu.lit;
  const float grey = lit ? kGreyShadow : kGreyFace;
  glColor3f(grey, grey, grey);
  fillRect(left, bottom, right, bottom + kMenuRowStep);
  const MenuLine& line = menu.lines[entry];
  const int baseline = bottom + kMenuBaselineUp;
  if (lit) {
    TEXT_8_X_13_WHITE(menu.place.left + kMenuTextIn, baseline, line.action);
  } else {
    TEXT_8_X_13_BLACK(menu.place.left + kMenuTextIn, baseline, line.action);
  }
  TEXT_8_X_13_WHITE(menu.place.left + kMenuKeyIn, baseline, line.key);
}

}  // namespace

bool MENU_SHOWN() { return menu.shown; }

void MENU_FORGET() {
  menu.shown = false;
  menu.lit = -1;
}

void MENU_OPEN(int x, int y, const MenuLine* lines, int count) {
  if (menu.shown || lines == nullptr || count < 1 || count > kMenuMaxEntries) return;
  menu.place = menuPlaceAt(x, y, count);
  menu.lines = lines;
  menu.count = count;
  menu.lit = -1;
  const MenuPlace& p = menu.place;
  readPixelBlock(p.left, p.bottom, p.width, p.height, menu.under);
  menu.shown = true;

  // A raised frame like the keys card's around a face of the window's grey.
  const int right = p.left + p.width;
  const int top = p.bottom + p.height;
  DRAW_BEVEL(p.left, p.bottom, right, top, kBevelWidth, kGreyLight, kGreyShadow);
  glColor3f(kGreyFace, kGreyFace, kGreyFace);
  fillRect(p.left + kBevelWidth, p.bottom + kBevelWidth, right - kBevelWidth, top - kBevelWidth);
  for (int entry = 0; entry < count; ++entry) drawEntry(entry);
  SCREEN_PRESENT();
}

MenuPlace MENU_PLACE() { return menu.place; }

int MENU_COUNT() { return menu.shown ? menu.count : 0; }

int MENU_LIT() { return menu.shown ? menu.lit : -1; }

void MENU_LIGHT(int entry) {
  if (!menu.shown) return;
  if (entry < 0 || entry >= menu.count) entry = -1;
  if (entry == menu.lit) return;
  const int before = menu.lit;
  menu.lit = entry;
  if (before >= 0) drawEntry(before);
  if (entry >= 0) drawEntry(entry);
  SCREEN_PRESENT();
}

void MENU_CLOSE() {
  if (!menu.shown) return;
  const MenuPlace& p = menu.place;
  drawPixelBlock(p.left, p.bottom, p.width, p.height, menu.under);
  menu.shown = false;
  menu.lit = -1;
  SCREEN_PRESENT();
}
