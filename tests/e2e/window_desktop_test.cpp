// SPDX-License-Identifier: MIT
// The window among the others on a desktop, each on an X display of the
// test's own: F11 pressed any number of times fast comes back, with and
// without a window manager; the window carries the game's icon and asks for
// a smallest size; the start scale from Xft.dpi and GDK_SCALE fits a small
// screen.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game_process.h"
#include "play_support.h"
#include "private_display.h"

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

// Where the window stands on the root and its size.
struct Geometry {
  int x;
  int y;
  int width;
  int height;
};

bool operator==(const Geometry& a, const Geometry& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

std::ostream& operator<<(std::ostream& os, const Geometry& g) {
  return os << g.width << " x " << g.height << " at (" << g.x << ", " << g.y << ")";
}

Geometry GeometryOf(const GameProcess& g) {
  Geometry r{-1, -1, -1, -1};
  g.WindowGeometry(&r.x, &r.y, &r.width, &r.height);
  return r;
}

// Waits until the window's geometry has held for `still` (at most 15 s in
// all) and returns it.
Geometry Settled(const GameProcess& g, Millis still) {
  Geometry last = GeometryOf(g);
  auto since = Clock::now();
  const auto end = since + std::chrono::seconds(15);
  while (Clock::now() < end) {
    std::this_thread::sleep_for(Millis(50));
    const Geometry now = GeometryOf(g);
    if (!(now == last)) {
      last = now;
      since = Clock::now();
    } else if (Clock::now() - since >= still) {
      break;
    }
  }
  return last;
}

// ---------------------------------------------------------------------------
// F11, pressed fast.

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// Longer than a toggle may take before the game counts it as done.
constexpr Millis kToggleSettled{2500};

struct Storm {
  int presses;
  bool windowManager;
};

void PrintTo(const Storm& s, std::ostream* os) {
  *os << s.presses << " presses " << (s.windowManager ? "under openbox" : "without a WM");
}

class FullScreenStormTest : public testing::TestWithParam<Storm> {};

TEST_P(FullScreenStormTest, EndsAsTheCountSaysAtTheSizeBeforeAndF11StillWorks) {
  const Storm storm = GetParam();
  PrivateDisplay x(kScreenWidth, kScreenHeight, storm.windowManager);
  ASSERT_TRUE(x.ok()) << x.error();
  ScratchFolder work("tilora-e2e-full");
  GameProcess g;
  ASSERT_TRUE(g.HasDisplay());
  ASSERT_TRUE(g.Start(GameLaunch(work))) << g.error();
  ASSERT_TRUE(g.WaitForMainScreen(kStartTimeout)) << g.error();

  const Geometry before = Settled(g, Millis(500));
  const Geometry full{0, 0, kScreenWidth, kScreenHeight};
  ASSERT_EQ(before.width, GameProcess::kWidth);
  g.Focus();
  // As fast as a held key repeats and faster: 0 to 40 ms apart, so that
  // presses fall both before and after the window's answer to a toggle.
  for (int i = 0; i < storm.presses; ++i) {
    if (i > 0) std::this_thread::sleep_for(Millis(i * 7 % 5 * 10));
    g.FakeKey("F11");
  }

  const bool endsFull = storm.presses % 2 == 1;
  const Geometry first = Settled(g, kToggleSettled);
  EXPECT_EQ(first, endsFull ? full : before);

  // F11 once more, alone: the other way.
  g.FakeKey("F11");
  const Geometry second = Settled(g, kToggleSettled);
  EXPECT_EQ(second, endsFull ? before : full);
  EXPECT_TRUE(g.Running()) << g.Output();
}

INSTANTIATE_TEST_SUITE_P(Presses, FullScreenStormTest,
                         testing::Values(Storm{1, false}, Storm{2, false}, Storm{11, false},
                                         Storm{50, false}, Storm{1, true}, Storm{2, true},
                                         Storm{11, true}, Storm{50, true}),
                         [](const testing::TestParamInfo<Storm>& info) {
                           return std::to_string(info.param.presses) +
                                  (info.param.windowManager ? "UnderOpenbox" : "WithoutWm");
                         });

// ---------------------------------------------------------------------------
// The icon and the smallest size.

// The icon as the build drew it for the menu entry: the PNG file's pixels
// as 0xAARRGGBB words, read through ImageMagick; empty when it cannot be.
std::vector<unsigned long> IconFile(int size) {
  const std::string path = std::string(TILORA_ICON_DIR) + "/" + std::to_string(size) + "x" +
                           std::to_string(size) + "/tilora.png";
  const std::string command = "convert 'png:" + path + "' -depth 8 rgba:-";
  FILE* in = popen(command.c_str(), "r");
  if (in == nullptr) return {};
  std::vector<unsigned char> rgba(static_cast<size_t>(size) * size * 4);
  const size_t got = fread(rgba.data(), 1, rgba.size(), in);
  if (pclose(in) != 0 || got != rgba.size()) return {};
  std::vector<unsigned long> words;
  for (size_t i = 0; i < rgba.size(); i += 4) {
    words.push_back(static_cast<unsigned long>(rgba[i + 3]) << 24 |
                    static_cast<unsigned long>(rgba[i]) << 16 |
                    static_cast<unsigned long>(rgba[i + 1]) << 8 | rgba[i + 2]);
  }
  return words;
}

// A 32-bit property of the window, as the numbers it holds.
std::vector<unsigned long> Cardinals(Display* display, Window window, const char* name) {
  const Atom property = XInternAtom(display, name, False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> values;
  if (XGetWindowProperty(display, window, property, 0, 1 << 22, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) == Success &&
      data != nullptr && format == 32) {
    const long* items = reinterpret_cast<const long*>(data);
    for (unsigned long i = 0; i < count; ++i) {
      values.push_back(static_cast<unsigned long>(items[i]) & 0xffffffffUL);
    }
  }
  if (data != nullptr) XFree(data);
  return values;
}

std::vector<int> IconSizes() {
  std::vector<int> sizes;
  std::istringstream in(TILORA_ICON_SIZES);
  for (int size = 0; in >> size;) sizes.push_back(size);
  return sizes;
}

TEST(WindowIconTest, TheWindowCarriesTheGamesIconAtEverySizeTheMenuEntryHas) {
  PrivateDisplay x(kScreenWidth, kScreenHeight, false);
  ASSERT_TRUE(x.ok()) << x.error();
  ScratchFolder work("tilora-e2e-icon");
  GameProcess g;
  ASSERT_TRUE(g.Start(GameLaunch(work))) << g.error();
  // The window's properties are set before anything is drawn into it.
  ASSERT_TRUE(g.WaitForMainScreen(kStartTimeout)) << g.error();

  const std::vector<unsigned long> icon = Cardinals(g.display(), g.window(), "_NET_WM_ICON");
  const std::vector<int> sizes = IconSizes();
  ASSERT_FALSE(sizes.empty());
  size_t at = 0;
  for (int size : sizes) {
    ASSERT_LE(at + 2, icon.size()) << "no icon of " << size;
    EXPECT_EQ(icon[at], static_cast<unsigned long>(size));
    EXPECT_EQ(icon[at + 1], static_cast<unsigned long>(size));
    at += 2;
    const size_t pixels = static_cast<size_t>(size) * size;
    ASSERT_LE(at + pixels, icon.size()) << "the icon of " << size << " is cut short";
    const std::vector<unsigned long> file = IconFile(size);
    ASSERT_EQ(file.size(), pixels) << "cannot read the " << size << " icon file";
    size_t differ = 0;
    unsigned long opaque = 0;
    for (size_t i = 0; i < pixels; ++i) {
      differ += icon[at + i] != file[i];
      opaque += (icon[at + i] >> 24) == 0xff;
    }
    EXPECT_EQ(differ, 0u) << "pixels of the " << size << " icon differ from its file";
    EXPECT_GT(opaque, pixels / 2) << "the " << size << " icon is mostly transparent";
    at += pixels;
  }
  EXPECT_EQ(at, icon.size()) << "more in the icon than the sizes of the menu entry";
}

TEST(WindowSmallestTest, AskedOfTheWindowManagerWhichKeepsIt) {
  PrivateDisplay x(kScreenWidth, kScreenHeight, true);
  ASSERT_TRUE(x.ok()) << x.error();
  ScratchFolder work("tilora-e2e-small");
  GameProcess g;
  ASSERT_TRUE(g.Start(GameLaunch(work))) << g.error();
  ASSERT_TRUE(g.WaitForMainScreen(kStartTimeout)) << g.error();

  XSizeHints hints{};
  long supplied = 0;
  ASSERT_NE(XGetWMNormalHints(g.display(), g.window(), &hints, &supplied), 0);
  EXPECT_TRUE(hints.flags & PMinSize);
  EXPECT_EQ(hints.min_width, 320);
  EXPECT_EQ(hints.min_height, 240);

  // Asked for a sliver, the window manager gives no less than the
  // smallest size, and the game draws at the size it gets.
  XResizeWindow(g.display(), g.window(), 120, 60);
  XSync(g.display(), False);
  const Geometry got = Settled(g, Millis(500));
  EXPECT_EQ(got.width, 320) << got;
  EXPECT_EQ(got.height, 240) << got;
  EXPECT_TRUE(g.WaitFor(
      [](const Frame& f) {
        // The menu column's grey at half size, beside the New button.
        return f.width() == 320 && f.At(50, 240 - 150) == kFaceGrey;
      },
      kScreenTimeout));
  EXPECT_TRUE(g.Running()) << g.Output();
}

// ---------------------------------------------------------------------------
// The start scale against a small screen.

struct StartCase {
  const char* what;
  const char* xftDpi;    // nullptr: no Xft.dpi resource
  const char* gdkScale;  // nullptr: unset
  std::vector<std::string> args;
  std::vector<long> workArea;  // _NET_WORKAREA, empty: none
  long desktop;                // _NET_CURRENT_DESKTOP, -1: none
  int scale;
};

TEST(StartScaleScreenTest, TheDesktopsScaleFitsTheScreenTheOptionIsTaken) {
  // Scale 2 (1280 x 960) fits this screen, 3 (1920 x 1440) does not.
  constexpr int kWidth = 1400;
  constexpr int kHeight = 1100;
  PrivateDisplay x(kWidth, kHeight, false);
  ASSERT_TRUE(x.ok()) << x.error();
  const StartCase cases[] = {
      {"nothing set", nullptr, nullptr, {}, {}, -1, 1},
      {"Xft.dpi 96", "96", nullptr, {}, {}, -1, 1},
      {"Xft.dpi 192", "192", nullptr, {}, {}, -1, 2},
      {"Xft.dpi 192.0", "192.0", nullptr, {}, {}, -1, 2},
      {"Xft.dpi 288: 3 does not fit", "288", nullptr, {}, {}, -1, 2},
      {"Xft.dpi 10000", "10000", nullptr, {}, {}, -1, 2},
      {"Xft.dpi inf", "inf", nullptr, {}, {}, -1, 1},
      {"Xft.dpi 1e400", "1e400", nullptr, {}, {}, -1, 1},
      {"Xft.dpi 0x300", "0x300", nullptr, {}, {}, -1, 1},
      {"Xft.dpi 300abc", "300abc", nullptr, {}, {}, -1, 1},
      {"Xft.dpi -192", "-192", nullptr, {}, {}, -1, 1},
      {"GDK_SCALE 3: 3 does not fit", nullptr, "3", {}, {}, -1, 2},
      {"GDK_SCALE 2 over Xft.dpi 96", "96", "2", {}, {}, -1, 2},
      {"--scale 3 is the player's", "192", nullptr, {"--scale", "3"}, {}, -1, 3},
      {"a work area 900 high", "192", nullptr, {}, {0, 0, 1400, 900}, 0, 1},
      {"the work area of desktop 1", "192", nullptr, {}, {0, 0, 1400, 1100, 0, 0, 1400, 700}, 1, 1},
      {"the work area of desktop 0", "192", nullptr, {}, {0, 0, 1400, 1100, 0, 0, 1400, 700}, 0, 2},
  };
  for (const StartCase& c : cases) {
    x.SetResources(c.xftDpi == nullptr ? "" : std::string("Xft.dpi:\t") + c.xftDpi + "\n");
    x.SetRootCardinals("_NET_WORKAREA", c.workArea.data(), static_cast<int>(c.workArea.size()));
    x.SetRootCardinals("_NET_CURRENT_DESKTOP", &c.desktop, c.desktop < 0 ? 0 : 1);

    ScratchFolder work("tilora-e2e-scale");
    Launch launch = GameLaunch(work);
    launch.args = c.args;
    if (c.gdkScale != nullptr) launch.setEnv.emplace_back("GDK_SCALE", c.gdkScale);
    GameProcess g;
    ASSERT_TRUE(g.Start(launch)) << g.error();
    ASSERT_TRUE(g.WaitForWindow(kStartTimeout)) << c.what << ": " << g.error();
    const Geometry got = Settled(g, Millis(300));
    EXPECT_EQ(got.width, GameProcess::kWidth * c.scale) << c.what;
    EXPECT_EQ(got.height, GameProcess::kHeight * c.scale) << c.what;
  }
}

}  // namespace
}  // namespace e2e
