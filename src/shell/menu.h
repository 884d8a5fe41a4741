// SPDX-License-Identifier: MIT
// The menu of every action, drawn over the play area in the game's font and
// colours. Opening it records the region it covers; closing it draws that
// region back, pixel for pixel. What an entry does is not known here: the
// controller's table (menu_table.h) gives the lines and carries out the
// entry chosen.
#ifndef TILORA_SHELL_MENU_H
#define TILORA_SHELL_MENU_H

#include "shell/layout.h"

// One entry's text: the action, and its key.
struct MenuLine {
  const char* action;
  const char* key;
};

// Whether the menu is shown.
bool MENU_SHOWN();

// Forgets the menu without drawing anything: the game's reset, after which
// it counts as not shown.
void MENU_FORGET();

// Records the region under the menu of `count` lines (at most
// kMenuMaxEntries) opened by a press at (x, y), draws it with no entry
// lit, and presents. Does nothing while it is shown. The lines must last
// while it is shown.
void MENU_OPEN(int x, int y, const MenuLine* lines, int count);

// Where the menu stands, and how many entries it has.
MenuPlace MENU_PLACE();
int MENU_COUNT();

// The entry lit (-1: none), and lighting another one (-1: none): the two
// entries redrawn and presented.
int MENU_LIT();
void MENU_LIGHT(int entry);

// Draws the recorded region back and presents; does nothing when the menu
// is not shown.
void MENU_CLOSE();

#endif
