// SPDX-License-Identifier: MIT
// Games saved by playing, through the controller as GLUT calls it, with a
// real picture file: whatever was played before the Save, the file agrees
// with itself (nothing after its blocks, every pixel of the blank's cell
// black in its picture block) and Load takes it back.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "savegame/puzzle_file.h"
#include "savegame_test_helpers.h"
#include "shell/main_screen.h"
#include "shell/mouse.h"
#include "shell/shell.h"
#include "support/test_support.h"

namespace {

// A press as GLUT reports it: y counted from the window's top.
void Press(int x, int yUp) { myMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, winHeight - yUp); }
void PressButton(const BUTTON& b) { Press(b.x + 35, b.y + 10); }
// The middle of board cell `cell`.
void PressCell(int cell) {
  Press(114 + kCellWidth * (cell % kBoardWidth) + kCellWidth / 2,
        10 + kCellHeight * (kBoardWidth - 1 - cell / kBoardWidth) + kCellHeight / 2);
}

// A picture without a black pixel: no sample is 0, and the tiles differ.
std::string Picture() {
  std::string file = "P6\n520 425\n255\n";
  for (int row = 0; row < kPictureHeight; ++row) {
    for (int col = 0; col < kPictureWidth; ++col) {
      const int tile = kBoardWidth * (row / kCellHeight) + col / kCellWidth;
      file += static_cast<char>(1 + 10 * tile);
      file += static_cast<char>(1 + (row * 3 + col) % 254);
      file += static_cast<char>(1 + col % 200);
    }
  }
  return file;
}

// The list's first picture, then Play at level.
void StartGame(int level) {
  PressButton(NEWG_BUTTON);
  Press(300, 390);  // the list's first row
  while (difficulty > level) PressButton(LVLN_BUTTON);
  while (difficulty < level) PressButton(LVLP_BUTTON);
  PressButton(PLAY_BUTTON);
}

// Presses that slide tiles all over the board: by turns the far end of the
// blank's row and of its column.
void Wander(int presses) {
  for (int i = 0; i < presses; ++i) {
    const int blank = BlankCell(PuzzleBoard);
    const int row = blank / kBoardWidth;
    const int column = blank % kBoardWidth;
    if (i % 2 == 0) {
      PressCell(row * kBoardWidth + (column < 2 ? kBoardWidth - 1 : 0));
    } else {
      PressCell((row < 2 ? kBoardWidth - 1 : 0) * kBoardWidth + column);
    }
  }
}

struct PlayedCase {
  const char* name;
  void (*play)();
};

void PrintTo(const PlayedCase& c, std::ostream* os) { *os << c.name; }

class PlayedSave : public testing::TestWithParam<PlayedCase> {
 protected:
  void SetUp() override {
    setenv("LC_ALL", "C", 1);
    ResetGameState();
    MAIN_WINDOW();
    WriteFile("p.ppm", Picture());
  }
  ScratchDir dir_;
};

TEST_P(PlayedSave, FileAgreesWithItselfAndLoadsAgain) {
  GetParam().play();
  ASSERT_EQ(playFlag, 1) << "no game to save";
  PressButton(SAVE_BUTTON);
  const std::string file = ReadFile("p.ppm.puz");
  ASSERT_GT(file.size(), static_cast<size_t>(kPictureBytes + kViewBytes));
  const std::string picture = file.substr(file.size() - kViewBytes - kPictureBytes, kPictureBytes);

  // Every byte of the blank's cell is 0, and the cells around it are not.
  const int blank = BlankCell(PuzzleBoard);
  ASSERT_LT(blank, kBoardCells);
  int notBlack = 0;
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < 3 * kCellWidth; ++x) notBlack += picture[CellPixel(blank, 0, y) + x] != 0;
  }
  EXPECT_EQ(notBlack, 0) << "bytes of the blank's cell " << blank << " not black";
  const int neighbour = blank % kBoardWidth > 0 ? blank - 1 : blank + 1;
  EXPECT_NE(picture[CellPixel(neighbour, kCellWidth / 2, kCellHeight / 2)], 0);

  // The reader takes the file whole.
  std::string copy = file;
  FILE* stream = fmemopen(&copy[0], copy.size(), "rb");
  ASSERT_NE(stream, nullptr);
  auto game = NewGame();
  EXPECT_EQ(PUZZLE_READ(stream, game.get()), 0);
  fclose(stream);

  // Load brings back the board and the play area over another game.
  int board[kBoardCells];
  memcpy(board, PuzzleBoard, sizeof board);
  const std::vector<unsigned char> area = ReadBlock(114, 10, kPictureWidth, kPictureHeight);
  for (int k = 0; k < kBoardCells; ++k) PuzzleBoard[k] = k < kBoardCells - 1 ? k : kBoardBlank;
  FillScreen(Rgb{40, 80, 120});
  PressButton(LOAD_BUTTON);
  EXPECT_EQ(0, memcmp(board, PuzzleBoard, sizeof board)) << "the board did not come back";
  EXPECT_TRUE(ReadBlock(114, 10, kPictureWidth, kPictureHeight) == area)
      << "the play area did not come back";
}

INSTANTIATE_TEST_SUITE_P(
    Games, PlayedSave,
    testing::Values(PlayedCase{"CutUpAtLevelZero", [] { StartGame(0); }},
                    PlayedCase{"ShuffledAtLevelTen", [] { StartGame(kMaxLevel); }},
                    PlayedCase{"SlidAllOver",
                               [] {
                                 StartGame(3);
                                 Wander(40);
                               }},
                    PlayedCase{"NumbersShownThenSlid",
                               [] {
                                 StartGame(3);
                                 PressButton(LABL_BUTTON);
                                 Wander(13);
                               }},
                    PlayedCase{"ThumbnailShown",
                               [] {
                                 StartGame(2);
                                 Wander(3);
                                 PressButton(VIEW_BUTTON);
                               }},
                    PlayedCase{"Won",
                               [] {
                                 StartGame(0);
                                 PressCell(kBoardCells - 2);
                                 PressCell(kBoardCells - 1);
                                 EXPECT_EQ(winFlag, 1) << "the game was not won";
                               }},
                    PlayedCase{"PlayPressedAgainDuringAGame",
                               [] {
                                 StartGame(3);
                                 Wander(7);
                                 PressButton(PLAY_BUTTON);
                                 Wander(6);
                               }},
                    PlayedCase{"SavedLoadedSlidAndSavedAgain",
                               [] {
                                 StartGame(2);
                                 Wander(5);
                                 PressButton(SAVE_BUTTON);
                                 PressButton(LOAD_BUTTON);
                                 Wander(5);
                               }}),
    [](const testing::TestParamInfo<PlayedCase>& info) { return info.param.name; });

}  // namespace
