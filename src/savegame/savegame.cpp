// Save and Load around the puzzle file format: the play area is read from
// and drawn into the back buffer here, the bytes go through puzzle_file.
#include "savegame/savegame.h"

#include <GL/glut.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "savegame/puzzle_file.h"
#include "shell/layout.h"
#include "shell/shell.h"

namespace {

// Temporary files are made in the working directory, beside the files they
// replace, so that a rename can put them in place.
constexpr char kTempTemplate[] = ".tilora-save-XXXXXX";

// Which of a temporary file's writers to run.
enum class TempContent { kPuzzle, kPointer };

// Writes one complete temporary file: creates it under a unique name
// (template is filled in), writes its content, flushes it to disk and
// closes it, checking every step. Returns 0, or 1 after removing whatever
// was created.
int writeTempFile(char* name, TempContent content, const PUZZLE_GAME* game,
                  const char* puzzleName) {
  const int fd = mkstemp(name);
  if (fd < 0) return 1;
  // mkstemp makes the file private; give it the mode a newly created file
  // of the game would have.
  const mode_t mask = umask(0);
  umask(mask);
  FILE* file = fchmod(fd, 0666 & ~mask) == 0 ? fdopen(fd, "wb") : nullptr;
  if (file == nullptr) {
    close(fd);
    unlink(name);
    return 1;
  }
  int failed = content == TempContent::kPuzzle ? PUZZLE_WRITE(file, game)
                                               : PUZZLE_WRITE_POINTER(file, puzzleName);
  if (failed == 0 && fsync(fileno(file)) != 0) failed = 1;
  if (fclose(file) != 0) failed = 1;
  if (failed != 0) unlink(name);
  return failed;
}

bool isDirectory(const char* name) {
  struct stat st;
  return stat(name, &st) == 0 && S_ISDIR(st.st_mode);
}

// Puts the puzzle file and then the resume pointer in place. Both are
// written in full under temporary names first, so that a failure leaves
// the previous puzzle file and pointer as they were. Returns 0 or 1.
int writeFiles(const char* puzzleName, const PUZZLE_GAME* game) {
  char puzzleTemp[sizeof kTempTemplate];
  char pointerTemp[sizeof kTempTemplate];
  memcpy(puzzleTemp, kTempTemplate, sizeof kTempTemplate);
  memcpy(pointerTemp, kTempTemplate, sizeof kTempTemplate);

  if (writeTempFile(puzzleTemp, TempContent::kPuzzle, game, puzzleName) != 0) return 1;
  if (writeTempFile(pointerTemp, TempContent::kPointer, game, puzzleName) != 0) {
    unlink(puzzleTemp);
    return 1;
  }
  // A directory in the pointer's place would refuse the second rename after
  // the first had already replaced the puzzle file; stop before either.
  if (isDirectory(kPuzzlePointerName) || rename(puzzleTemp, puzzleName) != 0) {
    unlink(puzzleTemp);
    unlink(pointerTemp);
    return 1;
  }
  if (rename(pointerTemp, kPuzzlePointerName) != 0) {
    unlink(pointerTemp);
    return 1;
  }
  return 0;
}

// Tells the player, in the help panel, that a Save or a Load failed.
void showNote(const char* note) {
  HELP_WINDOW.CLEAR();
  glDrawBuffer(GL_BACK);
  TEXT_8_X_13_WHITE(kNoteX, kNoteY, note);
  glutSwapBuffers();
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
  glPixelTransferi(GL_MAP_COLOR, 0);
  glReadPixels(PLAY_WINDOW.left + 1, PLAY_WINDOW.top - kPictureHeight, kPictureWidth,
               kPictureHeight, GL_RGB, GL_UNSIGNED_BYTE, picture);
  turnRowsOver(picture);
}

// Draws a picture block (top row first) into the play area's interior and
// presents it: its first row at y top - 1, its last at bottom + 1, in one
// draw. The block's rows are turned over in place on the way.
void drawPlayArea(unsigned char* picture) {
  turnRowsOver(picture);
  glDrawBuffer(GL_BACK);
  glPixelTransferi(GL_MAP_COLOR, 0);
  glRasterPos2i(PLAY_WINDOW.left + 1, PLAY_WINDOW.top - kPictureHeight);
  glDrawPixels(kPictureWidth, kPictureHeight, GL_RGB, GL_UNSIGNED_BYTE, picture);
  glutSwapBuffers();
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
  if (failed != 0) showNote("Not saved");
}

namespace {

// Reads the game the resume pointer names into a new PUZZLE_GAME, with the
// puzzle file's name in puzzleName; nullptr when there is none to resume.
PUZZLE_GAME* readSavedGame(char* puzzleName, size_t size) {
  FILE* pointer = fopen(kPuzzlePointerName, "r");
  if (pointer == nullptr) return nullptr;
  const int noName = PUZZLE_READ_POINTER(pointer, puzzleName, size);
  fclose(pointer);
  if (noName != 0) return nullptr;

  FILE* file = fopen(puzzleName, "rb");
  if (file == nullptr) return nullptr;
  PUZZLE_GAME* game = newGame();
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
    showNote("Not loaded");
    return 1;
  }

  // The whole file has been read and checked: only now does anything change.
  movesMade = game->movesMade;
  movesToSolve = game->movesToSolve;
  for (int column = 0; column < kRecordColumns; ++column) {
    memcpy(PuzzleMoves[column], game->moves[column],
           static_cast<size_t>(game->movesToSolve) * sizeof(int));
  }
  difficulty = game->difficulty;
  memcpy(PuzzleBoard, game->board, sizeof PuzzleBoard);
  drawPlayArea(game->picture);
  memcpy(PuzzleView, game->view, sizeof PuzzleView);
  free(game);
  if (loadedName != nullptr && size > 0) snprintf(loadedName, size, "%s", puzzleName);
  return 0;
}
