// SPDX-License-Identifier: MIT
// The win check after every step and the announcement in the help panel.
// The announcement runs on GLUT timers, one word every half second, so
// that the window answers every press while it repeats. When the game's
// par is known, or the count beat the best kept for its picture and level,
// each cycle then shows the count against them.
#include <GL/glut.h>

#include "puzzle/assist.h"
#include "puzzle/board.h"
#include "puzzle/puzzle.h"
#include "savegame/best_counts.h"
#include "shell/help_panel.h"
#include "shell/layout.h"
#include "shell/shell.h"
#include "widgets/screen.h"

namespace {

constexpr unsigned int kPauseMs = 500;  // between the words of the announcement
// The steps of one cycle: the panel cleared, four words, then a pause of
// two half seconds before the next cycle clears the panel again; with a
// score to show, the score after that pause, for four half seconds.
constexpr int kClear = 0;
constexpr int kLastStep = 4;
constexpr int kScore = kLastStep + 1;
constexpr int kStepsPerCycle = kScore + 1;
constexpr unsigned int kScoreMs = 4 * kPauseMs;

// The win being announced beat the best count kept for its picture and
// level (set at the win, read by each cycle's score).
bool newBest = false;

// Whether the cycle shows the score: the par is known, or the best was beaten.
bool scoreShown() { return ASSIST_PAR() >= 0 || newBest; }

// The count of the game won is kept as the best of its picture and level
// when it beats the one kept; whether it beat one.
bool recordBest() {
  if (!ASSIST_DEALT() || PuzzleName[0] == '\0') return false;
  int before = 0;
  return BEST_RECORD(PuzzleName, difficulty, movesMade, &before) && before > 0;
}

// The timer value of a step: the cycle it belongs to and the step.
int timerValue(int cycle, int step) { return cycle * kStepsPerCycle + step; }

void drawStep(int step) {
  if (step == kClear) {
    HELP_CLEAR();
  } else if (step == kScore) {
    HELP_WIN_SCORE(movesMade, ASSIST_PAR(), newBest);
  } else {
    HELP_WIN_WORD(step);
  }
}

}  // namespace

void PLAY_ISWINNER(int /*column*/, int /*screenRow*/) {
  if (BOARD_IS_SOLVED(PuzzleBoard)) {
    setWinFlag(1);
    newBest = recordBest();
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
  int next = step + 1;
  unsigned int pause = kPauseMs;
  if (step == kLastStep) {
    next = scoreShown() ? kScore : kClear;
    pause = 2 * kPauseMs;
  } else if (step == kScore) {
    next = kClear;
    pause = kScoreMs;
  }
  glutTimerFunc(pause, PLAY_WINNER_STEP, timerValue(cycle, next));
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
