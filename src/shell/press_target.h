// SPDX-License-Identifier: MIT
// What a press means, whether it came from the mouse or from a key: a
// button, a tile of the board, a row of the picture list, or one of the
// keyboard's own moves. The mouse's hit tests turn a screen point into
// targets (mouse.h), the key table turns a key into one (key_table.h), and
// the controller carries a target out (controller.h). Nothing here draws or
// reads the game's state.
//
// Adding a target (an action a key reaches, such as undo, or a new button):
//   1. add its value to PressKind (with the fields it uses, if any);
//   2. let the key table return it for its key (KEY_TARGET, key_table.cpp),
//      and, for a button, add the button's hit test to MOUSE_TARGETS
//      (mouse.cpp) at its place in the order of the tests;
//   3. give it its case in CONTROL_PRESS (controller.cpp): the mode flags
//      it needs, then its action. The compiler warns of every switch over
//      PressKind that lacks the new value.
#ifndef TILORA_SHELL_PRESS_TARGET_H
#define TILORA_SHELL_PRESS_TARGET_H

// The targets: the buttons and areas in the order in which the mouse tests
// a press (the Cancel button lies inside the play area and is tested after
// it: Cancel gives playFlag back, and a Cancel tested first could let the
// same press slide a tile), then the keys' own.
enum class PressKind {
  kNothing,
  kNew,
  kLevelUp,
  kLevelDown,
  kPlay,
  kLoad,
  kSave,
  kExit,
  kNumber,
  kView,
  kCell,  // the tile in board row `row`, column `column`
  kUp,
  kDown,
  kCancel,
  kListRow,  // row `row` of the list (0 at the top)
  // Keys only.
  kFocus,       // the list's focus moves to entry `entry`
  kFullScreen,  // the window goes full screen or back
  kHint,        // the hint: the next tile marked, or the marked one slid
  kSolve,       // Solve: the rest of the way home played, or stopped
  kUndo,        // the last step taken back
  kRedo,        // the step taken back last made again
  kKeysCard,    // the card of every key shown
  kAnimation,   // the slide animation turned off, or on
};

struct PressTarget {
  PressKind kind;
  int row;
  int column;
  int entry;
  bool operator==(const PressTarget& o) const {
    return kind == o.kind && row == o.row && column == o.column && entry == o.entry;
  }
};

// A press of a button or another target without a place.
constexpr PressTarget pressOf(PressKind kind) { return PressTarget{kind, 0, 0, 0}; }

#endif
