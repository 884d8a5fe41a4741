// SPDX-License-Identifier: MIT
// The game in windows of other sizes, as a window manager or the player
// makes them: the screen drawn at the largest scale that fits, centred on
// black, presses mapped to the screen, and nothing lost when the window
// goes back to 640 x 480. One table over the sizes.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game_process.h"
#include "play_support.h"

namespace e2e {
namespace {

constexpr int kTiles = 0;  // the pattern of the picture played

struct Size {
  const char* what;
  int width;
  int height;
  bool full;  // full screen by F11: the size is the X screen's
};

// Where the screen stands in a window: left and top in window pixels
// (y down), its size, and its whole scale (0 for a fractional one).
struct Place {
  int left;
  int top;
  int width;
  int height;
  int whole;
};

Place PlaceIn(int w, int h) {
  Place p{};
  if (static_cast<long long>(w) * 480 <= static_cast<long long>(h) * 640) {
    p.width = w;
    p.height = (w * 480 + 320) / 640;
  } else {
    p.height = h;
    p.width = (h * 640 + 240) / 480;
  }
  p.left = (w - p.width) / 2;
  const int bottom = (h - p.height) / 2;
  p.top = h - bottom - p.height;
  p.whole = p.width % 640 == 0 && p.height == p.width / 640 * 480 ? p.width / 640 : 0;
  return p;
}

// The window point inside the screen pixel that a press at `s` reaches at
// 640 x 480.
Spot Mapped(Spot s, const Place& p) {
  return Spot{p.left + (2 * s.x + 1) * p.width / 1280,
              p.top + (2 * s.yFromTop + 1) * p.height / 960};
}

// The 640 x 480 screen inside a window drawn at a whole scale.
Frame ScreenOf(const Frame& f, const Place& p) {
  if (p.whole == 0) return Frame();
  std::vector<unsigned char> rgb(640 * 480 * 3);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const Rgb c = f.At(p.left + x * p.whole, p.top + y * p.whole);
      unsigned char* out = &rgb[(static_cast<size_t>(y) * 640 + x) * 3];
      out[0] = static_cast<unsigned char>(c.r);
      out[1] = static_cast<unsigned char>(c.g);
      out[2] = static_cast<unsigned char>(c.b);
    }
  }
  return Frame(640, 480, std::move(rgb));
}

// Every window pixel of a whole-scale window is the screen pixel it covers
// in `screen`, and black outside the screen.
std::string EnlargedCheck(const Frame& f, const Frame& screen, const Place& p) {
  for (int y = 0; y < f.height(); ++y) {
    for (int x = 0; x < f.width(); ++x) {
      const int sx = x - p.left;
      const int sy = y - p.top;
      const bool inside = sx >= 0 && sy >= 0 && sx < p.width && sy < p.height;
      const Rgb want = inside ? screen.At(sx / p.whole, sy / p.whole) : kBlack;
      if (f.At(x, y) != want) {
        return "window pixel (" + std::to_string(x) + ", " + std::to_string(y) +
               ") is not the screen's enlarged";
      }
    }
  }
  return "";
}

// The border is black and a flat part of the screen (the grey right of the
// menu buttons) shows its own colour.
std::string PlacedCheck(const Frame& f, const Place& p) {
  if (f.width() < p.left + p.width || f.height() < p.top + p.height) return "no capture yet";
  if (p.left > 0 && (f.At(0, f.height() / 2) != kBlack || f.At(f.width() - 1, 0) != kBlack)) {
    return "the border left and right is not black";
  }
  if (p.top > 0 && (f.At(f.width() / 2, 0) != kBlack || f.At(0, f.height() - 1) != kBlack)) {
    return "the border above and below is not black";
  }
  const Spot grey = Mapped(PressAt(100, 300), p);  // between the buttons and the groove
  if (f.At(grey.x, grey.yFromTop) != kFaceGrey) return "the menu column is not grey";
  return "";
}

class WindowSizeTest : public PlayedGameTest, public testing::WithParamInterface<Size> {
 protected:
  // Moves the window to the top left of the X screen (so that all of it can
  // be captured) and gives it the size, as a window manager would.
  void Resize(int width, int height) {
    const std::string id = std::to_string(game().window());
    const std::string command = "xdotool windowmove " + id + " 0 0 windowsize " + id + " " +
                                std::to_string(width) + " " + std::to_string(height);
    ASSERT_EQ(system(command.c_str()), 0) << command;
    ASSERT_TRUE(game().WaitFor(
        [&](const Frame& f) { return f.width() == width && f.height() == height; }, kScreenTimeout))
        << "the window did not become " << width << " x " << height;
  }

  // Waits until the window shows something other than `before` and then
  // holds still for half a second.
  // F11: the window fills the X screen, width x height, or goes back to
  // the size it had before.
  void ToggleFullScreen(int width, int height) {
    ASSERT_TRUE(game().Keys("F11"));
    ASSERT_TRUE(game().WaitFor(
        [&](const Frame& f) { return f.width() == width && f.height() == height; }, kScreenTimeout))
        << "F11 did not make the window " << width << " x " << height;
  }

  // The size of the X screen, as xdotool reports it.
  static bool ScreenSize(int* width, int* height) {
    FILE* out = popen("xdotool getdisplaygeometry", "r");
    if (out == nullptr) return false;
    const int read = fscanf(out, "%d %d", width, height);
    return pclose(out) == 0 && read == 2;
  }

  Frame Changed(const Frame& before) {
    EXPECT_TRUE(
        game().WaitFor([&](const Frame& f) { return !SameFrame(f, before); }, kScreenTimeout))
        << "the press changed nothing";
    return Still();
  }

  Frame Still() {
    Frame last = game().Capture();
    auto since = std::chrono::steady_clock::now();
    const auto end = since + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(Millis(100));
      const Frame f = game().Capture();
      if (!SameFrame(f, last)) {
        last = f;
        since = std::chrono::steady_clock::now();
      } else if (std::chrono::steady_clock::now() - since > Millis(500)) {
        break;
      }
    }
    return last;
  }

  static bool SameFrame(const Frame& a, const Frame& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); y += 2) {
      for (int x = 0; x < a.width(); x += 2) {
        if (a.At(x, y) != b.At(x, y)) return false;
      }
    }
    return true;
  }

  void PressMapped(Spot s, const Place& p) {
    const Spot w = Mapped(s, p);
    game().Click(w.x, w.yFromTop);
  }

  // New, the first picture, Level - (Play then deals the solved board),
  // Play, and a slide of tile 23 into the blank, each press changing the
  // screen: the screen after the slide.
  Frame DealAndSlide(Frame shown, const Place& place) {
    for (Spot press : {kNewButton, ListRowSpot(0), kLevelDownButton, kPlayButton, CellSpot(4, 3)}) {
      PressMapped(press, place);
      shown = Changed(shown);
    }
    return shown;
  }
};

TEST_P(WindowSizeTest, PlaysSavesAndLoadsAndLosesNothingOnTheWayBack) {
  Size size = GetParam();
  if (size.full) {
    ASSERT_TRUE(ScreenSize(&size.width, &size.height));
  }
  const Place place = PlaceIn(size.width, size.height);
  ASSERT_TRUE(WritePicture(InWork("tiles.ppm"), kTiles));
  ASSERT_TRUE(Start());
  const Frame mainScreen = game().Capture();

  if (size.full) {
    ToggleFullScreen(size.width, size.height);
  } else {
    Resize(size.width, size.height);
  }
  if (place.whole != 0) {
    EXPECT_TRUE(Becomes([&](const Frame& f) { return EnlargedCheck(f, mainScreen, place); }))
        << size.what;
  } else {
    EXPECT_TRUE(Becomes([&](const Frame& f) { return PlacedCheck(f, place); })) << size.what;
  }

  // A press on the border does nothing.
  Frame shown = Still();
  if (place.left > 0 || place.top > 0) {
    game().Click(place.left > 0 ? 1 : size.width / 2, place.top > 0 ? 1 : size.height / 2);
    std::this_thread::sleep_for(Millis(300));
    EXPECT_TRUE(SameFrame(Still(), shown)) << size.what << ": a press on the border";
  }

  // New, the picture, level 0 (Play deals the solved board), Play, a slide
  // of tile 23 into the blank, View, Save, Load.
  shown = DealAndSlide(shown, place);
  Board board = SolvedBoard();
  board[23] = -1;
  board[24] = 23;
  if (place.whole != 0) {
    EXPECT_EQ(BoardCheck(ScreenOf(shown, place), board, kTiles), "") << size.what;
  }
  PressMapped(kViewButton, place);
  shown = Changed(shown);
  PressMapped(kSaveButton, place);
  shown = Still();
  PressMapped(kLoadButton, place);
  shown = Still();

  const std::string saved = ReadWholeFile(InWork("tiles.ppm.puz"));
  const std::string numbers = NumberSection(1, {{0, 4, 23, 0, 3, -1}}, 0, board);
  EXPECT_EQ(saved.compare(0, numbers.size(), numbers), 0)
      << size.what << ": the saved game is not the board played";

  // Back at 640 x 480 the screen is the board as the saved game has it, and
  // View shows the thumbnail that was saved.
  if (size.full) {
    ToggleFullScreen(640, 480);
  } else {
    Resize(640, 480);
  }
  EXPECT_TRUE(Becomes([&](const Frame& f) { return BoardCheck(f, board, kTiles); })) << size.what;
  Press(kViewButton);
  const std::string view =
      saved.size() < 90 * 74 * 3 ? "" : saved.substr(saved.size() - 90 * 74 * 3);
  EXPECT_TRUE(Becomes([&](const Frame& f) {
    std::string shownView;
    for (int row = 0; row < 74; ++row) {
      for (int column = 0; column < 90; ++column) {
        const Rgb c = f.AtUp(10 + column, 18 + row);
        shownView += static_cast<char>(c.r);
        shownView += static_cast<char>(c.g);
        shownView += static_cast<char>(c.b);
      }
    }
    return shownView == view ? "" : "the help panel does not show the saved thumbnail";
  })) << size.what;
}

void PrintTo(const Size& size, std::ostream* os) { *os << size.what; }

// The menu at a whole scale and in full screen: a right click opens it
// and Escape gives back the screen; Undo, chosen by dragging the opening
// press onto it, takes back the slide, as Save then shows.
class WindowMenuTest : public WindowSizeTest {};

TEST_P(WindowMenuTest, TheMenuOpensClosesAndActs) {
  Size size = GetParam();
  if (size.full) {
    ASSERT_TRUE(ScreenSize(&size.width, &size.height));
  }
  const Place place = PlaceIn(size.width, size.height);
  ASSERT_TRUE(WritePicture(InWork("tiles.ppm"), kTiles));
  ASSERT_TRUE(Start());
  if (size.full) {
    ToggleFullScreen(size.width, size.height);
  } else {
    Resize(size.width, size.height);
  }
  Frame shown = Still();
  shown = DealAndSlide(shown, place);

  // The menu opens with its top-left corner at (300, 380); entry 10, Undo,
  // has its middle 8 + 18 * 10 + 9 pixels below.
  const Spot open = Mapped(PressAt(300, 380), place);
  game().Click(open.x, open.yFromTop, 3);
  const Frame menu = Changed(shown);
  if (place.whole != 0) {
    const Frame screen = ScreenOf(menu, place);
    EXPECT_EQ(screen.AtUp(300, 380), kLightGrey) << size.what << ": no menu frame";
    EXPECT_EQ(screen.AtUp(305, 376), kFaceGrey) << size.what << ": no menu face";
  }
  ASSERT_TRUE(game().Keys("Escape"));
  EXPECT_TRUE(game().WaitFor([&](const Frame& f) { return SameFrame(f, shown); }, kScreenTimeout))
      << size.what << ": Escape did not give the screen back";

  game().ButtonDown(open.x, open.yFromTop, 3);
  Changed(shown);
  const Spot undo = Mapped(PressAt(360, 380 + 1 - 8 - 18 * 10 - 9), place);
  game().MoveTo(undo.x, undo.yFromTop);
  game().ButtonUp(3);
  shown = Changed(shown);
  if (place.whole != 0) {
    EXPECT_EQ(BoardCheck(ScreenOf(shown, place), SolvedBoard(), kTiles), "") << size.what;
  }
  PressMapped(kSaveButton, place);
  const std::string numbers = NumberSection(0, {}, 0, SolvedBoard());
  EXPECT_TRUE(game().WaitFor(
      [&](const Frame&) {
        return ReadWholeFile(InWork("tiles.ppm.puz")).compare(0, numbers.size(), numbers) == 0;
      },
      kScreenTimeout))
      << size.what << ": the saved game is not the board with the slide taken back";
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowMenuTest,
                         testing::Values(Size{"1280 x 960, scale 2", 1280, 960, false},
                                         Size{"full screen by F11", 0, 0, true}),
                         [](const testing::TestParamInfo<Size>& info) {
                           if (info.param.full) return std::string("FullScreen");
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

INSTANTIATE_TEST_SUITE_P(Sizes, WindowSizeTest,
                         testing::Values(Size{"640 x 480", 640, 480, false},
                                         Size{"1280 x 960, scale 2", 1280, 960, false},
                                         Size{"1000 x 800, fractional", 1000, 800, false},
                                         Size{"1920 x 1080", 1920, 1080, false},
                                         Size{"full screen by F11", 0, 0, true},
                                         Size{"480 x 360, smaller", 480, 360, false},
                                         Size{"200 x 150, below 320 x 240", 200, 150, false}),
                         [](const testing::TestParamInfo<Size>& info) {
                           if (info.param.full) return std::string("FullScreen");
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// How the window starts: its class, and its size from --scale, GDK_SCALE or
// neither; a bad --scale ends the game with one line on stderr, status 2.
// Each start is a game of its own, ended when it goes out of scope.
class WindowStartTest : public PlayedGameTest {
 protected:
  Launch With(const std::vector<std::string>& args,
              const std::vector<std::pair<std::string, std::string>>& env) const {
    Launch launch = InScratch();
    launch.args = args;
    launch.unsetEnv.push_back("GDK_SCALE");
    for (const auto& kv : env) launch.setEnv.push_back(kv);
    return launch;
  }
};

TEST_F(WindowStartTest, TheWindowsClassIsTiloraTilora) {
  GameProcess g;
  ASSERT_TRUE(g.Start(With({}, {}))) << g.error();
  ASSERT_TRUE(g.WaitForWindow(kStartTimeout));
  XClassHint hint{};
  ASSERT_NE(XGetClassHint(g.display(), g.window(), &hint), 0);
  EXPECT_STREQ(hint.res_name, "tilora");
  EXPECT_STREQ(hint.res_class, "Tilora");
  XFree(hint.res_name);
  XFree(hint.res_class);
  EXPECT_EQ(g.WindowTitle(), "Tilora by Quendal");
}

TEST_F(WindowStartTest, TheStartScaleSetsTheFirstSize) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> env;
    int width;
    int height;
  };
  const Case cases[] = {
      {{}, {}, 640, 480},
      {{"--scale", "2"}, {}, 1280, 960},
      {{}, {{"GDK_SCALE", "2"}}, 1280, 960},
      {{"--scale=1"}, {{"GDK_SCALE", "2"}}, 640, 480},
      {{}, {{"GDK_SCALE", "x"}}, 640, 480},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.args.size()) + " arguments, " +
                             std::to_string(c.env.size()) + " variables";
    GameProcess g;
    ASSERT_TRUE(g.Start(With(c.args, c.env))) << g.error();
    ASSERT_TRUE(g.WaitForWindow(kStartTimeout)) << what;
    ASSERT_TRUE(g.WaitFor([&](const Frame& f) { return f.width() == c.width; }, kStartTimeout))
        << what;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    ASSERT_TRUE(g.WindowGeometry(&x, &y, &w, &h));
    EXPECT_EQ(w, c.width) << what;
    EXPECT_EQ(h, c.height) << what;
  }
}

TEST_F(WindowStartTest, ABadScaleIsOneLineOnStderrAndStatusTwo) {
  for (const char* bad : {"0", "x", "17", "2.5", ""}) {
    GameProcess g;
    ASSERT_TRUE(g.Start(With({"--scale", bad}, {}))) << g.error();
    int status = 0;
    ASSERT_TRUE(g.WaitForExit(kStartTimeout, &status)) << "--scale " << bad;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << "--scale " << bad;
    const std::string out = g.Output();
    EXPECT_NE(out.find("--scale"), std::string::npos) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  }
}

}  // namespace
}  // namespace e2e
