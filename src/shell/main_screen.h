// SPDX-License-Identifier: MIT
// The fixed main screen: the display callback that draws it once, and the
// title, move and level texts. The window itself is opened above the
// features (shell/window.h).
#ifndef TILORA_SHELL_MAIN_SCREEN_H
#define TILORA_SHELL_MAIN_SCREEN_H

void myInit();     // pixel coordinates and the initial GL state
void myDisplay();  // first call draws the main screen, later ones present
void MAIN_WINDOW();
void TEXT_COPYRIGHT();
void TEXT_MOVE_COUNT();
void TEXT_DIFFICULTY();

#endif
