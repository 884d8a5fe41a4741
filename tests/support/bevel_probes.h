// SPDX-License-Identifier: MIT
// Where to look at a raised bevel (light strips at the top and the left,
// dark ones at the bottom and the right), for the in-process and the
// end-to-end tests alike: no GL, no game.
#ifndef TILORA_TESTS_SUPPORT_BEVEL_PROBES_H
#define TILORA_TESTS_SUPPORT_BEVEL_PROBES_H

#include <string>
#include <vector>

enum class BevelShows { kLight, kDark, kInside };

// A point of the screen (y up) and what the bevel shows there.
struct BevelProbe {
  std::string where;
  int x;
  int y;
  BevelShows shows;
  bool innermost;  // on the strip's innermost row or column
};

// The bevel `width` pixels wide along the inside edges of the w x h pixels
// whose lower-left pixel is (left, bottom): at the middle of each side,
// every row or column of its strip, outermost first, then the first one
// inside the strip.
inline std::vector<BevelProbe> RaisedBevelProbes(int left, int bottom, int w, int h, int width) {
  const int mx = left + w / 2;
  const int my = bottom + h / 2;
  struct Side {
    const char* name;
    int x, y;    // the outermost pixel at the middle of the side
    int dx, dy;  // one pixel inwards
    BevelShows shows;
  };
  const Side sides[] = {
      {"top", mx, bottom + h - 1, 0, -1, BevelShows::kLight},
      {"left", left, my, 1, 0, BevelShows::kLight},
      {"bottom", mx, bottom, 0, 1, BevelShows::kDark},
      {"right", left + w - 1, my, -1, 0, BevelShows::kDark},
  };
  std::vector<BevelProbe> probes;
  for (const Side& s : sides) {
    for (int i = 0; i <= width; ++i) {
      const std::string where =
          std::string(s.name) +
          (i == width ? " strip, inside it" : " strip, row or column " + std::to_string(i));
      probes.push_back(BevelProbe{where, s.x + i * s.dx, s.y + i * s.dy,
                                  i == width ? BevelShows::kInside : s.shows, i == width - 1});
    }
  }
  return probes;
}

#endif
