// SPDX-License-Identifier: MIT
// The game's window: opening it at its start scale, the callbacks that
// follow the window rather than the game (its size), and full screen.
#ifndef TILORA_SHELL_WINDOW_H
#define TILORA_SHELL_WINDOW_H

// Opens the game's window (640 x 480 times the start scale at (100, 100),
// double-buffered RGB, the title, the class "tilora", "Tilora") with the
// screen's framebuffer, and sets `window`. Takes --scale N out of argv
// (a bad value: a one-line error on stderr, exit status 2); the rest goes
// to glutInit. Registers no callback: the caller does.
void MAIN_OPEN_WINDOW(int* argc, char** argv);

void myReshape(int width, int height);  // the window's new size; presents again

// Full screen, or back to the window's size before. A toggle runs until
// the window has its new size (or for at most 2 s); presses meanwhile are
// carried out after it, so any number of presses ends as their count says
// (full screen when odd), back at the size before the first.
void toggleFullScreen();
// Whether the window is full screen (or on its way there), and whether no
// toggle is in flight or owed.
bool fullScreenShown();
bool fullScreenSettled();

#endif
