// SPDX-License-Identifier: MIT
// The win check after every step and the announcement in the help panel.
// The announcement runs on GLUT timers, one word every half second, so
// that the window answers every press while it repeats.
#include <GL/glut.h>

#include "puzzle/board.h"
#include "puzzle/puzzle.h"
#include "shell/help_panel.h"
#include "shell/layout.h"
#include "shell/shell.h"
#include "widgets/screen.h"

namespace {

constexpr unsigned int kPauseMs = 500;  // between the words of the announcement
// The steps of one cycle: the panel cleared, four words, then a pause of
// two half seconds before the next cycle clears the panel again.
constexpr int kClear = 0;
constexpr int kLastStep = 4;
constexpr int kStepsPerCycle = kLastStep + 1;

// The timer value of a step: the cycle it belongs to and the step.
int timerValue(int cycle, int step) { return cycle * kStepsPerCycle + step; }

void drawStep(int step) {
  if (step == kClear) {
    HELP_CLEAR();
  } else {
    HELP_WIN_WORD(step);
  }
}

}  // namespace

void PLAY_ISWINNER(int /*column*/, int /*screenRow*/) {
  if (BOARD_IS_SOLVED(PuzzleBoard)) {
    setWinFlag(1);
    PLAY_WIN_PICTURE();
    // A new cycle count: the timers of an announcement that ended (by New
    // or Load) before this win stop when they come due.
    winCycle = (winCycle + 1) % (1 << 20);
    PLAY_WINNER_STEP(timerValue(winCycle, kClear));
  }
}

void PLAY_WINNER_STEP(int value) {
  const int cycle = value / kStepsPerCycle;
  const int step = value % kStepsPerCycle;
  if (winFlag == 0 || cycle != winCycle) {
    return;  // the announcement has ended
  }
  drawStep(step);
  const int next = step == kLastStep ? kClear : step + 1;
  glutTimerFunc(step == kLastStep ? 2 * kPauseMs : kPauseMs, PLAY_WINNER_STEP,
                timerValue(cycle, next));
}

void PLAY_WINNER_ENDED() {
  if (winFlag == 0 && helpShows == HelpShows::kWinWords) {
    HELP_CLEAR();
  }
}

void PLAY_WINNER() {
  // The announcement runs on timers; the event loop needs no idle calls and
  // sleeps until the next event.
  glutIdleFunc(nullptr);
}
