// SPDX-License-Identifier: MIT
// The window's first scale: how many window pixels each pixel of the
// 640 x 480 screen starts as, from the command line, GDK_SCALE or Xft.dpi.
// Pure: no X, no GL.
#ifndef TILORA_SHELL_START_SCALE_H
#define TILORA_SHELL_START_SCALE_H

#include <cstddef>

// The largest start scale taken: 16 x 640 still fits an X window.
constexpr int kMaxStartScale = 16;

// Takes "--scale N" or "--scale=N" out of argv (argc shortened, argv[argc]
// stays nullptr). Returns 0 when the option is not given, N when N is a
// whole number from 1 to kMaxStartScale, and -1 for a bad or missing value,
// with a one-line message (no newline) in error.
int SCALE_OPTION(int* argc, char** argv, char* error, size_t errorSize);

// The start scale: the option when given (> 0), else GDK_SCALE when it is a
// whole number from 1 to kMaxStartScale, else the X resource Xft.dpi / 96
// rounded down when that is 2 or more (at most kMaxStartScale), else 1.
// Xft.dpi counts only as a plain positive decimal number ("192", "144.5",
// blanks around it allowed); anything else ("0x300", "300abc", "inf",
// "1e400", "-192") is as if it were not set. gdkScale and xftDpi may be
// nullptr (not set).
int START_SCALE(int option, const char* gdkScale, const char* xftDpi);

// The part of the X screen that windows may take, in pixels.
struct ScreenArea {
  int width;
  int height;
};

// The work area of the current desktop from the root window's
// _NET_WORKAREA (x, y, width and height for each desktop, `count` values
// in all), within the X screen; the X screen itself when the property is
// missing (workArea nullptr), too short or of no size.
ScreenArea START_AREA(const long* workArea, size_t count, long desktop, int screenWidth,
                      int screenHeight);

// A scale the game chose by itself (not --scale) made small enough for the
// window to fit the area: the largest whole scale up to `scale` whose
// window (640 x 480 times it) fits, and 1 when none does. An area of no
// size leaves the scale as it is.
int START_SCALE_FIT(int scale, ScreenArea area);

#endif
