// SPDX-License-Identifier: MIT
// The controller: carries out one press target (press_target.h), whether
// the mouse's hit tests or the key table found it. The mode flags decide
// whether the target may act; a button that acts plays its press feedback,
// then changes the state (modes.h), then draws.
#ifndef TILORA_SHELL_CONTROLLER_H
#define TILORA_SHELL_CONTROLLER_H

#include "shell/press_target.h"

// What each target needs, then does, is the switch in controller.cpp; the
// controller's and the keys' tests (tests/shell) press every target in
// every mode.
void CONTROL_PRESS(const PressTarget& target);

// A key or a menu entry: the target goes through inputGoesOn, then, when
// it goes on, to CONTROL_PRESS (the hint's and Solve's targets as their
// own keys).
void CONTROL_INPUT(const PressTarget& target);

// What every key and press goes through before it acts: tiles still
// gliding land at once (their final pixels); then the keys card, when
// shown, closes and the input does nothing else; otherwise the won game's
// whole picture, when shown, gives the blank's cell back, and, unless it
// is the hint's or Solve's own key (assistsOwnKey), the hint and Solve hear
// of it first (Solve stops, a search is dropped, the mark goes). Returns
// whether the input goes on to act.
bool inputGoesOn(bool assistsOwnKey);

#endif
