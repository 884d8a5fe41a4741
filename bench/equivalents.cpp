/*
 * Redoes some of the game's loading, drawing, saving and listing with fewer calls, and checks each
 * replacement against the game's routine. A drawing check lets both start from the same screen and
 * compares snapshots of the whole window; the others compare bytes or names. The game's globals,
 * the screen and the working directory are shared by everything here, so each check first puts the
 * part it depends on into a known state. FastSave and FastLoadGame are a pair: one leaves a puzzle
 * file and a pointer file naming it, the other follows the pointer back to the puzzle.
 */
#include "equivalents.h"

#include <GL/glut.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "picture/picture.h"
#include "puzzle/puzzle.h"
#include "savegame/puzzle_file.h"
#include "savegame/savegame.h"
#include "shell/layout.h"
#include "shell/shell.h"

namespace bench {

namespace {

// ---- in-memory picture header, by the rules of the game's loader ----

bool IsBlank(int ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

// A cursor over the bytes of a file; get() gives -1 at the end, as getc
// gives EOF.
struct Cursor {
  const unsigned char* p;
  size_t size;
  size_t at;
  // Moves on even at the end, so that one unget always undoes one get. The position can therefore
  // end up past size, which FastLoad allows for.
  int get() { return at < size ? p[at++] : (++at, -1); }
  void unget() { --at; }
};

// Returns the first byte that is neither blank nor part of a comment, already consumed. The line
// end that closes a comment is skipped as a blank on the next round; a comment cut off by the end
// of the file gives -1.
int SkipBlanksAndComments(Cursor& c) {
  int ch = c.get();
  for (;;) {
    if (IsBlank(ch)) {
      ch = c.get();
    } else if (ch == '#') {
      do {
        ch = c.get();
      } while (ch != -1 && ch != '\n' && ch != '\r');
    } else {
      return ch;
    }
  }
}

// On failure *value is left alone and the byte that is no digit is put back, but a sign before it
// stays consumed.
bool ReadNumber(Cursor& c, int* value) {
  int ch = SkipBlanksAndComments(c);
  bool negative = false;
  if (ch == '+' || ch == '-') {
    negative = ch == '-';
    ch = c.get();
  }
  if (ch < '0' || ch > '9') {
    c.unget();
    return false;
  }
  int number = 0;
  while (ch >= '0' && ch <= '9') {
    // Caps the number before int can overflow. The largest value still multiplied is 99,999,999,
    // giving at most 999,999,999; the tenth digit of 1234567890 sets it to 1,000,000,000, where it
    // stays.
    number = number < 100000000 ? number * 10 + (ch - '0') : 1000000000;
    ch = c.get();
  }
  c.unget();
  *value = negative ? -number : number;
  return true;
}

// ---- files written as the game writes them: complete under a temporary
// name, flushed to disk, then renamed into place ----

int WriteDurably(const char* finalName, const PUZZLE_GAME* game, const char* pointerName) {
  // Created in the working directory, so that the rename to a name in the same folder stays within
  // one file system.
  char temp[] = ".tilora-bench-XXXXXX";
  const int fd = mkstemp(temp);
  if (fd < 0) return 1;
  // The mask can only be read by setting it, so it is set to 0 and put straight back.
  const mode_t mask = umask(0);
  umask(mask);
  // mkstemp creates the file for its owner alone; this gives it the mode of an ordinary new file,
  // 0644 with a mask of 022.
  FILE* file = fchmod(fd, 0666 & ~mask) == 0 ? fdopen(fd, "wb") : nullptr;
  // Until fdopen succeeds the descriptor is closed by hand; afterwards fclose closes it together
  // with the stream.
  if (file == nullptr) {
    close(fd);
    unlink(temp);
    return 1;
  }
  int failed = game != nullptr ? PUZZLE_WRITE(file, game) : PUZZLE_WRITE_POINTER(file, pointerName);
  if (failed == 0 && fsync(fileno(file)) != 0) failed = 1;
  if (fclose(file) != 0) failed = 1;
  // Renaming only after every earlier step succeeded keeps an existing finalName intact on
  // failure; the temporary file is then removed.
  if (failed == 0 && rename(temp, finalName) != 0) failed = 1;
  if (failed != 0) unlink(temp);
  return failed;
}

// The games come from calloc, so they must be released with free, not delete.
struct FreeDeleter {
  void operator()(void* p) const { free(p); }
};
using GamePtr = std::unique_ptr<PUZZLE_GAME, FreeDeleter>;

// Zeroed, so a field that is not filled in has a fixed value. Null when memory runs out, which
// both callers test.
GamePtr NewGame() { return GamePtr(static_cast<PUZZLE_GAME*>(calloc(1, sizeof(PUZZLE_GAME)))); }

// ---- comparisons ----

struct Diff {
  long pixels = 0;     // pixels compared
  long differing = 0;  // pixels that differ
  // Both stay -1 until a differing pixel is found. They count from the lower-left corner, because
  // the snapshots hold the bottom row first.
  int firstX = -1;
  int firstY = -1;
};

Diff CompareScreens(const Bytes& a, const Bytes& b) {
  Diff d;
  d.pixels = static_cast<long>(a.size() / 3);
  for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3) {
    // A pixel counts once however many of its three bytes differ.
    if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) {
      if (d.differing == 0) {
        // Byte 1923 is pixel 641, which lies at (641 % 640, 641 / 640) = (1, 1).
        d.firstX = static_cast<int>((i / 3) % kScreenWidth);
        d.firstY = static_cast<int>((i / 3) / kScreenWidth);
      }
      ++d.differing;
    }
  }
  if (a.size() != b.size()) d.differing = d.pixels;
  return d;
}

// The number of changed pixels shows that a match means something: with 0 changed, two drawings
// that did nothing would be identical too.
std::string Describe(const Diff& d, long changed) {
  char text[200];
  if (d.differing == 0) {
    snprintf(text, sizeof text,
             "identical: all %ld pixels of the window (%ld changed by the drawing)", d.pixels,
             changed);
  } else {
    snprintf(text, sizeof text, "NOT identical: %ld of %ld pixels differ, first at (%d, %d)",
             d.differing, d.pixels, d.firstX, d.firstY);
  }
  return text;
}

long Changed(const Bytes& before, const Bytes& after) {
  return CompareScreens(before, after).differing;
}

// A back buffer that the drawings under test cover in no colour of theirs
// by chance: every pixel a colour the noise picture is unlikely to repeat
// at the same place, so that any pixel one drawing reaches and the other
// does not shows up.
void FillBackground() {
  glDrawBuffer(GL_BACK);
  glClearColor(1.0f, 0.0f, 1.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // The clear colour is lasting GL state, so it goes back to black for later clears.
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glFinish();
}

// Draws the game's way and the fast way, each from the same screen, and
// compares the two results over the whole window.
struct DrawComparison {
  Bytes before;  // the screen both drawings start from
  Bytes game;    // after the game's drawing
  Diff diff;     // the game's result against the fast one
};

DrawComparison CompareDrawings(const std::function<void()>& gameDraw,
                               const std::function<void()>& fastDraw) {
  DrawComparison c;
  c.before = ReadScreen();
  gameDraw();
  glFinish();
  c.game = ReadScreen();
  // Without going back to the starting screen, pixels that the fast drawing misses would still
  // hold the game's result and pass as equal.
  WriteScreen(c.before);
  fastDraw();
  glFinish();
  c.diff = CompareScreens(c.game, ReadScreen());
  return c;
}

CheckResult CheckPictureLoad() {
  CheckResult r;
  r.what = "NEW_LOAD vs one fread of the file, parsed in memory (PuzzleData, 663,000 bytes)";
  Bytes fast(kPictureBytes, 0);
  // PuzzleData may still hold this picture from an earlier load. Clearing it means that matching
  // bytes must come from the load under test, and the test on both results rules out two failures
  // that leave only zeros.
  memset(PuzzleData, 0, sizeof PuzzleData);
  const int game = NEW_LOAD(kPictureFile);
  const int quick = FastLoad(kPictureFile, fast.data());
  long differing = 0;
  for (int i = 0; i < kPictureBytes; ++i) differing += PuzzleData[i] != fast[i];
  r.identical = game == 0 && quick == 0 && differing == 0;
  char text[160];
  snprintf(text, sizeof text, "%s: results %d and %d, %ld of %d bytes differ",
           r.identical ? "identical" : "NOT identical", game, quick, differing, kPictureBytes);
  r.result = text;
  return r;
}

CheckResult CheckPictureDraw() {
  CheckResult r;
  r.what =
      "NEW_DRAW vs one glDrawPixels of the picture shifted by one pixel "
      "(521 x 426 at (113, 9)), the same outline and present";
  NEW_LOAD(kPictureFile);
  // An earlier drawing may have left the same picture on the screen, which would hide pixels that
  // one of the two drawings does not reach.
  FillBackground();
  const DrawComparison c = CompareDrawings(NEW_DRAW, FastPictureDraw);
  r.identical = c.diff.differing == 0;
  r.result = Describe(c.diff, Changed(c.before, c.game));
  return r;
}

CheckResult CheckPictureDrawUnshifted() {
  CheckResult r;
  // Shows what the one-pixel shift is worth: here each picture pixel lands one pixel right of and
  // above its place in the image from PointsAsImage.
  r.claimed = false;
  r.what =
      "NEW_DRAW vs one glDrawPixels of the picture NOT shifted (520 x 425 at (114, 10)), "
      "the same outline and present (a naive replacement)";
  NEW_LOAD(kPictureFile);
  FillBackground();
  const Bytes before = ReadScreen();
  NEW_DRAW();
  glFinish();
  const Bytes game = ReadScreen();
  WriteScreen(before);
  const Bytes bottomUp = FlipRows(PuzzleData, kPictureWidth, kPictureHeight);
  glDrawBuffer(GL_BACK);
  DrawRect(114, 10, kPictureWidth, kPictureHeight, bottomUp.data());
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glColor3f(0.0f, 0.0f, 0.0f);
  glBegin(GL_QUADS);
  glVertex2i(PLAY_WINDOW.left, PLAY_WINDOW.bottom);
  glVertex2i(PLAY_WINDOW.right, PLAY_WINDOW.bottom);
  glVertex2i(PLAY_WINDOW.right, PLAY_WINDOW.top);
  glVertex2i(PLAY_WINDOW.left, PLAY_WINDOW.top);
  glEnd();
  glutSwapBuffers();
  glFinish();
  const Bytes naive = ReadScreen();
  const Diff d = CompareScreens(game, naive);
  r.identical = d.differing == 0;
  r.result = Describe(d, Changed(before, game));
  return r;
}

CheckResult CheckRecoverDraw() {
  CheckResult r;
  r.what =
      "RECOVER_DRAW vs one glDrawPixels of RecoverData shifted by one pixel "
      "(301 x 401 at (224, 19)) and the same present";
  ShowPictureScreen();
  RECOVER_RECORD();  // the noise picture under the list's region
  // Has to follow RECOVER_RECORD, or the recorded region would be plain background, in which a
  // shifted drawing could not be told from a right one.
  FillBackground();
  const DrawComparison c = CompareDrawings(RECOVER_DRAW, FastRecoverDraw);
  r.identical = c.diff.differing == 0;
  r.result = Describe(c.diff, Changed(c.before, c.game));
  return r;
}

CheckResult CheckSave() {
  CheckResult r;
  r.what = "PUZZLE_SAVE vs the same files with the play area read by one glReadPixels";
  if (!PrepareGameInProgress()) {
    r.identical = false;
    r.result = "the game in progress could not be set up";
    return r;
  }
  PUZZLE_SAVE(kPictureFile);
  FILE* a = fopen(kPuzzleFile, "rb");
  Bytes game;
  if (a != nullptr) {
    // ch is an int so that a byte of 255, which the noise picture contains, is not taken for EOF.
    for (int ch; (ch = getc(a)) != EOF;) game.push_back(static_cast<unsigned char>(ch));
    fclose(a);
  }
  // A picture name of its own keeps the game's puzzle file from being overwritten, but the shared
  // pointer file now names the fast one.
  const int failed = FastSave("fastsave.ppm");
  FILE* b = fopen("fastsave.ppm.puz", "rb");
  Bytes fast;
  if (b != nullptr) {
    for (int ch; (ch = getc(b)) != EOF;) fast.push_back(static_cast<unsigned char>(ch));
    fclose(b);
  }
  unlink("fastsave.ppm.puz");
  PUZZLE_SAVE(kPictureFile);  // the pointer names the game's file again
  // Two files that could not be read would both be empty and compare equal, hence the test for a
  // game file with content.
  r.identical = failed == 0 && !game.empty() && game == fast;
  char text[160];
  snprintf(text, sizeof text, "%s: %zu and %zu bytes", r.identical ? "identical" : "NOT identical",
           game.size(), fast.size());
  r.result = text;
  return r;
}

CheckResult CheckLoad() {
  CheckResult r;
  r.what = "PUZZLE_LOAD vs the same load with the play area drawn by one glDrawPixels";
  if (!PrepareGameInProgress()) {
    r.identical = false;
    r.result = "the game in progress could not be set up";
    return r;
  }
  PUZZLE_SAVE(kPictureFile);
  // Screen and counters are wiped after the save, so the picture and the 100 steps found later can
  // only come from the loads.
  FillBackground();
  movesMade = movesToSolve = 0;
  int gameMoves = 0;
  const DrawComparison c = CompareDrawings(
      [&gameMoves] {
        PUZZLE_LOAD();
        // Kept aside because the second drawing zeroes the counter before its own load; the check
        // wants 100 from each.
        gameMoves = movesToSolve;
      },
      [] {
        movesMade = movesToSolve = 0;
        FastLoadGame();
      });
  r.identical = c.diff.differing == 0 && gameMoves == 100 && movesToSolve == 100;
  r.result = Describe(c.diff, Changed(c.before, c.game));
  return r;
}

CheckResult CheckListing() {
  CheckResult r;
  r.what = "SCAN_FOR_IMAGES(\"ppm\") vs readdir in the process, sorted (folder of 100 files)";
  r.identical = false;
  if (chdir(kListFolder) != 0) {
    r.result = "no list folder";
    return r;
  }
  memset(PuzzleNames, 0, sizeof PuzzleNames);
  // The result is the index of the last name, so 99 stands for 100 names; hence last + 1 below.
  const int last = SCAN_FOR_IMAGES("ppm");
  const std::vector<std::string> names = ListPictures();
  // The other checks open their files relative to the scratch folder, so the working directory has
  // to be restored.
  if (chdir("..") != 0) perror("tilora_bench: chdir ..");
  int same = 0;
  for (size_t i = 0; i < names.size() && i < static_cast<size_t>(kMaxNames); ++i) {
    same += names[i] == PuzzleNames[i];
  }
  r.identical = last + 1 == static_cast<int>(names.size()) && same == last + 1;
  char text[160];
  snprintf(text, sizeof text, "%s: %d and %zu names, %d equal in order",
           r.identical ? "identical" : "NOT identical", last + 1, names.size(), same);
  r.result = text;
  return r;
}

}  // namespace

std::vector<std::string> ListPictures() {
  std::vector<std::string> names;
  if (DIR* dir = opendir(".")) {
    while (dirent* entry = readdir(dir)) {
      const size_t n = strlen(entry->d_name);
      // The length test keeps the suffix pointer inside the name. No dot is required, so a name
      // such as "xppm" counts as well.
      if (n >= 3 && strcmp(entry->d_name + n - 3, "ppm") == 0 && entry->d_name[0] != '.') {
        names.emplace_back(entry->d_name);
      }
    }
    closedir(dir);
  }
  // readdir promises no order, and CheckListing compares the names position by position.
  std::sort(names.begin(), names.end());
  return names;
}

int FastLoad(const char* fileName, unsigned char* picture) {
  FILE* in = fopen(fileName, "rb");
  if (in == nullptr) return 1;
  struct stat st;
  if (fstat(fileno(in), &st) != 0 || st.st_size < 0) {
    fclose(in);
    return 1;
  }
  const size_t size = static_cast<size_t>(st.st_size);
  std::unique_ptr<unsigned char[]> bytes(new unsigned char[size > 0 ? size : 1]);
  const size_t got = fread(bytes.get(), 1, size, in);
  fclose(in);

  // Bounded by the bytes actually read, not the file size, so a short read never exposes the
  // uninitialised rest of the buffer.
  Cursor c{bytes.get(), got, 0};
  // The magic: the first word whole; only a word of exactly "P5" or "P6" counts.
  int ch = SkipBlanksAndComments(c);
  char magic[3] = {0, 0, 0};
  size_t length = 0;
  while (ch != -1 && !IsBlank(ch)) {
    // Two letters are kept but all are counted: "P6x" leaves "P6" in magic and is still refused,
    // because length is 3.
    if (length < 2) magic[length] = static_cast<char>(ch);
    ++length;
    ch = c.get();
  }
  if (ch != -1) c.unget();
  int width = 0;
  int height = 0;
  int maxValue = 0;
  const bool sized = ReadNumber(c, &width) && ReadNumber(c, &height);
  if (sized) {
    // The result is ignored: neither a missing nor an unusual maximum value stops the load.
    ReadNumber(c, &maxValue);
    // Exactly one byte separates the header from the samples. Skipping more blanks would eat
    // samples that happen to have a blank's value.
    c.get();
  }
  if (!sized || width != kPictureWidth || height != kPictureHeight) return 1;
  const bool grey = length == 2 && strcmp(magic, "P5") == 0;
  const bool colour = length == 2 && strcmp(magic, "P6") == 0;
  if (!grey && !colour) return 1;

  // The cursor can stand past the end, and got - start would then wrap around. For a file that is
  // just "P6 520 425 255", at is 15 and got is 14, so start becomes 14 and no samples are
  // available.
  const size_t start = std::min(c.at, got);
  const size_t available = got - start;
  const unsigned char* samples = bytes.get() + start;
  if (colour) {
    const size_t n = std::min(available, static_cast<size_t>(kPictureBytes));
    memcpy(picture, samples, n);
    // Samples missing from a truncated file become 255, so the rest of the picture is white; the
    // grey branch does the same.
    memset(picture + n, 255, kPictureBytes - n);
  } else {
    for (size_t i = 0; i < static_cast<size_t>(kPictureWidth) * kPictureHeight; ++i) {
      const unsigned char v = i < available ? samples[i] : 255;
      // One grey sample fills all three colour bytes: sample 2 goes to bytes 6, 7 and 8.
      picture[3 * i] = picture[3 * i + 1] = picture[3 * i + 2] = v;
    }
  }
  return 0;
}

Bytes PointsAsImage(const unsigned char* rgb, int w, int h) {
  const int ow = w + 1;
  const int oh = h + 1;
  Bytes out(static_cast<size_t>(ow) * oh * 3);
  for (int b = 0; b < oh; ++b) {
    // Pixel (a, b) of the image shows source pixel (a, b), the last point drawn over it. Only the
    // last row's points reach the extra top row, so it repeats that row: with h = 425, row 425
    // copies row 424.
    const unsigned char* src = rgb + static_cast<size_t>(std::min(b, h - 1)) * w * 3;
    unsigned char* dst = out.data() + static_cast<size_t>(b) * ow * 3;
    memcpy(dst, src, static_cast<size_t>(w) * 3);
    // The extra right column repeats the last source pixel in the same way: a row of three pixels
    // 0, 1, 2 becomes 0, 1, 2, 2.
    memcpy(dst + static_cast<size_t>(w) * 3, src + static_cast<size_t>(w - 1) * 3, 3);
  }
  return out;
}

void FastPictureDraw() {
  // PuzzleData has its top row first, while PointsAsImage and glDrawPixels work from the bottom
  // up.
  const Bytes bottomUp = FlipRows(PuzzleData, kPictureWidth, kPictureHeight);
  const Bytes image = PointsAsImage(bottomUp.data(), kPictureWidth, kPictureHeight);
  glDrawBuffer(GL_BACK);
  DrawRect(PLAY_WINDOW.left, PLAY_WINDOW.bottom, kPictureWidth + 1, kPictureHeight + 1,
           image.data());
  // Line mode draws only the quad's edges; filled, it would paint the picture black. It follows
  // the picture because its left and bottom edges lie on the image's first column and row.
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glColor3f(0.0f, 0.0f, 0.0f);
  glBegin(GL_QUADS);
  glVertex2i(PLAY_WINDOW.left, PLAY_WINDOW.bottom);
  glVertex2i(PLAY_WINDOW.right, PLAY_WINDOW.bottom);
  glVertex2i(PLAY_WINDOW.right, PLAY_WINDOW.top);
  glVertex2i(PLAY_WINDOW.left, PLAY_WINDOW.top);
  glEnd();
  glutSwapBuffers();
}

void FastRecoverDraw() {
  const Bytes image = PointsAsImage(RecoverData, kRecoverWidth, kRecoverHeight);
  glDrawBuffer(GL_BACK);
  // The image starts one pixel left of and below the recorded region, as each point of size 2
  // reaches that far.
  DrawRect(kRecoverLeft - 1, kRecoverBottom - 1, kRecoverWidth + 1, kRecoverHeight + 1,
           image.data());
  glutSwapBuffers();
}

int FastSave(const char* pictureName) {
  char puzzleName[kPuzzleNameSize];
  if (PUZZLE_FILE_NAME(pictureName, puzzleName, sizeof puzzleName) != 0) return 1;
  GamePtr game = NewGame();
  if (!game) return 1;
  game->movesMade = movesMade;
  game->movesToSolve = movesToSolve;
  memcpy(game->moves, PuzzleMoves, sizeof game->moves);
  game->difficulty = difficulty;
  memcpy(game->board, PuzzleBoard, sizeof game->board);
  // One read of the whole play area, rows from the bottom, then turned over
  // in memory into the file's top-first order.
  const Bytes area =
      ReadRect(PLAY_WINDOW.left + 1, PLAY_WINDOW.bottom + 1, kPictureWidth, kPictureHeight);
  const size_t row = kPictureRowBytes;
  for (int i = 0; i < kPictureHeight; ++i) {
    memcpy(game->picture + row * i, area.data() + row * (kPictureHeight - 1 - i), row);
  }
  memcpy(game->view, PuzzleView, sizeof game->view);
  // The puzzle file comes first and the pointer second, so a failed save does not leave the
  // pointer naming a puzzle that was not written.
  if (WriteDurably(puzzleName, game.get(), nullptr) != 0) return 1;
  return WriteDurably(kPuzzlePointerName, nullptr, puzzleName);
}

// Any failure returns before the first global is assigned, so a missing or unreadable save leaves
// the game and the screen as they were.
void FastLoadGame() {
  char puzzleName[kPuzzleNameSize];
  FILE* pointer = fopen(kPuzzlePointerName, "r");
  if (pointer == nullptr) return;
  const int noName = PUZZLE_READ_POINTER(pointer, puzzleName, sizeof puzzleName);
  fclose(pointer);
  if (noName != 0) return;
  FILE* file = fopen(puzzleName, "rb");
  if (file == nullptr) return;
  GamePtr game = NewGame();
  const bool failed = !game || PUZZLE_READ(file, game.get()) != 0;
  fclose(file);
  if (failed) return;
  movesMade = game->movesMade;
  movesToSolve = game->movesToSolve;
  for (int column = 0; column < kRecordColumns; ++column) {
    // Copies only the recorded steps, 100 ints per column for a game of 100 steps; later entries
    // keep their old values.
    memcpy(PuzzleMoves[column], game->moves[column],
           static_cast<size_t>(game->movesToSolve) * sizeof(int));
  }
  difficulty = game->difficulty;
  memcpy(PuzzleBoard, game->board, sizeof PuzzleBoard);
  // The saved picture was read from the screen pixel by pixel, so it goes back to the same place,
  // one pixel inside PLAY_WINDOW, without PointsAsImage's extra row and column.
  const Bytes bottomUp = FlipRows(game->picture, kPictureWidth, kPictureHeight);
  glDrawBuffer(GL_BACK);
  DrawRect(PLAY_WINDOW.left + 1, PLAY_WINDOW.bottom + 1, kPictureWidth, kPictureHeight,
           bottomUp.data());
  glutSwapBuffers();
  memcpy(PuzzleView, game->view, sizeof PuzzleView);
}

// Call after EnterScratch and PrepareScreens: the checks open files by relative names, and
// CheckRecoverDraw starts from the recorded picture screen.
std::vector<CheckResult> RunEquivalenceChecks() {
  std::vector<CheckResult> results;
  results.push_back(CheckPictureLoad());
  results.push_back(CheckPictureDraw());
  results.push_back(CheckPictureDrawUnshifted());
  results.push_back(CheckRecoverDraw());
  results.push_back(CheckSave());
  results.push_back(CheckLoad());
  results.push_back(CheckListing());
  return results;
}

}  // namespace bench
