// SPDX-License-Identifier: MIT
// The mouse controller: every left press runs the same fourteen tests in a
// fixed order; the mode flags decide which of them may act.
#ifndef TILORA_SHELL_MOUSE_H
#define TILORA_SHELL_MOUSE_H

// The mouse callback: hands each left press on to MOUSE_PRESS.
void myMouse(int button, int state, int x, int y);

// One press at (x, y) of the 640 x 480 screen, y counted from its top as
// GLUT delivers it: the fourteen tests, each acting when its place and the
// mode flags hold. The keyboard presses through it too.
void MOUSE_PRESS(int x, int y);

#endif
