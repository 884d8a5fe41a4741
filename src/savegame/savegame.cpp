// SPDX-License-Identifier: MIT
// Save and Load around the puzzle file format: the play area is read from
// and drawn into the screen here, the bytes go through puzzle_file,
// and the files are put in place by durable_file.
#include "savegame/savegame.h"

#include <GL/glut.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "savegame/durable_file.h"
#include "savegame/puzzle_file.h"
#include "shell/help_panel.h"
#include "shell/layout.h"
#include "shell/shell.h"
#include "widgets/draw.h"
#include "widgets/screen.h"

namespace {

// The notes of the help panel.
constexpr char kNotSaved[] = "Not saved";
constexpr char kNotLoaded[] = "Not loaded";

// Whether the resume pointer already names puzzleName.
bool pointerNames(const char* puzzleName) {
  FILE* pointer = PUZZLE_OPEN(kPuzzlePointerName);
  if (pointer == nullptr) return false;
  char named[kPuzzleNameSize];
  const bool same =
      PUZZLE_READ_POINTER(pointer, named, sizeof named) == 0 && strcmp(named, puzzleName) == 0;
  fclose(pointer);
  return same;
}

int writeGame(FILE* file, const void* game) {
  return PUZZLE_WRITE(file, static_cast<const PUZZLE_GAME*>(game));
}

int writePointer(FILE* file, const void* puzzleName) {
  return PUZZLE_WRITE_POINTER(file, static_cast<const char*>(puzzleName));
}

// Puts the puzzle file and then the resume pointer in place, all or
// nothing. A pointer that already names the puzzle file stays as it is.
// Returns 0, or 1 with both files as they were.
int writeFiles(const char* puzzleName, const PUZZLE_GAME* game) {
  const DurableFile puzzle{puzzleName, writeGame, game};
  const DurableFile pointer{kPuzzlePointerName, writePointer, puzzleName};
  return DURABLE_REPLACE_BOTH(puzzle, pointerNames(puzzleName) ? nullptr : &pointer);
}

// Turns the rows of a picture block over in place: top row first becomes
// bottom row first and back.
void turnRowsOver(unsigned char* picture) {
  unsigned char row[kPictureRowBytes];
  for (int top = 0, bottom = kPictureHeight - 1; top < bottom; ++top, --bottom) {
    unsigned char* a = picture + static_cast<size_t>(top) * kPictureRowBytes;
    unsigned char* b = picture + static_cast<size_t>(bottom) * kPictureRowBytes;
    memcpy(row, a, kPictureRowBytes);
    memcpy(a, b, kPictureRowBytes);
    memcpy(b, row, kPictureRowBytes);
  }
}

// The play area's interior as a picture block, top row first: one read of
// the rows from y top - 1 down to bottom + 1 (x from left + 1), which the
// frame buffer gives bottom row first, then turned over. Rows of 1,560
// bytes need no padding at any pack alignment.
void readPlayArea(unsigned char* picture) {
  readPixelBlock(kGridLeft, kGridBottom, kPictureWidth, kPictureHeight, picture);
  turnRowsOver(picture);
}

// Draws a picture block (top row first) into the play area's interior and
// presents it: its first row at y top - 1, its last at bottom + 1, in one
// draw.
void drawPlayArea(const unsigned char* picture) {
  drawPixelBlockTopFirst(kGridLeft, kGridBottom, kPictureWidth, kPictureHeight, picture);
  SCREEN_PRESENT();
}

PUZZLE_GAME* newGame() { return static_cast<PUZZLE_GAME*>(calloc(1, sizeof(PUZZLE_GAME))); }

}  // namespace

void PUZZLE_SAVE(const char* pictureName) {
  char puzzleName[kPuzzleNameSize];
  PUZZLE_GAME* game = nullptr;
  int failed = PUZZLE_FILE_NAME(pictureName, puzzleName, sizeof puzzleName);
  if (failed == 0) {
    game = newGame();
    failed = game == nullptr ? 1 : 0;
  }
  if (failed == 0) {
    game->movesMade = movesMade;
    game->movesToSolve = movesToSolve;
    memcpy(game->moves, PuzzleMoves, sizeof game->moves);
    game->difficulty = difficulty;
    memcpy(game->board, PuzzleBoard, sizeof game->board);
    readPlayArea(game->picture);
    memcpy(game->view, PuzzleView, sizeof game->view);
    failed = writeFiles(puzzleName, game);
  }
  free(game);
  if (failed != 0) {
    HELP_NOTE(kNotSaved);
  } else if (helpShows == HelpShows::kNote) {
    HELP_CLEAR();  // an earlier "Not saved" or "Not loaded" is no longer true
  }
}

namespace {

// Reads the game the resume pointer names into a new PUZZLE_GAME, with the
// puzzle file's name in puzzleName; nullptr when there is none to resume,
// or when the file does not agree with itself. Only regular files of the
// working directory are read, never through a symbolic link, and never
// more than a valid file holds.
PUZZLE_GAME* readSavedGame(char* puzzleName, size_t size) {
  FILE* pointer = PUZZLE_OPEN(kPuzzlePointerName);
  if (pointer == nullptr) return nullptr;
  const int noName = PUZZLE_READ_POINTER(pointer, puzzleName, size);
  fclose(pointer);
  if (noName != 0) return nullptr;

  FILE* file = PUZZLE_OPEN(puzzleName);
  if (file == nullptr) return nullptr;
  // Not zeroed: a file that reads in full sets every part of the game that
  // Load takes (the record's entries up to movesToSolve), and one that does
  // not is thrown away.
  auto* game = static_cast<PUZZLE_GAME*>(malloc(sizeof(PUZZLE_GAME)));
  const int failed = game == nullptr || PUZZLE_READ(file, game) != 0;
  fclose(file);
  if (failed) {
    free(game);
    return nullptr;
  }
  return game;
}

}  // namespace

int PUZZLE_LOAD(char* loadedName, size_t size) {
  char puzzleName[kPuzzleNameSize];
  PUZZLE_GAME* game = readSavedGame(puzzleName, sizeof puzzleName);
  if (game == nullptr) {
    HELP_NOTE(kNotLoaded);
    return 1;
  }

  // The whole file has been read and checked: only now does anything change.
  setMoveCounts(game->movesToSolve, game->movesMade);
  for (int column = 0; column < kRecordColumns; ++column) {
    memcpy(PuzzleMoves[column], game->moves[column],
           static_cast<size_t>(game->movesToSolve) * sizeof(int));
  }
  difficulty = game->difficulty;
  setPuzzleBoard(game->board);
  drawPlayArea(game->picture);
  memcpy(PuzzleView, game->view, sizeof PuzzleView);
  free(game);
  if (loadedName != nullptr && size > 0) snprintf(loadedName, size, "%s", puzzleName);
  return 0;
}
