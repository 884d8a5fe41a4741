// SPDX-License-Identifier: MIT
// The keyboard: a key stands for the press target the key table gives it
// in the game's state (key_table.h), which the controller carries out as it
// does the same target found under the mouse.
#ifndef TILORA_SHELL_KEYS_H
#define TILORA_SHELL_KEYS_H

#include "shell/key_table.h"

// The keyboard callbacks: keys that type a character, and the others.
void myKeyboard(unsigned char key, int x, int y);
void mySpecial(int key, int x, int y);

// Carries out one key: the target it stands for.
void KEYS_PRESS(const Key& key);

#endif
