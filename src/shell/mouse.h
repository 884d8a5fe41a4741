// SPDX-License-Identifier: MIT
// The mouse: a left press becomes the press targets under its point, found
// by the fourteen hit tests in a fixed order, and the controller carries
// each out in that order.
#ifndef TILORA_SHELL_MOUSE_H
#define TILORA_SHELL_MOUSE_H

#include "shell/press_target.h"

// The mouse callback: hands each left press on to MOUSE_PRESS.
void myMouse(int button, int state, int x, int y);

// Most targets under one point: the play area and a part of the list over
// it.
constexpr int kMaxMouseTargets = 2;

// The targets under the point (x, y) of the 640 x 480 screen, y counted
// from its bottom, in the order of the fourteen hit tests: New, Level +,
// Level -, Play, Load, Save, Exit, Number, View, the play area's cell, Up,
// Down, Cancel, the list's row. Only the places count, not the mode flags.
// Writes them into targets and returns their number.
int MOUSE_TARGETS(int x, int y, PressTarget targets[kMaxMouseTargets]);

// One press at (x, y) of the 640 x 480 screen, y counted from its top as
// GLUT delivers it: each target under it goes to the controller in turn,
// so a target acts with the mode flags the one before it left.
void MOUSE_PRESS(int x, int y);

#endif
