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
// rounded down when that is 2 or more, else 1. gdkScale and xftDpi may be
// nullptr (not set).
int START_SCALE(int option, const char* gdkScale, const char* xftDpi);

#endif
