// SPDX-License-Identifier: MIT
// The keyboard in the real window: where each key presses, and the list's
// focus outline drawn from the first key on, kept inside the list.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/keys.h"
#include "shell/layout.h"
#include "shell/main_screen.h"
#include "shell/mouse.h"
#include "shell/shell.h"
#include "support/game_screen_test.h"
#include "support/test_support.h"

namespace {

// Every target a key stands for is the one the mouse finds in the middle
// of its button, cell or list row: in the button's hit rectangle, in the
// cell's press region, in the list row's band.
TEST(KeyTargets, AreWhatTheMouseFindsThere) {
  struct ButtonRow {
    PressKind kind;
    BUTTON* button;
  };
  const ButtonRow buttons[] = {
      {PressKind::kNew, &NEWG_BUTTON},       {PressKind::kLevelUp, &LVLP_BUTTON},
      {PressKind::kLevelDown, &LVLN_BUTTON}, {PressKind::kPlay, &PLAY_BUTTON},
      {PressKind::kLoad, &LOAD_BUTTON},      {PressKind::kSave, &SAVE_BUTTON},
      {PressKind::kExit, &EXIT_BUTTON},      {PressKind::kNumber, &LABL_BUTTON},
      {PressKind::kView, &VIEW_BUTTON},      {PressKind::kCancel, &CNCL_BUTTON},
  };
  PressTarget found[kMaxMouseTargets];
  for (const ButtonRow& b : buttons) {
    // The middle: the farthest from every edge of the button.
    const int x = b.button->x + 35;
    const int y = b.button->y + 10;
    ASSERT_TRUE(b.button->SELECTED(x, y)) << b.button->label;
    const int n = MOUSE_TARGETS(x, y, found);
    ASSERT_GE(n, 1) << b.button->label;
    // The Cancel button lies in the play area, whose cell comes first.
    EXPECT_EQ(found[n - 1], pressOf(b.kind)) << b.button->label;
  }
  for (int row = 0; row < kBoardWidth; ++row) {
    for (int column = 0; column < kBoardWidth; ++column) {
      const int x = kPressLeft + kCellWidth * column + kCellWidth / 2;
      const int y = kPressBottom + kCellHeight * (kBoardWidth - 1 - row) + kCellHeight / 2;
      EXPECT_TRUE(x > kPressAreaLeft && x <= kPressAreaRight && y > kPressAreaBottom &&
                  y <= kPressAreaTop);
      ASSERT_GE(MOUSE_TARGETS(x, y, found), 1);
      EXPECT_EQ(found[0], (PressTarget{PressKind::kCell, row, column, 0}));
    }
  }
  for (int row = 0; row < kListRows; ++row) {
    const int x = (kListPressLeft + 1 + kListPressRight) / 2;
    const int y = kListBandTop - kListRowStep * row - kListRowStep / 2;
    EXPECT_TRUE(x > kListPressLeft && x <= kListPressRight);
    EXPECT_EQ(listRowAt(y), row);
    const int n = MOUSE_TARGETS(x, y, found);
    ASSERT_GE(n, 1);
    EXPECT_EQ(found[n - 1], (PressTarget{PressKind::kListRow, row, 0, 0}));
  }
}

Key Char(int c) { return Key{c, KeySpecial::kNone, false, false}; }
Key Special(KeySpecial s) { return Key{0, s, false, false}; }

// The outline of row k: its top and bottom lines and its two sides.
bool OutlineAt(int row, Rgb c) {
  const int bottom = kListTopY - kListRowStep * row - kListFocusBelow;
  return PixelAt(300, bottom) == c && PixelAt(300, bottom + kListRowStep - 1) == c &&
         PixelAt(kListFocusLeft, bottom + 10) == c &&
         PixelAt(kListFocusRight - 1, bottom + 10) == c;
}

// The row outlined, -1 for none.
int OutlinedRow() {
  int found = -1;
  for (int row = 0; row < kListRows; ++row) {
    if (OutlineAt(row, Rgb{204, 204, 204})) found = found == -1 ? row : -2;
  }
  return found;
}

class Keys : public GameScreenTest {
 protected:
  void SetUp() override {
    GameScreenTest::SetUp();
    // 25 names: n00.ppm ... n24.ppm (empty files: the list only lists them).
    for (int i = 0; i < 25; ++i) {
      char name[16];
      snprintf(name, sizeof name, "n%02d.ppm", i);
      WriteFile(name, "");
    }
  }
};

TEST_F(Keys, OutlineFromTheFirstKeyInsideTheList) {
  FillScreen(Rgb{10, 200, 30});
  loadFlag = 1;  // the region under the list is recorded
  const std::vector<unsigned char> under = ReadBlock(kRecoverLeft, kRecoverBottom, 300, 400);
  KEYS_PRESS(Char('n'));
  ASSERT_EQ(scanFlag, 1);
  const std::vector<unsigned char> opened = ReadBlock(0, 0, 640, 480);
  EXPECT_EQ(OutlinedRow(), -1) << "drawn before the first key";
  for (int row = 0; row < kListRows; ++row) EXPECT_TRUE(OutlineAt(row, Rgb{0, 0, 0})) << row;

  struct Step {
    Key key;
    int row, top;
  };
  const Step steps[] = {
      {Special(KeySpecial::kDown), 1, 0},
      {Special(KeySpecial::kDown), 2, 0},
      {Special(KeySpecial::kEnd), 17, 7},
      {Special(KeySpecial::kHome), 0, 0},
      {Special(KeySpecial::kPageDown), 17, 1},
      {Special(KeySpecial::kUp), 16, 1},
      {Char('n'), 17, 1},  // the next name starting with n
  };
  for (const Step& s : steps) {
    KEYS_PRESS(s.key);
    EXPECT_EQ(OutlinedRow(), s.row) << listFocus;
    EXPECT_EQ(scanStart, s.top);
  }
  // Only the outline lines differ from the list as it opened, scrolled back.
  KEYS_PRESS(Special(KeySpecial::kHome));
  const std::vector<unsigned char> focused = ReadBlock(0, 0, 640, 480);
  int differing = 0;
  for (size_t i = 0; i < focused.size(); i += 3) {
    const int x = static_cast<int>(i / 3) % 640;
    const int y = static_cast<int>(i / 3) / 640;
    if (focused[i] != opened[i] || focused[i + 1] != opened[i + 1]) {
      ++differing;
      EXPECT_TRUE(x >= kListFocusLeft && x < kListFocusRight && y >= 380 && y <= 399)
          << "(" << x << ", " << y << ")";
    }
  }
  EXPECT_GT(differing, 300);
  // The mouse's Up button keeps the focus on a row shown.
  myMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, UP___BUTTON.x + 35, winHeight - (UP___BUTTON.y + 10));
  EXPECT_EQ(scanStart, 1);
  EXPECT_EQ(listFocus, 1);
  EXPECT_EQ(OutlinedRow(), 0);
  // Escape is Cancel: what was under the list, byte for byte.
  KEYS_PRESS(Char(27));
  EXPECT_EQ(scanFlag, 0);
  EXPECT_TRUE(ReadBlock(kRecoverLeft, kRecoverBottom, 300, 400) == under);
}

TEST_F(Keys, EnterChoosesTheFocusedName) {
  WriteFile("n03.ppm", "P6\n425 520\n255\n");  // not a picture: the loader says so
  KEYS_PRESS(Char('n'));
  for (int i = 0; i < 3; ++i) KEYS_PRESS(Special(KeySpecial::kDown));
  KEYS_PRESS(Char(13));
  EXPECT_STREQ(PuzzleName, "n03.ppm");
  EXPECT_EQ(scanFlag, 0);
}

}  // namespace
