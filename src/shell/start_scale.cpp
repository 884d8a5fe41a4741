// SPDX-License-Identifier: MIT
#include "shell/start_scale.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
  if (xftDpi != nullptr) {
    char* end = nullptr;
    const double dpi = strtod(xftDpi, &end);
    if (end != xftDpi && dpi >= 2 * kBaseDpi) {
      return dpi >= kMaxStartScale * kBaseDpi ? kMaxStartScale : static_cast<int>(dpi / kBaseDpi);
    }
  }
  return 1;
}
