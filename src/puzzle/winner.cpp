// The win check after every step and the announcement in the help panel.
#include <GL/glut.h>
#include <unistd.h>

#include "puzzle/board.h"
#include "puzzle/puzzle.h"
#include "shell/layout.h"
#include "shell/shell.h"

namespace {

constexpr useconds_t kPause = 500000;  // between the words of the announcement

}  // namespace

void PLAY_ISWINNER(int /*column*/, int /*screenRow*/) {
  if (BOARD_IS_SOLVED(PuzzleBoard)) {
    winFlag = 1;
    // Idle calls are wanted only while a win is announced.
    glutIdleFunc(PLAY_WINNER);
    PLAY_WINNER();
  }
}

void PLAY_WINNER() {
  if (winFlag == 0) {
    // Nothing to announce: stop the idle calls so that the event loop sleeps
    // until the next event. PLAY_ISWINNER turns them on again.
    glutIdleFunc(nullptr);
    return;
  }
  HELP_WINDOW.CLEAR();
  usleep(kPause);
  TEXT_8_X_13_WHITE(kWinYouX, kWinFirstLineY, "You ");
  glutSwapBuffers();
  usleep(kPause);
  TEXT_8_X_13_WHITE(kWinAreX, kWinFirstLineY, "are ");
  glutSwapBuffers();
  usleep(kPause);
  TEXT_8_X_13_WHITE(kWinAX, kWinFirstLineY, "a");
  glutSwapBuffers();
  usleep(kPause);
  TEXT_8_X_13_WHITE(kWinNameX, kWinNameY, "WINNER!");
  glutSwapBuffers();
  usleep(kPause);
  usleep(kPause);
}
