// SPDX-License-Identifier: MIT
// The screen's place in windows of any size, the mapping of window points
// to screen points, the full-screen toggle, and the word on standard error
// about how the screen is kept.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "shell/window.h"
#include "support/test_support.h"
#include "widgets/screen.h"

namespace {

TEST(ScreenPlace, LargestScaleThatFitsBothWaysCentred) {
  struct Case {
    int w, h;
    ScreenPlace place;
  };
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480, true}},
      {1280, 960, {0, 0, 1280, 960, true}},
      {1280, 1024, {0, 32, 1280, 960, true}},     // black above and below
      {1000, 800, {0, 25, 1000, 750, false}},     // fractional, smoothed
      {1920, 1080, {240, 0, 1440, 1080, false}},  // black left and right
      {1920, 1440, {0, 0, 1920, 1440, true}},
      {480, 360, {0, 0, 480, 360, false}},  // smaller than the screen
      {100, 480, {0, 202, 100, 75, false}},
      {1, 1, {0, 0, 1, 1, false}},
      {0, 0, {0, 0, 640, 480, true}},  // no window yet: as at scale 1
  };
  for (const Case& c : cases) {
    const ScreenPlace p = SCREEN_PLACE(c.w, c.h);
    EXPECT_EQ(p.left, c.place.left) << c.w << " x " << c.h;
    EXPECT_EQ(p.bottom, c.place.bottom) << c.w << " x " << c.h;
    EXPECT_EQ(p.width, c.place.width) << c.w << " x " << c.h;
    EXPECT_EQ(p.height, c.place.height) << c.w << " x " << c.h;
    EXPECT_EQ(p.whole, c.place.whole) << c.w << " x " << c.h;
  }
}

TEST(ScreenPoint, MapsWindowPointsAndRefusesTheBorder) {
  struct Case {
    int w, h;  // window
    int x, y;  // window point, y from the top
    bool inside;
    int sx, sy;  // screen point, y from the top
  };
  const Case cases[] = {
      {640, 480, 0, 0, true, 0, 0},
      {640, 480, 639, 479, true, 639, 479},
      {640, 480, 55, 80, true, 55, 80},  // scale 1: the point itself
      {640, 480, 640, 10, false, 0, 0},
      {640, 480, -1, 10, false, 0, 0},
      {1280, 960, 111, 161, true, 55, 80},
      {1280, 960, 1279, 959, true, 639, 479},
      {1280, 1024, 500, 31, false, 0, 0},  // the black band above
      {1280, 1024, 500, 32, true, 250, 0},
      {1280, 1024, 500, 991, true, 250, 479},
      {1280, 1024, 500, 992, false, 0, 0},  // the black band below
      {1920, 1080, 239, 500, false, 0, 0},
      {1920, 1080, 240, 0, true, 0, 0},
      {1920, 1080, 1679, 1079, true, 639, 479},
      {1920, 1080, 1680, 500, false, 0, 0},
      {480, 360, 479, 359, true, 639, 479},
      {480, 360, 3, 3, true, 4, 4},
  };
  for (const Case& c : cases) {
    SCREEN_RESHAPE(c.w, c.h);
    int sx = -7;
    int sy = -7;
    EXPECT_EQ(SCREEN_POINT(c.x, c.y, &sx, &sy), c.inside)
        << c.w << " x " << c.h << " at (" << c.x << ", " << c.y << ")";
    if (c.inside) {
      EXPECT_EQ(sx, c.sx) << c.w << " x " << c.h << " at (" << c.x << ", " << c.y << ")";
      EXPECT_EQ(sy, c.sy) << c.w << " x " << c.h << " at (" << c.x << ", " << c.y << ")";
    }
  }
  SCREEN_RESHAPE(640, 480);
}

TEST(ScreenFull, TogglesToTheWholeDisplayAndBackToTheSizeBefore) {
  const int screenW = glutGet(GLUT_SCREEN_WIDTH);
  const int screenH = glutGet(GLUT_SCREEN_HEIGHT);
  glutReshapeWindow(700, 500);
  ASSERT_TRUE(WindowBecomes(700, 500));
  ASSERT_FALSE(fullScreenShown());

  toggleFullScreen();
  EXPECT_TRUE(fullScreenShown());
  EXPECT_TRUE(WindowBecomes(screenW, screenH))
      << glutGet(GLUT_WINDOW_WIDTH) << " x " << glutGet(GLUT_WINDOW_HEIGHT);

  toggleFullScreen();
  EXPECT_FALSE(fullScreenShown());
  EXPECT_TRUE(WindowBecomes(700, 500))
      << glutGet(GLUT_WINDOW_WIDTH) << " x " << glutGet(GLUT_WINDOW_HEIGHT);

  glutReshapeWindow(640, 480);
  EXPECT_TRUE(WindowBecomes(640, 480));
}

// Runs GLUT's events until no toggle is in flight or owed, and the window
// has held its size for a moment, for at most 5 s.
bool ToggleSettles() {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  int heldW = -1;
  int heldH = -1;
  int held = 0;
  while (std::chrono::steady_clock::now() < end) {
    glutMainLoopEvent();
    const int w = glutGet(GLUT_WINDOW_WIDTH);
    const int h = glutGet(GLUT_WINDOW_HEIGHT);
    held = w == heldW && h == heldH ? held + 1 : 0;
    heldW = w;
    heldH = h;
    if (fullScreenSettled() && held >= 10) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

TEST(ScreenFull, PressesFastEndAsTheirCountSaysAtTheSizeBefore) {
  const int screenW = glutGet(GLUT_SCREEN_WIDTH);
  const int screenH = glutGet(GLUT_SCREEN_HEIGHT);
  glutReshapeWindow(700, 500);
  ASSERT_TRUE(WindowBecomes(700, 500));
  for (int presses : {1, 2, 11, 50}) {
    ASSERT_FALSE(fullScreenShown());
    // As fast as a held key repeats and faster: 0 to 40 ms apart, GLUT's
    // events running between them, so that presses fall both before and
    // after the window's answer to a toggle.
    for (int i = 0; i < presses; ++i) {
      const auto next =
          std::chrono::steady_clock::now() + std::chrono::milliseconds(i * 7 % 5 * 10);
      while (std::chrono::steady_clock::now() < next) glutMainLoopEvent();
      toggleFullScreen();
    }
    ASSERT_TRUE(ToggleSettles()) << presses << " presses";
    const bool full = presses % 2 == 1;
    EXPECT_EQ(fullScreenShown(), full) << presses << " presses";
    EXPECT_EQ(glutGet(GLUT_WINDOW_WIDTH), full ? screenW : 700) << presses << " presses";
    EXPECT_EQ(glutGet(GLUT_WINDOW_HEIGHT), full ? screenH : 500) << presses << " presses";
    if (full) {
      // Once more, alone: back to the size before the first.
      toggleFullScreen();
      ASSERT_TRUE(ToggleSettles()) << presses << " presses";
      EXPECT_FALSE(fullScreenShown());
      EXPECT_EQ(glutGet(GLUT_WINDOW_WIDTH), 700) << presses << " presses, then one";
      EXPECT_EQ(glutGet(GLUT_WINDOW_HEIGHT), 500) << presses << " presses, then one";
    }
  }
  glutReshapeWindow(640, 480);
  EXPECT_TRUE(WindowBecomes(640, 480));
}

// Which way the screen was made is said on standard error with
// TILORA_DEBUG=1, and only then.
TEST(ScreenOpen, SaysItsWayOnlyWhenAskedTo) {
  struct Case {
    const char* debug;  // nullptr: not set
    bool says;
  };
  const Case cases[] = {{nullptr, false}, {"0", false}, {"", false}, {"1", true}};
  for (const Case& c : cases) {
    if (c.debug != nullptr) {
      setenv("TILORA_DEBUG", c.debug, 1);
    } else {
      unsetenv("TILORA_DEBUG");
    }
    testing::internal::CaptureStderr();
    const bool opened = SCREEN_OPEN();
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(opened);
    if (!c.says) {
      EXPECT_EQ(said, "") << (c.debug != nullptr ? c.debug : "(unset)");
      continue;
    }
    const bool flipped = screenWay() == ScreenWay::kFlippedTexture;
    EXPECT_NE(said.find(flipped ? "flipped BGRA texture" : "RGBA renderbuffer"), std::string::npos)
        << said;
    EXPECT_NE(said.find(screenCopySubBuffer() != nullptr ? "show only what changed"
                                                         : "every present shows the whole"),
              std::string::npos)
        << said;
    EXPECT_EQ(said.back(), '\n');
  }
  unsetenv("TILORA_DEBUG");
}

}  // namespace
