// SPDX-License-Identifier: MIT
// One colour of a pixel as read back, and the colours the game draws with;
// shared by the in-process tests and the end-to-end tests.
#ifndef TILORA_TESTS_SUPPORT_RGB_H
#define TILORA_TESTS_SUPPORT_RGB_H

#include <ostream>

struct Rgb {
  int r;
  int g;
  int b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Rgb& o) const { return !(*this == o); }
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kFaceGrey{153, 153, 153};    // 0.6
constexpr Rgb kLightGrey{204, 204, 204};   // 0.8
constexpr Rgb kShadowGrey{102, 102, 102};  // 0.4
constexpr Rgb kLightRed{255, 128, 128};    // (1.0, 0.5, 0.5), Exit's face
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kMagenta{255, 0, 255};

#endif
