// SPDX-License-Identifier: MIT
// The mouse controller, driven through myMouse as GLUT would call it, with
// real picture files in a scratch working directory.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/layout.h"
#include "shell/main_screen.h"
#include "shell/mouse.h"
#include "shell/shell.h"
#include "support/game_screen_test.h"
#include "support/test_support.h"

namespace {

// Both helpers go through real button and list clicks, so a file must already be in the scratch
// folder. Row 0 is the first name of the listing unless the list is scrolled.
class Controller : public GameScreenTest {
 protected:
  // New, pick the list row, and optionally start a game at the given level.
  void LoadPicture(int row) {
    ClickButton(NEWG_BUTTON);
    ClickListRow(row);
  }
  // Expects row 0 to be a picture that loads and a level from 0 to 10. The level buttons act only
  // while a picture is loaded and no game is running, and they stop at 0 and 10, so otherwise one
  // of these loops would never end. A fresh load sets level 1, so StartGame(0) presses minus once.
  void StartGame(int level) {
    LoadPicture(0);
    while (difficulty > level) ClickButton(LVLN_BUTTON);
    while (difficulty < level) ClickButton(LVLP_BUTTON);
    ClickButton(PLAY_BUTTON);
  }
};

}  // namespace

// Rows count downwards while y counts upwards: y 381 is still row 0 and y 380 is already row 1.
// Each band is 20 high except the last, which also takes y 40 and so has 21 values.
TEST(ListRows, FollowTheBandTable) {
  struct Band {
    int low, high, row;
  };
  const std::vector<Band> bands = {
      {381, 400, 0},  {361, 380, 1},  {341, 360, 2},  {321, 340, 3}, {301, 320, 4},  {281, 300, 5},
      {261, 280, 6},  {241, 260, 7},  {221, 240, 8},  {201, 220, 9}, {181, 200, 10}, {161, 180, 11},
      {141, 160, 12}, {121, 140, 13}, {101, 120, 14}, {81, 100, 15}, {61, 80, 16},   {40, 60, 17}};
  for (const Band& b : bands) {
    for (int y = b.low; y <= b.high; ++y) EXPECT_EQ(listRowAt(y), b.row) << "y " << y;
  }
  // 39 and 401 are the first values beyond either end of the table.
  for (int y : {-5, 0, 39, 401, 402, 480}) EXPECT_EQ(listRowAt(y), -1) << "y " << y;
}

TEST_F(Controller, OnlyLeftPressesAct) {
  WriteFile("a.ppm", TilePicture(1));
  const std::vector<unsigned char> before = ReadBlock(0, 0, 640, 480);
  struct Event {
    int button, state;
  };
  for (const Event& e : {Event{GLUT_RIGHT_BUTTON, GLUT_DOWN}, Event{GLUT_MIDDLE_BUTTON, GLUT_DOWN},
                         Event{GLUT_LEFT_BUTTON, GLUT_UP}}) {
    // GLUT counts y from the top of the window and the button positions count from the bottom,
    // hence the subtraction. The offsets 35 and 10 reach the middle of a button.
    myMouse(e.button, e.state, NEWG_BUTTON.x + 35, winHeight - (NEWG_BUTTON.y + 10));
    myMouse(e.button, e.state, LOAD_BUTTON.x + 35, winHeight - (LOAD_BUTTON.y + 10));
  }
  EXPECT_EQ(scanFlag, 0);
  EXPECT_EQ(playFlag, 0);
  EXPECT_TRUE(ReadBlock(0, 0, 640, 480) == before) << "the screen changed";
}

TEST_F(Controller, PressOutsideEverythingChangesNothing) {
  const std::vector<unsigned char> before = ReadBlock(0, 0, 640, 480);
  for (int x : {5, 19, 91, 105}) Click(x, 300);
  Click(300, 460);  // top strip
  Click(50, 186);   // between the menus
  EXPECT_TRUE(ReadBlock(0, 0, 640, 480) == before);
  EXPECT_EQ(loadFlag + playFlag + scanFlag + winFlag, 0);
}

TEST_F(Controller, ChoosingAPictureLoadsItAndResetsTheGame) {
  // Written in reverse order, so finding b.ppm in row 1 shows that the listing is sorted by name.
  // Its argument 7 comes back as the green value of the pixel checked below.
  WriteFile("b.ppm", TilePicture(7));
  WriteFile("a.ppm", TilePicture(3));
  // Values that a fresh load must replace; without them the checks for 0, 0 and 1 could pass with
  // no reset at all.
  movesMade = 12;
  movesToSolve = 9;
  difficulty = 6;
  ClickButton(NEWG_BUTTON);
  EXPECT_EQ(scanFlag, 1);
  // puzzles holds the index of the last entry, not the number of entries: two files give 1.
  EXPECT_EQ(puzzles, 1);
  ClickListRow(1);
  EXPECT_STREQ(PuzzleName, "b.ppm");
  EXPECT_EQ(loadFlag, 1);
  EXPECT_EQ(scanFlag, 0);
  EXPECT_EQ(playFlag, 0);
  EXPECT_EQ(movesMade, 0);
  EXPECT_EQ(movesToSolve, 0);
  EXPECT_EQ(difficulty, 1);
  // The picture stands in the play area, its first row at the top. Pixels are
  // drawn as points of size 2, so a pixel shows its upper-right neighbour.
  EXPECT_EQ(PixelAt(114 + 300, 433), (Rgb{20, 7, 2 * (301 % kCellWidth)}));
  int lit = 0;
  for (unsigned char v : PuzzleView) lit += v != 0;
  EXPECT_GT(lit, kViewBytes / 2) << "the thumbnail was not recorded";
}

TEST_F(Controller, FailedChoiceLeavesNoPictureLoaded) {
  // A header with no pixel data after it. The name is still taken and the list still closes, but
  // loadFlag stays 0, which keeps the level and Play buttons idle.
  WriteFile("bad.ppm", "P6\n425 520\n255\n");
  LoadPicture(0);
  EXPECT_STREQ(PuzzleName, "bad.ppm");
  EXPECT_EQ(loadFlag, 0);
  EXPECT_EQ(scanFlag, 0);
  const int level = difficulty;
  ClickButton(LVLP_BUTTON);
  ClickButton(PLAY_BUTTON);
  EXPECT_EQ(difficulty, level);
  EXPECT_EQ(playFlag, 0);
}

TEST_F(Controller, LevelButtonsActOnlyBetweenLoadingAndPlay) {
  struct Case {
    int load, play, plusGives, minusGives;
  };
  for (const Case& c : {Case{0, 0, 5, 5}, Case{1, 0, 6, 4}, Case{1, 1, 5, 5}, Case{0, 1, 5, 5}}) {
    loadFlag = c.load;
    playFlag = c.play;
    difficulty = 5;
    ClickButton(LVLP_BUTTON);
    EXPECT_EQ(difficulty, c.plusGives) << "load " << c.load << " play " << c.play;
    // Set back to 5 so that the minus press is judged apart from the plus press before it.
    difficulty = 5;
    ClickButton(LVLN_BUTTON);
    EXPECT_EQ(difficulty, c.minusGives) << "load " << c.load << " play " << c.play;
  }
}

TEST_F(Controller, LevelStaysWithinZeroToTenAndIsRedrawn) {
  loadFlag = 1;
  struct Case {
    const BUTTON* button;
    int from;
  };
  for (const Case& c : {Case{&LVLP_BUTTON, 10}, Case{&LVLN_BUTTON, 0}}) {
    difficulty = c.from;
    // At a limit the number stays the same, so only the paint shows a redraw: the white put here
    // must have turned black at the probed pixel.
    LEVL_WINDOW.PAINT(1.0f, 1.0f, 1.0f);
    ClickButton(*c.button);
    EXPECT_EQ(difficulty, c.from);
    EXPECT_EQ(PixelAt(620, 452), kBlack) << "the level display was not redrawn";
  }
}

TEST_F(Controller, SaveNumberAndViewNeedAGame) {
  // An even grey that View must show, checked as (200, 200, 200) once playFlag is set.
  for (int i = 0; i < kViewBytes; ++i) PuzzleView[i] = 200;
  for (int i = 0; i < kBoardCells; ++i) PuzzleBoard[i] = i;
  PuzzleBoard[24] = kBoardBlank;
  const std::vector<unsigned char> before = ReadBlock(0, 0, 640, 480);
  ClickButton(SAVE_BUTTON);
  ClickButton(LABL_BUTTON);
  ClickButton(VIEW_BUTTON);
  EXPECT_TRUE(FolderEntries(".").empty());
  EXPECT_TRUE(ReadBlock(0, 0, 640, 480) == before);

  playFlag = 1;
  snprintf(PuzzleName, sizeof PuzzleName, "%s", "a.ppm");
  ClickButton(SAVE_BUTTON);
  EXPECT_TRUE(FileExists("a.ppm.puz"));
  ClickButton(VIEW_BUTTON);
  EXPECT_EQ(PixelAt(50, 50), (Rgb{200, 200, 200}));
  ClickButton(LABL_BUTTON);
  EXPECT_EQ(PixelAt(125, 430), kWhite);  // top of the first label's outline
}

TEST_F(Controller, UpAndDownStayWithinTheListing) {
  struct Case {
    int files, ups, downs, start;
  };
  // The list shows 18 rows, so the highest start is files - 18, or 0 for shorter listings. With 25
  // files, ten presses of Up stop at 7 and three of Down then give 4; a start that ran on to 10
  // would end at 7 instead.
  for (const Case& c : {Case{18, 1, 0, 0}, Case{19, 1, 0, 1}, Case{19, 2, 0, 1}, Case{25, 10, 0, 7},
                        Case{25, 10, 3, 4}, Case{5, 0, 2, 0}}) {
    // A new folder for each case, so that files of the case before are not counted.
    ScratchDir listing;
    for (int i = 0; i < c.files; ++i) {
      char name[16];
      snprintf(name, sizeof name, "p%02d.ppm", i);
      WriteFile(name, "");
    }
    // The scroll position outlives a closed list, so each case has to start it at the top itself.
    scanStart = 0;
    ClickButton(NEWG_BUTTON);
    ASSERT_EQ(puzzles, c.files - 1);
    for (int i = 0; i < c.ups; ++i) ClickButton(UP___BUTTON);
    for (int i = 0; i < c.downs; ++i) ClickButton(DOWN_BUTTON);
    EXPECT_EQ(scanStart, c.start) << c.files << " files, " << c.ups << " up, " << c.downs
                                  << " down";
  }
}

TEST_F(Controller, NewKeepsTheScrollPositionAndRowsPastTheEndDoNothing) {
  for (int i = 0; i < 25; ++i) {
    char name[16];
    snprintf(name, sizeof name, "p%02d.ppm", i);
    WriteFile(name, "");
  }
  ClickButton(NEWG_BUTTON);
  ClickButton(UP___BUTTON);
  ClickButton(UP___BUTTON);
  ClickButton(CNCL_BUTTON);
  ClickButton(NEWG_BUTTON);
  EXPECT_EQ(scanStart, 2);
  EXPECT_EQ(scanFlag, 1);

  // A shorter listing opens no further than its last full page, here the
  // top; the rows past its last entry cannot be picked.
  for (int i = 3; i < 25; ++i) {
    char name[16];
    snprintf(name, sizeof name, "p%02d.ppm", i);
    remove(name);
  }
  // Pressed while the list is still open: New reads the folder again and pulls the start back from
  // 2 to 0.
  ClickButton(NEWG_BUTTON);
  EXPECT_EQ(puzzles, 2);
  EXPECT_EQ(scanStart, 0);
  // The last index is 2, so this press must leave the list open and the name unset.
  ClickListRow(3);  // entry 3
  EXPECT_EQ(scanFlag, 1);
  EXPECT_STREQ(PuzzleName, "");
  ClickListRow(2);  // entry 2, an empty file: the load fails
  EXPECT_EQ(scanFlag, 0);
  EXPECT_STREQ(PuzzleName, "p02.ppm");
}

TEST_F(Controller, ListButtonsNeedTheList) {
  WriteFile("a.ppm", TilePicture(3));
  StartGame(0);
  ASSERT_EQ(playFlag, 1);
  // Cancel lies over the bottom row's tiles: during a game it only slides.
  const int before = scanStart;
  ClickButton(UP___BUTTON);
  ClickButton(CNCL_BUTTON);
  EXPECT_EQ(scanStart, before);
  EXPECT_EQ(scanFlag, 0);
}

TEST_F(Controller, NewDuringAGameThenCancelContinuesIt) {
  WriteFile("a.ppm", TilePicture(3));
  StartGame(0);
  // Level 0 leaves the board in its solved order with the blank in the last cell, which makes the
  // moves below predictable.
  ASSERT_EQ(PuzzleBoard[24], kBoardBlank);
  ClickCell(4, 3);  // tile 23 slides right
  ASSERT_EQ(movesMade, 1);
  // Compared twice: it must differ while the list covers it and be the same again after Cancel.
  const Rgb inside = PixelAt(400, 300);

  ClickButton(NEWG_BUTTON);
  EXPECT_EQ(loadFlag, 0);
  EXPECT_EQ(playFlag, 0);
  EXPECT_EQ(scanFlag, 1);
  EXPECT_NE(PixelAt(400, 300), inside) << "the list should cover the play area";
  ClickButton(CNCL_BUTTON);
  EXPECT_EQ(loadFlag, 1);
  EXPECT_EQ(playFlag, 1);
  EXPECT_EQ(scanFlag, 0);
  // Drawn back exactly where it was recorded.
  EXPECT_EQ(PixelAt(400, 300), inside);

  // Row 3, column 3 is cell 3 * 5 + 3 = 18. The blank is in cell 23 since the first move, so this
  // slide works only if Cancel kept the board as well as the picture.
  ClickCell(3, 3);  // tile 18 slides down into the blank
  EXPECT_EQ(movesMade, 2);
  EXPECT_EQ(PuzzleBoard[23], 18);
}

TEST_F(Controller, AWonGameIgnoresThePlayAreaUntilNew) {
  WriteFile("a.ppm", TilePicture(3));
  StartGame(0);
  // Moving tile 23 out and back is the shortest way to a win from level 0: two moves, counted
  // below.
  ClickCell(4, 3);
  ClickCell(4, 4);  // back home: the picture is whole again
  ASSERT_EQ(winFlag, 1);
  EXPECT_EQ(movesMade, 2);
  ClickCell(4, 3);
  EXPECT_EQ(movesMade, 2);
  ClickButton(SAVE_BUTTON);  // Save still acts after a win
  EXPECT_TRUE(FileExists("a.ppm.puz"));

  // New clears winFlag and Cancel does not set it again, so the same board accepts moves once more
  // and the count goes on from 2 to 3.
  ClickButton(NEWG_BUTTON);
  EXPECT_EQ(winFlag, 0);
  ClickButton(CNCL_BUTTON);
  ClickCell(4, 3);
  EXPECT_EQ(movesMade, 3);
}

TEST_F(Controller, LoadWithoutASavedGameChangesNothingAndSaysSo) {
  // White beforehand, so that a black pixel afterwards proves the panel was cleared.
  HELP_WINDOW.PAINT(1.0f, 1.0f, 1.0f);
  const std::vector<unsigned char> playArea = ReadBlock(114, 10, 520, 425);
  ClickButton(LOAD_BUTTON);
  EXPECT_EQ(playFlag, 0);
  EXPECT_EQ(loadFlag, 0);
  EXPECT_TRUE(ReadBlock(114, 10, 520, 425) == playArea) << "the title screen changed";
  EXPECT_EQ(PixelAt(12, 20), kBlack) << "the help panel is cleared";
  // Counts white pixels in a box of ten characters, 8 wide each, and 16 rows. This shows that text
  // was drawn there, not which letters.
  int white = 0;
  for (int x = 18; x < 18 + 10 * 8; ++x) {
    for (int y = 47; y <= 62; ++y) white += PixelAt(x, y) == kWhite;
  }
  EXPECT_GT(white, 40) << "\"Not loaded\" is shown";

  // Nothing that needs a game acts now.
  ClickButton(LABL_BUTTON);
  ClickButton(SAVE_BUTTON);
  EXPECT_FALSE(FileExists(".puz"));
  EXPECT_FALSE(FileExists(".recoverData"));
  EXPECT_TRUE(ReadBlock(114, 10, 520, 425) == playArea) << "labels drawn over the title";
  ClickButton(LVLP_BUTTON);
  EXPECT_EQ(difficulty, 1) << "no picture was loaded from the list";
}

// A suite of its own for the death test, with the fixture's helpers unchanged.
class ControllerExit : public Controller {};

TEST_F(ControllerExit, EndsTheProgramInEveryState) {
  // In this style the child starts the program afresh and runs the test from its top to the death
  // statement in question, so it repeats the clicks that lead to each state.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Each death test runs this test again in a child that ends through
  // exit(), which skips the scratch folder's destructor: remove it then.
  static std::string scratch;
  // Static because the atexit handler is a plain function pointer and cannot capture a local.
  scratch = dir_.path();
  atexit([] { RemoveTree(scratch); });
  WriteFile("a.ppm", TilePicture(3));
  // Only the child exits. The parent carries on with its own state untouched, which lets the next
  // steps build on it.
  EXPECT_EXIT(ClickButton(EXIT_BUTTON), testing::ExitedWithCode(0), "") << "at start";
  ClickButton(NEWG_BUTTON);
  EXPECT_EXIT(ClickButton(EXIT_BUTTON), testing::ExitedWithCode(0), "") << "list shown";
  ClickListRow(0);
  ClickButton(PLAY_BUTTON);
  EXPECT_EXIT(ClickButton(EXIT_BUTTON), testing::ExitedWithCode(0), "") << "during a game";
  // Set by hand instead of playing to a win; the press on Exit needs only the flag.
  winFlag = 1;
  EXPECT_EXIT(ClickButton(EXIT_BUTTON), testing::ExitedWithCode(0), "") << "after a win";
}
