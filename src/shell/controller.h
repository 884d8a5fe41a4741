// SPDX-License-Identifier: MIT
// The controller: carries out one press target (press_target.h), whether
// the mouse's hit tests or the key table found it. The mode flags decide
// whether the target may act; a button that acts plays its press feedback,
// then changes the state (modes.h), then draws.
#ifndef TILORA_SHELL_CONTROLLER_H
#define TILORA_SHELL_CONTROLLER_H

#include "shell/press_target.h"

// What each target needs, then does:
//   New                 -             list shown (the region under it recorded first)
//   Level + / -         a picture loaded, no game   the level one up / down
//   Play                a picture loaded            cut up and shuffled
//   Load                -             the game saved last resumed
//   Save, Number, View  a game        saved; tiles numbered; thumbnail shown
//   Exit                -             the program ends
//   a cell              a game not won the tiles between it and the blank slide
//   Up, Down, Cancel    the list      scrolled; closed as the game was
//   a list row          the list      its picture chosen, when a name stands there
//   focus               -             the list's focus moved, scrolled to show it
//   full screen         -             the window full screen or back
//   hint, Solve         a game not won the next tile marked or slid; the
//                                     rest of the way home played, or stopped
//   undo                a game        the last step taken back
//   redo                a game not won the step taken back last made again
//   keys card           -             the card of every key shown
void CONTROL_PRESS(const PressTarget& target);

#endif
