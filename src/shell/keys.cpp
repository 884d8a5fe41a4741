// SPDX-License-Identifier: MIT
// The keyboard: each key is looked up in the key table with the game's
// state, and the press it stands for goes to the mouse controller.
#include "shell/keys.h"

#include <GL/freeglut.h>

#include "picture/picture.h"
#include "puzzle/assist.h"
#include "puzzle/puzzle.h"
#include "shell/keys_card.h"
#include "shell/layout.h"
#include "shell/modes.h"
#include "shell/mouse.h"
#include "shell/shell.h"
#include "widgets/screen.h"

namespace {

KeySpecial specialKey(int key) {
  switch (key) {
    case GLUT_KEY_LEFT:
      return KeySpecial::kLeft;
    case GLUT_KEY_UP:
      return KeySpecial::kUp;
    case GLUT_KEY_RIGHT:
      return KeySpecial::kRight;
    case GLUT_KEY_DOWN:
      return KeySpecial::kDown;
    case GLUT_KEY_PAGE_UP:
      return KeySpecial::kPageUp;
    case GLUT_KEY_PAGE_DOWN:
      return KeySpecial::kPageDown;
    case GLUT_KEY_HOME:
      return KeySpecial::kHome;
    case GLUT_KEY_END:
      return KeySpecial::kEnd;
    case GLUT_KEY_F1:
      return KeySpecial::kF1;
    case GLUT_KEY_F11:
      return KeySpecial::kF11;
    default:
      return KeySpecial::kNone;
  }
}

ScreenPoint buttonMiddle(const BUTTON& b) {
  return ScreenPoint{b.x + b.width / 2, winHeight - (b.y + b.height / 2)};
}

}  // namespace

void myKeyboard(unsigned char key, int, int) {
  const int modifiers = glutGetModifiers();
  KEYS_PRESS(Key{key, KeySpecial::kNone, (modifiers & GLUT_ACTIVE_CTRL) != 0,
                 (modifiers & GLUT_ACTIVE_ALT) != 0, (modifiers & GLUT_ACTIVE_SHIFT) != 0});
}

void mySpecial(int key, int, int) {
  // Shift, Ctrl, Alt and Super held down alone are no keys of their own: a
  // key pressed with them comes next.
  if (key >= GLUT_KEY_SHIFT_L && key <= GLUT_KEY_SUPER_R) return;
  const int modifiers = glutGetModifiers();
  KEYS_PRESS(Key{0, specialKey(key), (modifiers & GLUT_ACTIVE_CTRL) != 0,
                 (modifiers & GLUT_ACTIVE_ALT) != 0, (modifiers & GLUT_ACTIVE_SHIFT) != 0});
}

void KEYS_PRESS(const Key& key) {
  // Any key closes the keys card, and does nothing else.
  if (KEYS_CARD_SHOWN()) {
    KEYS_CARD_CLOSE();
    return;
  }
  const KeyState state{loadFlag,  playFlag, scanFlag,  winFlag,     PuzzleBoard,
                       scanStart, puzzles,  listFocus, &PuzzleNames};
  const KeyAction action = KEY_ACTION(key, state);
  const AssistInput input = action.target == KeyTarget::kHint    ? AssistInput::kHint
                            : action.target == KeyTarget::kSolve ? AssistInput::kSolve
                                                                 : AssistInput::kOther;
  if (!ASSIST_INPUT(input)) return;
  switch (action.target) {
    case KeyTarget::kNothing:
      return;
    case KeyTarget::kKeysCard:
      KEYS_CARD_OPEN();
      return;
    case KeyTarget::kUndo:
      if (playFlag == 1 && scanFlag == 0) PLAY_UNDO();
      return;
    case KeyTarget::kRedo:
      if (playFlag == 1 && scanFlag == 0 && winFlag == 0) PLAY_REDO();
      return;
    default:
      break;
  }
  if (action.target == KeyTarget::kFocus) {
    if (MODE_FOCUS(action.entry)) SCAN_FILE_DISPLAY(scanStart, puzzles);
    SCAN_FOCUS_DRAW();
    return;
  }
  if (action.target == KeyTarget::kFullScreen) {
    SCREEN_TOGGLE_FULL();
    return;
  }
  const ScreenPoint point = KEYS_PRESS_POINT(action);
  MOUSE_PRESS(point.x, point.y);
}

ScreenPoint KEYS_PRESS_POINT(const KeyAction& action) {
  switch (action.target) {
    case KeyTarget::kNew:
      return buttonMiddle(NEWG_BUTTON);
    case KeyTarget::kLevelUp:
      return buttonMiddle(LVLP_BUTTON);
    case KeyTarget::kLevelDown:
      return buttonMiddle(LVLN_BUTTON);
    case KeyTarget::kPlay:
      return buttonMiddle(PLAY_BUTTON);
    case KeyTarget::kLoad:
      return buttonMiddle(LOAD_BUTTON);
    case KeyTarget::kSave:
      return buttonMiddle(SAVE_BUTTON);
    case KeyTarget::kExit:
      return buttonMiddle(EXIT_BUTTON);
    case KeyTarget::kNumber:
      return buttonMiddle(LABL_BUTTON);
    case KeyTarget::kView:
      return buttonMiddle(VIEW_BUTTON);
    case KeyTarget::kCancel:
      return buttonMiddle(CNCL_BUTTON);
    case KeyTarget::kCell: {
      // A press maps to a cell from (kPressLeft, kPressBottom); screen rows
      // count from the bottom.
      const int x = kPressLeft + kCellWidth * action.column + kCellWidth / 2;
      const int yUp = kPressBottom + kCellHeight * (kBoardWidth - 1 - action.row) + kCellHeight / 2;
      return ScreenPoint{x, winHeight - yUp};
    }
    case KeyTarget::kListRow: {
      const int x = (kListPressLeft + 1 + kListPressRight) / 2;
      const int yUp = kListBandTop - kListRowStep * action.row - kListRowStep / 2;
      return ScreenPoint{x, winHeight - yUp};
    }
    case KeyTarget::kNothing:
    case KeyTarget::kFocus:
    case KeyTarget::kFullScreen:
    case KeyTarget::kHint:
    case KeyTarget::kSolve:
    case KeyTarget::kUndo:
    case KeyTarget::kRedo:
    case KeyTarget::kKeysCard:
      break;
  }
  return ScreenPoint{-1, -1};  // outside the screen: no test holds there
}
