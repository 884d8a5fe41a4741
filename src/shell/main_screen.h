// SPDX-License-Identifier: MIT
// The window and the fixed main screen: opening the window, the display
// callback, and the title, move and level texts.
#ifndef TILORA_SHELL_MAIN_SCREEN_H
#define TILORA_SHELL_MAIN_SCREEN_H

// Opens the game's window (640 x 480 times the start scale at (100, 100),
// double-buffered RGB, the title, the class "tilora", "Tilora") with the
// screen's framebuffer, and sets `window`. Takes --scale N out of argv
// (a bad value: a one-line error on stderr, exit status 2); the rest goes
// to glutInit. Registers no callback: the caller does.
void MAIN_OPEN_WINDOW(int* argc, char** argv);

void myInit();                          // pixel coordinates and the initial GL state
void myDisplay();                       // first call draws the main screen, later ones present
void myReshape(int width, int height);  // the window's new size; presents again
void MAIN_WINDOW();
void TEXT_COPYRIGHT();
void TEXT_MOVE_COUNT();
void TEXT_DIFFICULTY();

#endif
