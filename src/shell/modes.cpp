#include "shell/modes.h"

#include <cstring>

#include "shell/shell.h"

int MODE_NEW() {
  const int record = loadFlag == 1 ? 1 : 0;
  winFlag = 0;
  playFlag = 0;
  loadFlag = 0;
  scanFlag = 1;
  return record;
}

void MODE_LEVEL(int step) {
  difficulty = difficulty + step;
  if (difficulty > kMaxLevel) difficulty = kMaxLevel;
  if (difficulty < 0) difficulty = 0;
}

void MODE_CHOOSE(int entry) {
  if (entry < 0 || entry >= kMaxNames) return;
  memcpy(PuzzleName, PuzzleNames[entry], sizeof PuzzleName);
  PuzzleName[sizeof PuzzleName - 1] = '\0';
}

void MODE_CHOSEN(int loaded) {
  if (loaded) {
    loadFlag = 1;
    movesToSolve = 0;
    movesMade = 0;
    difficulty = kFirstLevel;
  }
  scanFlag = 0;
}

void MODE_PLAY() { playFlag = 1; }

void MODE_LOADED() { playFlag = 1; }

void MODE_CANCEL() {
  playFlag = 1;
  loadFlag = 1;
  scanFlag = 0;
}
