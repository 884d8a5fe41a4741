// SPDX-License-Identifier: MIT
// Draws Tilora's application icon as a square PNG file of the size given,
// or, for the game's window, as the words of the window manager's icon
// property (_NET_WM_ICON) at each size given, written as a C++ initializer
// list that the game compiles in:
//
//   make_icon SIZE FILE
//   make_icon --window-icon FILE SIZE...
//
// The icon is the game in small: a grey plate with a bevelled rim, a black
// play area, and a 3 x 3 grid of bevelled tiles cut from a sunset over a
// lake, the bottom-right cell blank and the tile beside it half slid towards
// it. Everything is computed in unit coordinates (0..1, y down) and each
// pixel is sampled 4 x 4 times, so every size is drawn from the same shapes;
// the corners outside the rounded plate are transparent.
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kMinSize = 16;
constexpr int kMaxSize = 1024;
constexpr int kSubsamples = 4;

// The plate: a rounded square with a rim of light (top, left) and shade
// (bottom, right), in the greys of the game's window.
constexpr double kPlateInset = 0.03;
constexpr double kPlateRadius = 0.16;
constexpr double kRimWidth = 0.035;

// The play area inside the plate, and its 3 x 3 cells with a gap between.
constexpr double kAreaLeft = 0.13;
constexpr double kAreaSize = 0.74;
constexpr int kCells = 3;
constexpr double kGap = 0.018;
constexpr double kCellSize = (kAreaSize - kGap * (kCells + 1)) / kCells;
constexpr double kTileBevel = 0.1;  // of a cell

// The blank cell and the tile beside it that slides towards it, and how far
// (in cells) that tile has gone.
constexpr int kBlankRow = 2;
constexpr int kBlankColumn = 2;
constexpr int kSlidingColumn = 1;
constexpr double kSlid = 0.45;

struct Colour {
  double r;
  double g;
  double b;
};

constexpr Colour kFaceGrey{0.6, 0.6, 0.6};
constexpr Colour kLightGrey{0.8, 0.8, 0.8};
constexpr Colour kShadowGrey{0.4, 0.4, 0.4};
constexpr Colour kBlack{0.0, 0.0, 0.0};

double CLAMP01(double t) { return t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t); }

Colour MIX(const Colour& a, const Colour& b, double t) {
  t = CLAMP01(t);
  return Colour{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The picture on the tiles, u and v across the play area (0..1, v down):
// a sky from violet to orange, the sun low over a dark ridge, and the lake
// below with the sun's glitter.
Colour SCENE(double u, double v) {
  constexpr double kShore = 0.66;
  constexpr double kSunU = 0.62;
  constexpr double kSunV = 0.46;
  constexpr double kSunRadius = 0.12;
  const double ridge = 0.56 - 0.07 * std::sin(u * 7.0 + 0.8) - 0.03 * std::sin(u * 17.0);
  if (v < kShore) {
    if (v > ridge)
      return MIX(Colour{0.22, 0.12, 0.24}, Colour{0.10, 0.05, 0.12}, (v - ridge) * 8.0);
    Colour sky = MIX(Colour{0.22, 0.12, 0.45}, Colour{0.85, 0.35, 0.45}, v / 0.3);
    if (v > 0.3) sky = MIX(Colour{0.85, 0.35, 0.45}, Colour{1.0, 0.70, 0.32}, (v - 0.3) / 0.25);
    const double d = std::hypot(u - kSunU, v - kSunV);
    sky = MIX(sky, Colour{1.0, 0.85, 0.55}, 0.7 * std::exp(-d / 0.12));
    return d < kSunRadius ? Colour{1.0, 0.96, 0.78} : sky;
  }
  const double depth = v - kShore;
  Colour water = MIX(Colour{0.70, 0.36, 0.42}, Colour{0.12, 0.12, 0.32}, depth / 0.3);
  const double glitter = std::exp(-std::pow((u - kSunU) / (0.05 + depth * 0.5), 2.0));
  const double ripple = 0.5 + 0.5 * std::sin(depth * 90.0);
  return MIX(water, Colour{1.0, 0.82, 0.52}, glitter * ripple);
}

// Where cell k of a row or column starts, across or down.
double CELL_START(double k) { return kAreaLeft + kGap + k * (kCellSize + kGap); }

// Whether (x, y) lies on the tile whose picture is cell (row, column) and
// which stands at column `at`; the tile's own colour goes to `out`.
bool ON_TILE(double x, double y, int row, int column, double at, Colour* out) {
  const double left = CELL_START(at);
  const double top = CELL_START(row);
  const double tx = (x - left) / kCellSize;
  const double ty = (y - top) / kCellSize;
  if (tx < 0.0 || tx >= 1.0 || ty < 0.0 || ty >= 1.0) return false;
  // The picture as it was before the cut: the tile shows its home cell.
  const double u = (CELL_START(column) - kAreaLeft + tx * kCellSize) / kAreaSize;
  const double v = (top - kAreaLeft + ty * kCellSize) / kAreaSize;
  Colour c = SCENE(u, v);
  const double edge = std::fmin(std::fmin(tx, ty), std::fmin(1.0 - tx, 1.0 - ty));
  if (edge < kTileBevel) {
    const bool lit = tx < ty ? tx < 1.0 - ty : ty < 1.0 - tx;  // top or left edge
    c = MIX(c, lit ? Colour{1.0, 1.0, 1.0} : kBlack, 0.35);
  }
  *out = c;
  return true;
}

// The colour and coverage (alpha) of the icon at (x, y).
Colour ICON(double x, double y, double* alpha) {
  // Distance outside the rounded plate (negative inside).
  const double half = 0.5 - kPlateInset;
  const double qx = std::fabs(x - 0.5) - (half - kPlateRadius);
  const double qy = std::fabs(y - 0.5) - (half - kPlateRadius);
  const double outside = std::hypot(std::fmax(qx, 0.0), std::fmax(qy, 0.0)) +
                         std::fmin(std::fmax(qx, qy), 0.0) - kPlateRadius;
  if (outside > 0.0) {
    *alpha = 0.0;
    return kBlack;
  }
  *alpha = 1.0;
  if (outside > -kRimWidth) return x + y < 1.0 ? kLightGrey : kShadowGrey;

  const double areaRight = kAreaLeft + kAreaSize;
  if (x < kAreaLeft || x >= areaRight || y < kAreaLeft || y >= areaRight) return kFaceGrey;
  Colour c = kBlack;
  for (int row = 0; row < kCells; ++row) {
    for (int column = 0; column < kCells; ++column) {
      if (row == kBlankRow && column == kBlankColumn) continue;
      const bool sliding = row == kBlankRow && column == kSlidingColumn;
      if (ON_TILE(x, y, row, column, sliding ? column + kSlid : column, &c)) return c;
    }
  }
  return c;
}

int TO_BYTE(double v) { return static_cast<int>(std::lround(CLAMP01(v) * 255.0)); }

// The icon at n x n pixels: rows from the top, 4 bytes (R, G, B, A) each.
std::vector<unsigned char> drawIcon(int n) {
  std::vector<unsigned char> rgba(static_cast<size_t>(n) * n * 4);
  for (int py = 0; py < n; ++py) {
    for (int px = 0; px < n; ++px) {
      // Colours are averaged weighted by coverage, so that the transparent
      // corners do not darken the plate's edge.
      double r = 0.0, g = 0.0, b = 0.0, a = 0.0;
      for (int sy = 0; sy < kSubsamples; ++sy) {
        for (int sx = 0; sx < kSubsamples; ++sx) {
          const double x = (px + (sx + 0.5) / kSubsamples) / n;
          const double y = (py + (sy + 0.5) / kSubsamples) / n;
          double cover = 0.0;
          const Colour c = ICON(x, y, &cover);
          r += c.r * cover;
          g += c.g * cover;
          b += c.b * cover;
          a += cover;
        }
      }
      unsigned char* out = &rgba[(static_cast<size_t>(py) * n + px) * 4];
      out[0] = static_cast<unsigned char>(a > 0.0 ? TO_BYTE(r / a) : 0);
      out[1] = static_cast<unsigned char>(a > 0.0 ? TO_BYTE(g / a) : 0);
      out[2] = static_cast<unsigned char>(a > 0.0 ? TO_BYTE(b / a) : 0);
      out[3] = static_cast<unsigned char>(TO_BYTE(a / (kSubsamples * kSubsamples)));
    }
  }
  return rgba;
}

// A size from the command line, or 0 when it is not a number in range.
int sizeArgument(const char* text) {
  char* end = nullptr;
  const long size = strtol(text, &end, 10);
  if (end == text || *end != '\0' || size < kMinSize || size > kMaxSize) {
    fprintf(stderr, "make_icon: SIZE must be a number from %d to %d\n", kMinSize, kMaxSize);
    return 0;
  }
  return static_cast<int>(size);
}

int writePng(int n, const char* path) {
  const std::vector<unsigned char> rgba = drawIcon(n);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(n);
  image.height = static_cast<png_uint_32>(n);
  image.format = PNG_FORMAT_RGBA;
  if (png_image_write_to_file(&image, path, 0, rgba.data(), 0, nullptr) == 0) {
    fprintf(stderr, "make_icon: cannot write %s: %s\n", path, image.message);
    return 1;
  }
  return 0;
}

// The icon property's words for each size: the width, the height, then
// each pixel from the top left as 0xAARRGGBB (not premultiplied), the
// same pixels as the PNG files hold.
int writeWindowIcon(const char* path, int sizes, char** sizeTexts) {
  FILE* out = fopen(path, "w");
  if (out == nullptr) {
    fprintf(stderr, "make_icon: cannot write %s\n", path);
    return 1;
  }
  fprintf(out, "// Drawn by tools/make_icon.cpp for the window manager's icon property.\n");
  for (int i = 0; i < sizes; ++i) {
    const int n = sizeArgument(sizeTexts[i]);
    if (n == 0) {
      fclose(out);
      return 2;
    }
    const std::vector<unsigned char> rgba = drawIcon(n);
    fprintf(out, "%d, %d,\n", n, n);
    for (size_t p = 0; p < rgba.size(); p += 4) {
      const unsigned long argb = static_cast<unsigned long>(rgba[p + 3]) << 24 |
                                 static_cast<unsigned long>(rgba[p]) << 16 |
                                 static_cast<unsigned long>(rgba[p + 1]) << 8 | rgba[p + 2];
      fprintf(out, "0x%08lx,%c", argb, (p / 4) % 8 == 7 ? '\n' : ' ');
    }
    fprintf(out, "\n");
  }
  if (ferror(out) != 0 || fclose(out) != 0) {
    fprintf(stderr, "make_icon: cannot write %s\n", path);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && strcmp(argv[1], "--window-icon") == 0) {
    return writeWindowIcon(argv[2], argc - 3, argv + 3);
  }
  if (argc != 3) {
    fprintf(stderr, "usage: make_icon SIZE FILE\n       make_icon --window-icon FILE SIZE...\n");
    return 2;
  }
  const int n = sizeArgument(argv[1]);
  if (n == 0) return 2;
  return writePng(n, argv[2]);
}
