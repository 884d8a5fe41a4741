// SPDX-License-Identifier: MIT
// Save and Load in the real window: files on disk byte for byte, the play
// area read from and drawn into the back buffer, and the failure cases.
#include <GL/freeglut.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "puzzle/puzzle.h"
#include "savegame/puzzle_file.h"
#include "savegame/savegame.h"
#include "savegame_test_helpers.h"
#include "shell/help_panel.h"
#include "shell/modes.h"
#include "shell/shell.h"
#include "support/test_support.h"
#include "widgets/screen.h"
#include "widgets/text.h"

// Counts what is shown of the back buffer: each swap (the test program's
// own glutSwapBuffers stands in front of GLUT's and hands every call on to
// it) and each rectangle shown alone (the screen's call for it, wrapped
// from CountPresentsFromNow on).
int gPresents = 0;

// The name and signature match GLUT's own function, so calls from the program under test bind to
// this one. The count goes up even when the lookup finds nothing to hand on to.
void glutSwapBuffers() {
  using Swap = void (*)();
  // RTLD_NEXT looks for the name in the libraries after this program; a plain lookup would find
  // this very function, and the hand-on would call itself without end. The static keeps the
  // answer, so the search is made once, at the first call.
  static const Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glutSwapBuffers"));
  ++gPresents;
  if (real != nullptr) real();
}

namespace {

// Where CountedCopySubBuffer hands its calls on to. It is null until CountPresentsFromNow has
// found a call to wrap.
CopySubBuffer gRealCopySubBuffer = nullptr;

// Stands in for the screen's call once it is installed. It hands on without a null test, which
// holds because CountPresentsFromNow installs it only after storing a pointer it has found not to
// be null.
void CountedCopySubBuffer(_XDisplay* display, unsigned long drawable, int x, int y, int width,
                          int height) {
  ++gPresents;
  gRealCopySubBuffer(display, drawable, x, y, width, height);
}

// Zero presents so far; the screen's call that shows a rectangle counted.
void CountPresentsFromNow() {
  gPresents = 0;
  // Runs in many tests of one process, so the wrapper may already be in place. Without the second
  // test it would be stored as its own target and recurse without end. When the screen has no such
  // call there is nothing to wrap, and only the swaps are counted.
  if (screenCopySubBuffer() != nullptr && screenCopySubBuffer() != CountedCopySubBuffer) {
    // The target is stored before the wrapper goes in, so that the wrapper has somewhere to hand
    // on to from its first call.
    gRealCopySubBuffer = screenCopySubBuffer();
    setScreenCopySubBuffer(CountedCopySubBuffer);
  }
}

}  // namespace

// Failure injection: the test program's own mkostemp, fflush (the write of
// a file's content), fsync, linkat and rename stand in front of the C
// library's. Once armed, one call of one of them fails the way a full or
// failing disk makes it fail; every other call is handed on.
const char* gFailing = nullptr;  // the function whose call fails, or none
// Compared with a count that is raised before the test, so 1 means the first call after arming,
// and 0 would match no call.
int gFailingCall = 0;            // which of its calls since arming, from 1
int gFailingSeen = 0;            // its calls since arming
// Disarm leaves this as it is, so a test can still read after the Save whether the armed call was
// reached at all.
bool gFailed = false;            // the failure happened

// Decides for one call whether it is the one to fail. After ArmFailure("rename", 2) the first
// rename raises the count to 1 and is handed on, the second makes it 2 and fails, and a third
// makes it 3 and is handed on again. Calls of other functions leave through the first line and are
// not counted.
bool FailsNow(const char* function) {
  if (gFailing == nullptr || strcmp(function, gFailing) != 0) return false;
  if (++gFailingSeen != gFailingCall) return false;
  gFailed = true;
  errno = EIO;
  return true;
}

template <typename Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

extern "C" int mkostemp(char* name, int flags) {
  static const auto real = Real<int (*)(char*, int)>("mkostemp");
  return FailsNow("mkostemp") ? -1 : real(name, flags);
}

// A failing call leaves the buffered bytes in the stream, unwritten. Flushes of other streams made
// through this name count as well while it is armed, so ArmFailure belongs right before the Save
// and Disarm right after it.
extern "C" int fflush(FILE* stream) {
  static const auto real = Real<int (*)(FILE*)>("fflush");
  return FailsNow("fflush") ? EOF : real(stream);
}

// A failing call skips the real fsync. The bytes written before it can still be read back, so only
// the caller's handling of the result keeps such a file from being taken as saved.
extern "C" int fsync(int fd) {
  static const auto real = Real<int (*)(int)>("fsync");
  return FailsNow("fsync") ? -1 : real(fd);
}

extern "C" int linkat(int fromDir, const char* from, int toDir, const char* to,
                      int flags) noexcept {
  static const auto real = Real<int (*)(int, const char*, int, const char*, int)>("linkat");
  return FailsNow("linkat") ? -1 : real(fromDir, from, toDir, to, flags);
}

// A failing call touches neither name: the source is still there, and a file already at the target
// keeps its content. Removing the source is then up to the Save, which the folder comparisons
// check.
extern "C" int rename(const char* from, const char* to) noexcept {
  static const auto real = Real<int (*)(const char*, const char*)>("rename");
  return FailsNow("rename") ? -1 : real(from, to);
}

namespace {

void ArmFailure(const char* function, int call) {
  gFailing = function;
  gFailingCall = call;
  gFailingSeen = 0;
  gFailed = false;
}

// Clearing the name alone is enough to hand every later call on. The counts and gFailed keep their
// values until the next ArmFailure.
void Disarm() { gFailing = nullptr; }

// Play area interior: x 114..633, y 10..434.
constexpr int kLeft = 114;
// Both ends belong to the interior: 10 + 425 rows - 1 = 434, as 114 + 520 columns - 1 = 633.
constexpr int kBottom = 10;
constexpr int kTop = 434;

// Both overloads pass on a bare pointer, so the block behind it must hold a whole picture of
// kPictureBytes, top row first; a shorter string would be read past its end.
void DrawPicture(const unsigned char* topFirst) { DrawPictureTopFirst(topFirst); }
void DrawPicture(const std::string& topFirst) {
  DrawPicture(reinterpret_cast<const unsigned char*>(topFirst.data()));
}

// The play area's interior as a block, top row first.
std::string PlayArea() {
  // ReadBlock gives the window's rows from the bottom up, while puzzle files hold them from the
  // top down. The loop turns them over: row 0 of the result is row 424 of the block, and row 424
  // is row 0.
  const std::vector<unsigned char> bottomFirst =
      ReadBlock(kLeft, kBottom, kPictureWidth, kPictureHeight);
  std::string topFirst(kPictureBytes, '\0');
  for (int row = 0; row < kPictureHeight; ++row) {
    memcpy(&topFirst[static_cast<size_t>(row) * kPictureRowBytes],
           &bottomFirst[static_cast<size_t>(kPictureHeight - 1 - row) * kPictureRowBytes],
           kPictureRowBytes);
  }
  return topFirst;
}

// The whole window, rows bottom first, three bytes a pixel: pixel (x, y) starts at (y * 640 + x) *
// 3.
std::vector<unsigned char> Screen() { return ReadBlock(0, 0, 640, 480); }

// Puts a game into the globals, the play area and the thumbnail.
void ShowGame(const PUZZLE_GAME& game) {
  // Neither the flags nor PuzzleName are set here; a test that cares about them sets them itself.
  movesMade = game.movesMade;
  movesToSolve = game.movesToSolve;
  // The whole record is copied, including the entries past the game's count. A later Load that
  // overwrites only the entries in use therefore leaves this game's own filling behind them, which
  // is the value tests pass to ExpectGame as rest.
  memcpy(PuzzleMoves, game.moves, sizeof PuzzleMoves);
  difficulty = game.difficulty;
  memcpy(PuzzleBoard, game.board, sizeof PuzzleBoard);
  memcpy(PuzzleView, game.view, sizeof PuzzleView);
  DrawPicture(game.picture);
}

// Everything Load may change, and the flags and name it must keep.
struct Snapshot {
  // made, count and level mirror movesMade, movesToSolve and difficulty; the other four are the
  // flags of the same names.
  int made, count, level, load, play, scan, win;
  std::vector<int> moves, board;
  std::string view, name;
  std::vector<unsigned char> screen;

  // Copies values, not pointers, so the snapshot stays as taken while the globals and the window
  // change. The picture comes from the window itself, so pixels drawn by mistake show up as well
  // as changed variables.
  static Snapshot Take() {
    Snapshot s;
    s.made = movesMade;
    s.count = movesToSolve;
    s.level = difficulty;
    s.load = loadFlag;
    s.play = playFlag;
    s.scan = scanFlag;
    s.win = winFlag;
    // The record is one block in memory, column after column, so a single range from its first
    // entry takes all of it, unused entries included.
    s.moves.assign(&PuzzleMoves[0][0], &PuzzleMoves[0][0] + kRecordColumns * kRecordEntries);
    s.board.assign(PuzzleBoard, PuzzleBoard + kBoardCells);
    s.view.assign(reinterpret_cast<const char*>(PuzzleView), kViewBytes);
    s.name = PuzzleName;
    s.screen = Screen();
    return s;
  }
};

// Declared ahead because ExpectUnchanged below needs it before its definition.
bool InHelpPanel(int x, int y);

// Takes a second snapshot and compares it field by field. The large fields are compared inside
// EXPECT_TRUE, so that a mismatch prints one line and not thousands of values. A caller that also
// expects the help panel to stay as it was must check that by other means, since the panel is left
// out here.
void ExpectUnchanged(const Snapshot& before) {
  const Snapshot now = Snapshot::Take();
  EXPECT_EQ(now.made, before.made);
  EXPECT_EQ(now.count, before.count);
  EXPECT_EQ(now.level, before.level);
  EXPECT_EQ(now.load, before.load);
  EXPECT_EQ(now.play, before.play);
  EXPECT_EQ(now.scan, before.scan);
  EXPECT_EQ(now.win, before.win);
  EXPECT_TRUE(now.moves == before.moves) << "move record changed";
  EXPECT_TRUE(now.board == before.board) << "board changed";
  EXPECT_TRUE(now.view == before.view) << "thumbnail changed";
  EXPECT_EQ(now.name, before.name);
  // Only the help panel may change: it shows "Not loaded".
  int changed = 0;
  // Differing pixels are counted and reported once; an expectation for each of the 307,200 pixels
  // would bury the message.
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const size_t i = (static_cast<size_t>(y) * 640 + x) * 3;
      if (!InHelpPanel(x, y) &&
          (now.screen[i] != before.screen[i] || now.screen[i + 1] != before.screen[i + 1] ||
           now.screen[i + 2] != before.screen[i + 2])) {
        ++changed;
      }
    }
  }
  EXPECT_EQ(changed, 0) << "pixels changed outside the help panel";
}

// Expects the globals, play area and thumbnail to hold game; the record
// entries past its count keep `rest`.
void ExpectGame(const PUZZLE_GAME& game, int rest) {
  EXPECT_EQ(movesMade, game.movesMade);
  EXPECT_EQ(movesToSolve, game.movesToSolve);
  for (int c = 0; c < kRecordColumns; ++c) {
    for (int e = 0; e < kRecordEntries; ++e) {
      // With a game of 2 steps and rest 9999, entries 0 and 1 of each column must be the game's
      // and those from 2 on must be 9999. This shows a Load that writes past the count as well as
      // one that writes too little.
      const int want = e < game.movesToSolve ? game.moves[c][e] : rest;
      // Stops at the first wrong entry so as not to report the rest of the record. ASSERT leaves
      // only this function: the checks below are skipped, but the calling test goes on.
      ASSERT_EQ(PuzzleMoves[c][e], want) << "column " << c << " entry " << e;
    }
  }
  EXPECT_EQ(difficulty, game.difficulty);
  for (int k = 0; k < kBoardCells; ++k) EXPECT_EQ(PuzzleBoard[k], game.board[k]) << "cell " << k;
  // Both blocks are compared as a whole and as a plain truth value, which keeps their bytes out of
  // the failure message.
  EXPECT_TRUE(PlayArea() == PictureBytes(game)) << "play area differs";
  EXPECT_TRUE(std::string(reinterpret_cast<const char*>(PuzzleView), kViewBytes) == ViewBytes(game))
      << "thumbnail differs";
}

// A map hands its keys out in byte order, so the lists that tests compare with must be sorted the
// same way: ".recoverData" comes before "a.ppm.puz" because the dot sorts before letters.
std::vector<std::string> Names(const std::map<std::string, std::string>& listing) {
  std::vector<std::string> names;
  for (const auto& entry : listing) names.push_back(entry.first);
  return names;
}

// Help panel interior: x 9..100, y 17..92.
bool InHelpPanel(int x, int y) { return x >= 9 && x <= 100 && y >= 17 && y <= 92; }

// The help panel shows exactly one note: white only within its characters
// from x 18, baseline y 50, black everywhere else.
void ExpectNoteShown(const std::string& note) {
  // The panel's interior is 100 - 9 + 1 = 92 pixels wide and 92 - 17 + 1 = 76 high. A test calls
  // CountPresentsFromNow before the action it checks, as the last expectation here reads the count
  // since then.
  const std::vector<unsigned char> panel = ReadBlock(9, 17, 92, 76);
  int white = 0;
  int black = 0;
  for (int y = 0; y < 76; ++y) {
    for (int x = 0; x < 92; ++x) {
      const unsigned char* p = &panel[(static_cast<size_t>(y) * 92 + x) * 3];
      const Rgb c{p[0], p[1], p[2]};
      const int wx = 9 + x;
      const int wy = 17 + y;
      if (c == kWhite) {
        ++white;
        // Eight pixels are allowed for each character: "Not saved" with 9 characters may reach x
        // 18 to 89, "Not loaded" with 10 may reach x 97. Rows 47 to 62 leave 3 below the baseline
        // and 12 above it.
        EXPECT_TRUE(wx >= 18 && wx < 18 + 8 * static_cast<int>(note.size()) && wy >= 47 && wy <= 62)
            << "white at " << wx << ", " << wy;
      } else {
        ++black;
        // Any colour but white and black ends the check. SaveLoad paints the panel red beforehand,
        // so a note drawn without clearing the panel first fails here.
        ASSERT_EQ(c, kBlack) << "at " << wx << ", " << wy;
      }
    }
  }
  // Of the panel's 6,992 pixels, more than 60 must be white, so an empty panel does not pass for a
  // note, and more than 5,000 must be black.
  EXPECT_GT(white, 60);
  EXPECT_GT(black, 5000);
  // Clearing the panel presents, and so does drawing the message after it.
  EXPECT_GE(gPresents, 2) << "the message was not presented";
}

// Load, with the name of the file it loaded kept in gLoaded.
std::string gLoaded;
// The buffer starts with a word no test uses as a file name, so a Load that reports success
// without writing the name is found out when gLoaded is compared.
int LoadGame() {
  char name[kPuzzleNameSize] = "unchanged";
  const int result = PUZZLE_LOAD(name, sizeof name);
  gLoaded = name;
  return result;
}

// dir_ is a member, so the scratch folder exists before SetUp runs and outlives the test body. The
// window and the globals are shared by all tests of the process, so SetUp puts both into a known
// state.
class SaveLoad : public testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    FillScreen(Rgb{40, 80, 120});
    // Red is neither colour of a note, so the tests can tell a panel that was cleared from one
    // left alone.
    HELP_WINDOW.PAINT(1.0f, 0.0f, 0.0f);
  }
  ScratchDir dir_;
};

// ---------------------------------------------------------------- Save

struct SaveCase {
  const char* name;
  int movesMade;
  int count;
  // Step by step, as a game is played; the test turns this round into the record, which is kept
  // column by column.
  std::vector<std::vector<int>> steps;  // the six columns of each step
  int difficulty;
  std::string numbers;  // expected number section
  // Guards the expected text itself. Level, count and moves take 3 lines and the board 25, so a
  // game without steps has 28; three steps add 6 * 3 = 18, which makes 46.
  size_t lines;
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class SaveWrites : public SaveLoad, public testing::WithParamInterface<SaveCase> {};

std::string Lines(std::initializer_list<int> values) {
  std::string text;
  for (int v : values) text += std::to_string(v) + "\n";
  return text;
}

// A board out of order with the blank, -1, in cell 12 and not in the last one, so that a Save
// writing a solved board, or the cells in another order, gives other bytes.
const int kBoard[kBoardCells] = {5,  1,  2,  3,  4,  0,  6,  7,  8,  9,  10, 11, -1,
                                 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 12};
const std::string kBoardLines = Lines(
    {5, 1, 2, 3, 4, 0, 6, 7, 8, 9, 10, 11, -1, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 12});

// The expected file is put together from its parts: numbers, picture and thumbnail without
// anything between them, compared at their offsets, with the total size ruling out bytes at the
// end. The pattern bytes for picture and thumbnail use different seeds, so that exchanged blocks
// would be noticed.
TEST_P(SaveWrites, PuzzleFileAndPointerByteForByte) {
  const SaveCase& tc = GetParam();
  movesMade = tc.movesMade;
  movesToSolve = tc.count;
  for (int c = 0; c < kRecordColumns; ++c) {
    // Fills the record with a value that appears in no expected file, so a Save that writes more
    // entries than movesToSolve shows up in the numbers.
    for (int e = 0; e < kRecordEntries; ++e) PuzzleMoves[c][e] = 777;  // not in use
  }
  for (size_t e = 0; e < tc.steps.size(); ++e) {
    // Turns steps into columns. The three steps {2, 1, 12, ...}, {2, 2, 13, ...} and {2, 3, 14,
    // ...} become the columns 2 2 2, 1 2 3 and 12 13 14, and that is the order the file lists them
    // in.
    for (int c = 0; c < kRecordColumns; ++c) PuzzleMoves[c][e] = tc.steps[e][c];
  }
  difficulty = tc.difficulty;
  memcpy(PuzzleBoard, kBoard, sizeof kBoard);
  const std::string picture = PatternBytes(kPictureBytes, 11);
  const std::string view = PatternBytes(kViewBytes, 12);
  memcpy(PuzzleView, view.data(), kViewBytes);
  DrawPicture(picture);
  snprintf(PuzzleName, sizeof PuzzleName, "%s", "a.ppm");
  const Snapshot before = Snapshot::Take();

  // Comes after the drawing and the snapshot, so that only what PUZZLE_SAVE itself shows is
  // counted.
  CountPresentsFromNow();
  PUZZLE_SAVE(PuzzleName);
  EXPECT_EQ(gPresents, 0) << "a successful Save presents nothing";

  const std::string file = ReadFile("a.ppm.puz");
  EXPECT_EQ(CountLines(tc.numbers), tc.lines);
  ASSERT_EQ(file.size(), tc.numbers.size() + kPictureBytes + kViewBytes);
  EXPECT_EQ(file.substr(0, tc.numbers.size()), tc.numbers);
  EXPECT_TRUE(file.compare(tc.numbers.size(), kPictureBytes, picture) == 0) << "picture block";
  EXPECT_TRUE(file.compare(tc.numbers.size() + kPictureBytes, kViewBytes, view) == 0)
      << "thumbnail block";
  EXPECT_EQ(ReadFile(".recoverData"), "a.ppm.puz\n");
  // The listing holds the two files and nothing more, so a temporary file left behind by a
  // successful Save fails here.
  EXPECT_EQ(Names(FolderContents(dir_.path())),
            (std::vector<std::string>{".recoverData", "a.ppm.puz"}));
  ExpectUnchanged(before);  // a successful Save draws nothing and changes nothing
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveWrites,
    testing::Values(SaveCase{"NoMoves", 0, 0, {}, 2, Lines({0, 0, 2}) + kBoardLines, 28},
                    SaveCase{"ThreeSteps",
                             3,
                             3,
                             {{2, 1, 12, 2, 2, -1}, {2, 2, 13, 2, 3, -1}, {2, 3, 14, 2, 4, -1}},
                             0,
                             Lines({3, 3, 2, 2, 2, 1, 2,  3,  12, 13, 14,
                                    2, 2, 2, 2, 3, 4, -1, -1, -1, 0}) +
                                 kBoardLines,
                             46}),
    [](const testing::TestParamInfo<SaveCase>& info) { return info.param.name; });

// Checks the block's place and direction through its four corners, read from the window on one
// side and from the file on the other, without relying on the helper that turns the rows over.
TEST_F(SaveLoad, PictureBlockStartsAfterTheLastLineFeedTopRowFirst) {
  auto game = SampleGame(1, 3);
  ShowGame(*game);
  const Rgb topLeft = PixelAt(kLeft, kTop);
  const Rgb topRight = PixelAt(633, kTop);
  const Rgb bottomLeft = PixelAt(kLeft, kBottom);
  const Rgb bottomRight = PixelAt(633, kBottom);
  // The corners have to differ, or a block written bottom row first would pass all the same.
  ASSERT_NE(topLeft, bottomLeft);

  PUZZLE_SAVE("a.ppm");

  const std::string file = ReadFile("a.ppm.puz");
  const size_t numbers = NumberSection(*game).size();
  ASSERT_EQ(file.size(), numbers + kPictureBytes + kViewBytes);
  ASSERT_EQ(file[numbers - 1], '\n');
  // One step in the record: 28 lines plus 6 * 1 gives 34.
  EXPECT_EQ(CountLines(file.substr(0, numbers)), 34u);
  auto at = [&](size_t offset) {
    return Rgb{static_cast<unsigned char>(file[offset]),
               static_cast<unsigned char>(file[offset + 1]),
               static_cast<unsigned char>(file[offset + 2])};
  };
  EXPECT_EQ(at(numbers), topLeft);
  // The last pixel of the top row starts 3 bytes before the row's end, at 1560 - 3 = 1557 from the
  // block's start. The bottom row starts 663,000 - 1,560 = 661,440 bytes in.
  EXPECT_EQ(at(numbers + kPictureRowBytes - 3), topRight);
  EXPECT_EQ(at(numbers + kPictureBytes - kPictureRowBytes), bottomLeft);
  EXPECT_EQ(at(numbers + kPictureBytes - 3), bottomRight);
}

// The longest name a file may have.
constexpr size_t kNameMax = 255;

// 251 characters plus the 4 of ".puz" make exactly 255. The pointer is checked too, since it has
// to hold the whole name as well.
TEST_F(SaveLoad, LongestPictureNameSaves) {
  // The longest picture name whose puzzle file name, with ".puz", the file
  // system takes.
  const std::string picture(kNameMax - 4, 'p');
  ShowGame(*SampleGame(0, 1));
  PUZZLE_SAVE(picture.c_str());
  EXPECT_TRUE(FileExists(picture + ".puz"));
  EXPECT_EQ(ReadFile(".recoverData"), picture + ".puz\n");
}

// ---------------------------------------------------------------- Save and Load

class RoundTrip : public SaveLoad, public testing::WithParamInterface<int> {};

// Saves one game, puts a different one over every place Load writes to, and loads. Nothing left
// over from the saved game can then pass for loaded data. The pixel store alignment is given by
// the parameter, and the result must not depend on it.
TEST_P(RoundTrip, EveryByteComesBack) {
  const int alignment = GetParam();
  auto game = SampleGame(4, 5);
  ShowGame(*game);
  glPixelStorei(GL_PACK_ALIGNMENT, alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  PUZZLE_SAVE("a.ppm");

  // Another game in between.
  ShowGame(*SampleGame(9, 8));
  // The loaded game has 4 entries a column; those behind them must still be -55 afterwards, which
  // shows that Load writes only what the file holds.
  for (int c = 0; c < kRecordColumns; ++c) {
    for (int e = 0; e < kRecordEntries; ++e) PuzzleMoves[c][e] = -55;
  }
  // Flags and name get values of their own to show that PUZZLE_LOAD leaves them alone: going on
  // under the loaded name is the work of MODE_LOADED, which is not called here.
  loadFlag = 0;
  playFlag = 1;
  winFlag = 1;
  snprintf(PuzzleName, sizeof PuzzleName, "%s", "other.ppm");
  const std::vector<unsigned char> outside = Screen();

  // Set once more, so that Load starts from the tested alignment whatever the calls since the Save
  // have left.
  glPixelStorei(GL_PACK_ALIGNMENT, alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  CountPresentsFromNow();
  EXPECT_EQ(LoadGame(), 0);

  ExpectGame(*game, -55);
  EXPECT_EQ(gPresents, 1) << "the loaded picture is presented once";
  EXPECT_EQ(loadFlag, 0);
  EXPECT_EQ(playFlag, 1);
  EXPECT_EQ(winFlag, 1);
  EXPECT_STREQ(PuzzleName, "other.ppm");
  // Nothing outside the play area's interior was drawn.
  const std::vector<unsigned char> now = Screen();
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      // The interior was already compared in ExpectGame. Everything else must be as it was before
      // the Load, which also covers the help panel: a successful Load writes no note.
      if (x >= kLeft && x <= 633 && y >= kBottom && y <= kTop) continue;
      const size_t i = (static_cast<size_t>(y) * 640 + x) * 3;
      ASSERT_TRUE(now[i] == outside[i] && now[i + 1] == outside[i + 1] &&
                  now[i + 2] == outside[i + 2])
          << "pixel " << x << ", " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Alignments, RoundTrip, testing::Values(1, 4));

// The pointer names one game, the last one saved, while both puzzle files stay. The first game is
// shown again before the Load, so the second can come only from its file.
TEST_F(SaveLoad, TwoPicturesOneAfterTheOther) {
  auto first = SampleGame(2, 1);
  auto second = SampleGame(5, 2);
  ShowGame(*first);
  PUZZLE_SAVE("a.ppm");
  ShowGame(*second);
  PUZZLE_SAVE("b.ppm");

  EXPECT_TRUE(SameBytes(ReadFile("a.ppm.puz"), FileBytes(*first)));
  EXPECT_TRUE(SameBytes(ReadFile("b.ppm.puz"), FileBytes(*second)));
  EXPECT_EQ(ReadFile(".recoverData"), "b.ppm.puz\n");
  EXPECT_EQ(Names(FolderContents(dir_.path())),
            (std::vector<std::string>{".recoverData", "a.ppm.puz", "b.ppm.puz"}));

  ShowGame(*first);
  EXPECT_EQ(LoadGame(), 0);
  // 9999 is what the record of the first game, shown just before, holds past its count.
  ExpectGame(*second, 9999);
}

// The running game is called "balloons.ppm" when another game is loaded. The next Save must go
// into the loaded game's file, which takes both steps: Load reports the file's name, and
// MODE_LOADED makes the picture name from it.
TEST_F(SaveLoad, SaveAfterLoadWritesBackToTheLoadedFile) {
  struct Case {
    std::string file;     // the puzzle file the pointer names
    std::string name;     // the picture name the game goes on under
    std::string written;  // where Save puts it
  };
  for (const Case& tc : {Case{"x.ppm.puz", "x.ppm", "x.ppm.puz"},
                         Case{"my pic.ppm.puz", "my pic.ppm", "my pic.ppm.puz"}}) {
    SCOPED_TRACE(tc.file);
    ResetGameState();
    // A folder of its own for each case, within the test's folder, so that no file of the case
    // before is found.
    ScratchDir scratch;
    auto game = SampleGame(3, 4);
    WriteFile(tc.file, FileBytes(*game));
    WriteFile(".recoverData", tc.file + "\n");
    snprintf(PuzzleName, sizeof PuzzleName, "%s", "balloons.ppm");

    ASSERT_EQ(LoadGame(), 0);
    EXPECT_EQ(gLoaded, tc.file);
    ExpectGame(*game, 0);
    // Must come between Load and Save: until it runs PuzzleName is still "balloons.ppm", and the
    // Save would write that picture's file.
    MODE_LOADED(gLoaded.c_str());
    EXPECT_EQ(std::string(PuzzleName), tc.name);
    PUZZLE_SAVE(PuzzleName);

    EXPECT_TRUE(SameBytes(ReadFile(tc.written), FileBytes(*game)));
    EXPECT_EQ(ReadFile(".recoverData"), tc.written + "\n");
    EXPECT_FALSE(FileExists("balloons.ppm.puz")) << "another picture's game was written";
  }
}

TEST_F(SaveLoad, LoadTakesTheNumbersAtTheEndsOfWhatSaveWrites) {
  // The numbers at the ends of what the game itself saves: a full record,
  // the lowest and the highest level, no move made and the most moves.
  for (const int level : {0, kMaxLevel}) {
    SCOPED_TRACE(level);
    auto game = SampleGame(kRecordEntries, 6);
    game->difficulty = level;
    // 2147483647 is the highest value an int of 32 bits holds. One more is refused, as the case
    // MovesPastInt shows, so the two tests together fix the limit from both sides.
    game->movesMade = level == 0 ? 0 : 2147483647;
    WriteFile("full.puz", FileBytes(*game));
    WriteFile(".recoverData", "full.puz\n");
    EXPECT_EQ(LoadGame(), 0);
    // The record is full, so every entry is compared with the game and the 0 for the entries past
    // the count is not used.
    ExpectGame(*game, 0);
  }
}

// The name is everything up to the first line feed or, without one, to the end of the file.
// Blanks, tabs and carriage returns within it belong to it, and a second line is ignored.
TEST_F(SaveLoad, LoadFollowsTheWholeLineOfThePointer) {
  const std::string longest = std::string(kNameMax - 4, 'n') + ".puz";
  struct Case {
    std::string pointer;
    std::string file;
  };
  for (const Case& tc :
       {Case{"a.ppm.puz\n", "a.ppm.puz"}, Case{"a.ppm.puz", "a.ppm.puz"},
        Case{"my pic.ppm.puz\nsecond line\n", "my pic.ppm.puz"},
        Case{" a\tb\r.ppm.puz\n", " a\tb\r.ppm.puz"}, Case{longest + "\n", longest}}) {
    SCOPED_TRACE(tc.pointer);
    ResetGameState();
    ScratchDir scratch;
    auto game = SampleGame(2, static_cast<int>(tc.file.size()));
    WriteFile(tc.file, FileBytes(*game));
    WriteFile(".recoverData", tc.pointer);
    EXPECT_EQ(LoadGame(), 0);
    EXPECT_EQ(gLoaded, tc.file);
    ExpectGame(*game, 0);
  }
}

// ---------------------------------------------------------------- names

// Save and Load of games whose picture names hold any byte a file name may
// hold but a line feed: the pointer names the game's own file, also beside
// a game whose name differs only by white space, and a Save after Load
// goes back into that file. A name too long for the file system is not
// saved, and the files stay as they were.
struct NameCase {
  const char* name;
  std::string picture;
  // False means that Save must refuse the name: the folder stays as it was and the panel says "Not
  // saved".
  bool saved;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class SaveLoadName : public SaveLoad, public testing::WithParamInterface<NameCase> {};

// Goes the whole way a name travels: Save writes the file and the pointer, Load finds the file
// through the pointer, MODE_LOADED takes ".puz" off again, and a second Save must land in the same
// file. A name changed at any of these steps leads to another file or to none.
TEST_P(SaveLoadName, TheGameComesBackAndIsSavedBackIntoItsOwnFile) {
  const NameCase& tc = GetParam();
  const std::string puzzle = tc.picture + ".puz";
  // Another game, under the name a reader of the pointer's first word
  // would reach for several of the names.
  const std::string other = FileBytes(*SampleGame(1, 9));
  // A decoy. For names such as "x.ppm " or "x\t.ppm", a reader or writer that trims white space
  // would end up here, and the last check finds this file changed. The picture file beside it must
  // also survive a refused Save.
  WriteFile("x.ppm.puz", other);
  WriteFile("x.ppm", "a picture");
  auto game = SampleGame(3, 4);
  ShowGame(*game);
  const std::map<std::string, std::string> before = FolderContents(dir_.path());

  CountPresentsFromNow();
  PUZZLE_SAVE(tc.picture.c_str());

  if (!tc.saved) {
    EXPECT_TRUE(FolderContents(dir_.path()) == before) << "files changed or left behind";
    ExpectNoteShown("Not saved");
    return;
  }
  EXPECT_TRUE(SameBytes(ReadFile(puzzle), FileBytes(*game)));
  EXPECT_EQ(ReadFile(".recoverData"), puzzle + "\n");

  ShowGame(*SampleGame(2, 6));
  ASSERT_EQ(LoadGame(), 0);
  EXPECT_EQ(gLoaded, puzzle);
  ExpectGame(*game, 9999);
  MODE_LOADED(gLoaded.c_str());
  EXPECT_EQ(std::string(PuzzleName), tc.picture);

  // One move more, saved back under the name the game goes on under.
  movesMade = movesMade + 1;
  // The expected game takes the same step as the running one, so the second Save has to write new
  // bytes; a Save that did nothing would leave the old count in the file.
  game->movesMade = movesMade;
  PUZZLE_SAVE(PuzzleName);
  EXPECT_TRUE(SameBytes(ReadFile(puzzle), FileBytes(*game)));
  EXPECT_EQ(ReadFile(".recoverData"), puzzle + "\n");
  // For the plain name the decoy's file is the game's own and has rightly been overwritten, so
  // there is nothing to compare.
  if (puzzle != "x.ppm.puz") {
    EXPECT_TRUE(SameBytes(ReadFile("x.ppm.puz"), other)) << "another game's file was written";
  }
}

// The limits in numbers: 120 + 3 + 124 + 4 = 251 characters, and ".puz" makes 255, which still
// fits; 248 + 4 = 252 gives 256, which does not. A line feed is refused because the pointer holds
// its name on one line and could not give it back. An empty name would leave ".puz" alone, which
// Load refuses as well.
INSTANTIATE_TEST_SUITE_P(
    Names, SaveLoadName,
    testing::Values(NameCase{"Plain", "x.ppm", true}, NameCase{"BlankInside", "my pic.ppm", true},
                    NameCase{"LeadingBlank", " x.ppm", true},
                    NameCase{"TrailingBlank", "x.ppm ", true}, NameCase{"Tab", "x\t.ppm", true},
                    NameCase{"CarriageReturn", "x\r.ppm", true},
                    NameCase{"NonAscii", "\xc3\xa9t\xc3\xa9 \xe2\x80\x94 x.ppm", true},
                    NameCase{"Longest251WithBlanks",
                             std::string(120, 'p') + "   " + std::string(124, 'q') + ".ppm", true},
                    NameCase{"TooLong252", std::string(248, 'p') + ".ppm", false},
                    NameCase{"LineFeedInside", "x\n.ppm", false},
                    NameCase{"LineFeedAtTheEnd", "x.ppm\n", false}, NameCase{"Empty", "", false}),
    [](const testing::TestParamInfo<NameCase>& info) { return info.param.name; });

// ---------------------------------------------------------------- Load changes nothing

struct LoadFailureCase {
  const char* name;
  // Sets up the folder, and may change into a subfolder, before the Load. A plain function
  // pointer, so the cases can capture nothing and get the valid file handed in.
  void (*prepare)(const std::string& valid);  // valid: a complete puzzle file
};

void PrintTo(const LoadFailureCase& c, std::ostream* os) { *os << c.name; }

class LoadChangesNothing : public SaveLoad, public testing::WithParamInterface<LoadFailureCase> {};

// The valid file holds one game and the globals and the window another, so even a part of the file
// taken over before the fault is found shows as a change. Load must therefore check everything
// before it writes the first variable or pixel.
TEST_P(LoadChangesNothing, NoVariableNoPixel) {
  GetParam().prepare(FileBytes(*SampleGame(3, 2)));
  ShowGame(*SampleGame(7, 9));
  loadFlag = 1;
  playFlag = 1;
  snprintf(PuzzleName, sizeof PuzzleName, "%s", "kept.ppm");
  const Snapshot before = Snapshot::Take();
  CountPresentsFromNow();
  EXPECT_EQ(LoadGame(), 1);
  ExpectUnchanged(before);
  ExpectNoteShown("Not loaded");
}

// Writes the puzzle file under "g.puz" and points at it.
void Pointed(const std::string& bytes) {
  // For the cases about the puzzle file: the pointer is in order, so a refusal comes from the
  // file's own content.
  WriteFile("g.puz", bytes);
  WriteFile(".recoverData", "g.puz\n");
}

// Replaces line `index` (from 0) of the file's number section.
std::string ReplaceLine(const std::string& file, int index, const std::string& text) {
  // Steps over index line feeds and exchanges what stands before the next one, which stays; text
  // therefore brings none. ReplaceLine("4\n3\n2\n", 1, "501") finds the line at offset 2 and gives
  // "4\n501\n2\n". The file must have that many lines, as a failed search is not handled.
  size_t start = 0;
  for (int i = 0; i < index; ++i) start = file.find('\n', start) + 1;
  return file.substr(0, start) + text + file.substr(file.find('\n', start));
}

// Length of the number section of the sample with 3 entries per column.
size_t NumbersOf(const std::string& file) {
  // 28 + 6 * 3 = 46 lines, and the result is the offset just past the last of their line feeds.
  // Counting is needed because the picture block may hold bytes equal to a line feed, so searching
  // from the end could stop within it. For a sample with another number of steps the result would
  // be wrong.
  size_t end = 0;
  for (int i = 0; i < 28 + 6 * 3; ++i) end = file.find('\n', end) + 1;
  return end;
}

using V = const std::string&;
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadChangesNothing,
    testing::Values(
        // The pointer.
        LoadFailureCase{"NoPointer", [](V v) { WriteFile("g.puz", v); }},
        LoadFailureCase{"DanglingPointer",
                        [](V v) {
                          WriteFile("g.puz", v);
                          WriteFile(".recoverData", "deleted.ppm.puz\n");
                        }},
        LoadFailureCase{"EmptyPointer",
                        [](V v) {
                          WriteFile("g.puz", v);
                          WriteFile(".recoverData", "");
                        }},
        LoadFailureCase{"WhiteSpacePointer",
                        [](V v) {
                          WriteFile("g.puz", v);
                          // The first line is a single blank. A reader that skips white space
                          // would look further, but there is no name on any line.
                          WriteFile(".recoverData", " \n\t\n");
                        }},
        LoadFailureCase{"PointerIsAFolder",
                        [](V v) {
                          WriteFile("g.puz", v);
                          mkdir(".recoverData", 0700);
                        }},
        LoadFailureCase{"PointerNamesAFolder",
                        [](V) {
                          mkdir("g.puz", 0700);
                          WriteFile(".recoverData", "g.puz\n");
                        }},
        LoadFailureCase{"PointerWordOneTooLong",
                        [](V v) {
                          // A prefix of the word names a game.
                          const std::string word(kPuzzleNameSize, 'w');
                          // The name cut to the 255 characters a file may have leads to a complete
                          // game, so a Load that shortens the line instead of refusing it would
                          // succeed.
                          WriteFile(word.substr(0, kNameMax), v);
                          WriteFile(".recoverData", word + "\n");
                        }},
        LoadFailureCase{"PointerWordFarTooLong",
                        [](V v) {
                          WriteFile(std::string(kNameMax, 'w'), v);
                          WriteFile(".recoverData", std::string(100000, 'w') + "\n");
                        }},
        LoadFailureCase{"PointerIsAFifo",
                        [](V v) {
                          WriteFile("g.puz", v);
                          mkfifo(".recoverData", 0600);
                        }},
        LoadFailureCase{"PointerIsDevZero",
                        [](V v) {
                          WriteFile("g.puz", v);
                          symlink("/dev/zero", ".recoverData");
                        }},
        LoadFailureCase{"PointerNamesAFifo",
                        [](V) {
                          mkfifo("g.puz", 0600);
                          WriteFile(".recoverData", "g.puz\n");
                        }},
        LoadFailureCase{"PointerNamesDevZero",
                        [](V) {
                          symlink("/dev/zero", "g.puz");
                          WriteFile(".recoverData", "g.puz\n");
                        }},
        LoadFailureCase{"PointerWordAfterTooMuchWhiteSpace",
                        [](V v) {
                          WriteFile("g.puz", v);
                          WriteFile(".recoverData", std::string(4096, ' ') + "g.puz\n");
                        }},
        // A pointer that is not one plain name of the working directory
        // ending in ".puz", whatever it names.
        LoadFailureCase{"PointerWithLeadingBlank",
                        [](V v) {
                          WriteFile("g.puz", v);
                          WriteFile(".recoverData", " g.puz\n");
                        }},
        LoadFailureCase{"PointerOfTwoWords",
                        [](V v) {
                          WriteFile("g.puz", v);
                          // The line ends in ".puz" but names no file as a whole. Only a reader
                          // that stops at the first blank would find "g.puz".
                          WriteFile(".recoverData", "g.puz h.puz\n");
                        }},
        LoadFailureCase{"PointerWithCarriageReturn",
                        [](V v) {
                          WriteFile("g.puz", v);
                          // The carriage return counts as part of the name, which then no longer
                          // ends in ".puz", although a file exists under the name without it.
                          WriteFile(".recoverData", "g.puz\r\n");
                        }},
        LoadFailureCase{"PointerIntoASubfolder",
                        [](V v) {
                          mkdir("sub", 0700);
                          WriteFile("sub/g.puz", v);
                          WriteFile(".recoverData", "sub/g.puz\n");
                        }},
        LoadFailureCase{"PointerIntoTheParentFolder",
                        [](V v) {
                          mkdir("sub", 0700);
                          WriteFile("g.puz", v);
                          // The test goes on inside "sub", so "../g.puz" does lead to a complete
                          // game and only the rule for names can refuse it. Should the change of
                          // folder fail, no pointer is written, and the Load has nothing to
                          // follow.
                          if (chdir("sub") != 0) return;
                          WriteFile(".recoverData", "../g.puz\n");
                        }},
        LoadFailureCase{"PointerWithAnAbsolutePath",
                        [](V v) {
                          WriteFile("g.puz", v);
                          char here[4096];
                          if (getcwd(here, sizeof here) == nullptr) return;
                          WriteFile(".recoverData", std::string(here) + "/g.puz\n");
                        }},
        LoadFailureCase{"PointerWithoutTheEnding",
                        [](V v) {
                          WriteFile("game", v);
                          WriteFile(".recoverData", "game\n");
                        }},
        LoadFailureCase{"PointerIsTheEndingAlone",
                        [](V v) {
                          WriteFile(".puz", v);
                          WriteFile(".recoverData", ".puz\n");
                        }},
        LoadFailureCase{"PointerIsDot", [](V) { WriteFile(".recoverData", ".\n"); }},
        LoadFailureCase{"PointerIsDotDot", [](V) { WriteFile(".recoverData", "..\n"); }},
        LoadFailureCase{"PointerWithAZeroByte",
                        [](V v) {
                          WriteFile("g.puz", v);
                          // The length is given because the text holds a zero byte, at which a
                          // plain conversion would end: 5 + 1 + 5 + 1 = 12 bytes. Read as a C
                          // string the pointer would be "g.puz", an existing game.
                          WriteFile(".recoverData", std::string("g.puz\0x.puz\n", 12));
                        }},
        // The puzzle file.
        LoadFailureCase{"EmptyFile", [](V) { Pointed(""); }},
        LoadFailureCase{"NumberOfTooManyCharacters",
                        [](V v) { Pointed(ReplaceLine(v, 3, std::string(40, '0') + "1")); }},
        LoadFailureCase{"CutInNumberSection", [](V v) { Pointed(v.substr(0, 20)); }},
        LoadFailureCase{"CutBeforeLastLineFeed",
                        [](V v) { Pointed(v.substr(0, NumbersOf(v) - 1)); }},
        LoadFailureCase{"CutRightAfterNumberSection",
                        [](V v) { Pointed(v.substr(0, NumbersOf(v))); }},
        LoadFailureCase{"CutInsidePicture",
                        [](V v) { Pointed(v.substr(0, NumbersOf(v) + 400000)); }},
        LoadFailureCase{"PictureOneByteShort",
                        [](V v) { Pointed(v.substr(0, NumbersOf(v) + kPictureBytes - 1)); }},
        LoadFailureCase{"NoThumbnail",
                        [](V v) { Pointed(v.substr(0, NumbersOf(v) + kPictureBytes)); }},
        LoadFailureCase{"CutInsideThumbnail",
                        [](V v) { Pointed(v.substr(0, NumbersOf(v) + kPictureBytes + 9990)); }},
        LoadFailureCase{"ThumbnailOneByteShort", [](V v) { Pointed(v.substr(0, v.size() - 1)); }},
        LoadFailureCase{"CountOverCapacity", [](V v) { Pointed(ReplaceLine(v, 1, "501")); }},
        LoadFailureCase{"CountOverCapacityWithFullLayout",
                        [](V v) {
                          // Here the file really holds one entry more in every column, followed by
                          // proper blocks, so it is consistent in itself. Only the record's
                          // capacity speaks against it, and a Load without that check would write
                          // past the record.
                          Pointed(NumberSectionWithCount(kRecordEntries + 1) +
                                  v.substr(NumbersOf(v)));
                        }},
        LoadFailureCase{"CountNegative", [](V v) { Pointed(ReplaceLine(v, 1, "-1")); }},
        LoadFailureCase{"CountHuge",
                        [](V v) { Pointed(ReplaceLine(v, 1, "99999999999999999999")); }},
        LoadFailureCase{"MovesPastInt", [](V v) { Pointed(ReplaceLine(v, 0, "2147483648")); }},
        LoadFailureCase{"LetterInBoard", [](V v) { Pointed(ReplaceLine(v, 40, "ten")); }},
        // Numbers the game itself never saves. The sample's line 20 is the
        // level, lines 21 to 45 the board: 1, 8, ... with the blank on line 35.
        LoadFailureCase{"LevelNegative", [](V v) { Pointed(ReplaceLine(v, 20, "-1")); }},
        LoadFailureCase{"LevelLowest", [](V v) { Pointed(ReplaceLine(v, 20, "-2147483648")); }},
        LoadFailureCase{"LevelOverflowingTheShuffle",
                        [](V v) { Pointed(ReplaceLine(v, 20, "-536870913")); }},
        LoadFailureCase{"LevelEleven", [](V v) { Pointed(ReplaceLine(v, 20, "11")); }},
        LoadFailureCase{"LevelHighest", [](V v) { Pointed(ReplaceLine(v, 20, "2147483647")); }},
        LoadFailureCase{"TileTooHigh", [](V v) { Pointed(ReplaceLine(v, 21, "999")); }},
        LoadFailureCase{"TileTwentyFour", [](V v) { Pointed(ReplaceLine(v, 21, "24")); }},
        LoadFailureCase{"TileNegative", [](V v) { Pointed(ReplaceLine(v, 21, "-7")); }},
        LoadFailureCase{"TileTwice", [](V v) { Pointed(ReplaceLine(v, 21, "8")); }},
        LoadFailureCase{"TwoBlanks", [](V v) { Pointed(ReplaceLine(v, 21, "-1")); }},
        LoadFailureCase{"NoBlank", [](V v) { Pointed(ReplaceLine(v, 35, "1")); }},
        LoadFailureCase{"MovesMadeNegative", [](V v) { Pointed(ReplaceLine(v, 0, "-3")); }},
        LoadFailureCase{"MovesMadeLowest", [](V v) { Pointed(ReplaceLine(v, 0, "-2147483648")); }},
        LoadFailureCase{"NoLineFeedAfterLastCell",
                        [](V v) {
                          std::string bytes = v;
                          // The line feed is exchanged and not removed, so every block keeps its
                          // offset and the file its size. What is left to notice is the wrong byte
                          // after the last cell.
                          bytes[NumbersOf(v) - 1] = ' ';
                          Pointed(bytes);
                        }},
        // A file that does not agree with itself.
        LoadFailureCase{
            "ExtraLineFeedAfterTheBoard",
            [](V v) { Pointed(v.substr(0, NumbersOf(v)) + "\n" + v.substr(NumbersOf(v))); }},
        LoadFailureCase{"ExtraLineFeedAfterTheBoardThumbnailOneByteShort",
                        [](V v) {
                          // One byte more before the picture and one less at the end give the size
                          // of a valid file, so a check of the size alone would pass while the
                          // blocks are read one byte late.
                          Pointed(v.substr(0, NumbersOf(v)) + "\n" +
                                  v.substr(NumbersOf(v), v.size() - NumbersOf(v) - 1));
                        }},
        LoadFailureCase{"BytesAfterTheThumbnail",
                        [](V v) { Pointed(v + "bytes after the thumbnail"); }},
        LoadFailureCase{"BlankCellNotBlack",
                        [](V v) {
                          // The sample's blank is in cell 14 (its board's line 35).
                          std::string bytes = v;
                          // A single sample of the cell's last pixel is raised from 0 to 1, the
                          // smallest change there is, so a check that looks only at the cell's
                          // first pixel or row would miss it.
                          bytes[NumbersOf(v) + CellPixel(14, kCellWidth - 1, kCellHeight - 1)] = 1;
                          Pointed(bytes);
                        }},
        LoadFailureCase{"SolvedBoardOverAShuffledPicture",
                        [](V v) {
                          std::string bytes = v;
                          // Each replacement keeps the number of lines, so the indexes 21 to 45
                          // stay right throughout. The new board is valid as such, with its blank
                          // in cell 24, but the picture still has its black cell at 14.
                          for (int k = 0; k < kBoardCells; ++k) {
                            bytes = ReplaceLine(bytes, 21 + k, std::to_string(k < 24 ? k : -1));
                          }
                          Pointed(bytes);
                        }},
        // Symbolic links: Load reads only files of the working directory.
        LoadFailureCase{"PointerIsASymbolicLink",
                        [](V v) {
                          WriteFile("g.puz", v);
                          WriteFile("pointer", "g.puz\n");
                          symlink("pointer", ".recoverData");
                        }},
        LoadFailureCase{"PuzzleFileIsASymbolicLinkIntoAnotherFolder",
                        [](V v) {
                          mkdir("elsewhere", 0700);
                          WriteFile("elsewhere/g.puz", v);
                          symlink("elsewhere/g.puz", "g.puz");
                          WriteFile(".recoverData", "g.puz\n");
                        }},
        LoadFailureCase{"PuzzleFileIsASymbolicLinkBesideIt",
                        [](V v) {
                          WriteFile("h.puz", v);
                          symlink("h.puz", "g.puz");
                          WriteFile(".recoverData", "g.puz\n");
                        }}),
    [](const testing::TestParamInfo<LoadFailureCase>& info) { return info.param.name; });

// ---------------------------------------------------------------- failed Save

// Keeps the process's file size limit and SIGXFSZ handling for one case.
struct FileSizeLimit {
  // Filled by Set and needed by Restore. Until Set has run it holds zeros, so Restore must not be
  // called first: it would put both limits at 0, and an unprivileged process cannot raise its hard
  // limit again.
  rlimit saved{};
  void (*handler)(int) = SIG_DFL;
  void Set(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved);
    // A write past the limit sends SIGXFSZ, which ends the process by default. Ignored, the write
    // fails with an error instead, much as on a full disk, and the Save has to deal with it.
    handler = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    // Only the soft limit is lowered; the hard one stays as it was, so Restore may raise the soft
    // limit again without privileges. The limit holds for every regular file the process writes,
    // so it should be in force for the Save alone.
    limit.rlim_cur = bytes;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  }
  void Restore() {
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, handler);
  }
};

// Global, as is the size below, because the cases keep plain function pointers and their lambdas
// can capture nothing.
FileSizeLimit gLimit;
size_t gFileSize = 0;  // size of the puzzle file the failure cases save

struct SaveFailureCase {
  const char* name;
  const char* picture;
  // What it makes counts as the old state that the Save must leave alone.
  void (*prepare)();  // runs before the snapshot of the folder
  void (*arm)();      // runs right before Save
  void (*disarm)();   // runs right after Save
};

void PrintTo(const SaveFailureCase& c, std::ostream* os) { *os << c.name; }

void Nothing() {}

// The pointer names another picture's game, so a Save of "a.ppm" has to replace both the puzzle
// file and the pointer. If it already named "a.ppm.puz" it would be left as it is, and the steps
// that write it could not be made to fail.
void OldGame() {
  WriteFile("a.ppm.puz", "the old game");
  WriteFile("old.ppm.puz", "another old game");
  WriteFile(".recoverData", "old.ppm.puz\n");
}

// A picture name whose puzzle file name is one character longer than a
// file name may be, and one longer than any name the game keeps.
const std::string kPictureTooLongForTheFileSystem(kNameMax - 3, 'p');
// The cases keep only a pointer to the characters, so both strings live at namespace scope and
// outlast them.
const std::string kPictureTooLong(kNameSize, 'p');

class SaveFails : public SaveLoad, public testing::WithParamInterface<SaveFailureCase> {};

// Compares the folder's names and contents before and after, so a half-written file, a lost old
// one and a forgotten temporary one all fail the same check.
TEST_P(SaveFails, OldFilesStayAndThePlayerIsTold) {
  const SaveFailureCase& tc = GetParam();
  auto game = SampleGame(3, 1);
  ShowGame(*game);
  // Set before arm runs, since the case NoRoomForLastByte reads it there to put the limit one byte
  // below the file's size.
  gFileSize = FileBytes(*game).size();
  tc.prepare();
  const std::map<std::string, std::string> files = FolderContents(dir_.path());
  const Snapshot before = Snapshot::Take();

  CountPresentsFromNow();
  tc.arm();
  PUZZLE_SAVE(tc.picture);
  // Comes before any check, so that a limit still in force cannot disturb what the test itself
  // does next.
  tc.disarm();
  // The case WorkingFolderRemoved leaves the process in a folder that no longer exists; the other
  // cases are already where this leads.
  if (chdir(dir_.path().c_str()) != 0) FAIL() << "cannot return to the scratch folder";

  EXPECT_TRUE(FolderContents(dir_.path()) == files) << "files changed or left behind";
  ExpectNoteShown("Not saved");
  // Apart from the help panel, nothing changed.
  const Snapshot after = Snapshot::Take();
  EXPECT_EQ(after.made, before.made);
  EXPECT_EQ(after.count, before.count);
  EXPECT_TRUE(after.board == before.board);
  EXPECT_TRUE(PlayArea() == PictureBytes(*game));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFails,
    testing::Values(
        SaveFailureCase{"PuzzleFileIsAFolder", "a.ppm",
                        [] {
                          OldGame();
                          unlink("a.ppm.puz");
                          mkdir("a.ppm.puz", 0700);
                          // With a file in it the folder can be neither replaced by a rename nor
                          // removed by rmdir, and the file would show if the Save had tried to
                          // clear the way.
                          WriteFile("a.ppm.puz/inside", "kept");
                        },
                        Nothing, Nothing},
        SaveFailureCase{"PointerIsAFolder", "a.ppm",
                        [] {
                          WriteFile("a.ppm.puz", "the old game");
                          mkdir(".recoverData", 0700);
                        },
                        Nothing, Nothing},
        SaveFailureCase{"NoRoomAtAll", "a.ppm", OldGame, [] { gLimit.Set(0); },
                        [] { gLimit.Restore(); }},
        SaveFailureCase{"NoRoomInNumberSection", "a.ppm", OldGame, [] { gLimit.Set(20); },
                        [] { gLimit.Restore(); }},
        SaveFailureCase{"NoRoomInPicture", "a.ppm", OldGame, [] { gLimit.Set(300000); },
                        [] { gLimit.Restore(); }},
        SaveFailureCase{"NoRoomForLastByte", "a.ppm", OldGame, [] { gLimit.Set(gFileSize - 1); },
                        [] { gLimit.Restore(); }},
        SaveFailureCase{"WorkingFolderRemoved", "a.ppm",
                        [] {
                          OldGame();
                          mkdir("gone", 0700);
                          if (chdir("gone") != 0) return;
                          // Removes the folder the process stands in. It stays the working
                          // directory, but no file can be created there any more, so the Save
                          // fails at its start.
                          rmdir("../gone");
                        },
                        Nothing, Nothing},
        SaveFailureCase{"PuzzleNameTooLongForTheFileSystem",
                        kPictureTooLongForTheFileSystem.c_str(), OldGame, Nothing, Nothing},
        SaveFailureCase{"PictureNameTooLong", kPictureTooLong.c_str(), OldGame, Nothing, Nothing},
        SaveFailureCase{"RecordCountOverCapacity", "a.ppm",
                        [] {
                          OldGame();
                          // Changed after ShowGame, so only the count is out of range. A Save that
                          // trusted it would read one entry past each column; the case below does
                          // the same with a count under 0.
                          movesToSolve = kRecordEntries + 1;
                        },
                        Nothing, Nothing},
        SaveFailureCase{"RecordCountNegative", "a.ppm",
                        [] {
                          OldGame();
                          movesToSolve = -1;
                        },
                        Nothing, Nothing}),
    [](const testing::TestParamInfo<SaveFailureCase>& info) { return info.param.name; });

TEST_F(SaveLoad, SaveSucceedsWhenTheLimitJustHoldsTheFile) {
  // The size limit of the failure cases bites only below the file's size.
  auto game = SampleGame(3, 1);
  ShowGame(*game);
  OldGame();
  // Exactly the file's size, one byte more than in NoRoomForLastByte. This shows that those cases
  // fail because of the limit's value and not merely because a limit is set.
  gLimit.Set(FileBytes(*game).size());
  PUZZLE_SAVE("a.ppm");
  gLimit.Restore();
  EXPECT_TRUE(SameBytes(ReadFile("a.ppm.puz"), FileBytes(*game)));
  EXPECT_EQ(ReadFile(".recoverData"), "a.ppm.puz\n");
  EXPECT_EQ(ReadFile("old.ppm.puz"), "another old game");
}

TEST_F(SaveLoad, FailedSaveKeepsTheLastGameLoadable) {
  auto game = SampleGame(2, 3);
  ShowGame(*game);
  PUZZLE_SAVE("a.ppm");
  ShowGame(*SampleGame(4, 4));
  // 1,000 bytes are far fewer than the picture block needs, so the second game's Save breaks off
  // partway while a complete file of the same name is already there.
  gLimit.Set(1000);
  CountPresentsFromNow();
  PUZZLE_SAVE("a.ppm");
  gLimit.Restore();
  ExpectNoteShown("Not saved");
  for (int c = 0; c < kRecordColumns; ++c) {
    // Neither game uses 31 as its filling. After the Load it must stand behind the first game's 2
    // entries, so the record was written by the Load and only as far as the count.
    for (int e = 0; e < kRecordEntries; ++e) PuzzleMoves[c][e] = 31;
  }
  EXPECT_EQ(LoadGame(), 0);
  ExpectGame(*game, 31);
}

// ---------------------------------------------------------------- Save, all or nothing

struct InjectedCase {
  const char* name;
  const char* function;  // the call that fails
  // Counted from arming, and so tied to the order in which PUZZLE_SAVE makes its calls; when its
  // steps are reordered, the numbers in the table have to follow.
  int call;              // which of its calls in the Save
  bool oldPuzzleFile;    // a puzzle file of the picture is there before
};

void PrintTo(const InjectedCase& c, std::ostream* os) { *os << c.name; }

class SaveStep : public SaveLoad, public testing::WithParamInterface<InjectedCase> {};

// Whatever step of a Save fails, both files stay byte for byte as they were,
// no temporary file is left, and the player is told; the next Save that
// succeeds writes both and takes the note away.
TEST_P(SaveStep, FailsWithBothFilesAsBefore) {
  const InjectedCase& tc = GetParam();
  auto game = SampleGame(3, 1);
  ShowGame(*game);
  OldGame();
  // Without an old file, "as before" means that there is none after the failure either: a new
  // puzzle file already in place has to go again.
  if (!tc.oldPuzzleFile) unlink("a.ppm.puz");
  const std::map<std::string, std::string> files = FolderContents(dir_.path());

  CountPresentsFromNow();
  ArmFailure(tc.function, tc.call);
  PUZZLE_SAVE("a.ppm");
  Disarm();

  // Without this a Save that makes fewer calls than the case expects would go unnoticed, as the
  // failure would not happen at all.
  EXPECT_TRUE(gFailed) << "the Save made no such call";
  EXPECT_TRUE(FolderContents(dir_.path()) == files) << "files changed or left behind";
  ExpectNoteShown("Not saved");
  EXPECT_TRUE(PlayArea() == PictureBytes(*game));

  // The same Save again with nothing armed. It shows that the failure left nothing behind that
  // blocks the next attempt.
  PUZZLE_SAVE("a.ppm");
  EXPECT_TRUE(SameBytes(ReadFile("a.ppm.puz"), FileBytes(*game)));
  EXPECT_EQ(ReadFile(".recoverData"), "a.ppm.puz\n");
  EXPECT_EQ(ReadFile("old.ppm.puz"), "another old game");
  EXPECT_EQ(Names(FolderContents(dir_.path())),
            (std::vector<std::string>{".recoverData", "a.ppm.puz", "old.ppm.puz"}));
  const std::vector<unsigned char> panel = ReadBlock(9, 17, 92, 76);
  // All bytes of the panel are 0 only if it is black throughout, so this finds both remains of the
  // note and the red of SetUp.
  EXPECT_EQ(std::count(panel.begin(), panel.end(), 0), static_cast<long>(panel.size()))
      << "the note is still shown";
}

// In each pair the first call belongs to the puzzle file and the second to the pointer where the
// name says so; the third mkostemp and the linkat serve to keep the old puzzle file. The hardest
// case is the second rename: the first has already taken effect by then and must be undone, with
// an old puzzle file or without one.
INSTANTIATE_TEST_SUITE_P(
    Steps, SaveStep,
    testing::Values(InjectedCase{"CreatePuzzleFile", "mkostemp", 1, true},
                    InjectedCase{"CreatePointer", "mkostemp", 2, true},
                    InjectedCase{"CreateNameForOldPuzzleFile", "mkostemp", 3, true},
                    InjectedCase{"WritePuzzleFile", "fflush", 1, true},
                    InjectedCase{"WritePointer", "fflush", 2, true},
                    InjectedCase{"FsyncPuzzleFile", "fsync", 1, true},
                    InjectedCase{"FsyncPointer", "fsync", 2, true},
                    InjectedCase{"KeepOldPuzzleFile", "linkat", 1, true},
                    InjectedCase{"FirstRename", "rename", 1, true},
                    InjectedCase{"SecondRename", "rename", 2, true},
                    InjectedCase{"FirstRenameNoOldPuzzleFile", "rename", 1, false},
                    InjectedCase{"SecondRenameNoOldPuzzleFile", "rename", 2, false}),
    [](const testing::TestParamInfo<InjectedCase>& info) { return info.param.name; });

// A pointer that already names the puzzle file is left as it is: Save then
// makes one rename only, and the file keeps its content and identity.
TEST_F(SaveLoad, APointerThatNamesThePuzzleFileIsNotRewritten) {
  // Three forms of the pointer with the same first line. The rest of the file must not matter, and
  // it must not be tidied up either.
  for (const std::string pointer : {"a.ppm.puz\n", "a.ppm.puz\nsecond line\n", "a.ppm.puz"}) {
    SCOPED_TRACE(pointer);
    ResetGameState();
    ScratchDir scratch;
    auto game = SampleGame(2, 5);
    ShowGame(*game);
    WriteFile("a.ppm.puz", "the old game");
    WriteFile(".recoverData", pointer);
    struct stat before;
    ASSERT_EQ(stat(".recoverData", &before), 0);

    // Used as a detector here: a second rename would fail and set gFailed, while the first, which
    // puts the puzzle file in place, is handed on.
    ArmFailure("rename", 2);
    PUZZLE_SAVE("a.ppm");
    Disarm();

    EXPECT_FALSE(gFailed) << "a second rename was made";
    EXPECT_TRUE(SameBytes(ReadFile("a.ppm.puz"), FileBytes(*game)));
    EXPECT_EQ(ReadFile(".recoverData"), pointer);
    struct stat after;
    ASSERT_EQ(stat(".recoverData", &after), 0);
    // A new file renamed over the pointer could hold the same bytes, but it would have another
    // inode number. So this tells a pointer left alone from one written again alike.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the pointer was replaced";
    EXPECT_EQ(Names(FolderContents(scratch.path())),
              (std::vector<std::string>{".recoverData", "a.ppm.puz"}));
  }
}

// A Save removes the temporary files of Saves that were interrupted: only
// regular files named as the game names them, and none that a running Save
// holds.
TEST_F(SaveLoad, RemovesTheGamesOwnStaleTemporaryFiles) {
  auto game = SampleGame(1, 2);
  ShowGame(*game);
  // The two files to be removed have the prefix and then exactly six letters or digits. One is as
  // large as a full save and the other empty, so the size must not matter.
  WriteFile(".tilora-save-AbC123", std::string(FileBytes(*game).size(), 'x'));
  WriteFile(".tilora-save-zz9ZZ9", "");
  const std::vector<std::string> kept = {
      ".tilora-save-abc12", ".tilora-save-abc1234", ".tilora-save-ab_123",
      "tilora-save-ABCDEF", ".tilora-save-",        "x.tilora-save-ABCDEF",
      "notes.txt"};
  // Near misses: five and seven characters after the prefix, an underscore among them, no leading
  // dot, nothing after the prefix, something before it, and an unrelated name. A looser pattern
  // would delete one of them.
  for (const std::string& name : kept) WriteFile(name, "mine");
  // This name and the next three do fit the pattern. What must save them is their kind, a folder,
  // a FIFO and a symbolic link, or, for the last, the lock held on it.
  ASSERT_EQ(mkdir(".tilora-save-DIR123", 0700), 0);
  WriteFile(".tilora-save-DIR123/inside", "mine");
  ASSERT_EQ(mkfifo(".tilora-save-FIFO12", 0600), 0);
  ASSERT_EQ(symlink("notes.txt", ".tilora-save-LINK12"), 0);
  WriteFile(".tilora-save-Busy12", "another game is saving");
  const int busy = open(".tilora-save-Busy12", O_RDONLY);
  ASSERT_GE(busy, 0);
  // A flock lock belongs to the open file description and not to the process. An attempt through
  // another open of the same file is therefore refused even though the Save runs in this very
  // process, just as it would be for a second game.
  ASSERT_EQ(flock(busy, LOCK_EX), 0);
  // Taken once everything is in place, then reduced by the two stale files; the Save's own two
  // files are added below. The result is the complete folder as it should be.
  std::map<std::string, std::string> expected = FolderContents(dir_.path());
  expected.erase(".tilora-save-AbC123");
  expected.erase(".tilora-save-zz9ZZ9");

  PUZZLE_SAVE("a.ppm");
  // Closing gives up the lock, so it must wait until the Save is over; released earlier, the file
  // would count as stale and be removed.
  close(busy);

  expected["a.ppm.puz"] = FileBytes(*game);
  expected[".recoverData"] = "a.ppm.puz\n";
  const std::map<std::string, std::string> now = FolderContents(dir_.path());
  // The names are compared first because a difference there prints readable lists; the comparison
  // of contents below only says that something differs.
  EXPECT_EQ(Names(now), Names(expected));
  EXPECT_EQ(ReadFile(".tilora-save-DIR123/inside"), "mine");
  EXPECT_TRUE(now == expected) << "a file's content changed";
}

// Only a note is taken away by a successful Save: what the help panel
// shows is what the routine that drew into it last said it shows.
struct PanelCase {
  const char* name;
  void (*show)();  // puts something into the help panel
  // True when the panel holds a note, which the next successful Save must turn black; false when
  // it must stay pixel for pixel.
  bool cleared;
};

void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

// Failing the first rename leaves the folder without a puzzle file or pointer, so all that remains
// is the note "Not saved" in the panel.
void FailedSave() {
  ArmFailure("rename", 1);
  PUZZLE_SAVE("a.ppm");
  Disarm();
}

void FailedLoad() {
  WriteFile(".recoverData", "nothing.puz\n");
  LoadGame();
  // The pointer is taken away again so that the Save under test starts in a folder without one, as
  // in the other cases.
  unlink(".recoverData");
}

// A win announced in the help panel: a solved board's win check, then the
// event loop run until the announcement's first word stands in the panel.
// The board is left as it was.
void WinWords() {
  int board[kBoardCells];
  memcpy(board, PuzzleBoard, sizeof board);
  for (int k = 0; k < kBoardCells; ++k) PuzzleBoard[k] = k < kBoardCells - 1 ? k : -1;
  PLAY_ISWINNER(4, 0);
  // Put back before the events run. The Save that follows is compared with the sample game's
  // bytes, which a solved board would change.
  memcpy(PuzzleBoard, board, sizeof board);
  // The announcement comes through the event loop, so the loop has to be turned by hand. At most
  // 400 rounds with pauses of 5 ms bound the wait to about two seconds when nothing comes.
  for (int i = 0; i < 400 && helpShows != HelpShows::kWinWords; ++i) {
    glutMainLoopEvent();
    usleep(5000);
  }
  // ASSERT leaves only this function, so the calling test still goes on to its Save, though it is
  // already marked as failed.
  ASSERT_EQ(helpShows, HelpShows::kWinWords) << "no word of the announcement came";
}

class SaveAndThePanel : public SaveLoad, public testing::WithParamInterface<PanelCase> {};

TEST_P(SaveAndThePanel, TakesAwayANoteAndNothingElse) {
  const PanelCase& tc = GetParam();
  auto game = SampleGame(1, 4);
  ShowGame(*game);
  tc.show();
  // Read after show has run, so the content put into the panel is part of what must stay, or of
  // what must go.
  const std::vector<unsigned char> before = ReadBlock(0, 0, 640, 480);

  PUZZLE_SAVE("a.ppm");

  ASSERT_TRUE(SameBytes(ReadFile("a.ppm.puz"), FileBytes(*game)));
  const std::vector<unsigned char> after = ReadBlock(0, 0, 640, 480);
  int changed = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const size_t i = (static_cast<size_t>(y) * 640 + x) * 3;
      const bool black = after[i] == 0 && after[i + 1] == 0 && after[i + 2] == 0;
      // In a case with a note the panel is held against black, as its old content has to vanish;
      // all pixels outside it, and the panel itself in the other cases, are held against the
      // earlier picture. Both kinds of mistake go into one count.
      if (tc.cleared && InHelpPanel(x, y)) {
        changed += black ? 0 : 1;
      } else {
        changed += memcmp(&before[i], &after[i], 3) != 0 ? 1 : 0;
      }
    }
  }
  EXPECT_EQ(changed, 0) << (tc.cleared ? "the note stays, or more changed"
                                       : "the panel or the screen changed");
}

// Two cases draw something over a note first. The panel then no longer shows a note although one
// was there, so a Save that only remembers having written one would wrongly clear it. RedPanel
// shows nothing of its own: the red of SetUp must stay.
INSTANTIATE_TEST_SUITE_P(
    Panels, SaveAndThePanel,
    testing::Values(PanelCase{"NotSaved", FailedSave, true},
                    PanelCase{"NotLoaded", FailedLoad, true},
                    PanelCase{"ThumbnailOverANote",
                              [] {
                                FailedSave();
                                HELP_VIEW();
                              },
                              false},
                    PanelCase{"Thumbnail", [] { HELP_VIEW(); }, false},
                    PanelCase{"WinAnnouncement", WinWords, false},
                    PanelCase{"WinAnnouncementOverANote",
                              [] {
                                FailedLoad();
                                WinWords();
                              },
                              false},
                    PanelCase{"EmptyPanel", [] { HELP_WINDOW.CLEAR(); }, false},
                    PanelCase{"RedPanel", [] {}, false}),
    [](const testing::TestParamInfo<PanelCase>& info) { return info.param.name; });

}  // namespace
