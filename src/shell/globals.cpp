// SPDX-License-Identifier: MIT
// The global game state shared by all parts of the game.
#include "shell/shell.h"

#include <cstring>

#include "puzzle/board.h"
#include "shell/keys_card.h"
#include "shell/menu.h"

// Holds the game's shared state as plain globals with their starting values, and brings a running
// game back to such a state. The reset empties the flags, list, pictures, board and move record,
// partly through the small setters below, and has the keys card and the menu forget theirs.
int loadFlag = 0;
int playFlag = 0;
int scanFlag = 0;
int winFlag = 0;

int listLoadFlag = 0;
int listPlayFlag = 0;

HelpShows helpShows = HelpShows::kNothing;

int winCycle = 0;
bool slideAnimation = true;

std::vector<std::string> PuzzleNames;
char PuzzleName[kNameSize];
int puzzles = 0;
int scanStart = 0;
int listFocus = 0;
int listFocusShown = 0;
unsigned char RecoverData[kRecoverBytes];

unsigned char PuzzleData[kPictureBytes];

int PuzzleBoard[kBoardCells];

int difficulty = kFirstLevel;

int PuzzleMoves[kRecordColumns][kRecordEntries];
int movesToSolve = 0;
int movesMade = 0;
int movesUndone = 0;

unsigned char PuzzleView[kViewBytes];

// slideAnimation is not touched, so the player's choice outlives a reset.
void GAME_RESET() {
  drawFlag = 1;
  loadFlag = playFlag = scanFlag = 0;
  setWinFlag(0);
  listLoadFlag = listPlayFlag = 0;
  helpShows = HelpShows::kNothing;
  // Counted up rather than zeroed, so a value copied before the reset no longer equals it.
  ++winCycle;
  PuzzleNames.clear();
  memset(PuzzleName, 0, sizeof PuzzleName);
  puzzles = 0;
  scanStart = 0;
  listFocus = 0;
  listFocusShown = 0;
  memset(RecoverData, 0, sizeof RecoverData);
  memset(PuzzleData, 0, sizeof PuzzleData);
  const int empty[kBoardCells] = {};
  setPuzzleBoard(empty);
  difficulty = kFirstLevel;
  memset(PuzzleMoves, 0, sizeof PuzzleMoves);
  setMoveCounts(0, 0);
  movesUndone = 0;
  KEYS_CARD_FORGET();
  MENU_FORGET();
  memset(PuzzleView, 0, sizeof PuzzleView);
}

void setWinFlag(int won) { winFlag = won; }

void setMoveCounts(int toSolve, int made) {
  movesToSolve = toSolve;
  movesMade = made;
}

// The parameter is really a pointer, so the size is taken from PuzzleBoard. board must not overlap
// PuzzleBoard, as memcpy forbids it.
void setPuzzleBoard(const int board[kBoardCells]) {
  memcpy(PuzzleBoard, board, sizeof PuzzleBoard);
}

// Swaps in a local copy, which also meets setPuzzleBoard's need for a separate array.
void swapPuzzleCells(int cellA, int cellB) {
  int board[kBoardCells];
  memcpy(board, PuzzleBoard, sizeof board);
  boardSwap(board, cellA, cellB);
  setPuzzleBoard(board);
}
