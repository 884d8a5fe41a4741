// SPDX-License-Identifier: MIT
#include "shell/menu_input.h"

#include <GL/glut.h>

#include "puzzle/glide.h"
#include "shell/controller.h"
#include "shell/keys_card.h"
#include "shell/layout.h"
#include "shell/menu.h"
#include "shell/menu_table.h"
#include "shell/shell.h"
#include "widgets/screen.h"

namespace {

// The menu's lines, from its table.
MenuLine menuLines[kMenuMaxEntries];

// The press that opened the menu, while its button is held: where it was
// (screen point, y up), and whether the pointer has left that point since.
struct Opening {
  bool held = false;
  int x = 0;
  int y = 0;
  bool moved = false;
};
Opening opening;

// The window point as a point of the 640 x 480 screen, y counted from its
// bottom; false on the black border around it.
bool screenPoint(int windowX, int windowY, int* x, int* y) {
  int fromTop = 0;
  if (!SCREEN_POINT(windowX, windowY, x, &fromTop)) return false;
  *y = winHeight - fromTop;
  return true;
}

int entryAt(int x, int y) { return menuEntryAt(MENU_PLACE(), MENU_COUNT(), x, y); }

void openMenu(int x, int y) {
  // Tiles still gliding land before the menu records what is under it.
  GLIDE_FINISH();
  static_assert(sizeof menuLines / sizeof menuLines[0] >= kMenuMaxEntries, "room for every line");
  const int count = kMenuEntryCount < kMenuMaxEntries ? kMenuEntryCount : kMenuMaxEntries;
  for (int i = 0; i < count; ++i)
    menuLines[i] = MenuLine{kMenuEntries[i].action, kMenuEntries[i].key};
  MENU_OPEN(x, y, menuLines, count);
  if (!MENU_SHOWN()) return;
  opening = Opening{true, x, y, false};
  glutMotionFunc(MENU_INPUT_MOTION);
  glutPassiveMotionFunc(MENU_INPUT_MOTION);
}

void closeMenu() {
  glutMotionFunc(nullptr);
  glutPassiveMotionFunc(nullptr);
  opening = Opening{};
  MENU_CLOSE();
}

// The entry's target goes the way its key goes, after the menu has given
// back what was under it.
void choose(int entry) {
  if (entry < 0 || entry >= kMenuEntryCount) return;
  const PressTarget target = pressOf(kMenuEntries[entry].kind);
  closeMenu();
  CONTROL_INPUT(target);
}

bool choosingButton(int button) {
  return button == GLUT_LEFT_BUTTON || button == GLUT_RIGHT_BUTTON;
}

}  // namespace

bool MENU_INPUT_MOUSE(int button, int state, int windowX, int windowY) {
  int x = 0;
  int y = 0;
  const bool onScreen = screenPoint(windowX, windowY, &x, &y);
  if (!MENU_SHOWN()) {
    // A press of the right button on the screen opens it; over the keys
    // card the press closes the card, as every press does.
    if (button != GLUT_RIGHT_BUTTON || state != GLUT_DOWN || KEYS_CARD_SHOWN()) return false;
    if (onScreen) openMenu(x, y);
    return true;
  }
  const int entry = onScreen ? entryAt(x, y) : -1;
  const bool onMenu = onScreen && menuContains(MENU_PLACE(), x, y);
  if (state != GLUT_DOWN) {
    // Only the release of the opening press counts: where it lands after
    // the pointer moved, it chooses or closes; a click leaves the menu
    // open for the next one.
    if (!opening.held || button != GLUT_RIGHT_BUTTON) return true;
    const bool moved = opening.moved || !onScreen || x != opening.x || y != opening.y;
    opening.held = false;
    if (!moved) return true;
    if (entry >= 0) {
      choose(entry);
    } else if (!onMenu) {
      closeMenu();
    }
    return true;
  }
  if (!choosingButton(button) && button != GLUT_MIDDLE_BUTTON) return true;  // the wheel
  if (entry >= 0 && choosingButton(button)) {
    choose(entry);
  } else if (!onMenu) {
    closeMenu();
  }
  return true;
}

bool MENU_INPUT_KEY(const Key& key) {
  if (!MENU_SHOWN()) return false;
  const MenuKeyAnswer answer = MENU_KEY_ANSWER(key, MENU_LIT(), MENU_COUNT());
  switch (answer.does) {
    case MenuKeyDoes::kClose:
      closeMenu();
      break;
    case MenuKeyDoes::kLight:
      MENU_LIGHT(answer.entry);
      break;
    case MenuKeyDoes::kChoose:
      choose(answer.entry);
      break;
  }
  return true;
}

void MENU_INPUT_MOTION(int windowX, int windowY) {
  if (!MENU_SHOWN()) return;
  int x = 0;
  int y = 0;
  const bool onScreen = screenPoint(windowX, windowY, &x, &y);
  if (opening.held && (!onScreen || x != opening.x || y != opening.y)) opening.moved = true;
  MENU_LIGHT(onScreen ? entryAt(x, y) : -1);
}
