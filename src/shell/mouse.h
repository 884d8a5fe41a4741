// The mouse controller: every left press runs the same fourteen tests in a
// fixed order; the mode flags decide which of them may act.
#ifndef TILORA_SHELL_MOUSE_H
#define TILORA_SHELL_MOUSE_H

// The mouse callback: left presses dispatched to the game's operations.
void myMouse(int button, int state, int x, int y);

#endif
