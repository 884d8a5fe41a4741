// SPDX-License-Identifier: MIT
// The picture on screen, exactly: a picture file read by NEW_LOAD and drawn
// by NEW_DRAW must leave every pixel of the window as drawing the file's
// pixels as points of size 2 does (the picture's design), for pictures that
// hold every byte value, grey ones, short files and files with comments.
// The points are drawn by the test itself from the bytes it wrote into the
// file, and where each point lands is also worked out without GL.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "picture/picture.h"
#include "shell/shell.h"
#include "support/test_support.h"
#include "widgets/screen.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr int kW = 520;
constexpr int kH = 425;
constexpr int kVertexLeft = 114;   // the picture's first column
constexpr int kVertexBottom = 10;  // its last row

struct PictureCase {
  const char* label;
  std::string header;
  Bytes samples;  // as they follow the header in the file
  bool grey;
};

// The picture the file stands for, RGB rows top first: samples past the
// end of a short file are 255.
Bytes PictureOf(const PictureCase& c) {
  Bytes out(static_cast<size_t>(kW) * kH * 3);
  for (size_t p = 0; p < static_cast<size_t>(kW) * kH; ++p) {
    for (size_t k = 0; k < 3; ++k) {
      const size_t at = c.grey ? p : 3 * p + k;
      out[3 * p + k] = at < c.samples.size() ? c.samples[at] : 255;
    }
  }
  return out;
}

std::vector<PictureCase> Cases() {
  const size_t colour = static_cast<size_t>(kW) * kH * 3;
  const size_t grey = static_cast<size_t>(kW) * kH;
  Bytes shortColour = NoiseBytes(colour, 0x9E3779B9u);
  shortColour.resize(colour / 3 + 7);  // ends inside a pixel
  return {
      {"colour noise", "P6\n520 425\n255\n", NoiseBytes(colour, 0x2545F491u), false},
      {"grey noise", "P5\n520 425\n255\n", NoiseBytes(grey, 0x12345678u), true},
      {"colour, cut short", "P6\n520 425\n255\n", shortColour, false},
      {"colour with comments", "P6\n# made by hand\n520 # wide\n425\n# max\n255\n",
       NoiseBytes(colour, 0xCAFEF00Du), false},
      {"grey, cut short, with a comment", "P5 #grey\n520 425 255\n", NoiseBytes(grey / 2, 77u),
       true},
  };
}

// What the picture's design draws: every pixel a point of size 2, rows
// from the bottom up, each left to right, then the black outline of the
// play area. Into the back buffer, then presented.
void DrawAsPoints(const Bytes& picture) {
  SCREEN_DRAW();
  glPointSize(2.0f);
  glBegin(GL_POINTS);
  for (int i = 0; i < kH; ++i) {
    const unsigned char* row = picture.data() + static_cast<size_t>(kH - 1 - i) * kW * 3;
    for (int j = 0; j < kW; ++j) {
      glColor3ub(row[3 * j], row[3 * j + 1], row[3 * j + 2]);
      glVertex2i(kVertexLeft + j, kVertexBottom + i);
    }
  }
  glEnd();
  glPointSize(1.0f);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glColor3f(0.0f, 0.0f, 0.0f);
  glBegin(GL_QUADS);
  glVertex2i(PLAY_WINDOW.left, PLAY_WINDOW.bottom);
  glVertex2i(PLAY_WINDOW.right, PLAY_WINDOW.bottom);
  glVertex2i(PLAY_WINDOW.right, PLAY_WINDOW.top);
  glVertex2i(PLAY_WINDOW.left, PLAY_WINDOW.top);
  glEnd();
  glutSwapBuffers();
}

// The picture pixel whose point is drawn last over screen pixel (x, y): a
// point covers its vertex's pixel and those left of and below it, and the
// one drawn last is up and to the right, or the nearest inside the picture.
Rgb LastPointColour(const Bytes& picture, int x, int y) {
  const int vx = std::min(x + 1, kVertexLeft + kW - 1);
  const int vy = std::min(y + 1, kVertexBottom + kH - 1);
  const unsigned char* p =
      picture.data() +
      (static_cast<size_t>(kVertexBottom + kH - 1 - vy) * kW + (vx - kVertexLeft)) * 3;
  return Rgb{p[0], p[1], p[2]};
}

// Pixels of two whole-window snapshots that differ; the first in *where.
long Differences(const Bytes& a, const Bytes& b, std::string* where) {
  long n = 0;
  for (size_t i = 0; i + 2 < a.size(); i += 3) {
    if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) {
      if (n++ == 0) {
        const size_t pixel = i / 3;
        *where = "(" + std::to_string(pixel % 640) + ", " + std::to_string(pixel / 640) + ")";
      }
    }
  }
  return a.size() == b.size() ? n : -1;
}

}  // namespace

TEST(PictureDrawExact, EveryPixelOfTheWindowAsThePointsLeaveIt) {
  for (const PictureCase& c : Cases()) {
    SCOPED_TRACE(c.label);
    ResetGameState();
    ScratchDir dir;
    WriteFile("pic.ppm", c.header + std::string(c.samples.begin(), c.samples.end()));
    const Bytes picture = PictureOf(c);

    FillScreen(kMagenta);
    DrawAsPoints(picture);
    const Bytes points = ReadBlock(0, 0, 640, 480);

    FillScreen(kMagenta);
    ASSERT_EQ(NEW_LOAD("pic.ppm"), 0);
    NEW_DRAW();
    const Bytes game = ReadBlock(0, 0, 640, 480);

    std::string where;
    EXPECT_EQ(Differences(points, game, &where), 0) << "first at " << where;

    // The same inside the outline without GL: x 113..632, y 9..433.
    int wrong = 0;
    for (int y = 9; y <= 433; ++y) {
      for (int x = 113; x <= 632; ++x) {
        const unsigned char* p = &game[(static_cast<size_t>(y) * 640 + x) * 3];
        const Rgb want = LastPointColour(picture, x, y);
        if ((Rgb{p[0], p[1], p[2]}) != want && ++wrong <= 3)
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") is not " << want;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// NEW_DRAW needs no particular unpack alignment and leaves the one it found.
TEST(PictureDrawExact, AnyUnpackAlignmentGivesTheSamePixels) {
  ResetGameState();
  const Bytes noise = NoiseBytes(static_cast<size_t>(kPictureBytes), 0x0BADBEEFu);
  std::copy(noise.begin(), noise.end(), PuzzleData);
  FillScreen(kMagenta);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  NEW_DRAW();
  const Bytes atOne = ReadBlock(0, 0, 640, 480);
  for (int alignment : {2, 4, 8}) {
    SCOPED_TRACE(alignment);
    FillScreen(kMagenta);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    NEW_DRAW();
    GLint left = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &left);
    EXPECT_EQ(left, alignment);
    std::string where;
    EXPECT_EQ(Differences(atOne, ReadBlock(0, 0, 640, 480), &where), 0) << "first at " << where;
  }
}
