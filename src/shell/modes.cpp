// SPDX-License-Identifier: MIT
#include "shell/modes.h"

#include <cstdio>
#include <cstring>

#include "shell/layout.h"
#include "shell/shell.h"

namespace {

// Carries out the mode changes on the shared globals. MODE_NEW saves the load and play flags and
// clears them; MODE_CANCEL puts them back, while MODE_CHOSEN and MODE_LOADED close the list
// without doing so. MODE_LISTED, MODE_SCROLL and MODE_FOCUS keep the focus within the rows that
// start at scanStart.
constexpr char kPuzzleEnding[] = ".puz";

}  // namespace

bool MODE_NEW() {
  const bool opening = scanFlag == 0;
  // Saved on the first New only: a second one would save the flags already cleared, and Cancel
  // would then bring back zeros.
  if (opening) {
    listLoadFlag = loadFlag;
    listPlayFlag = playFlag;
  }
  setWinFlag(0);
  playFlag = 0;
  loadFlag = 0;
  scanFlag = 1;
  return opening;
}

void MODE_LISTED(int last) {
  puzzles = last;
  // With 10 rows and last index 24 this is 15, showing 15 to 24; it is negative when the names
  // don't fill the rows.
  const int lastPage = puzzles - kListRows + 1;
  if (scanStart > lastPage) scanStart = lastPage > 0 ? lastPage : 0;
  listFocus = scanStart;
  listFocusShown = 0;
}

void MODE_LEVEL(int step) {
  difficulty = difficulty + step;
  if (difficulty > kMaxLevel) difficulty = kMaxLevel;
  if (difficulty < 0) difficulty = 0;
}

void MODE_CHOOSE(int entry) {
  if (entry < 0 || static_cast<size_t>(entry) >= PuzzleNames.size()) return;
  snprintf(PuzzleName, sizeof PuzzleName, "%s", PuzzleNames[entry].c_str());
}

void MODE_CHOSEN(int loaded) {
  if (loaded) {
    loadFlag = 1;
    setMoveCounts(0, 0);
    movesUndone = 0;
    difficulty = kFirstLevel;
  }
  scanFlag = 0;
}

bool MODE_PLAY() {
  const bool inProgress = playFlag == 1;
  playFlag = 1;
  setWinFlag(0);
  // A new shuffle is a new game: its count and its record start empty, so
  // that no step of the game before can be undone or redone on it.
  setMoveCounts(0, 0);
  movesUndone = 0;
  return inProgress;
}

void MODE_LOADED(const char* puzzleFileName) {
  PuzzleName[0] = '\0';
  const size_t length = puzzleFileName != nullptr ? strlen(puzzleFileName) : 0;
  const size_t ending = sizeof kPuzzleEnding - 1;
  // The length test comes first so that the comparison never starts before the name; a null name
  // has length 0 and fails it.
  if (length >= ending && strcmp(puzzleFileName + length - ending, kPuzzleEnding) == 0 &&
      length - ending < sizeof PuzzleName) {
    memcpy(PuzzleName, puzzleFileName, length - ending);
    PuzzleName[length - ending] = '\0';
  }
  playFlag = 1;
  scanFlag = 0;
  setWinFlag(0);
  movesUndone = 0;  // the record comes from the file: nothing past it to redo
}

int MODE_SCROLL(int step) {
  int moved = 0;
  // Goes on while the bottom row, scanStart + kListRows - 1, is above the last name; moved counts
  // up in both directions.
  for (; step > 0 && puzzles - kListRows >= scanStart; --step, ++moved) scanStart = scanStart + 1;
  for (; step < 0 && scanStart > 0; ++step, ++moved) scanStart = scanStart - 1;
  if (listFocus < scanStart) listFocus = scanStart;
  if (listFocus > scanStart + kListRows - 1) listFocus = scanStart + kListRows - 1;
  return moved;
}

int MODE_FOCUS(int entry) {
  const int last = listLastEntry(puzzles, static_cast<int>(PuzzleNames.size()));
  if (entry > last) entry = last;
  if (entry < 0) entry = 0;
  listFocus = entry;
  listFocusShown = 1;
  if (entry < scanStart) return MODE_SCROLL(entry - scanStart);
  // With 10 rows from 5, entry 17 gives 17 - 14 = 3, so it lands on the bottom row and the focus
  // stays on it.
  if (entry > scanStart + kListRows - 1) return MODE_SCROLL(entry - (scanStart + kListRows - 1));
  return 0;
}

void MODE_CANCEL() {
  loadFlag = listLoadFlag;
  playFlag = listPlayFlag;
  scanFlag = 0;
}
