// SPDX-License-Identifier: MIT
#include "shell/start_scale.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/sizes.h"

namespace {

constexpr char kOption[] = "--scale";
constexpr int kBaseDpi = 96;

// A whole number from 1 to kMaxStartScale, the text nothing else; 0 if not.
int wholeScale(const char* text) {
  if (text == nullptr || *text < '0' || *text > '9') return 0;
  errno = 0;
  char* end = nullptr;
  const long value = strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || value < 1 || value > kMaxStartScale) return 0;
  return static_cast<int>(value);
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Xft.dpi as a whole number of dots per inch, rounded down, when it is a
// plain positive decimal number (digits, at most one point, a digit at
// least, blanks around it); 0 when it is anything else. Large values stop
// growing at `limit`, so no value overflows.
long plainDpi(const char* text, long limit) {
  if (text == nullptr) return 0;
  const char* p = text;
  while (isBlank(*p)) ++p;
  long whole = 0;
  bool digits = false;
  bool fraction = false;  // a non-zero digit after the point
  bool point = false;
  for (; *p != '\0' && !isBlank(*p); ++p) {
    if (*p == '.' && !point) {
      point = true;
    } else if (*p >= '0' && *p <= '9') {
      digits = true;
      if (point) {
        fraction = fraction || *p != '0';
      } else if (whole < limit) {
        whole = whole * 10 + (*p - '0');
      }
    } else {
      return 0;
    }
  }
  while (isBlank(*p)) ++p;
  if (*p != '\0' || !digits) return 0;
  if (whole == 0 && !fraction) return 0;  // not positive
  return whole;
}

}  // namespace

int SCALE_OPTION(int* argc, char** argv, char* error, size_t errorSize) {
  int scale = 0;
  int kept = 1;
  for (int i = 1; i < *argc; ++i) {
    const char* arg = argv[i];
    const char* value = nullptr;
    const size_t n = sizeof kOption - 1;
    if (strcmp(arg, kOption) == 0) {
      value = i + 1 < *argc ? argv[++i] : nullptr;
    } else if (strncmp(arg, kOption, n) == 0 && arg[n] == '=') {
      value = arg + n + 1;
    } else {
      argv[kept++] = argv[i];
      continue;
    }
    scale = wholeScale(value);
    if (scale == 0) {
      if (value == nullptr) {
        snprintf(error, errorSize, "tilora: --scale needs a whole number from 1 to %d",
                 kMaxStartScale);
      } else {
        snprintf(error, errorSize, "tilora: --scale %.40s: not a whole number from 1 to %d", value,
                 kMaxStartScale);
      }
      return -1;
    }
  }
  *argc = kept;
  argv[kept] = nullptr;
  return scale;
}

int START_SCALE(int option, const char* gdkScale, const char* xftDpi) {
  if (option > 0) return option;
  const int gdk = wholeScale(gdkScale);
  if (gdk > 0) return gdk;
  const long limit = static_cast<long>(kMaxStartScale) * kBaseDpi;
  const long dpi = plainDpi(xftDpi, limit);
  if (dpi >= 2 * kBaseDpi) {
    return dpi >= limit ? kMaxStartScale : static_cast<int>(dpi / kBaseDpi);
  }
  return 1;
}

ScreenArea START_AREA(const long* workArea, size_t count, long desktop, int screenWidth,
                      int screenHeight) {
  ScreenArea area{screenWidth, screenHeight};
  if (workArea == nullptr) return area;
  // The current desktop's, else the first desktop's.
  size_t at = 0;
  if (desktop >= 0 && static_cast<unsigned long>(desktop) < count / 4) {
    at = static_cast<size_t>(desktop) * 4;
  }
  if (count < at + 4) return area;
  const long width = workArea[at + 2];
  const long height = workArea[at + 3];
  if (width <= 0 || height <= 0) return area;
  if (width < area.width) area.width = static_cast<int>(width);
  if (height < area.height) area.height = static_cast<int>(height);
  return area;
}

int START_SCALE_FIT(int scale, ScreenArea area) {
  if (area.width <= 0 || area.height <= 0) return scale;
  int fit = scale;
  while (fit > 1 && (static_cast<long>(kWindowWidth) * fit > area.width ||
                     static_cast<long>(kWindowHeight) * fit > area.height)) {
    --fit;
  }
  return fit < 1 ? 1 : fit;
}
