// SPDX-License-Identifier: MIT
// The menu of every action: each entry's text and the press target it
// stands for, the same target as its key's and its button's (press
// target.h), and what a key does while the menu is shown. The controller
// carries a chosen entry out as it does a key. Nothing here draws.
//
// A new action gets its row here at its place in the list, with the key
// the key table gives it.
#ifndef TILORA_SHELL_MENU_TABLE_H
#define TILORA_SHELL_MENU_TABLE_H

#include "shell/key_table.h"
#include "shell/press_target.h"

// One entry: its action and key as the menu shows them, and its target.
struct MenuEntry {
  const char* action;
  const char* key;
  PressKind kind;
};

// The entries, in order from the top, and how many there are.
extern const MenuEntry kMenuEntries[];
extern const int kMenuEntryCount;

// What a key does while the menu is shown: the menu closes (Escape, and
// every key without a part in it), the lit entry is chosen (Enter, Space),
// or another entry is lit (Up, Down, Home, End).
enum class MenuKeyDoes { kClose, kChoose, kLight };
struct MenuKeyAnswer {
  MenuKeyDoes does;
  int entry;  // the entry chosen or lit; -1 for Enter or Space with none lit
  bool operator==(const MenuKeyAnswer& o) const { return does == o.does && entry == o.entry; }
};

// The answer to `key` with entry `lit` lit (-1: none) in a menu of
// `count` entries. Up and Down go round; with none lit, Down lights the
// first entry and Up the last. Enter or Space with none lit does nothing
// (kChoose with entry -1).
MenuKeyAnswer MENU_KEY_ANSWER(const Key& key, int lit, int count);

#endif
