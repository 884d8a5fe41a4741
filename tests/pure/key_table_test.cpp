// SPDX-License-Identifier: MIT
// The key table without a window: every key in every state it reads, and
// the press or focus move it stands for.
#include "shell/key_table.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "shell/layout.h"

namespace {

// Boards: the solved one (blank at the bottom right), and one with the
// blank in the middle and one with it at the top left.
struct Boards {
  // Each array is indexed by cell, 5 * row + column with row 0 at the top, and holds the number of
  // the tile standing there, or -1 for the blank.
  int solved[25];
  int middle[25];
  int topLeft[25];
  Boards() {
    // Both boards start out solved, tile k in cell k and the blank in cell 24; only `middle` is
    // changed afterwards.
    for (int k = 0; k < 25; ++k) solved[k] = middle[k] = k < 24 ? k : -1;
    // The blank and tile 12 change places: cell 12 is row 2, column 2, with a neighbour on all
    // four sides, so each arrow has a tile to move. Writing -1 without putting tile 12 in cell 24
    // would leave two blanks.
    middle[12] = -1;
    middle[24] = 12;
    // The blank goes first and the tiles follow in order, so cell 1 holds tile 0 and cell 24 holds
    // tile 23.
    for (int k = 0; k < 25; ++k) topLeft[k] = k == 0 ? -1 : k - 1;
  }
};
// The states below refer to these arrays, so this object is defined ahead of them: within one
// file, globals are initialised in the order they are written.
const Boards kBoards;

// The position in this list is what the Focus rows expect, so a reordering breaks them: Berry is
// 1, blue 2, cherry 3, 7up 4, c2 5. The order is not alphabetical, and the capital in Berry makes
// the letter search prove that it ignores case.
const std::vector<std::string> kNames = {"apple.ppm", "Berry.ppm", "blue.ppm", "cherry.ppm",
                                         "7up.ppm",   "c2.ppm",    "d.ppm",    "e.ppm"};
// 40 names for the page keys: n00 ... n39.
std::vector<std::string> ManyNames() {
  std::vector<std::string> names;
  // Adding 100 and dropping the first digit pads to two places: 7 gives "107", then "07", so the
  // name is n07.ppm.
  for (int i = 0; i < 40; ++i) names.push_back("n" + std::to_string(100 + i).substr(1) + ".ppm");
  return names;
}
// Kept as a global because the states hold its address; a temporary from ManyNames() would be gone
// before the tests run.
const std::vector<std::string> kMany = ManyNames();
const std::vector<std::string> kNone;

// The states the table reads.
const KeyState kStart{0, 0, 0, 0, kBoards.solved, 0, 0, 0, &kNone};
// The fields go by position. The third flag is set while the list is shown and the fourth after a
// win; after the board come the first entry shown, the last index of the listing (7 for eight
// names, not 8) and the focused entry.
const KeyState kPicked{1, 0, 0, 0, kBoards.solved, 0, 7, 0, &kNames};
const KeyState kPlaying{1, 1, 0, 0, kBoards.middle, 0, 7, 0, &kNames};
// The same board as kWon but without the won flag: the arrows still name tiles here, so it is the
// flag and not the order of the tiles that ends a game for the key table.
const KeyState kPlayingSolvedBoard{1, 1, 0, 0, kBoards.solved, 0, 7, 0, &kNames};
const KeyState kPlayingTopLeft{1, 1, 0, 0, kBoards.topLeft, 0, 7, 0, &kNames};
const KeyState kWon{1, 1, 0, 1, kBoards.solved, 0, 7, 0, &kNames};
// The focus is on blue.ppm, entry 2, which lies inside the list, so Up and Down both have
// somewhere to go.
const KeyState kList{0, 0, 1, 0, kBoards.solved, 0, 7, 2, &kNames};
// Only the empty name list marks this as empty, as the last index 0 also fits a listing of one.
const KeyState kListEmpty{0, 0, 1, 0, kBoards.solved, 0, 0, 0, &kNone};
// Scrolled so that entry 10 is the top row. The focus at 20 leaves room for a full page of 18 both
// ways, giving 2 and 38, and Enter there names row 20 - 10 = 10.
const KeyState kListMany{0, 0, 1, 0, kBoards.solved, 10, 39, 20, &kMany};
// The focus is on the top row shown. Up still gives entry 9, which is out of view: the target
// names the entry, and the first entry shown does not limit it.
const KeyState kListManyTop{0, 0, 1, 0, kBoards.solved, 10, 39, 10, &kMany};
// Entry 27 is the last of the 18 rows that start at 10. Page Down would reach 45 and is held at
// 39, the last index.
const KeyState kListManyBottom{0, 0, 1, 0, kBoards.solved, 10, 39, 27, &kMany};
// With the focus already on a name that begins with b, the search has to start at the next entry,
// or the key would stay on Berry for good.
const KeyState kListOnBerry{0, 0, 1, 0, kBoards.solved, 0, 7, 1, &kNames};
// The next c after cherry is c2 at 5, with 7up between them, so the search must pass over names
// that do not match.
const KeyState kListOnCherry{0, 0, 1, 0, kBoards.solved, 0, 7, 3, &kNames};
// A listing shorter than the names kept (puzzles below the last name).
const KeyState kListShort{0, 0, 1, 0, kBoards.solved, 0, 3, 3, &kNames};

// The flags after the special key are Ctrl and Alt, then Shift, which is left out where it is not
// held.
Key Char(int c) { return Key{c, KeySpecial::kNone, false, false}; }
// Takes either form of the key: the control code, which is the letter's place in the alphabet (Q
// is 17, Y 25, Z 26), or the letter itself with the flag set. The table tests both.
Key Ctrl(int c) { return Key{c, KeySpecial::kNone, true, false}; }
Key Alt(int c) { return Key{c, KeySpecial::kNone, false, true}; }
// Shift alone decides between the two meanings of Z with Ctrl: code 26 is undo without it and redo
// with it.
Key CtrlShift(int c) { return Key{c, KeySpecial::kNone, true, false, true}; }
Key Shifted(int c) { return Key{c, KeySpecial::kNone, false, false, true}; }
// A key that types no character carries the code 0, so it is told by its KeySpecial value.
Key Special(KeySpecial s) { return Key{0, s, false, false}; }
Key CtrlSpecial(KeySpecial s) { return Key{0, s, true, false}; }

// The fields are the kind, row, column and list entry; those a kind does not use stay 0 in the
// expected values.
constexpr PressTarget kNothing{PressKind::kNothing, 0, 0, 0};
PressTarget Press(PressKind t) { return PressTarget{t, 0, 0, 0}; }
PressTarget Cell(int row, int column) { return PressTarget{PressKind::kCell, row, column, 0}; }
// Counts from the top row shown, not from the start of the listing, unlike Focus, which takes the
// entry's own index: with entry 10 on top, the focused entry 20 is ListRow(10).
PressTarget ListRow(int row) { return PressTarget{PressKind::kListRow, row, 0, 0}; }
PressTarget Focus(int entry) { return PressTarget{PressKind::kFocus, 0, 0, entry}; }

// One key in one state and the target it must give. The state is a pointer, so many rows can share
// the same one, and `what` names the row when it fails.
struct Row {
  const char* what;
  Key key;
  const KeyState* state;
  PressTarget action;
};

// Rows do not depend on each other, so their order is free. In the list a letter or digit looks
// from the entry after the focus to the last index, then round from the first: b from entry 2
// passes 3 to 7 and 0 and stops at 1. With no match the target is the focused entry itself, not
// kNothing. Names past the last index are not found: d.ppm is entry 6, but kListShort ends at 3,
// so d leaves the focus at 3.
const Row kTable[] = {
    // The button keys, in either case, in every state outside the list:
    // the press goes to the controller, whose tests decide.
    {"n at start", Char('n'), &kStart, Press(PressKind::kNew)},
    {"N during a game", Char('N'), &kPlaying, Press(PressKind::kNew)},
    {"n after a win", Char('n'), &kWon, Press(PressKind::kNew)},
    {"+ picked", Char('+'), &kPicked, Press(PressKind::kLevelUp)},
    {"= picked", Char('='), &kPicked, Press(PressKind::kLevelUp)},
    {"- picked", Char('-'), &kPicked, Press(PressKind::kLevelDown)},
    {"+ at start", Char('+'), &kStart, Press(PressKind::kLevelUp)},
    {"p picked", Char('p'), &kPicked, Press(PressKind::kPlay)},
    {"P during a game", Char('P'), &kPlaying, Press(PressKind::kPlay)},
    {"Space picked", Char(' '), &kPicked, Press(PressKind::kPlay)},
    {"l at start", Char('l'), &kStart, Press(PressKind::kLoad)},
    {"L during a game", Char('L'), &kPlaying, Press(PressKind::kLoad)},
    {"s during a game", Char('s'), &kPlaying, Press(PressKind::kSave)},
    {"S at start", Char('S'), &kStart, Press(PressKind::kSave)},
    {"h during a game", Char('h'), &kPlaying, Press(PressKind::kNumber)},
    {"H after a win", Char('H'), &kWon, Press(PressKind::kNumber)},
    {"v during a game", Char('v'), &kPlaying, Press(PressKind::kView)},
    {"V at start", Char('V'), &kStart, Press(PressKind::kView)},
    // The slide animation, off and on, in every state but the list's.
    {"a during a game", Char('a'), &kPlaying, Press(PressKind::kAnimation)},
    {"A at start", Char('A'), &kStart, Press(PressKind::kAnimation)},
    {"a after a win", Char('a'), &kWon, Press(PressKind::kAnimation)},
    {"Ctrl+A", Ctrl('a'), &kPlaying, kNothing},
    {"Alt+a", Alt('a'), &kPlaying, kNothing},
    // Exit: Ctrl+Q only, also while the list is shown.
    {"Ctrl+Q as typed", Char(17), &kPlaying, Press(PressKind::kExit)},
    {"Ctrl+Q with the flag", Ctrl(17), &kStart, Press(PressKind::kExit)},
    {"Ctrl+q as a letter", Ctrl('q'), &kWon, Press(PressKind::kExit)},
    {"Ctrl+Q in the list", Ctrl(17), &kList, Press(PressKind::kExit)},
    {"q", Char('q'), &kPlaying, kNothing},
    {"Q", Char('Q'), &kStart, kNothing},
    {"Alt+Ctrl+Q", Key{17, KeySpecial::kNone, true, true}, &kPlaying, kNothing},
    // Other modifiers and keys that mean nothing.
    {"Ctrl+S", Ctrl(19), &kPlaying, kNothing},
    {"Ctrl+n as a letter", Ctrl('n'), &kStart, kNothing},
    {"Alt+n", Alt('n'), &kStart, kNothing},
    {"x", Char('x'), &kPlaying, kNothing},
    {"7", Char('7'), &kPlaying, kNothing},
    {"Enter outside the list", Char(13), &kPlaying, kNothing},
    {"Escape outside the list", Char(27), &kPlaying, kNothing},
    {"Tab", Char(9), &kPlaying, kNothing},
    {"Page Down in a game", Special(KeySpecial::kPageDown), &kPlaying, kNothing},
    {"Home in a game", Special(KeySpecial::kHome), &kPlaying, kNothing},
    // F11: full screen and back, in every state, with no press.
    {"F11 at start", Special(KeySpecial::kF11), &kStart, Press(PressKind::kFullScreen)},
    {"F11 during a game", Special(KeySpecial::kF11), &kPlaying, Press(PressKind::kFullScreen)},
    {"F11 in the list", Special(KeySpecial::kF11), &kList, Press(PressKind::kFullScreen)},
    {"F11 in an empty list", Special(KeySpecial::kF11), &kListEmpty, Press(PressKind::kFullScreen)},
    {"Ctrl+F11", CtrlSpecial(KeySpecial::kF11), &kPlaying, kNothing},
    // Arrows in a game: the tile beside the blank on the arrow's far side.
    {"Left, blank in the middle", Special(KeySpecial::kLeft), &kPlaying, Cell(2, 3)},
    {"Right, blank in the middle", Special(KeySpecial::kRight), &kPlaying, Cell(2, 1)},
    {"Up, blank in the middle", Special(KeySpecial::kUp), &kPlaying, Cell(3, 2)},
    {"Down, blank in the middle", Special(KeySpecial::kDown), &kPlaying, Cell(1, 2)},
    {"Left, blank bottom right", Special(KeySpecial::kLeft), &kPlayingSolvedBoard, kNothing},
    {"Up, blank bottom right", Special(KeySpecial::kUp), &kPlayingSolvedBoard, kNothing},
    {"Right, blank bottom right", Special(KeySpecial::kRight), &kPlayingSolvedBoard, Cell(4, 3)},
    {"Down, blank bottom right", Special(KeySpecial::kDown), &kPlayingSolvedBoard, Cell(3, 4)},
    {"Right, blank top left", Special(KeySpecial::kRight), &kPlayingTopLeft, kNothing},
    {"Down, blank top left", Special(KeySpecial::kDown), &kPlayingTopLeft, kNothing},
    {"Left, blank top left", Special(KeySpecial::kLeft), &kPlayingTopLeft, Cell(0, 1)},
    {"Up, blank top left", Special(KeySpecial::kUp), &kPlayingTopLeft, Cell(1, 0)},
    {"Ctrl+Left", CtrlSpecial(KeySpecial::kLeft), &kPlaying, kNothing},
    {"Left before a game", Special(KeySpecial::kLeft), &kPicked, kNothing},
    {"Left at start", Special(KeySpecial::kLeft), &kStart, kNothing},
    {"Left after a win", Special(KeySpecial::kLeft), &kWon, kNothing},
    // The list: focus keys, Enter, Escape, letters and digits.
    {"Down in the list", Special(KeySpecial::kDown), &kList, Focus(3)},
    {"Up in the list", Special(KeySpecial::kUp), &kList, Focus(1)},
    {"Left in the list", Special(KeySpecial::kLeft), &kList, kNothing},
    {"Right in the list", Special(KeySpecial::kRight), &kList, kNothing},
    {"Home in the list", Special(KeySpecial::kHome), &kList, Focus(0)},
    {"End in the list", Special(KeySpecial::kEnd), &kList, Focus(7)},
    {"Page Up in a short list", Special(KeySpecial::kPageUp), &kList, Focus(0)},
    {"Page Down in a short list", Special(KeySpecial::kPageDown), &kList, Focus(7)},
    {"Page Down", Special(KeySpecial::kPageDown), &kListMany, Focus(38)},
    {"Page Up", Special(KeySpecial::kPageUp), &kListMany, Focus(2)},
    {"Page Down near the end", Special(KeySpecial::kPageDown), &kListManyBottom, Focus(39)},
    {"Up at the top row", Special(KeySpecial::kUp), &kListManyTop, Focus(9)},
    {"Down at the bottom row", Special(KeySpecial::kDown), &kListManyBottom, Focus(28)},
    {"End in a long list", Special(KeySpecial::kEnd), &kListMany, Focus(39)},
    {"Enter in the list", Char(13), &kList, ListRow(2)},
    {"line feed in the list", Char(10), &kList, ListRow(2)},
    {"Enter, scrolled", Char(13), &kListMany, ListRow(10)},
    {"Escape in the list", Char(27), &kList, Press(PressKind::kCancel)},
    {"b from c: the next b, either case", Char('b'), &kList, Focus(1)},
    {"B from Berry", Char('B'), &kListOnBerry, Focus(2)},
    {"c from blue", Char('c'), &kList, Focus(3)},
    {"c from cherry goes to c2", Char('c'), &kListOnCherry, Focus(5)},
    {"a goes round to the first", Char('a'), &kList, Focus(0)},
    {"7, a digit", Char('7'), &kList, Focus(4)},
    {"z: no name, the focus stays", Char('z'), &kList, Focus(2)},
    {"n in the list: no name, the focus stays", Char('n'), &kList, Focus(2)},
    {"n in a list of n", Char('n'), &kListMany, Focus(21)},
    {"e, the last name", Char('e'), &kList, Focus(7)},
    {"letters within the listing only", Char('d'), &kListShort, Focus(3)},
    {"End within the listing only", Special(KeySpecial::kEnd), &kListShort, Focus(3)},
    {"+ in the list: its button", Char('+'), &kList, Press(PressKind::kLevelUp)},
    {"Space in the list: its button", Char(' '), &kList, Press(PressKind::kPlay)},
    {"Ctrl+Down in the list", CtrlSpecial(KeySpecial::kDown), &kList, kNothing},
    // The hint, Solve, undo and redo: their letters outside the list, and
    // Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z in every state (the game decides
    // whether they act).
    {"t during a game", Char('t'), &kPlaying, Press(PressKind::kHint)},
    {"T at start", Char('T'), &kStart, Press(PressKind::kHint)},
    {"f during a game", Char('f'), &kPlaying, Press(PressKind::kSolve)},
    {"F after a win", Char('F'), &kWon, Press(PressKind::kSolve)},
    {"u during a game", Char('u'), &kPlaying, Press(PressKind::kUndo)},
    {"U after a win", Char('U'), &kWon, Press(PressKind::kUndo)},
    {"r during a game", Char('r'), &kPlaying, Press(PressKind::kRedo)},
    {"R at start", Char('R'), &kStart, Press(PressKind::kRedo)},
    {"Ctrl+Z as typed", Ctrl(26), &kPlaying, Press(PressKind::kUndo)},
    {"Ctrl+z as a letter", Ctrl('z'), &kPlaying, Press(PressKind::kUndo)},
    {"Ctrl+Z after a win", Ctrl(26), &kWon, Press(PressKind::kUndo)},
    {"Ctrl+Y as typed", Ctrl(25), &kPlaying, Press(PressKind::kRedo)},
    {"Ctrl+y as a letter", Ctrl('y'), &kPlaying, Press(PressKind::kRedo)},
    {"Ctrl+Shift+Z", CtrlShift(26), &kPlaying, Press(PressKind::kRedo)},
    {"Ctrl+Shift+Z as a letter", CtrlShift('Z'), &kPlaying, Press(PressKind::kRedo)},
    {"Ctrl+Z in the list", Ctrl(26), &kList, Press(PressKind::kUndo)},
    {"Alt+Ctrl+Z", Key{26, KeySpecial::kNone, true, true}, &kPlaying, kNothing},
    {"Alt+u", Alt('u'), &kPlaying, kNothing},
    {"Ctrl+U", Ctrl(21), &kPlaying, kNothing},
    {"Ctrl+R", Ctrl(18), &kPlaying, kNothing},
    {"t in the list: a name's letter", Char('t'), &kList, Focus(2)},
    {"u in the list: a name's letter", Char('u'), &kList, Focus(2)},
    {"r in the list: a name's letter", Char('r'), &kList, Focus(2)},
    {"f in the list: a name's letter", Char('f'), &kList, Focus(2)},
    // The keys card: F1 and ? in every state.
    {"F1 at start", Special(KeySpecial::kF1), &kStart, Press(PressKind::kKeysCard)},
    {"F1 during a game", Special(KeySpecial::kF1), &kPlaying, Press(PressKind::kKeysCard)},
    {"F1 in the list", Special(KeySpecial::kF1), &kList, Press(PressKind::kKeysCard)},
    {"F1 in an empty list", Special(KeySpecial::kF1), &kListEmpty, Press(PressKind::kKeysCard)},
    {"? after a win", Shifted('?'), &kWon, Press(PressKind::kKeysCard)},
    {"? in the list", Shifted('?'), &kList, Press(PressKind::kKeysCard)},
    {"Ctrl+F1", CtrlSpecial(KeySpecial::kF1), &kPlaying, kNothing},
    // An empty list: only Escape and Exit.
    {"Down in an empty list", Special(KeySpecial::kDown), &kListEmpty, kNothing},
    {"Enter in an empty list", Char(13), &kListEmpty, kNothing},
    {"a in an empty list", Char('a'), &kListEmpty, kNothing},
    {"Escape in an empty list", Char(27), &kListEmpty, Press(PressKind::kCancel)},
};

TEST(KeyTable, EveryKeyInEveryState) {
  // EXPECT lets the loop go on after a mismatch, so one run reports every row that fails.
  for (const Row& row : kTable) {
    EXPECT_EQ(KEY_TARGET(row.key, *row.state), row.action) << row.what;
  }
}

// The list's last entry that can be chosen, which the key table, the focus
// and the list's rows share: none in an empty listing, whose last index is
// 0 as for one name; never past the names held.
TEST(ListLastEntry, NoneForAnEmptyList) {
  struct Case {
    // `puzzles` is the listing's last index and `names` a count, so a full listing of 40 names has
    // 39 and 40.
    int puzzles, names, last;
  };
  // Each result is the smaller of puzzles and names - 1. With 9 and 5 the names run out first, at
  // 4; with 3 and 8 the listing ends first, at 3; with 0 and 0 it is -1, which is no entry, while
  // 0 and 1 give the one entry 0.
  for (const Case& c : {Case{0, 0, -1}, Case{0, 1, 0}, Case{7, 8, 7}, Case{3, 8, 3}, Case{9, 5, 4},
                        Case{39, 40, 39}}) {
    EXPECT_EQ(listLastEntry(c.puzzles, c.names), c.last) << c.puzzles << " " << c.names;
  }
}

}  // namespace
