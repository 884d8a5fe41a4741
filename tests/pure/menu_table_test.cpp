// SPDX-License-Identifier: MIT
// The menu of every action without a window: each entry stands for the
// target its key gives, every action the keys reach has its entry, the
// keys while it is shown, and where it stands and which entry a point is on.
#include "shell/menu_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "shell/layout.h"

namespace {

// The key an entry's text names, as the keyboard gives it.
Key KeyNamed(const std::string& name) {
  if (name == "F1") return Key{0, KeySpecial::kF1, false, false};
  if (name == "F11") return Key{0, KeySpecial::kF11, false, false};
  // "Ctrl+" is five characters long, so a size of 6 leaves exactly one character for the key, at
  // index 5. A longer text such as "Ctrl+F1" falls through to the failure below.
  if (name.rfind("Ctrl+", 0) == 0 && name.size() == 6) {
    // The table shows a capital letter but the key carries the small one with its Ctrl flag set:
    // "Ctrl+S" gives 's', as 'S' - 'A' + 'a' is 's'.
    return Key{name[5] - 'A' + 'a', KeySpecial::kNone, true, false};
  }
  if (name.size() == 1) return Key{name[0], KeySpecial::kNone, false, false};
  // ADD_FAILURE records the failure and goes on. The ASSERT macros return without a value and
  // cannot stand in a function that returns a Key, so a key that names nothing is handed back.
  ADD_FAILURE() << "no key is named \"" << name << "\"";
  return Key{0, KeySpecial::kNone, false, false};
}

// A game in progress, no list: every key stands for its own target.
const int kBoard[25] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, -1,
                        13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 12};
const std::vector<std::string> kNames = {"a.ppm"};
// Holds the addresses of kBoard and kNames, so both must live as long as the state does. The board
// has its blank in cell 12 and tile 12 in the last cell, so it is not in the solved order.
const KeyState kPlaying{1, 1, 0, 0, kBoard, 0, 0, 0, &kNames};

TEST(MenuTable, EachEntryNamesTheKeyOfItsTarget) {
  ASSERT_GE(kMenuEntryCount, 15);
  ASSERT_LE(kMenuEntryCount, kMenuMaxEntries);
  for (int i = 0; i < kMenuEntryCount; ++i) {
    const MenuEntry& e = kMenuEntries[i];
    // The text shown goes through KeyNamed and the lookup KEY_TARGET, and the result must equal
    // what pressOf gives for the entry's kind. Changing a key in the table without its kind, or
    // the other way round, fails here.
    EXPECT_EQ(KEY_TARGET(KeyNamed(e.key), kPlaying), pressOf(e.kind))
        << e.action << " shows the key " << e.key;
  }
}

TEST(MenuTable, EveryActionHasOneEntry) {
  const PressKind actions[] = {
      PressKind::kNew,       PressKind::kPlay,      PressKind::kLoad,       PressKind::kSave,
      PressKind::kLevelUp,   PressKind::kLevelDown, PressKind::kNumber,     PressKind::kView,
      PressKind::kHint,      PressKind::kSolve,     PressKind::kUndo,       PressKind::kRedo,
      PressKind::kAnimation, PressKind::kKeysCard,  PressKind::kFullScreen, PressKind::kExit};
  // A multiset keeps repeated kinds, so an action listed twice counts 2 and fails like a missing
  // one that counts 0. A plain set would hide the repeat.
  std::multiset<PressKind> listed;
  for (int i = 0; i < kMenuEntryCount; ++i) listed.insert(kMenuEntries[i].kind);
  for (PressKind kind : actions) {
    EXPECT_EQ(listed.count(kind), 1u) << "action " << static_cast<int>(kind);
  }
  // And each entry's text fits its column.
  for (int i = 0; i < kMenuEntryCount; ++i) {
    // The action's text starts kMenuTextIn from the left and must end at least one glyph before
    // the key column. The key's text, checked next, must leave kMenuTextIn free on the right.
    EXPECT_LE(static_cast<int>(std::string(kMenuEntries[i].action).size()) * kGlyphWidth,
              kMenuKeyIn - kMenuTextIn - kGlyphWidth)
        << kMenuEntries[i].action;
    EXPECT_LE(kMenuKeyIn + static_cast<int>(std::string(kMenuEntries[i].key).size()) * kGlyphWidth,
              kMenuWidth - kMenuTextIn)
        << kMenuEntries[i].key;
  }
}

Key Char(int c) { return Key{c, KeySpecial::kNone, false, false}; }
Key Special(KeySpecial s) { return Key{0, s, false, false}; }

TEST(MenuTable, KeysWhileTheMenuIsShown) {
  struct Case {
    const char* what;
    Key key;
    int lit;
    MenuKeyAnswer answer;
  };
  // A fixed count, not kMenuEntryCount, keeps these answers independent of the table: the last
  // entry is 15, and Down there gives 0. In the cases, `lit` is the entry lit before the key, with
  // -1 for none.
  const int n = 16;
  const Case cases[] = {
      {"Down with none lit", Special(KeySpecial::kDown), -1, {MenuKeyDoes::kLight, 0}},
      {"Down", Special(KeySpecial::kDown), 3, {MenuKeyDoes::kLight, 4}},
      {"Down at the last goes round", Special(KeySpecial::kDown), n - 1, {MenuKeyDoes::kLight, 0}},
      {"Up with none lit", Special(KeySpecial::kUp), -1, {MenuKeyDoes::kLight, n - 1}},
      {"Up", Special(KeySpecial::kUp), 3, {MenuKeyDoes::kLight, 2}},
      {"Up at the first goes round", Special(KeySpecial::kUp), 0, {MenuKeyDoes::kLight, n - 1}},
      {"Home", Special(KeySpecial::kHome), 5, {MenuKeyDoes::kLight, 0}},
      {"End", Special(KeySpecial::kEnd), 5, {MenuKeyDoes::kLight, n - 1}},
      {"Enter", Char(13), 7, {MenuKeyDoes::kChoose, 7}},
      {"Return as a line feed", Char(10), 7, {MenuKeyDoes::kChoose, 7}},
      {"Space", Char(' '), 2, {MenuKeyDoes::kChoose, 2}},
      {"Enter with none lit", Char(13), -1, {MenuKeyDoes::kChoose, -1}},
      {"Escape", Char(27), 4, {MenuKeyDoes::kClose, -1}},
      {"a button's key", Char('u'), 4, {MenuKeyDoes::kClose, -1}},
      {"F1", Special(KeySpecial::kF1), -1, {MenuKeyDoes::kClose, -1}},
      {"Left", Special(KeySpecial::kLeft), 1, {MenuKeyDoes::kClose, -1}},
      {"Ctrl+Down", Key{0, KeySpecial::kDown, true, false}, 1, {MenuKeyDoes::kClose, -1}},
  };
  for (const Case& c : cases) {
    const MenuKeyAnswer got = MENU_KEY_ANSWER(c.key, c.lit, n);
    EXPECT_EQ(got, c.answer) << c.what << ": " << static_cast<int>(got.does) << " " << got.entry;
  }
}

TEST(MenuPlace, OpensAtThePointerInsideThePlayArea) {
  const int n = kMenuEntryCount;
  struct Case {
    const char* what;
    int x;
    int y;
    int left;
    int top;  // one past the top row
  };
  const Case cases[] = {
      {"in the middle", 200, 400, 200, 401},
      {"near the right edge", 600, 400, kMenuAreaRight - kMenuWidth, 401},
      {"near the bottom", 200, 40, 200, kMenuAreaBottom + menuHeight(n)},
      {"over the buttons", 30, 350, kMenuAreaLeft, 351},
      {"above the play area", 300, 470, 300, kMenuAreaTop},
  };
  for (const Case& c : cases) {
    // Rows count upward, so a menu opened at y 400 has row 400 as its top row and bottom + height
    // is 401. Where it would leave the area it is shifted, not shrunk: the width and height checks
    // are the same for each case.
    const MenuPlace p = menuPlaceAt(c.x, c.y, n);
    EXPECT_EQ(p.left, c.left) << c.what;
    EXPECT_EQ(p.bottom + p.height, c.top) << c.what;
    EXPECT_EQ(p.width, kMenuWidth) << c.what;
    EXPECT_EQ(p.height, menuHeight(n)) << c.what;
    EXPECT_GE(p.left, kMenuAreaLeft) << c.what;
    EXPECT_LE(p.left + p.width, kMenuAreaRight) << c.what;
    EXPECT_GE(p.bottom, kMenuAreaBottom) << c.what;
    EXPECT_LE(p.bottom + p.height, kMenuAreaTop) << c.what;
  }
}

TEST(MenuPlace, EntriesUnderPoints) {
  const int n = 16;
  const MenuPlace p = menuPlaceAt(200, 400, n);  // top row 400
  // The pressed point lies on the frame, on no entry.
  EXPECT_TRUE(menuContains(p, 200, 400));
  EXPECT_EQ(menuEntryAt(p, n, 200, 400), -1);
  const int firstTop = 400 - kMenuPad;  // the top row of entry 0
  EXPECT_EQ(menuEntryAt(p, n, 250, firstTop + 1), -1);
  EXPECT_EQ(menuEntryAt(p, n, 250, firstTop), 0);
  // Entry 0 covers kMenuRowStep rows, from firstTop down to firstTop - kMenuRowStep + 1. The very
  // next row down already belongs to entry 1, so no gap lies between entries.
  EXPECT_EQ(menuEntryAt(p, n, 250, firstTop - kMenuRowStep + 1), 0);
  EXPECT_EQ(menuEntryAt(p, n, 250, firstTop - kMenuRowStep), 1);
  // menuEntryBottom gives the lowest row that still belongs to the entry. One row below the last
  // entry's bottom is padding, which answers -1.
  EXPECT_EQ(menuEntryAt(p, n, 250, menuEntryBottom(p, n - 1)), n - 1);
  EXPECT_EQ(menuEntryAt(p, n, 250, menuEntryBottom(p, n - 1) - 1), -1);
  for (int entry = 0; entry < n; ++entry) {
    EXPECT_EQ(menuEntryAt(p, n, 300, menuEntryBottom(p, entry) + kMenuBaselineUp), entry);
  }
  // The frame's sides and the points off the menu.
  EXPECT_EQ(menuEntryAt(p, n, p.left, 380), -1);
  // Sideways, the first kBevelWidth columns are frame, and the column right after them is on an
  // entry. The menu's last column, left + width - 1, is frame again, while left + width is already
  // off the menu.
  EXPECT_EQ(menuEntryAt(p, n, p.left + kBevelWidth, 380), 0);
  EXPECT_EQ(menuEntryAt(p, n, p.left + p.width - 1, 380), -1);
  EXPECT_EQ(menuEntryAt(p, n, p.left + p.width, 380), -1);
  EXPECT_FALSE(menuContains(p, p.left - 1, 380));
  EXPECT_FALSE(menuContains(p, 300, p.bottom - 1));
  EXPECT_FALSE(menuContains(p, 300, 401));
}

}  // namespace
