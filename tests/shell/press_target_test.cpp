// SPDX-License-Identifier: MIT
// One press target for keys and clicks: the targets the mouse finds under a
// point, in the order of its tests, and every key beside the click on its
// button, cell or row, each from the same game, leaving the same state,
// files and pixels.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shell/keys.h"
#include "shell/layout.h"
#include "shell/main_screen.h"
#include "shell/mouse.h"
#include "shell/shell.h"
#include "support/test_support.h"
#include "widgets/screen.h"

namespace {

PressTarget Cell(int row, int column) { return PressTarget{PressKind::kCell, row, column, 0}; }
PressTarget ListRow(int row) { return PressTarget{PressKind::kListRow, row, 0, 0}; }

std::vector<PressTarget> TargetsAt(int x, int y) {
  PressTarget found[kMaxMouseTargets];
  const int n = MOUSE_TARGETS(x, y, found);
  return std::vector<PressTarget>(found, found + n);
}

// Points of the screen (y up) and what lies under them, in the order the
// controller carries it out: the play area before the list's buttons and
// rows over it.
TEST(MouseTargets, UnderAPointInTheOrderOfTheTests) {
  struct Row {
    const char* what;
    int x, y;
    std::vector<PressTarget> targets;
  };
  const Row rows[] = {
      {"New", 55, 400, {pressOf(PressKind::kNew)}},
      {"New's top right corner, inclusive", 90, 410, {pressOf(PressKind::kNew)}},
      {"right of New", 91, 410, {}},
      {"Level +", 55, 375, {pressOf(PressKind::kLevelUp)}},
      {"Level -", 55, 350, {pressOf(PressKind::kLevelDown)}},
      {"Play", 55, 325, {pressOf(PressKind::kPlay)}},
      {"Load", 55, 300, {pressOf(PressKind::kLoad)}},
      {"Save", 55, 275, {pressOf(PressKind::kSave)}},
      {"Exit", 55, 240, {pressOf(PressKind::kExit)}},
      {"Number", 55, 160, {pressOf(PressKind::kNumber)}},
      {"View", 55, 135, {pressOf(PressKind::kView)}},
      {"between the menus", 50, 186, {}},
      {"the top strip", 300, 460, {}},
      {"the play area's lower left", 116, 10, {Cell(4, 0)}},
      {"left of the play area", 115, 10, {}},
      {"below the play area", 116, 9, {}},
      {"the play area's upper right", 635, 434, {Cell(0, 4)}},
      {"right of the play area", 636, 434, {}},
      {"above the play area", 635, 435, {}},
      {"x = 219 is column 0", 219, 400, {Cell(0, 0)}},
      {"x = 220 is column 1", 220, 400, {Cell(0, 1)}},
      {"y = 94 is screen row 0", 582, 94, {Cell(4, 4)}},
      {"y = 95 is screen row 1", 582, 95, {Cell(3, 4)}},
      {"Up over the tiles", 455, 180, {Cell(2, 3), pressOf(PressKind::kUp)}},
      {"Down over the tiles", 455, 155, {Cell(3, 3), pressOf(PressKind::kDown)}},
      {"Cancel over the tiles", 455, 105, {Cell(3, 3), pressOf(PressKind::kCancel)}},
      {"the list's top row", 322, 390, {Cell(0, 1), ListRow(0)}},
      {"the list's shared pixel goes to the lower row", 300, 380, {Cell(0, 1), ListRow(1)}},
      {"the list's bottom row, lowest pixel", 300, 40, {Cell(4, 1), ListRow(17)}},
      {"below the list's rows", 300, 39, {Cell(4, 1)}},
      {"left of the list's rows", 234, 300, {Cell(1, 1)}},
      {"the list's rows' right edge", 410, 300, {Cell(1, 2), ListRow(5)}},
  };
  for (const Row& row : rows) EXPECT_EQ(TargetsAt(row.x, row.y), row.targets) << row.what;
}

// Everything a press can change: the game's state, the screen and the
// working directory's files.
struct Outcome {
  int flags[6];
  HelpShows help;
  std::vector<std::string> names;
  std::string name;
  int list[4];
  int counters[3];
  std::vector<int> board;
  std::vector<int> record;
  std::string buffers;  // RecoverData, PuzzleData, PuzzleView
  std::vector<unsigned char> screen;
  std::map<std::string, std::string> files;

  static Outcome Now() {
    Outcome o;
    const int flags[] = {loadFlag, playFlag, scanFlag, winFlag, listLoadFlag, listPlayFlag};
    memcpy(o.flags, flags, sizeof o.flags);
    o.help = helpShows;
    o.names = PuzzleNames;
    o.name = PuzzleName;
    const int list[] = {puzzles, scanStart, listFocus, listFocusShown};
    memcpy(o.list, list, sizeof o.list);
    const int counters[] = {difficulty, movesToSolve, movesMade};
    memcpy(o.counters, counters, sizeof o.counters);
    o.board.assign(PuzzleBoard, PuzzleBoard + kBoardCells);
    o.record.assign(&PuzzleMoves[0][0], &PuzzleMoves[0][0] + kRecordColumns * kRecordEntries);
    o.buffers.assign(reinterpret_cast<const char*>(RecoverData), sizeof RecoverData);
    o.buffers.append(reinterpret_cast<const char*>(PuzzleData), sizeof PuzzleData);
    o.buffers.append(reinterpret_cast<const char*>(PuzzleView), sizeof PuzzleView);
    SCREEN_DRAW();
    o.screen = ReadBlock(0, 0, kWindowWidth, kWindowHeight);
    for (const std::string& f : FolderEntries(".")) o.files[f] = ReadFile(f);
    return o;
  }
};

// Where two outcomes differ, in words; empty when they do not.
std::string Differences(const Outcome& a, const Outcome& b) {
  std::string d;
  if (memcmp(a.flags, b.flags, sizeof a.flags) != 0) d += " mode flags;";
  if (a.help != b.help) d += " help panel's record;";
  if (a.names != b.names || a.name != b.name) d += " names;";
  if (memcmp(a.list, b.list, sizeof a.list) != 0) d += " list;";
  if (memcmp(a.counters, b.counters, sizeof a.counters) != 0) d += " level or counters;";
  if (a.board != b.board) d += " board;";
  if (a.record != b.record) d += " move record;";
  if (a.buffers != b.buffers) d += " picture, region or thumbnail;";
  if (a.screen != b.screen) d += " screen;";
  if (a.files != b.files) d += " files;";
  return d;
}

// The games the keys are pressed in, each from the program's start in a
// fresh folder holding two pictures; the level is 0 before any Play, so
// that the shuffle is the same whenever it runs.
void Start() {}
void ListShown() { ClickButton(NEWG_BUTTON); }
void PickedAtOne() {
  ListShown();
  ClickListRow(1);
}
void Picked() {
  PickedAtOne();
  ClickButton(LVLN_BUTTON);
}
void Playing() {
  Picked();
  ClickButton(PLAY_BUTTON);
  ClickCell(4, 3);  // the blank to board row 4, column 3
}
void Saved() {
  Playing();
  ClickButton(SAVE_BUTTON);
  ClickCell(3, 3);  // one slide more than the saved game
}
void Won() {
  Playing();
  ClickCell(4, 4);
}
void ListOverAGame() {
  Playing();
  ListShown();
}

Key Char(int c) { return Key{c, KeySpecial::kNone, false, false}; }
Key Special(KeySpecial s) { return Key{0, s, false, false}; }

class KeysAndClicks : public testing::Test {
 protected:
  // The game set up in a fresh folder, then one press.
  Outcome After(const std::function<void()>& setUp, const std::function<void()>& press,
                Outcome* before) {
    ScratchDir dir;
    setenv("LC_ALL", "C", 1);
    WriteFile("a.ppm", TilePicture(3));
    WriteFile("b.ppm", TilePicture(9));
    ResetGameState();
    MAIN_WINDOW();
    setUp();
    if (before != nullptr) *before = Outcome::Now();
    press();
    return Outcome::Now();
  }
};

TEST_F(KeysAndClicks, LeaveTheSameStateFilesAndPixels) {
  struct Row {
    const char* what;
    void (*setUp)();
    Key key;
    std::function<void()> click;
    bool acts;  // whether the press changes anything
  };
  const Row rows[] = {
      {"N at start", Start, Char('n'), [] { ClickButton(NEWG_BUTTON); }, true},
      {"N during a game", Playing, Char('N'), [] { ClickButton(NEWG_BUTTON); }, true},
      {"N after a win", Won, Char('n'), [] { ClickButton(NEWG_BUTTON); }, true},
      {"+ picked", Picked, Char('+'), [] { ClickButton(LVLP_BUTTON); }, true},
      {"+ during a game", Playing, Char('='), [] { ClickButton(LVLP_BUTTON); }, false},
      {"- picked, at level 1", PickedAtOne, Char('-'), [] { ClickButton(LVLN_BUTTON); }, true},
      {"- picked, at level 0", Picked, Char('-'), [] { ClickButton(LVLN_BUTTON); }, false},
      {"P picked", Picked, Char('p'), [] { ClickButton(PLAY_BUTTON); }, true},
      {"Space during a game", Playing, Char(' '), [] { ClickButton(PLAY_BUTTON); }, true},
      {"P at start", Start, Char('P'), [] { ClickButton(PLAY_BUTTON); }, false},
      {"L at start", Start, Char('l'), [] { ClickButton(LOAD_BUTTON); }, true},
      {"L after a save", Saved, Char('L'), [] { ClickButton(LOAD_BUTTON); }, true},
      {"S during a game", Playing, Char('s'), [] { ClickButton(SAVE_BUTTON); }, true},
      {"S picked", Picked, Char('S'), [] { ClickButton(SAVE_BUTTON); }, false},
      {"H during a game", Playing, Char('h'), [] { ClickButton(LABL_BUTTON); }, true},
      {"H after a win", Won, Char('H'), [] { ClickButton(LABL_BUTTON); }, true},
      {"V during a game", Playing, Char('v'), [] { ClickButton(VIEW_BUTTON); }, true},
      {"V at start", Start, Char('V'), [] { ClickButton(VIEW_BUTTON); }, false},
      {"Escape in the list", ListShown, Char(27), [] { ClickButton(CNCL_BUTTON); }, true},
      {"Escape in the list over a game", ListOverAGame, Char(27), [] { ClickButton(CNCL_BUTTON); },
       true},
      {"Enter in the list", ListShown, Char(13), [] { ClickListRow(0); }, true},
      {"Left during a game", Playing, Special(KeySpecial::kLeft), [] { ClickCell(4, 4); }, true},
      {"Down during a game", Playing, Special(KeySpecial::kDown), [] { ClickCell(3, 3); }, true},
      {"Right during a game", Playing, Special(KeySpecial::kRight), [] { ClickCell(4, 2); }, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Outcome before;
    const Outcome byKey = After(
        row.setUp, [&] { KEYS_PRESS(row.key); }, &before);
    const Outcome byClick = After(row.setUp, row.click, nullptr);
    EXPECT_EQ(Differences(byKey, byClick), "");
    EXPECT_EQ(Differences(before, byKey) != "", row.acts) << Differences(before, byKey);
  }
}

}  // namespace
