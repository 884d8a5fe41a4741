// SPDX-License-Identifier: MIT
// What a key stands for, apart from the window: the press target of a
// button, of a tile or of a row of the picture list, or a move of the
// list's keyboard focus (press_target.h). The table takes the key and the
// game's state and returns data, so every key in every state can be tested
// without a window; the controller carries the target out.
#ifndef TILORA_SHELL_KEY_TABLE_H
#define TILORA_SHELL_KEY_TABLE_H

#include <string>
#include <vector>

#include "shell/press_target.h"

// The keys that type no character.
enum class KeySpecial {
  kNone,
  kLeft,
  kUp,
  kRight,
  kDown,
  kPageUp,
  kPageDown,
  kHome,
  kEnd,
  kF1,
  kF11
};

// One key press: the character it typed (0 for a key that types none), or
// the special key, and whether Ctrl, Alt or Shift was held.
struct Key {
  int character;
  KeySpecial special;
  bool ctrl;
  bool alt;
  bool shift = false;
};

// What the table looks at: the mode flags, the board, and the list with its
// keyboard focus.
struct KeyState {
  int loadFlag;
  int playFlag;
  int scanFlag;
  int winFlag;
  const int* board;  // kBoardCells cells, row 0 at the top
  int scanStart;
  int puzzles;
  int listFocus;
  const std::vector<std::string>* names;
};

// The key table. Letters count in either case. Ctrl+Q is Exit, F11
// toggles full screen, F1 and ? open the keys card, Ctrl+Z is undo and
// Ctrl+Y and Ctrl+Shift+Z redo in every state; any other key with Ctrl or
// Alt means nothing. While the list is shown the arrows, Page Up/Down,
// Home/End, letters and digits move its focus, Enter presses the focused
// row and Escape is Cancel; otherwise N, + or =, -, P or Space, L, S, H
// and V press their buttons, T is the hint, F Solve, U undo and R redo, and
// an arrow presses the tile that moves into the blank in the arrow's
// direction during a game that is not won. A button key gives its press in
// every state: the controller's own tests decide whether the button acts,
// as the game decides whether the hint, Solve, undo and redo act.
PressTarget KEY_TARGET(const Key& key, const KeyState& state);

#endif
