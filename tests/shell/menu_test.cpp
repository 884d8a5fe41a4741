// SPDX-License-Identifier: MIT
// The menu over the play area: drawn inside it, its lit entry redrawn
// alone, and closed to give back every pixel that was under it; and the
// right button's press and release in the real window.
#include "shell/menu.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "shell/keys_card.h"
#include "shell/layout.h"
#include "shell/main_screen.h"
#include "shell/menu_input.h"
#include "shell/menu_table.h"
#include "shell/mouse.h"
#include "shell/shell.h"
#include "support/noise.h"
#include "support/test_support.h"
#include "widgets/draw.h"

namespace {

const MenuLine kLines[] = {{"New", "N"}, {"Play", "P"}, {"Undo", "U"}, {"Exit", "Ctrl+Q"}};
constexpr int kLineCount = 4;

// The pixels of `a` and `b` (whole screens) that differ lie in `inside`.
bool DiffersOnlyIn(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b,
                   const MenuPlace& inside) {
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const size_t at = (static_cast<size_t>(y) * 640 + x) * 3;
      if (memcmp(&a[at], &b[at], 3) == 0) continue;
      if (!menuContains(inside, x, y)) {
        ADD_FAILURE() << "(" << x << ", " << y << ") changed";
        return false;
      }
    }
  }
  return true;
}

TEST(Menu, ClosingGivesBackExactlyWhatWasUnder) {
  ResetGameState();
  const std::vector<unsigned char> noise = NoiseBytes(640 * 480 * 3, 23);
  drawPixelBlock(0, 0, 640, 480, noise.data());
  const std::vector<unsigned char> before = ReadBlock(0, 0, 640, 480);
  MENU_OPEN(600, 420, kLines, kLineCount);
  ASSERT_TRUE(MENU_SHOWN());
  const MenuPlace p = MENU_PLACE();
  EXPECT_EQ(p.left, kMenuAreaRight - kMenuWidth);  // pushed inside the picture's area
  EXPECT_EQ(p.bottom + p.height, 421);
  EXPECT_EQ(p.height, menuHeight(kLineCount));
  EXPECT_EQ(PixelAt(p.left, p.bottom + 20), (Rgb{204, 204, 204}));
  EXPECT_EQ(PixelAt(p.left + p.width - 1, p.bottom + 20), (Rgb{102, 102, 102}));
  EXPECT_EQ(PixelAt(p.left + 5, p.bottom + 3), (Rgb{153, 153, 153}));
  const std::vector<unsigned char> shown = ReadBlock(0, 0, 640, 480);
  EXPECT_TRUE(DiffersOnlyIn(before, shown, p));

  // Lighting an entry redraws its row alone; lighting none gives it back.
  MENU_LIGHT(2);
  EXPECT_EQ(MENU_LIT(), 2);
  const MenuPlace row{p.left, menuEntryBottom(p, 2), p.width, kMenuRowStep};
  const std::vector<unsigned char> lit = ReadBlock(0, 0, 640, 480);
  EXPECT_TRUE(DiffersOnlyIn(shown, lit, row));
  EXPECT_EQ(PixelAt(p.left + 6, row.bottom + 1), (Rgb{102, 102, 102}));
  MENU_LIGHT(-1);
  EXPECT_TRUE(ReadBlock(0, 0, 640, 480) == shown);

  MENU_OPEN(100, 100, kLines, kLineCount);  // shown already: nothing
  EXPECT_TRUE(ReadBlock(0, 0, 640, 480) == shown);
  MENU_CLOSE();
  EXPECT_FALSE(MENU_SHOWN());
  EXPECT_TRUE(ReadBlock(0, 0, 640, 480) == before);
  MENU_CLOSE();  // closed already: nothing
  EXPECT_TRUE(ReadBlock(0, 0, 640, 480) == before);
}

// The right button in the real window: a press opens the menu at the
// point, its release there leaves it open, and a left press off it closes
// it without acting; a press dragged onto an entry and released there
// chooses it (Keys: the keys card opens).
TEST(Menu, TheRightButtonOpensItAndAReleaseOnAnEntryChoosesIt) {
  ResetGameState();
  drawFlag = 1;
  myDisplay();
  const std::vector<unsigned char> before = ReadBlock(0, 0, 640, 480);
  const int x = 300;
  const int yUp = 380;
  myMouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, x, winHeight - yUp);
  ASSERT_TRUE(MENU_SHOWN());
  myMouse(GLUT_RIGHT_BUTTON, GLUT_UP, x, winHeight - yUp);
  EXPECT_TRUE(MENU_SHOWN()) << "a click leaves it open";
  Click(200, 100);  // off the menu
  EXPECT_FALSE(MENU_SHOWN());
  EXPECT_TRUE(ReadBlock(0, 0, 640, 480) == before);
  EXPECT_EQ(loadFlag + playFlag + scanFlag, 0);

  int keys = -1;
  for (int i = 0; i < kMenuEntryCount; ++i) {
    if (kMenuEntries[i].kind == PressKind::kKeysCard) keys = i;
  }
  ASSERT_GE(keys, 0);
  myMouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, x, winHeight - yUp);
  ASSERT_TRUE(MENU_SHOWN());
  const int entryY = menuEntryBottom(MENU_PLACE(), keys) + kMenuBaselineUp;
  MENU_INPUT_MOTION(x + 40, winHeight - entryY);
  EXPECT_EQ(MENU_LIT(), keys);
  myMouse(GLUT_RIGHT_BUTTON, GLUT_UP, x + 40, winHeight - entryY);
  EXPECT_FALSE(MENU_SHOWN());
  EXPECT_TRUE(KEYS_CARD_SHOWN());
  Click(200, 100);  // closes the card
  EXPECT_FALSE(KEYS_CARD_SHOWN());
  EXPECT_TRUE(ReadBlock(0, 0, 640, 480) == before);
}

}  // namespace
