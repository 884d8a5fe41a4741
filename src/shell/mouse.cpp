// SPDX-License-Identifier: MIT
// The mouse controller: every left press runs the same fourteen tests in a
// fixed order; the mode flags decide which of them may act. A button that
// acts plays its press feedback, then changes the state (modes.h), then
// draws.
#include "shell/mouse.h"

#include <GL/glut.h>

#include <cstdlib>

#include "picture/picture.h"
#include "puzzle/assist.h"
#include "puzzle/puzzle.h"
#include "savegame/savegame.h"
#include "shell/keys_card.h"
#include "shell/layout.h"
#include "shell/main_screen.h"
#include "shell/modes.h"
#include "shell/shell.h"
#include "widgets/screen.h"

namespace {

void chooseEntry(int entry) {
  PLAY_WINDOW.CLEAR();
  HELP_CLEAR();
  MODE_CHOOSE(entry);
  const int loaded = NEW_LOAD(PuzzleName) == 0;
  MODE_CHOSEN(loaded);
  if (loaded) {
    TEXT_MOVE_COUNT();
    TEXT_DIFFICULTY();
    NEW_DRAW();
    NEW_HELPVIEW_RECORD();
  }
}

bool inPlayArea(int x, int y) {
  return x > kPressAreaLeft && x <= kPressAreaRight && y > kPressAreaBottom && y <= kPressAreaTop;
}

bool inListColumn(int x) { return x > kListPressLeft && x <= kListPressRight; }

}  // namespace

void myMouse(int button, int state, int x, int y) {
  if (state != GLUT_DOWN) {
    return;
  }
  // A press of any button closes the keys card and does nothing else;
  // otherwise it stops Solve, drops a search and takes the hint's mark away
  // before it acts.
  if (KEYS_CARD_SHOWN()) {
    KEYS_CARD_CLOSE();
    return;
  }
  ASSIST_INPUT(AssistInput::kOther);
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

void MOUSE_PRESS(int x, int y) {
  y = winHeight - y;

  if (NEWG_BUTTON.SELECTED(x, y)) {
    NEWG_BUTTON.CLICK();
    glFinish();
    if (MODE_NEW()) {
      RECOVER_RECORD();
    }
    PLAY_WINNER_ENDED();
    MODE_LISTED(SCAN_FOR_IMAGES("ppm"));
    SCAN_WINDOW();
    SCAN_FILE_DISPLAY(scanStart, puzzles);
  }
  if (LVLP_BUTTON.SELECTED(x, y) && playFlag == 0 && loadFlag == 1) {
    LVLP_BUTTON.CLICK();
    MODE_LEVEL(1);
    TEXT_DIFFICULTY();
  }
  if (LVLN_BUTTON.SELECTED(x, y) && playFlag == 0 && loadFlag == 1) {
    LVLN_BUTTON.CLICK();
    MODE_LEVEL(-1);
    TEXT_DIFFICULTY();
  }
  if (PLAY_BUTTON.SELECTED(x, y) && loadFlag == 1) {
    PLAY_BUTTON.CLICK();
    if (MODE_PLAY()) {
      NEW_RESTORE_IMAGE();
    }
    PLAY_WINNER_ENDED();
    NEW_CUTUP_IMAGE();
    NEW_RANDOMIZE_IMAGE();
    TEXT_MOVE_COUNT();  // a new game counts from zero
  }
  if (LOAD_BUTTON.SELECTED(x, y)) {
    LOAD_BUTTON.CLICK();
    HELP_CLEAR();
    char loaded[kPuzzleNameSize];
    if (PUZZLE_LOAD(loaded, sizeof loaded) == 0) {
      MODE_LOADED(loaded);
      TEXT_MOVE_COUNT();
      TEXT_DIFFICULTY();
    }
  }
  if (SAVE_BUTTON.SELECTED(x, y) && playFlag == 1) {
    SAVE_BUTTON.CLICK();
    PUZZLE_SAVE(PuzzleName);
  }
  if (EXIT_BUTTON.SELECTED(x, y)) {
    EXIT_BUTTON.CLICK();
    glutDestroyWindow(window);
    exit(0);
  }
  if (LABL_BUTTON.SELECTED(x, y) && playFlag == 1) {
    LABL_BUTTON.CLICK();
    HELP_NUMBER();
  }
  if (VIEW_BUTTON.SELECTED(x, y) && playFlag == 1) {
    VIEW_BUTTON.CLICK();
    HELP_VIEW();
  }
  if (inPlayArea(x, y) && playFlag == 1 && winFlag == 0) {
    PLAY(x, y);
  }
  if (UP___BUTTON.SELECTED(x, y) && scanFlag == 1) {
    UP___BUTTON.CLICK();
    if (MODE_SCROLL(1)) {
      SCAN_FILE_DISPLAY(scanStart, puzzles);
      SCAN_FOCUS_DRAW();
    }
  }
  if (DOWN_BUTTON.SELECTED(x, y) && scanFlag == 1) {
    DOWN_BUTTON.CLICK();
    if (MODE_SCROLL(-1)) {
      SCAN_FILE_DISPLAY(scanStart, puzzles);
      SCAN_FOCUS_DRAW();
    }
  }
  if (CNCL_BUTTON.SELECTED(x, y) && scanFlag == 1) {
    CNCL_BUTTON.CLICK();
    RECOVER_DRAW();
    MODE_CANCEL();
  }
  if (inListColumn(x) && scanFlag == 1) {
    const int row = listRowAt(y);
    if (row >= 0 && scanStart + row <= puzzles &&
        static_cast<size_t>(scanStart + row) < PuzzleNames.size()) {
      chooseEntry(scanStart + row);
    }
  }
}
