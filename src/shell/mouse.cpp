// The mouse controller: every left press runs the same fourteen tests in a
// fixed order; the mode flags decide which of them may act. A button that
// acts plays its press feedback before its action.
#include <GL/glut.h>

#include <cstdlib>
#include <cstring>

#include "picture/picture.h"
#include "puzzle/puzzle.h"
#include "savegame/savegame.h"
#include "shell/shell.h"

namespace {

constexpr int kListRows = 18;

void chooseEntry(int entry) {
  PLAY_WINDOW.CLEAR();
  HELP_WINDOW.CLEAR();
  memcpy(PuzzleName, PuzzleNames[entry], sizeof PuzzleName);
  PuzzleName[sizeof PuzzleName - 1] = '\0';
  if (NEW_LOAD(PuzzleName) == 0) {
    loadFlag = 1;
    movesToSolve = 0;
    movesMade = 0;
    TEXT_MOVE_COUNT();
    difficulty = 1;
    TEXT_DIFFICULTY();
    NEW_DRAW();
    NEW_HELPVIEW_RECORD();
  }
  scanFlag = 0;
}

}  // namespace

int MOUSE_LIST_ROW(int y) {
  int row = -1;
  for (int k = 0; k < kListRows; ++k) {
    if (y > 379 - 20 * k && y <= 400 - 20 * k) {
      row = k;  // a later (lower) row wins the pixel two bands share
    }
  }
  return row;
}

void myMouse(int button, int state, int x, int y) {
  if (button != GLUT_LEFT_BUTTON || state != GLUT_DOWN) {
    return;
  }
  y = winHeight - y;

  if (NEWG_BUTTON.SELECTED(x, y)) {
    NEWG_BUTTON.CLICK();
    glFinish();
    if (loadFlag == 1) {
      RECOVER_RECORD();
    }
    winFlag = 0;
    playFlag = 0;
    loadFlag = 0;
    scanFlag = 1;
    puzzles = SCAN_FOR_IMAGES("ppm");
    SCAN_WINDOW();
    SCAN_FILE_DISPLAY(scanStart, puzzles);
  }
  if (LVLP_BUTTON.SELECTED(x, y) && playFlag == 0 && loadFlag == 1) {
    LVLP_BUTTON.CLICK();
    difficulty = difficulty + 1;
    if (difficulty > kMaxLevel) {
      difficulty = kMaxLevel;
    }
    TEXT_DIFFICULTY();
  }
  if (LVLN_BUTTON.SELECTED(x, y) && playFlag == 0 && loadFlag == 1) {
    LVLN_BUTTON.CLICK();
    difficulty = difficulty - 1;
    if (difficulty < 0) {
      difficulty = 0;
    }
    TEXT_DIFFICULTY();
  }
  if (PLAY_BUTTON.SELECTED(x, y) && loadFlag == 1) {
    PLAY_BUTTON.CLICK();
    playFlag = 1;
    NEW_CUTUP_IMAGE();
    NEW_RANDOMIZE_IMAGE();
  }
  if (LOAD_BUTTON.SELECTED(x, y)) {
    LOAD_BUTTON.CLICK();
    HELP_WINDOW.CLEAR();
    PUZZLE_LOAD();
    playFlag = 1;
    TEXT_MOVE_COUNT();
    TEXT_DIFFICULTY();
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
  if (x > 115 && x <= 635 && y > 9 && y <= 434 && playFlag == 1 && winFlag == 0) {
    PLAY(x, y);
  }
  if (UP___BUTTON.SELECTED(x, y) && scanFlag == 1) {
    UP___BUTTON.CLICK();
    if (puzzles - kListRows >= scanStart) {
      scanStart = scanStart + 1;
      SCAN_FILE_DISPLAY(scanStart, puzzles);
    }
  }
  if (DOWN_BUTTON.SELECTED(x, y) && scanFlag == 1) {
    DOWN_BUTTON.CLICK();
    if (scanStart > 0) {
      scanStart = scanStart - 1;
      SCAN_FILE_DISPLAY(scanStart, puzzles);
    }
  }
  if (CNCL_BUTTON.SELECTED(x, y) && scanFlag == 1) {
    CNCL_BUTTON.CLICK();
    RECOVER_DRAW();
    playFlag = 1;
    loadFlag = 1;
    scanFlag = 0;
  }
  if (x > 234 && x <= 410 && scanFlag == 1) {
    const int row = MOUSE_LIST_ROW(y);
    if (row >= 0 && scanStart + row <= puzzles && scanStart + row < kMaxNames) {
      chooseEntry(scanStart + row);
    }
  }
}
