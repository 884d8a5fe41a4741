// SPDX-License-Identifier: MIT
// The thumbnail, exactly: NEW_HELPVIEW_RECORD must give, byte for byte, what
// GLU's gluScaleImage makes of the picture area (520 x 425 to 90 x 74), for
// pictures that hold every byte value and for the extremes of the averaging.
#include <GL/glu.h>
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "puzzle/puzzle.h"
#include "shell/shell.h"
#include "support/test_support.h"
#include "widgets/screen.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr int kW = 520;
constexpr int kH = 425;

// A picture area, RGB rows from the bottom, from a rule per pixel and
// component.
Bytes Area(const std::function<unsigned char(int x, int y, int k)>& rule) {
  Bytes out(static_cast<size_t>(kW) * kH * 3);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      for (int k = 0; k < 3; ++k) out[(static_cast<size_t>(y) * kW + x) * 3 + k] = rule(x, y, k);
    }
  }
  return out;
}

struct AreaCase {
  std::string label;
  Bytes area;
};

std::vector<AreaCase> Cases() {
  std::vector<AreaCase> cases;
  for (unsigned int seed : {0x2545F491u, 0x9E3779B9u, 7u}) {
    cases.push_back(
        {"noise " + std::to_string(seed), NoiseBytes(static_cast<size_t>(kW) * kH * 3, seed)});
  }
  cases.push_back({"all 255", Area([](int, int, int) { return 255; })});
  cases.push_back({"all 0", Area([](int, int, int) { return 0; })});
  cases.push_back({"all 1", Area([](int, int, int) { return 1; })});
  // Every value along the rows and the columns, in each component.
  cases.push_back({"ramps", Area([](int x, int y, int k) {
                     return static_cast<unsigned char>(k == 0 ? x : (k == 1 ? y : x + y));
                   })});
  // Only the last column and the top row lit: the edge boxes of the
  // averaging, where the picture's far edge meets the box's.
  cases.push_back({"far edges lit", Area([](int x, int y, int) {
                     return static_cast<unsigned char>(x == kW - 1 || y == kH - 1 ? 255 : 0);
                   })});
  cases.push_back({"near edges lit", Area([](int x, int y, int) {
                     return static_cast<unsigned char>(x == 0 || y == 0 ? 255 : 0);
                   })});
  // Alternating extremes: the sums at their largest spread.
  cases.push_back({"checkerboard", Area([](int x, int y, int k) {
                     return static_cast<unsigned char>((x + y + k) % 2 ? 255 : 0);
                   })});
  return cases;
}

// Puts an area on screen at the grid's place (114, 10).
void ShowArea(const Bytes& area) {
  SCREEN_DRAW();
  glPixelTransferi(GL_MAP_COLOR, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glRasterPos2i(114, 10);
  glDrawPixels(kW, kH, GL_RGB, GL_UNSIGNED_BYTE, area.data());
}

// GLU's miniature of the area, rows packed.
Bytes GluThumbnail(const Bytes& area) {
  Bytes out(static_cast<size_t>(kViewBytes));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  EXPECT_EQ(gluScaleImage(GL_RGB, kW, kH, GL_UNSIGNED_BYTE, area.data(), kViewWidth, kViewHeight,
                          GL_UNSIGNED_BYTE, out.data()),
            0);
  return out;
}

}  // namespace

TEST(ThumbnailExact, ByteForByteWhatGluScaleImageGives) {
  for (const AreaCase& c : Cases()) {
    SCOPED_TRACE(c.label);
    ResetGameState();
    ShowArea(c.area);
    ASSERT_EQ(ReadBlock(114, 10, kW, kH), c.area) << "the area did not reach the screen";
    const Bytes expected = GluThumbnail(c.area);
    memset(PuzzleView, 0x5A, sizeof PuzzleView);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);

    NEW_HELPVIEW_RECORD();

    int wrong = 0;
    for (int i = 0; i < kViewBytes; ++i) {
      if (PuzzleView[i] != expected[i] && ++wrong <= 3) {
        ADD_FAILURE() << "byte " << i << " (pixel " << (i / 3) % kViewWidth << ", row "
                      << i / 3 / kViewWidth << "): " << int(PuzzleView[i]) << " instead of "
                      << int(expected[i]);
      }
    }
    EXPECT_EQ(wrong, 0);
    // Both alignments are left at 1, the thumbnail's rows being 270 bytes.
    GLint pack = 0;
    GLint unpack = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    EXPECT_EQ(pack, 1);
    EXPECT_EQ(unpack, 1);
  }
}

// Every byte value reaches the thumbnail as itself where a box holds one
// value only: a picture of flat 104 x 85 tiles, each its own value.
TEST(ThumbnailExact, FlatTilesKeepTheirValue) {
  ResetGameState();
  const Bytes area = Area([](int x, int y, int k) {
    const int tile = (y / 85) * 5 + x / 104;
    return static_cast<unsigned char>((tile * 11 + k * 85) & 0xFF);
  });
  ShowArea(area);
  NEW_HELPVIEW_RECORD();
  // The middle of each tile's part of the miniature lies well inside it.
  for (int tile = 0; tile < 25; ++tile) {
    const int i = 18 * (tile % 5) + 9;
    const int j = static_cast<int>(14.8 * (tile / 5) + 7.4);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(PuzzleView[270 * j + 3 * i + k], (tile * 11 + k * 85) & 0xFF)
          << "tile " << tile << " component " << k;
    }
  }
}
