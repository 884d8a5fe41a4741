// SPDX-License-Identifier: MIT
#include "support/pixel_checks.h"
#include "widgets/screen.h"

#include <GL/glut.h>

#include <algorithm>
#include <sstream>

namespace {

// Turns what the game drew into sets of pixel coordinates that tests can compare. A Snapshot
// copies the back buffer into memory once, and its queries read that copy, so later drawing does
// not change them. TextAt relies on this: it draws the expected text over the same back buffer to
// learn its pixels.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

std::string Describe(const PixelSet& s) {
  if (s.empty()) return "none";
  // The bounds start inverted, so the first pixel replaces all four.
  int minX = kWidth, maxX = -1, minY = kHeight, maxY = -1;
  for (const auto& p : s) {
    minX = std::min(minX, p.first);
    maxX = std::max(maxX, p.first);
    minY = std::min(minY, p.second);
    maxY = std::max(maxY, p.second);
  }
  std::ostringstream os;
  os << s.size() << " pixels in columns " << minX << ".." << maxX << ", rows " << minY << ".."
     << maxY;
  return os.str();
}

}  // namespace

Rect TextBox(int x, int y, int n) { return Rect{x, y - 3, 8 * n, 14}; }

// Moves every edge outwards by the same amount: {10, 10, 8, 14} grown by 2 becomes {8, 8, 12, 18}.
Rect Grow(Rect r, int by) { return Rect{r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

Snapshot::Snapshot() : rgb_(ReadBlock(0, 0, kWidth, kHeight)) {}

Rgb Snapshot::At(int x, int y) const {
  // No real colour has a negative part, so a point outside the window matches none.
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return Rgb{-1, -1, -1};
  // Rows are packed without padding: pixel (2, 1) starts at (640 + 2) * 3 = 1926.
  const size_t i = (static_cast<size_t>(y) * kWidth + x) * 3;
  return Rgb{rgb_[i], rgb_[i + 1], rgb_[i + 2]};
}

PixelSet Snapshot::Of(Rect r, Rgb c) const {
  PixelSet s;
  for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, kHeight); ++y) {
    for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, kWidth); ++x) {
      if (At(x, y) == c) s.insert({x, y});
    }
  }
  return s;
}

PixelSet Snapshot::NotOf(Rect r, Rgb c) const {
  PixelSet s;
  // Clipping keeps points outside the window from counting as another colour.
  for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, kHeight); ++y) {
    for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, kWidth); ++x) {
      if (At(x, y) != c) s.insert({x, y});
    }
  }
  return s;
}

bool Snapshot::SameAs(const Snapshot& other, Rect r) const {
  for (int y = r.y; y < r.y + r.h; ++y) {
    for (int x = r.x; x < r.x + r.w; ++x) {
      if (At(x, y) != other.At(x, y)) return false;
    }
  }
  return true;
}

PixelSet GlyphPixels(int x, int y, const std::string& text) {
  FillScreen(kBlack);
  SCREEN_DRAW();
  glColor3f(1.0f, 1.0f, 1.0f);
  glPixelTransferi(GL_MAP_COLOR, 0);
  // The raster position takes on the current colour, so white must be set before it.
  glRasterPos2i(x, y);
  for (char ch : text) glutBitmapCharacter(GLUT_BITMAP_8_BY_13, static_cast<unsigned char>(ch));
  return Snapshot().Of(TextBox(x, y, static_cast<int>(text.size())), kWhite);
}

testing::AssertionResult TextAt(const Snapshot& shot, Rect region, Rgb ink, int x, int y,
                                const std::string& text) {
  const PixelSet actual = shot.Of(region, ink);
  PixelSet expected;
  for (const auto& p : GlyphPixels(x, y, text)) {
    if (p.first >= region.x && p.first < region.x + region.w && p.second >= region.y &&
        p.second < region.y + region.h) {
      expected.insert(p);
    }
  }
  // Text that is blank or wholly outside the region fails here, instead of matching an empty
  // region.
  if (expected.empty()) {
    return testing::AssertionFailure()
           << "\"" << text << "\" at (" << x << ", " << y << ") sets no pixel inside the region";
  }
  if (actual == expected) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "\"" << text << "\" at (" << x << ", " << y << ") in " << ink << ": expected "
         << Describe(expected) << ", found " << Describe(actual);
}

void LeaveHostileState() {
  SelectWindowBuffer(GL_FRONT);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
}
