// SPDX-License-Identifier: MIT
// The keyboard: each key is looked up in the key table with the game's
// state, and the target it stands for goes to the controller.
#include "shell/keys.h"

#include <GL/glut.h>

#include "shell/controller.h"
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
                 (modifiers & GLUT_ACTIVE_ALT) != 0});
}

void mySpecial(int key, int, int) {
  const KeySpecial special = specialKey(key);
  if (special == KeySpecial::kNone) return;  // the other function keys and the like mean nothing
  const int modifiers = glutGetModifiers();
  KEYS_PRESS(
      Key{0, special, (modifiers & GLUT_ACTIVE_CTRL) != 0, (modifiers & GLUT_ACTIVE_ALT) != 0});
}

void KEYS_PRESS(const Key& key) {
  const KeyState state{loadFlag,  playFlag, scanFlag,  winFlag,     PuzzleBoard,
                       scanStart, puzzles,  listFocus, &PuzzleNames};
  CONTROL_PRESS(KEY_TARGET(key, state));
}
