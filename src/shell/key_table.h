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

// The key table: which key stands for which target in which state is the
// switch in key_table.cpp, and tests/pure/key_table_test.cpp has every key
// in every state as a case. A button key gives its press in every state:
// the controller decides whether the button acts.
PressTarget KEY_TARGET(const Key& key, const KeyState& state);

#endif
