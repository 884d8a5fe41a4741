// SPDX-License-Identifier: MIT
// What the window shows after the shuffle and after View, both of which
// draw pixel blocks without a present of their own in between: the whole
// screen, not only the blocks. With a software renderer whose front buffer
// does not hold the window's picture, blocks drawn into that buffer showed
// on black; the game draws them into the back buffer and presents it.
#include <gtest/gtest.h>
// After gtest: the X headers define macros that clash with its names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game_process.h"
#include "play_support.h"

namespace e2e {
namespace {

constexpr int kPattern = 0;
constexpr size_t kBlocks = 520 * 425 * 3 + 90 * 74 * 3;  // picture and thumbnail

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The length of the first `lines` lines of `text`, or npos.
size_t LinesLength(const std::string& text, int lines) {
  size_t at = 0;
  for (int i = 0; i < lines; ++i) {
    at = text.find('\n', at);
    if (at == std::string::npos) return at;
    ++at;
  }
  return at;
}

// The thumbnail of the whole picture in the help panel: no black pixel in
// it, and the middle of each tile in that tile's red.
std::string ThumbnailCheck(const Frame& f) {
  if (CountIn(f, kThumbnail, kBlack) != 0) return "the thumbnail has black pixels";
  for (int tile = 0; tile < 25; ++tile) {
    if (ThumbnailTileMiddle(f, tile).r != TileRed(kPattern, tile)) {
      return "the thumbnail does not show tile " + std::to_string(tile) + " in its place";
    }
  }
  return "";
}

class ScreenAfterBlocksTest : public PlayedGameTest {
 protected:
  void PickPicture() { StartWithPicture(kPattern); }
};

TEST_F(ScreenAfterBlocksTest, PlayAtLevelOneAndViewShowTheWholeScreen) {
  PickPicture();
  ASSERT_FALSE(HasFatalFailure());

  // Play at level 1, the level a picture starts with. Nothing is pressed
  // until the screen has settled, so no later drawing can hide a missing
  // present.
  const auto shuffled = [](const Frame& f) { return ShuffledCheck(f, kPattern); };
  Press(kPlayButton);
  Frame played;
  ASSERT_TRUE(Settles(shuffled, &played));
  EXPECT_TRUE(AllIn(played, kHelpInterior, kBlack)) << "the help panel is not black";

  // What the window shows is what the game holds: Save writes the play area
  // as the game reads it back, and its press feedback presents the whole
  // back buffer; neither may differ from the screen that Play left.
  Press(kSaveButton);
  const std::string puzzleFile = InWork("tiles.ppm.puz");
  std::string puzzle;
  size_t numbers = std::string::npos;
  for (int i = 0; i < 500; ++i) {
    puzzle = ReadWholeFile(puzzleFile);
    numbers = LinesLength(puzzle, 28);  // no moves yet: 28 number lines
    if (numbers != std::string::npos && puzzle.size() == numbers + kBlocks) break;
    std::this_thread::sleep_for(Millis(10));
  }
  ASSERT_NE(numbers, std::string::npos) << "no complete puzzle file";
  ASSERT_EQ(puzzle.size(), numbers + kBlocks);
  const std::vector<unsigned char> shown = RegionBytes(played, kPlayInterior);
  EXPECT_TRUE(puzzle.compare(numbers, shown.size(), std::string(shown.begin(), shown.end())) == 0)
      << "the game holds another play area than the screen showed after Play";
  Frame saved;
  EXPECT_TRUE(Settles(
      [&](const Frame& f) {
        return SameIn(f, played, kPlayInterior) ? "" : "the play area changed after Save";
      },
      &saved));

  // View: the thumbnail in the help panel, and the rest as it was.
  Press(kViewButton);
  Frame viewed;
  ASSERT_TRUE(Settles(AllOf({
                          shuffled,
                          ThumbnailCheck,
                          [&](const Frame& f) {
                            return SameIn(f, played, kPlayInterior) ? "" : "the play area changed";
                          },
                      }),
                      &viewed));
  ASSERT_TRUE(ExitsWithZero());
}

// Whether the window's pixel at (x, yFromTop) is black right now: one pixel
// read straight from the screen, fast enough to see a change that lasts a
// few milliseconds.
bool BlackNow(GameProcess& game, int rootX, int rootY, int x, int yFromTop) {
  Display* d = game.display();
  XImage* image =
      XGetImage(d, DefaultRootWindow(d), rootX + x, rootY + yFromTop, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  const bool black = XGetPixel(image, 0, 0) == 0;
  XDestroyImage(image);
  return black;
}

// The window must never flash black while blocks are drawn: no sample of
// the grey background may be black during and after Play and View. Drawing
// the blocks into the front buffer as well shows, with a software renderer,
// that buffer's stale content (black but for the blocks drawn there
// earlier) for a moment; drawing them into the back buffer alone, which is
// presented right after, shows the same final screen without the flash.
TEST_F(ScreenAfterBlocksTest, NeverFlashesBlackOnPlayAndView) {
  PickPicture();
  ASSERT_FALSE(HasFatalFailure());
  int rootX = 0, rootY = 0, w = 0, h = 0;
  ASSERT_TRUE(game().WindowGeometry(&rootX, &rootY, &w, &h));
  // The grey of the menu column at game row 300.
  const Spot background{3, GameProcess::kHeight - 1 - 300};

  int blackSamples = 0;
  int samples = 0;
  int pressesWithFlash = 0;
  for (int round = 0; round < 8; ++round) {
    for (const Spot button : {kPlayButton, kViewButton}) {
      Press(button);
      const auto end = std::chrono::steady_clock::now() + Millis(300);
      int black = 0;
      while (std::chrono::steady_clock::now() < end) {
        ++samples;
        if (BlackNow(game(), rootX, rootY, background.x, background.yFromTop)) ++black;
      }
      blackSamples += black;
      if (black > 0) ++pressesWithFlash;
    }
  }
  std::cout << "[ measured ] " << blackSamples << " black samples of " << samples << " in "
            << pressesWithFlash << " of 16 presses" << std::endl;
  EXPECT_EQ(blackSamples, 0) << "the window flashed black after " << pressesWithFlash
                             << " of 16 presses of Play and View";
  // Play pressed again cuts up the tiles where they stand, so only the
  // fixed parts of the screen are known here.
  EXPECT_EQ(ChromeCheck(game().Capture()), "");
  ASSERT_TRUE(ExitsWithZero());
}

}  // namespace
}  // namespace e2e
