// SPDX-License-Identifier: MIT
// The keyboard: each key is looked up in the key table with the game's
// state, and the target it stands for goes to the controller.
#include "shell/keys.h"

#include <GL/freeglut.h>

#include "shell/controller.h"
#include "shell/menu_input.h"
#include "shell/shell.h"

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
  // While the menu is shown, every key is the menu's.
  if (MENU_INPUT_KEY(key)) return;
  const KeyState state{loadFlag,  playFlag, scanFlag,  winFlag,     PuzzleBoard,
                       scanStart, puzzles,  listFocus, &PuzzleNames};
  const PressTarget target = KEY_TARGET(key, state);
  // Any key closes the keys card and does nothing else; any key but the
  // hint's and Solve's own stops Solve, drops a search and takes the
  // hint's mark away before it acts (a key that means nothing too).
  CONTROL_INPUT(target);
}
