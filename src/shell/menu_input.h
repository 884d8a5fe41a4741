// SPDX-License-Identifier: MIT
// The menu of every action from the mouse and the keyboard: a press of the
// right button opens it at the pointer; while it is shown every key and
// press is its own. An entry is chosen by releasing the opening press on
// it, by a click on it, or by Enter on the lit one, and then goes to the
// controller as its key would (CONTROL_INPUT). Escape, any other key, a
// click off the menu, or the opening press released off it after the
// pointer moved, close it and do nothing else.
#ifndef TILORA_SHELL_MENU_INPUT_H
#define TILORA_SHELL_MENU_INPUT_H

#include "shell/key_table.h"

// A mouse event as GLUT gives it (window point, y from the top): true when
// it was the menu's (the right button's press that opens it, or any event
// while it is shown), false when it goes on as before.
bool MENU_INPUT_MOUSE(int button, int state, int x, int y);

// A key: true when it was the menu's (the menu is shown).
bool MENU_INPUT_KEY(const Key& key);

// The pointer moved to the window point (x, y): the entry under it is lit.
// Registered for the pointer's moves only while the menu is shown.
void MENU_INPUT_MOTION(int x, int y);

#endif
