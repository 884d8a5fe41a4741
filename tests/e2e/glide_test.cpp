// SPDX-License-Identifier: MIT
// Tiles that glide, seen from outside: a four-tile slide shows frames
// between its cells and ends in the screen of the same slide without the
// animation; a key during a glide ends in the same screen and saved game
// as after it; Solve with the animation wins with the saved game of Solve
// without; the animation's key is remembered in the settings file, which
// --no-animation leaves alone and a damaged one of which gives the
// default (the animation on).
#include <gtest/gtest.h>
// After gtest: the X headers define macros that clash with its names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "game_process.h"
#include "play_support.h"

namespace e2e {
namespace {

constexpr int kPattern = 0;
using Clock = std::chrono::steady_clock;

// The bottom row's middle line, from the grid's left edge.
constexpr int kRowLeft = 114;
constexpr int kRowMiddle = 10 + 42;

class GlideE2eTest : public PlayedGameTest {
 protected:
  // Starts the game with `args` (and its settings in `config`, when given)
  // and waits for the main screen.
  testing::AssertionResult StartWith(const std::vector<std::string>& args,
                                     const std::string& config = "") {
    if (game_->pid() > 0) game_ = std::make_unique<GameProcess>();
    Launch launch = InScratch();
    launch.args = args;
    if (!config.empty()) launch.setEnv.emplace_back("XDG_CONFIG_HOME", config);
    if (!game_->Start(launch)) return testing::AssertionFailure() << game_->error();
    if (!game_->WaitForMainScreen(kStartTimeout)) {
      return testing::AssertionFailure() << game_->error() << "\n" << game_->Output();
    }
    return testing::AssertionSuccess();
  }

  // The picture picked and dealt at level 0, the tiles in their home cells.
  void OpenAtLevelZero(const std::vector<std::string>& args, const std::string& config = "") {
    ASSERT_TRUE(WritePicture(InWork("tiles.ppm"), kPattern));
    ASSERT_TRUE(StartWith(args, config));
    PickFromList(0, kPattern);
    PlayAtLevelZero(kPattern);
  }

  // Where the tiles of the bottom row begin, from the left: the first pixel
  // of the row's middle line that is not black (the test picture has
  // none), read alone from the screen for speed; -1 when none is.
  int RowTilesLeft() const {
    Display* d = game_->display();
    XImage* image = XGetImage(d, game_->window(), kRowLeft, GameProcess::kHeight - 1 - kRowMiddle,
                              520, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return -2;
    int left = -1;
    for (int x = 0; x < 520 && left < 0; ++x) {
      if (XGetPixel(image, x, 0) != 0) left = kRowLeft + x;
    }
    XDestroyImage(image);
    return left;
  }

  // Presses the far left cell of the bottom row, its blank at the right
  // end: the four tiles slide right. Gives the places between their cells
  // at which the tiles were seen on the way (the left edge past 114 and
  // before 218), until they stand in their new cells.
  std::set<int> SlideRowAndWatch() {
    std::set<int> between;
    Press(CellSpot(4, 0));
    const auto end = Clock::now() + Millis(3000);
    while (Clock::now() < end) {
      const int left = RowTilesLeft();
      if (left > kRowLeft && left < kRowLeft + 104) between.insert(left);
      if (left == kRowLeft + 104) break;
    }
    return between;
  }

  // The board of the tiles slid right in the bottom row, blank at its left.
  static Board RowSlid() {
    Board b = SolvedBoard();
    b[20] = -1;
    for (int c = 1; c < 5; ++c) b[20 + c] = 19 + c;
    return b;
  }

  // The screen once it holds still with `board` shown.
  Frame SettledOn(const Board& board) {
    Frame settled;
    EXPECT_TRUE(Settles([&](const Frame& f) { return BoardCheck(f, board, kPattern); }, &settled));
    return settled;
  }
};

TEST_F(GlideE2eTest, FourTilesShowFramesOnTheWayAndEndAsWithoutAnimation) {
  OpenAtLevelZero({});
  ASSERT_FALSE(HasFatalFailure());
  const std::set<int> between = SlideRowAndWatch();
  EXPECT_FALSE(between.empty()) << "no frame between the cells was seen";
  std::cout << "[ measured ] frames seen between the cells: " << between.size() << std::endl;
  const Frame glided = SettledOn(RowSlid());
  ASSERT_TRUE(ExitsWithZero());

  OpenAtLevelZero({"--no-animation"});
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(SlideRowAndWatch().empty()) << "frames between the cells without animation";
  const Frame atOnce = SettledOn(RowSlid());
  const Region window{0, 0, GameProcess::kWidth, GameProcess::kHeight};
  EXPECT_TRUE(SameIn(glided, atOnce, window)) << "the glide did not end as the slide at once";
  ASSERT_TRUE(ExitsWithZero());
}

// A key right behind the press that starts a glide: the glide lands at
// once and Save saves it; the same as without the animation.
TEST_F(GlideE2eTest, AKeyDuringAGlideLandsItFirst) {
  std::string saved[2];
  Frame shown[2];
  const std::vector<std::string> ways[2] = {{}, {"--no-animation"}};
  for (int i = 0; i < 2; ++i) {
    OpenAtLevelZero(ways[i]);
    ASSERT_FALSE(HasFatalFailure());
    game().Focus();
    Press(CellSpot(4, 0));
    game().FakeKey("s");
    ASSERT_TRUE(Becomes([&](const Frame&) {
      return ReadWholeFile(InWork("tiles.ppm.puz")).empty() ? "not saved yet" : "";
    }));
    saved[i] = ReadWholeFile(InWork("tiles.ppm.puz"));
    Board board{};
    ASSERT_TRUE(BoardOfFile(saved[i], &board));
    EXPECT_EQ(board, RowSlid());
    shown[i] = SettledOn(RowSlid());
    ASSERT_TRUE(ExitsWithZero());
    ASSERT_EQ(unlink(InWork("tiles.ppm.puz").c_str()), 0);
    unlink(InWork(".recoverData").c_str());
  }
  EXPECT_TRUE(saved[0] == saved[1]) << "the saved games differ";
  EXPECT_TRUE(SameIn(shown[0], shown[1], kPlayInterior));
}

// Solve plays its steps gliding and wins; the game saved after the win is
// the one Solve saves without the animation.
TEST_F(GlideE2eTest, SolveGlidesToTheSameWin) {
  std::string saved[2];
  const std::vector<std::string> ways[2] = {{}, {"--no-animation"}};
  for (int i = 0; i < 2; ++i) {
    OpenAtLevelZero(ways[i]);
    ASSERT_FALSE(HasFatalFailure());
    // Eight moves from home: the bottom row right, then the left column
    // down.
    Press(CellSpot(4, 0));
    SettledOn(RowSlid());
    Press(CellSpot(0, 0));
    Board away = RowSlid();
    for (int r = 4; r > 0; --r) away[5 * r] = away[5 * (r - 1)];
    away[0] = -1;
    SettledOn(away);
    ASSERT_TRUE(game().Keys("f"));
    ASSERT_TRUE(Becomes(AnnouncementCheck, Millis(15000)));
    ASSERT_TRUE(Becomes([](const Frame& f) { return WonPictureCheck(f, kPattern); }));
    ASSERT_TRUE(game().Keys("s"));
    ASSERT_TRUE(Becomes([&](const Frame&) {
      return ReadWholeFile(InWork("tiles.ppm.puz")).empty() ? "not saved yet" : "";
    }));
    saved[i] = ReadWholeFile(InWork("tiles.ppm.puz"));
    ASSERT_TRUE(ExitsWithZero());
    ASSERT_EQ(unlink(InWork("tiles.ppm.puz").c_str()), 0);
    unlink(InWork(".recoverData").c_str());
  }
  Board board{};
  ASSERT_TRUE(BoardOfFile(saved[0], &board));
  EXPECT_EQ(board, SolvedBoard());
  EXPECT_TRUE(saved[0] == saved[1]) << "Solve saved another game with the animation";
}

// A turns the animation off for this run and the next; --no-animation
// turns it off for one run and writes nothing; a damaged settings file
// counts for nothing.
TEST_F(GlideE2eTest, TheSettingsFileRemembersOffAndADamagedOneGivesTheDefault) {
  ScratchFolder config("tilora-e2e-config");
  ASSERT_FALSE(config.path().empty());
  const std::string settings = config.path() + "/tilora/settings";

  OpenAtLevelZero({"--no-animation"}, config.path());
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(SlideRowAndWatch().empty()) << "--no-animation glided";
  SettledOn(RowSlid());
  ASSERT_TRUE(ExitsWithZero());
  EXPECT_TRUE(ReadWholeFile(settings).empty()) << "--no-animation wrote the settings file";

  OpenAtLevelZero({}, config.path());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(game().Keys("a"));
  ASSERT_TRUE(Becomes([&](const Frame&) {
    return ReadWholeFile(settings) == "tilora-settings 1\nanimation off\n" ? "" : "not written";
  }));
  ASSERT_TRUE(ExitsWithZero());

  OpenAtLevelZero({}, config.path());
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(SlideRowAndWatch().empty()) << "the next run glided: A was not remembered";
  SettledOn(RowSlid());
  ASSERT_TRUE(ExitsWithZero());

  {
    std::ofstream damaged(settings, std::ios::binary | std::ios::trunc);
    damaged << "tilora-settings 1\nanimation of\xff";
  }
  OpenAtLevelZero({}, config.path());
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(SlideRowAndWatch().empty()) << "a damaged settings file turned the animation off";
  SettledOn(RowSlid());
  ASSERT_TRUE(ExitsWithZero());
}

}  // namespace
}  // namespace e2e
