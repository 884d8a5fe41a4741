// SPDX-License-Identifier: MIT
// The mouse: the hit tests that turn a point of the screen into press
// targets, in the order the controller carries them out.
#include "shell/mouse.h"

#include <GL/glut.h>

#include "shell/controller.h"
#include "shell/layout.h"
#include "shell/menu_input.h"
#include "shell/shell.h"
#include "widgets/screen.h"

namespace {

bool inPlayArea(int x, int y) {
  return x > kPressAreaLeft && x <= kPressAreaRight && y > kPressAreaBottom && y <= kPressAreaTop;
}

bool inListColumn(int x) { return x > kListPressLeft && x <= kListPressRight; }

// The cell of a press in the play area: cells count from (kPressLeft,
// kPressBottom), screen rows from the bottom; every point of the area lies
// in one of the 5 x 5 cells.
PressTarget cellAt(int x, int y) {
  const int column = (x - kPressLeft) / kCellWidth;
  const int screenRow = (y - kPressBottom) / kCellHeight;
  return PressTarget{PressKind::kCell, kBoardWidth - 1 - screenRow, column, 0};
}
static_assert((kPressAreaRight - kPressLeft) / kCellWidth < kBoardWidth &&
                  (kPressAreaTop - kPressBottom) / kCellHeight < kBoardWidth &&
                  kPressAreaLeft + 1 >= kPressLeft && kPressAreaBottom + 1 >= kPressBottom,
              "the play area's presses fall in the board's cells");

}  // namespace

void myMouse(int button, int state, int x, int y) {
  // The right button opens the menu; while it is shown, every press is the
  // menu's.
  if (MENU_INPUT_MOUSE(button, state, x, y)) {
    return;
  }
  if (state != GLUT_DOWN) {
    return;
  }
  // A press of any button closes the keys card and does nothing else;
  // otherwise it stops Solve, drops a search and takes the hint's mark away
  // before it acts.
  if (!inputGoesOn(false)) {
    return;
  }
  if (button != GLUT_LEFT_BUTTON) {
    return;
  }
  // The window point as a point of the 640 x 480 screen; a press on the
  // black border around the screen does nothing.
  if (!SCREEN_POINT(x, y, &x, &y)) {
    return;
  }
  MOUSE_PRESS(x, y);
}

int MOUSE_TARGETS(int x, int y, PressTarget targets[kMaxMouseTargets]) {
  struct ButtonTest {
    BUTTON* button;
    PressKind kind;
  };
  // The buttons outside the play area, then the area, then the buttons and
  // rows of the list over it.
  const ButtonTest menu[] = {
      {&NEWG_BUTTON, PressKind::kNew},       {&LVLP_BUTTON, PressKind::kLevelUp},
      {&LVLN_BUTTON, PressKind::kLevelDown}, {&PLAY_BUTTON, PressKind::kPlay},
      {&LOAD_BUTTON, PressKind::kLoad},      {&SAVE_BUTTON, PressKind::kSave},
      {&EXIT_BUTTON, PressKind::kExit},      {&LABL_BUTTON, PressKind::kNumber},
      {&VIEW_BUTTON, PressKind::kView},
  };
  const ButtonTest list[] = {
      {&UP___BUTTON, PressKind::kUp},
      {&DOWN_BUTTON, PressKind::kDown},
      {&CNCL_BUTTON, PressKind::kCancel},
  };
  int count = 0;
  auto add = [&](const PressTarget& target) {
    if (count < kMaxMouseTargets) targets[count++] = target;
  };
  for (const ButtonTest& test : menu) {
    if (test.button->SELECTED(x, y)) add(pressOf(test.kind));
  }
  if (inPlayArea(x, y)) add(cellAt(x, y));
  for (const ButtonTest& test : list) {
    if (test.button->SELECTED(x, y)) add(pressOf(test.kind));
  }
  if (inListColumn(x)) {
    const int row = listRowAt(y);
    if (row >= 0) add(PressTarget{PressKind::kListRow, row, 0, 0});
  }
  return count;
}

void MOUSE_PRESS(int x, int y) {
  PressTarget targets[kMaxMouseTargets];
  const int count = MOUSE_TARGETS(x, winHeight - y, targets);
  for (int i = 0; i < count; ++i) CONTROL_PRESS(targets[i]);
}
