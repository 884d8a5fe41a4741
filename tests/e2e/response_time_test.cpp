// SPDX-License-Identifier: MIT
// How quickly the game answers, seen from outside: the start-up beside a
// minimal GLUT program of the same window started in the same run, and the
// time from a real X press to the changed pixels on the screen for a
// slide, a pick from the list, New, Cancel and Load. The figures are
// printed for docs/performance.md; the tests check only that every start
// and every press shows what it should, never a time.
#include <gtest/gtest.h>
// After gtest: the X headers define macros that clash with its names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "game_process.h"
#include "play_support.h"

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

double MillisSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> v) {
  if (v.empty()) return -1.0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

std::string Figures(const std::vector<double>& v) {
  std::string s;
  for (double t : v) {
    char text[32];
    snprintf(text, sizeof text, "%s%.1f", s.empty() ? "" : " ", t);
    s += text;
  }
  return s;
}

void Report(const std::string& what, const std::vector<double>& v) {
  char text[64];
  snprintf(text, sizeof text, "median %.1f ms", Median(v));
  std::cout << "[ measured ] " << what << ": " << Figures(v) << " ms; " << text << std::endl;
}

// The bits of one colour channel in an X pixel value, as 8 bits.
int Channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  int bits = 0;
  while (((mask >> (shift + bits)) & 1) != 0) ++bits;
  const unsigned long v = (pixel & mask) >> shift;
  return bits >= 8 ? static_cast<int>(v >> (bits - 8)) : static_cast<int>(v << (8 - bits));
}

// Reads single pixels of the game's window straight from the screen, far
// quicker than a capture of the whole window, so that the moment a pixel
// changes is seen within a fraction of a millisecond.
class PixelProbe {
 public:
  explicit PixelProbe(const GameProcess& game) : display_(game.display()) {
    int w = 0;
    int h = 0;
    ok_ = game.WindowGeometry(&rootX_, &rootY_, &w, &h);
  }

  Rgb At(int x, int yUp) const {
    if (!ok_) return Rgb{-1, -1, -1};
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), rootX_ + x,
                              rootY_ + GameProcess::kHeight - 1 - yUp, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return Rgb{-1, -1, -1};
    const unsigned long p = XGetPixel(image, 0, 0);
    const Rgb c{Channel(p, image->red_mask), Channel(p, image->green_mask),
                Channel(p, image->blue_mask)};
    XDestroyImage(image);
    return c;
  }

  // Presses at `spot` and gives the milliseconds until the pixel at
  // (x, yUp) satisfies `shown`, or a negative value after `timeout`.
  double PressUntil(const GameProcess& game, Spot spot, int x, int yUp,
                    const std::function<bool(Rgb)>& shown, Millis timeout = kScreenTimeout) const {
    const auto start = Clock::now();
    game.Click(spot.x, spot.yFromTop);
    while (Clock::now() - start < timeout) {
      if (shown(At(x, yUp))) return MillisSince(start);
    }
    return -1.0;
  }

  // The same for the key of `keysym`, pressed and released with XTest.
  double KeyUntil(const GameProcess& game, const char* keysym, int x, int yUp,
                  const std::function<bool(Rgb)>& shown, Millis timeout = kScreenTimeout) const {
    const auto start = Clock::now();
    game.FakeKey(keysym);
    while (Clock::now() - start < timeout) {
      if (shown(At(x, yUp))) return MillisSince(start);
    }
    return -1.0;
  }

 private:
  Display* display_;
  int rootX_ = 0;
  int rootY_ = 0;
  bool ok_ = false;
};

std::function<bool(Rgb)> Is(Rgb c) {
  return [c](Rgb got) { return got == c; };
}

// A first frame of the minimal program: its grey everywhere.
bool IsFirstFrame(const Frame& f) {
  return !f.empty() && f.Count(0, 0, f.width(), f.height(), kFaceGrey) == f.width() * f.height();
}

// The slides are timed to the pixels their steps show at once: the
// tiles do not glide.
class ResponseTimeTest : public PlayedGameTest {
 protected:
  void SetUp() override {
    PlayedGameTest::SetUp();
    gameArgs_ = {"--no-animation"};
  }
};

// Game and minimal program are started in turn, each time from just before
// the process starts until its complete first screen is captured (polled
// every 10 ms, as the start-up test does); the medians and their ratio are
// printed.
TEST_F(ResponseTimeTest, StartUpBesideAMinimalGlutProgram) {
  constexpr int kStarts = 7;
  std::vector<double> gameTimes;
  std::vector<double> minimalTimes;
  for (int i = 0; i < kStarts; ++i) {
    {
      GameProcess minimal;
      Launch launch = InScratch();
      launch.binary = TILORA_FIRST_FRAME;
      launch.args.clear();  // the game's own options
      const auto start = Clock::now();
      ASSERT_TRUE(minimal.Start(launch)) << minimal.error();
      ASSERT_TRUE(minimal.WaitForWindow(kStartTimeout)) << "minimal program, start " << i + 1;
      ASSERT_TRUE(minimal.WaitFor(IsFirstFrame, kStartTimeout)) << "start " << i + 1;
      minimalTimes.push_back(MillisSince(start));
    }  // ended by its destructor
    const auto start = Clock::now();
    ASSERT_TRUE(Start()) << "start " << i + 1;
    gameTimes.push_back(MillisSince(start));
    ASSERT_TRUE(ExitsWithZero()) << "start " << i + 1;
  }
  Report("start-up of the game to its complete main screen", gameTimes);
  Report("start-up of a minimal GLUT program to its first frame", minimalTimes);
  char ratio[64];
  snprintf(ratio, sizeof ratio, "%.2f", Median(gameTimes) / Median(minimalTimes));
  std::cout << "[ measured ] start-up ratio game / minimal program (medians): " << ratio
            << std::endl;
  RecordProperty("startup_game_median_ms", std::to_string(Median(gameTimes)));
  RecordProperty("startup_minimal_median_ms", std::to_string(Median(minimalTimes)));
}

// Every press is timed from just before XTest sends it until a pixel that
// the operation changes shows its new colour. New, Cancel and Load are
// buttons, whose 50 ms press feedback comes first by design.
TEST_F(ResponseTimeTest, PressToScreen) {
  constexpr int kRounds = 9;
  ASSERT_TRUE(WritePicture(InWork("a.ppm"), 0));
  ASSERT_TRUE(WritePicture(InWork("b.ppm"), 1));
  ASSERT_TRUE(Start());
  const PixelProbe probe(game());

  // A pixel of the play area left of the list: it shows the picture picked.
  // The picture lies one pixel left of and below the grid (its points of
  // size 2 put it there): screen pixel (x, y) shows picture pixel
  // (x - 113, 433 - y).
  const int pickX = 150;
  const int pickY = 400;
  const Rgb pictureA = PicturePixel(0, pickX - 113, 433 - pickY);
  const Rgb pictureB = PicturePixel(1, pickX - 113, 433 - pickY);
  // The list frame's top strip, over the picture while the list is shown.
  const int frameX = 300;
  const int frameY = 419;
  const Rgb underFrameA = PicturePixel(0, frameX - 113, 433 - frameY);

  std::vector<double> picks;
  std::vector<double> news;
  std::vector<double> cancels;
  Press(kNewButton);
  ASSERT_TRUE(Becomes(ListShownCheck));
  for (int i = 0; i < kRounds; ++i) {
    // a.ppm and b.ppm in turn: the pixel changes with every pick.
    const bool a = i % 2 == 0;
    const double pick =
        probe.PressUntil(game(), ListRowSpot(a ? 0 : 1), pickX, pickY, Is(a ? pictureA : pictureB));
    ASSERT_GE(pick, 0.0) << "pick " << i;
    picks.push_back(pick);
    ASSERT_TRUE(Becomes([](const Frame& f) { return ChromeCheck(f); }));
    const double shown = probe.PressUntil(game(), kNewButton, frameX, frameY, Is(kLightGrey));
    ASSERT_GE(shown, 0.0) << "New " << i;
    news.push_back(shown);
    ASSERT_TRUE(Becomes(ListShownCheck));
  }
  // Cancel and New in turn over a.ppm.
  ASSERT_GE(probe.PressUntil(game(), ListRowSpot(0), pickX, pickY, Is(pictureA)), 0.0);
  for (int i = 0; i < kRounds; ++i) {
    ASSERT_GE(probe.PressUntil(game(), kNewButton, frameX, frameY, Is(kLightGrey)), 0.0);
    ASSERT_TRUE(Becomes(ListShownCheck));
    const double back = probe.PressUntil(game(), kCancelButton, frameX, frameY, Is(underFrameA));
    ASSERT_GE(back, 0.0) << "Cancel " << i;
    cancels.push_back(back);
  }

  // Slides: level 0, Play, the blank up one cell, then round the square of
  // board rows 2..3, columns 3..4, which never makes the picture whole.
  Press(kLevelDownButton);  // the game takes the presses in turn
  Press(kPlayButton);
  ASSERT_TRUE(Becomes([](const Frame& f) { return ShuffledCheck(f, 0); }));
  auto cellMiddle = [](int row, int column) {
    return std::make_pair(CellLeft(column) + kCellW / 2, CellBottom(row) + kCellH / 2);
  };
  std::vector<double> slides;
  const int square[][2] = {{3, 4}, {2, 4}, {2, 3}, {3, 3}};
  for (int i = 0; i < 2 * kRounds; ++i) {
    const int row = square[i % 4][0];
    const int column = square[i % 4][1];
    const auto middle = cellMiddle(row, column);
    // The pressed tile slides away: its cell turns black.
    const double t =
        probe.PressUntil(game(), CellSpot(row, column), middle.first, middle.second, Is(kBlack));
    ASSERT_GE(t, 0.0) << "slide " << i;
    slides.push_back(t);
  }

  // Load: Save once, then a slide and Load in turn; Load puts the saved
  // tile back into the cell the slide emptied.
  Press(kSaveButton);
  const std::string pointer = InWork(".recoverData");
  ASSERT_TRUE(Becomes([&](const Frame&) {
    struct stat st;
    return stat(pointer.c_str(), &st) == 0 ? std::string() : "not saved";
  }));
  std::vector<double> loads;
  const int next = 2 * kRounds;
  const int row = square[next % 4][0];
  const int column = square[next % 4][1];
  const auto middle = cellMiddle(row, column);
  const Rgb saved = probe.At(middle.first, middle.second);
  ASSERT_NE(saved, kBlack);
  for (int i = 0; i < kRounds; ++i) {
    ASSERT_GE(
        probe.PressUntil(game(), CellSpot(row, column), middle.first, middle.second, Is(kBlack)),
        0.0);
    const double t = probe.PressUntil(game(), kLoadButton, middle.first, middle.second, Is(saved));
    ASSERT_GE(t, 0.0) << "Load " << i;
    loads.push_back(t);
  }

  Report("press to screen, one-tile slide", slides);
  Report("press to screen, pick from the list", picks);
  Report("press to screen, New (list shown)", news);
  Report("press to screen, Cancel (region back)", cancels);
  Report("press to screen, Load", loads);
  EXPECT_TRUE(ExitsWithZero());
}

// A key against the click it stands for, in turn in the same run: View's
// press feedback (its face turns black) and one-tile slides (the cell the
// tile leaves turns black), 20 of each.
TEST_F(ResponseTimeTest, KeyToScreenBesideTheClick) {
  constexpr int kRounds = 20;
  StartWithPicture(0);
  Press(kLevelDownButton);
  Press(kPlayButton);
  ASSERT_TRUE(Becomes([](const Frame& f) { return ShuffledCheck(f, 0); }));
  const PixelProbe probe(game());
  game().Focus();

  // View: the face pixel turns black at once, and grey again after 50 ms.
  const int faceX = 24;
  const int faceY = 135;
  std::vector<double> viewClicks;
  std::vector<double> viewKeys;
  for (int i = 0; i < 2 * kRounds; ++i) {
    const bool key = i % 2 == 1;
    const double t = key ? probe.KeyUntil(game(), "v", faceX, faceY, Is(kBlack))
                         : probe.PressUntil(game(), kViewButton, faceX, faceY, Is(kBlack));
    ASSERT_GE(t, 0.0) << (key ? "key " : "click ") << i;
    (key ? viewKeys : viewClicks).push_back(t);
    ASSERT_TRUE(Becomes([&](const Frame& f) {
      return f.AtUp(faceX, faceY) == kFaceGrey ? "" : "View's face is not back";
    }));
  }

  // Slides: the blank up one cell, then round the square of board rows
  // 2..3, columns 3..4 (never the whole picture), clicks and arrows in
  // turn: a click above the blank, Right (the tile left of it), a click
  // below-left... each step's watched cell is the one the tile leaves.
  Press(CellSpot(3, 4));
  auto middle = [](int row, int column) {
    return std::make_pair(CellLeft(column) + kCellW / 2, CellBottom(row) + kCellH / 2);
  };
  ASSERT_TRUE(Becomes([](const Frame& f) {
    return CellIsBlack(f, 3, 4) ? std::string() : std::string("the blank did not move up");
  }));
  struct Step {
    bool key;
    const char* keysym;
    int row;
    int column;  // the cell the tile leaves: the click's cell, or the arrow's tile
  };
  const Step square[] = {
      {false, nullptr, 2, 4}, {true, "Right", 2, 3}, {false, nullptr, 3, 3}, {true, "Left", 3, 4}};
  std::vector<double> slideClicks;
  std::vector<double> slideKeys;
  for (int i = 0; i < 2 * kRounds; ++i) {
    const Step& s = square[i % 4];
    const auto m = middle(s.row, s.column);
    const double t =
        s.key ? probe.KeyUntil(game(), s.keysym, m.first, m.second, Is(kBlack))
              : probe.PressUntil(game(), CellSpot(s.row, s.column), m.first, m.second, Is(kBlack));
    ASSERT_GE(t, 0.0) << "slide " << i;
    (s.key ? slideKeys : slideClicks).push_back(t);
  }

  Report("View's feedback, click", viewClicks);
  Report("View's feedback, key v", viewKeys);
  Report("one-tile slide, click", slideClicks);
  Report("one-tile slide, arrow key", slideKeys);
  char text[96];
  snprintf(text, sizeof text, "key - click (medians): View %.2f ms, slide %.2f ms",
           Median(viewKeys) - Median(viewClicks), Median(slideKeys) - Median(slideClicks));
  std::cout << "[ measured ] " << text << std::endl;
  EXPECT_TRUE(ExitsWithZero());
}

}  // namespace
}  // namespace e2e
