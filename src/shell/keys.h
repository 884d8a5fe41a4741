// SPDX-License-Identifier: MIT
// The keyboard: a key stands for a press of the mouse controller at the
// middle of the button, tile or list row it names (key_table.h), so it
// does exactly what that click does; the list's focus keys move the focus.
#ifndef TILORA_SHELL_KEYS_H
#define TILORA_SHELL_KEYS_H

#include "shell/key_table.h"

// The keyboard callbacks: keys that type a character, and the others.
void myKeyboard(unsigned char key, int x, int y);
void mySpecial(int key, int x, int y);

// Carries out one key: the press it stands for, or the focus move.
void KEYS_PRESS(const Key& key);

// A point of the 640 x 480 screen, y counted from its top, as MOUSE_PRESS
// takes it.
struct ScreenPoint {
  int x;
  int y;
};

// The middle of the button, cell or list row a press target stands for.
ScreenPoint KEYS_PRESS_POINT(const KeyAction& action);

#endif
