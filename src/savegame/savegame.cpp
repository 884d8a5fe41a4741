// Save and Load around the puzzle file format: the play area is read from
// and drawn into the back buffer here, the bytes go through puzzle_file.
#include "savegame/savegame.h"

#include <GL/glut.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "savegame/puzzle_file.h"
#include "shell/layout.h"
#include "shell/shell.h"
#include "widgets/draw.h"
#include "widgets/screen.h"

namespace {

// The notes of the help panel.
constexpr char kNotSaved[] = "Not saved";
constexpr char kNotLoaded[] = "Not loaded";

// Temporary files are made in the working directory, beside the files they
// replace, so that a rename can put them in place. Their names are the
// prefix and six letters or digits, as mkstemp fills in the template.
constexpr char kTempTemplate[] = ".tilora-save-XXXXXX";
constexpr size_t kTempPrefixLength = sizeof kTempTemplate - 1 - 6;

// A temporary file of one Save: its name (empty when there is none, or
// when a rename has put it in place) and a descriptor that holds an
// exclusive flock on it while the Save runs, so that another game saving in
// the same folder does not take it for one left over by an interrupted Save.
struct TempFile {
  char name[sizeof kTempTemplate] = "";
  int lock = -1;
};

// Ends a temporary file: removes it when it still has its name, and lets
// go of its lock.
void dropTemp(TempFile* temp) {
  if (temp->name[0] != '\0') unlink(temp->name);
  temp->name[0] = '\0';
  if (temp->lock >= 0) close(temp->lock);
  temp->lock = -1;
}

// Creates a new, empty temporary file, locked. Returns its descriptor, or
// -1 with no file left behind.
int createTemp(TempFile* temp) {
  memcpy(temp->name, kTempTemplate, sizeof kTempTemplate);
  const int fd = mkostemp(temp->name, O_CLOEXEC);
  if (fd < 0) {
    temp->name[0] = '\0';
    return -1;
  }
  temp->lock = fd;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    dropTemp(temp);
    return -1;
  }
  return fd;
}

// Which of a temporary file's writers to run.
enum class TempContent { kPuzzle, kPointer };

// Writes one complete temporary file: creates it under a unique name,
// writes its content, flushes it to disk and closes the stream, checking
// every step. Returns 0 with the file kept, or 1 after removing whatever
// was created.
int writeTempFile(TempFile* temp, TempContent content, const PUZZLE_GAME* game,
                  const char* puzzleName) {
  const int fd = createTemp(temp);
  if (fd < 0) return 1;
  // mkstemp makes the file private; give it the mode a newly created file
  // of the game would have. The stream writes through a second descriptor,
  // so that closing it keeps the lock.
  const mode_t mask = umask(0);
  umask(mask);
  const int out = fchmod(fd, 0666 & ~mask) == 0 ? dup(fd) : -1;
  FILE* file = out >= 0 ? fdopen(out, "wb") : nullptr;
  if (file == nullptr) {
    if (out >= 0) close(out);
    dropTemp(temp);
    return 1;
  }
  int failed = content == TempContent::kPuzzle ? PUZZLE_WRITE(file, game)
                                               : PUZZLE_WRITE_POINTER(file, puzzleName);
  if (failed == 0 && fsync(fileno(file)) != 0) failed = 1;
  if (fclose(file) != 0) failed = 1;
  if (failed != 0) dropTemp(temp);
  return failed;
}

// Whether name is one the game gives its temporary files.
bool isTempName(const char* name) {
  if (strncmp(name, kTempTemplate, kTempPrefixLength) != 0) return false;
  const char* tail = name + kTempPrefixLength;
  size_t length = 0;
  for (; tail[length] != '\0'; ++length) {
    const char c = tail[length];
    const bool letterOrDigit =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letterOrDigit) return false;
  }
  return length == sizeof kTempTemplate - 1 - kTempPrefixLength;
}

// Removes the temporary files that Saves interrupted earlier left in the
// working directory: regular files with the game's own kind of name whose
// lock no running Save holds.
void removeStaleTemps() {
  DIR* folder = opendir(".");
  if (folder == nullptr) return;
  while (const dirent* entry = readdir(folder)) {
    if (!isTempName(entry->d_name)) continue;
    struct stat named;
    if (lstat(entry->d_name, &named) != 0 || !S_ISREG(named.st_mode)) continue;
    const int fd = open(entry->d_name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) continue;
    struct stat opened;
    if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_ino == named.st_ino &&
        opened.st_dev == named.st_dev && flock(fd, LOCK_EX | LOCK_NB) == 0) {
      unlink(entry->d_name);
    }
    close(fd);
  }
  closedir(folder);
}

// Keeps what stands at puzzleName, if anything, under a temporary name as
// a second hard link, so that it can be put back. Returns 0 (*kept tells
// whether there was anything), or 1 when it cannot be kept; a folder there
// cannot be replaced, so it counts as a failure too.
int keepOld(const char* puzzleName, TempFile* old, bool* kept) {
  *kept = false;
  struct stat st;
  if (lstat(puzzleName, &st) != 0) return errno == ENOENT ? 0 : 1;
  if (S_ISDIR(st.st_mode)) return 1;
  // The unique name is taken by creating an empty file, which the link
  // then needs in its place.
  if (createTemp(old) < 0) return 1;
  if (unlink(old->name) != 0) {
    dropTemp(old);
    return 1;
  }
  if (linkat(AT_FDCWD, puzzleName, AT_FDCWD, old->name, 0) != 0) {
    old->name[0] = '\0';
    dropTemp(old);
    return 1;
  }
  // The lock moves to the file kept (a symbolic link cannot be locked).
  const int lock = open(old->name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
  if (lock >= 0) flock(lock, LOCK_EX | LOCK_NB);
  close(old->lock);
  old->lock = lock;
  *kept = true;
  return 0;
}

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

// Puts the puzzle file and then the resume pointer in place, all or
// nothing. Both are written in full under temporary names first; the
// puzzle file that was there is kept under a temporary name of its own
// until the pointer is in place, and put back when the pointer cannot be
// replaced. A pointer that already names the puzzle file stays as it is.
// Returns 0, or 1 with both files as they were.
int writeFiles(const char* puzzleName, const PUZZLE_GAME* game) {
  removeStaleTemps();
  TempFile puzzle;
  TempFile pointer;
  TempFile old;
  const bool newPointer = !pointerNames(puzzleName);
  bool kept = false;
  int failed = writeTempFile(&puzzle, TempContent::kPuzzle, game, puzzleName);
  if (failed == 0 && newPointer) {
    failed = writeTempFile(&pointer, TempContent::kPointer, game, puzzleName);
  }
  if (failed == 0) failed = keepOld(puzzleName, &old, &kept);
  if (failed == 0) {
    failed = rename(puzzle.name, puzzleName) != 0 ? 1 : 0;
    if (failed == 0) puzzle.name[0] = '\0';
  }
  if (failed == 0 && newPointer) {
    failed = rename(pointer.name, kPuzzlePointerName) != 0 ? 1 : 0;
    if (failed == 0) {
      pointer.name[0] = '\0';
    } else if (!kept) {
      unlink(puzzleName);  // there was none before
    } else if (rename(old.name, puzzleName) == 0) {
      old.name[0] = '\0';  // the old one is back
    }
  }
  dropTemp(&puzzle);
  dropTemp(&pointer);
  dropTemp(&old);
  return failed;
}

// Tells the player, in the help panel, that a Save or a Load failed.
void showNote(const char* note) {
  HELP_WINDOW.CLEAR();
  SCREEN_DRAW();
  TEXT_8_X_13_WHITE(kNoteX, kNoteY, note);
  SCREEN_PRESENT();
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

// Whether the help panel shows a note and nothing else: only black and
// white, and every white pixel inside the box of a note's text. A
// thumbnail has other colours, and the win announcement's words stand
// outside the box.
bool showsNote() {
  constexpr int kNoteLeft = kNoteX;
  constexpr int kNoteRight = kNoteX + kGlyphWidth * static_cast<int>(sizeof kNotLoaded - 1) - 1;
  constexpr int kNoteBottom = kNoteY - kGlyphBelow;
  constexpr int kNoteTop = kNoteY + kGlyphAbove;
  const int width = kHelpPanel.width;
  const int height = kHelpPanel.height;
  std::vector<unsigned char> panel(static_cast<size_t>(width) * height * 3);
  GLint alignment = 4;
  glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelTransferi(GL_MAP_COLOR, 0);
  glReadPixels(kHelpPanel.left, kHelpPanel.bottom, width, height, GL_RGB, GL_UNSIGNED_BYTE,
               panel.data());
  glPixelStorei(GL_PACK_ALIGNMENT, alignment);
  int white = 0;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const unsigned char* p = &panel[(static_cast<size_t>(row) * width + column) * 3];
      if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
      if (p[0] != 255 || p[1] != 255 || p[2] != 255) return false;
      const int x = kHelpPanel.left + column;
      const int y = kHelpPanel.bottom + row;
      if (x < kNoteLeft || x > kNoteRight || y < kNoteBottom || y > kNoteTop) return false;
      ++white;
    }
  }
  return white > 0;
}

// The play area's interior as a picture block, top row first: one read of
// the rows from y top - 1 down to bottom + 1 (x from left + 1), which the
// frame buffer gives bottom row first, then turned over. Rows of 1,560
// bytes need no padding at any pack alignment.
void readPlayArea(unsigned char* picture) {
  readPixelBlock(PLAY_WINDOW.left + 1, PLAY_WINDOW.top - kPictureHeight, kPictureWidth,
                 kPictureHeight, picture);
  turnRowsOver(picture);
}

// Draws a picture block (top row first) into the play area's interior and
// presents it: its first row at y top - 1, its last at bottom + 1, in one
// draw. The block's rows are turned over in place on the way.
void drawPlayArea(unsigned char* picture) {
  turnRowsOver(picture);
  drawPixelBlock(PLAY_WINDOW.left + 1, PLAY_WINDOW.top - kPictureHeight, kPictureWidth,
                 kPictureHeight, picture);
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
    showNote(kNotSaved);
  } else if (showsNote()) {
    HELP_WINDOW.CLEAR();  // an earlier "Not saved" or "Not loaded" is no longer true
  }
}

namespace {

// Reads the game the resume pointer names into a new PUZZLE_GAME, with the
// puzzle file's name in puzzleName; nullptr when there is none to resume.
// Only regular files are read, and never more than a valid file holds.
PUZZLE_GAME* readSavedGame(char* puzzleName, size_t size) {
  FILE* pointer = PUZZLE_OPEN(kPuzzlePointerName);
  if (pointer == nullptr) return nullptr;
  const int noName = PUZZLE_READ_POINTER(pointer, puzzleName, size);
  fclose(pointer);
  if (noName != 0) return nullptr;

  FILE* file = PUZZLE_OPEN(puzzleName);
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
    showNote(kNotLoaded);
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
