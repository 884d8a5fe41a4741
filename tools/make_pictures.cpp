// SPDX-License-Identifier: MIT
// Writes the game's sample pictures, 520 x 425 binary Netpbm files, into the
// folder named on the command line (created when missing). A picture that
// is already there is left as it is, so a player's own edits survive.
//
// Every picture is a small scene computed point by point and smoothed by
// sampling each pixel 3 x 3 times; each of the 25 tiles of the 5 x 5 grid
// gets shapes and gradients of its own, so the puzzle can be solved by eye.
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "picture/picture_file.h"
#include "savegame/durable_file.h"

namespace {

constexpr int kWidth = kPictureWidth;
constexpr int kHeight = kPictureHeight;
constexpr int kSubsamples = 3;
constexpr double kPi = 3.14159265358979323846;

struct Colour {
  double r;
  double g;
  double b;
};

Colour mix(const Colour& a, const Colour& b, double t) {
  if (t < 0.0) t = 0.0;
  if (t > 1.0) t = 1.0;
  return Colour{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour SCALE(const Colour& a, double k) { return Colour{a.r * k, a.g * k, a.b * k}; }

double smoothstep(double edge0, double edge1, double x) {
  double t = (x - edge0) / (edge1 - edge0);
  if (t < 0.0) t = 0.0;
  if (t > 1.0) t = 1.0;
  return t * t * (3.0 - 2.0 * t);
}

// Hue in turns (0..1) to a fully saturated colour.
Colour hue(double h) {
  h -= std::floor(h);
  const double k = h * 6.0;
  auto channel = [k](double shift) {
    double x = std::fmod(k + shift, 6.0);
    double v = std::fabs(x - 3.0) - 1.0;
    return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
  };
  return Colour{channel(0.0), channel(4.0), channel(2.0)};
}

// A soft cloud: a few overlapping blobs around (cx, cy).
double cloud(double x, double y, double cx, double cy, double size) {
  static const double kBlobs[][3] = {{0.0, 0.0, 1.0},    {-0.9, 0.25, 0.7},  {0.9, 0.2, 0.75},
                                     {-0.4, -0.35, 0.7}, {0.45, -0.3, 0.65}, {1.6, 0.35, 0.45}};
  double cover = 0.0;
  for (const auto& blob : kBlobs) {
    const double dx = (x - (cx + blob[0] * size)) / (blob[2] * size * 1.3);
    const double dy = (y - (cy + blob[1] * size)) / (blob[2] * size * 0.75);
    const double d = std::sqrt(dx * dx + dy * dy);
    cover = std::fmax(cover, 1.0 - smoothstep(0.75, 1.0, d));
  }
  return cover;
}

// ---------------------------------------------------------------------------
// Sunset over a lake: a glowing sky with clouds, two mountain ridges with
// pines, and the sky mirrored in rippled water.

double farRidge(double x) {
  return 232.0 - 38.0 * std::sin(x * 0.011 + 0.6) - 18.0 * std::sin(x * 0.031 + 2.0);
}
double nearRidge(double x) {
  return 268.0 - 30.0 * std::sin(x * 0.017 + 3.4) - 10.0 * std::sin(x * 0.05);
}
constexpr double kShore = 292.0;
constexpr double kSunX = 350.0;
constexpr double kSunY = 205.0;

Colour sunsetSky(double x, double y) {
  const Colour top{0.16, 0.10, 0.38};
  const Colour middle{0.78, 0.32, 0.45};
  const Colour low{1.00, 0.66, 0.30};
  Colour sky = y < 140.0 ? mix(top, middle, y / 140.0) : mix(middle, low, (y - 140.0) / 120.0);
  const double d = std::hypot(x - kSunX, y - kSunY);
  sky = mix(sky, Colour{1.0, 0.85, 0.55}, 0.75 * std::exp(-d / 70.0));
  sky = mix(sky, Colour{1.0, 0.97, 0.80}, 1.0 - smoothstep(34.0, 37.0, d));  // the sun
  static const double kClouds[][3] = {{70, 55, 34},   {215, 30, 28},  {400, 62, 38}, {495, 130, 26},
                                      {130, 140, 30}, {290, 108, 22}, {35, 195, 20}};
  for (const auto& c : kClouds) {
    const double cover = cloud(x, y, c[0], c[1], c[2]);
    const Colour lit =
        mix(Colour{0.98, 0.62, 0.62}, Colour{0.55, 0.30, 0.50}, (y - c[1]) / c[2] * 0.5 + 0.4);
    sky = mix(sky, lit, cover * 0.9);
  }
  return sky;
}

Colour sunset(double x, double y) {
  if (y < kShore) {
    const double far = farRidge(x);
    const double near = nearRidge(x);
    // Pines along the near ridge on the right.
    double pine = 0.0;
    for (int i = 0; i < 9; ++i) {
      const double px = 300.0 + i * 26.0 + 7.0 * std::sin(i * 1.7);
      const double base = nearRidge(px) + 4.0;
      const double h = 34.0 + 12.0 * std::sin(i * 2.3);
      const double t = (y - (base - h)) / h;
      if (t >= 0.0 && t <= 1.0 && std::fabs(x - px) < 2.0 + 11.0 * t) pine = 1.0;
    }
    if (y >= near || pine > 0.0) {
      return mix(Colour{0.20, 0.12, 0.22}, Colour{0.08, 0.05, 0.10},
                 (y - near) / 30.0 + x / 1200.0);
    }
    if (y >= far) {
      const Colour ridge =
          mix(Colour{0.55, 0.30, 0.48}, Colour{0.34, 0.18, 0.36}, (y - far) / 50.0);
      return mix(ridge, Colour{0.85, 0.50, 0.50}, 0.35 * std::exp(-std::fabs(x - kSunX) / 90.0));
    }
    return sunsetSky(x, y);
  }
  // Water: the sky mirrored about the shore, darker and rippled.
  const double depth = y - kShore;
  const double ripple = std::sin(depth * depth * 0.012 + x * 0.02) * (2.0 + depth * 0.06);
  const double mirrorY = kShore - depth * 1.3 + ripple;
  Colour water = SCALE(sunsetSky(x + ripple * 2.0, mirrorY < 0.0 ? 0.0 : mirrorY), 0.72);
  water = mix(water, Colour{0.10, 0.12, 0.30}, depth / 180.0);
  // A shimmering path under the sun.
  const double path = std::exp(-std::pow((x - kSunX + ripple * 3.0) / (18.0 + depth * 0.45), 2.0));
  water =
      mix(water, Colour{1.0, 0.80, 0.50}, path * (0.5 + 0.4 * std::sin(depth * 0.9 + x * 0.05)));
  // A small boat near the left shore.
  const double bx = 110.0;
  const double by = 352.0;
  if (y > by && y < by + 10.0 && std::fabs(x - bx) < 34.0 - (y - by) * 1.2)
    water = Colour{0.12, 0.06, 0.08};
  if (std::fabs(x - bx + 4.0) < 1.5 && y > by - 42.0 && y <= by) water = Colour{0.15, 0.08, 0.10};
  if (x > bx - 2.0 && y > by - 40.0 && y < by - 4.0 && x - bx + 2.0 < (y - (by - 40.0)) * 0.7) {
    water = Colour{0.95, 0.88, 0.78};
  }
  return water;
}

// ---------------------------------------------------------------------------
// A colour wheel: hues turning around an off-centre point, rings of light
// and shade, and a five-pointed star in the middle.

Colour wheel(double x, double y) {
  const double cx = 250.0;
  const double cy = 205.0;
  const double dx = x - cx;
  const double dy = y - cy;
  const double d = std::hypot(dx, dy);
  const double a = std::atan2(dy, dx);
  Colour c = hue(a / (2.0 * kPi) + d / 900.0);
  // Rings: alternating light and dark bands of growing width.
  const double band = std::sqrt(d) * 2.2;
  const double wave = 0.5 + 0.5 * std::cos(band * kPi);
  c = mix(c, Colour{1.0, 1.0, 1.0}, 0.45 * smoothstep(0.55, 0.9, wave));
  c = mix(c, Colour{0.05, 0.05, 0.15}, 0.35 * smoothstep(0.55, 0.9, 1.0 - wave));
  // Darker towards the corners.
  c = SCALE(c, 1.0 - 0.35 * smoothstep(150.0, 360.0, d));
  // Dots along a spiral.
  for (int i = 0; i < 40; ++i) {
    const double t = i * 0.45;
    const double r = 30.0 + i * 7.5;
    const double sx = cx + r * std::cos(t);
    const double sy = cy + r * std::sin(t);
    const double s = std::hypot(x - sx, y - sy);
    if (s < 3.0 + i * 0.25)
      c = mix(Colour{1.0, 1.0, 1.0}, hue(i / 40.0 + 0.5), s / (3.0 + i * 0.25));
  }
  // The star.
  const double spikes = std::cos(5.0 * (a + kPi / 2.0));
  const double edge = 26.0 + 18.0 * spikes;
  if (d < edge) c = mix(Colour{1.0, 0.95, 0.6}, Colour{1.0, 0.55, 0.1}, d / edge);
  return c;
}

// ---------------------------------------------------------------------------
// Balloons over fields: a blue sky, striped hot-air balloons of different
// sizes, and rolling hills of coloured fields.

struct Balloon {
  double x;
  double y;
  double r;
  double hue;
};

const Balloon kBalloons[] = {{70, 90, 44, 0.0},   {210, 60, 30, 0.58},  {330, 120, 52, 0.12},
                             {470, 70, 36, 0.8},  {160, 190, 26, 0.33}, {450, 215, 30, 0.95},
                             {265, 240, 18, 0.45}};

Colour balloons(double x, double y) {
  Colour c = mix(Colour{0.30, 0.55, 0.92}, Colour{0.82, 0.92, 1.0}, y / 300.0);
  c = mix(c, Colour{1.0, 1.0, 0.85}, 0.5 * std::exp(-std::hypot(x - 500.0, y - 20.0) / 60.0));
  c = mix(c, Colour{1.0, 1.0, 1.0}, 0.85 * cloud(x, y, 300, 35, 22));
  c = mix(c, Colour{1.0, 1.0, 1.0}, 0.85 * cloud(x, y, 30, 230, 18));

  // Hills, far to near, each striped with fields.
  static const double kHills[][4] = {
      {285, 28, 0.013, 0.2}, {320, 34, 0.009, 1.9}, {365, 26, 0.016, 4.1}};
  static const Colour kHillColours[] = {{0.45, 0.65, 0.40}, {0.35, 0.62, 0.25}, {0.25, 0.50, 0.18}};
  for (int i = 0; i < 3; ++i) {
    const double top = kHills[i][0] - kHills[i][1] * std::sin(x * kHills[i][2] + kHills[i][3]);
    if (y >= top) {
      const double stripe = std::sin((x + (y - top) * (1.5 - i)) * (0.05 + 0.02 * i));
      Colour field = kHillColours[i];
      if (stripe > 0.55) field = mix(field, Colour{0.90, 0.80, 0.30}, 0.7);
      if (stripe < -0.6) field = mix(field, Colour{0.60, 0.35, 0.20}, 0.5);
      c = SCALE(field, 0.8 + 0.2 * smoothstep(0.0, 40.0, y - top));
    }
  }
  // A red barn on the nearest hill.
  if (x > 380 && x < 420 && y > 352 && y < 380) c = Colour{0.75, 0.15, 0.12};
  if (y <= 352 && y > 352 - (20 - std::fabs(x - 400.0)) && std::fabs(x - 400.0) < 22)
    c = Colour{0.35, 0.20, 0.18};
  if (x > 394 && x < 406 && y > 362 && y < 380) c = Colour{0.95, 0.90, 0.80};

  for (const Balloon& b : kBalloons) {
    const double dx = (x - b.x) / b.r;
    const double dy = (y - b.y) / (b.r * 1.15);
    const double d = std::hypot(dx, dy);
    // Envelope: a circle that narrows into a point towards the basket.
    const bool lower = dy > 0.0;
    const double width = lower ? std::sqrt(std::fmax(0.0, 1.0 - dy * dy)) * (1.0 - 0.45 * dy) : 1.0;
    if ((lower ? std::fabs(dx) < width && dy < 1.0 : d < 1.0)) {
      const double stripes =
          std::sin(std::asin(std::fmax(-1.0, std::fmin(1.0, dx / (width + 1e-9)))) * 4.0);
      Colour skin = stripes > 0.0 ? hue(b.hue) : mix(hue(b.hue + 0.5), Colour{1, 1, 1}, 0.5);
      skin = SCALE(skin, 0.65 + 0.35 * (1.0 - std::fmin(1.0, std::hypot(dx + 0.35, dy + 0.35))));
      c = skin;
    }
    // Ropes and basket.
    const double basketTop = b.y + b.r * 1.45;
    if (y > b.y + b.r * 1.1 && y < basketTop) {
      const double t = (y - (b.y + b.r * 1.1)) / (basketTop - (b.y + b.r * 1.1));
      const double spread = b.r * (0.45 - 0.2 * t);
      if (std::fabs(std::fabs(x - b.x) - spread) < 0.8) c = Colour{0.25, 0.2, 0.15};
    }
    if (y >= basketTop && y < basketTop + b.r * 0.25 && std::fabs(x - b.x) < b.r * 0.25) {
      c = Colour{0.50, 0.32, 0.15};
    }
  }
  return c;
}

// ---------------------------------------------------------------------------
// Grey still life: shaded spheres and a cone on a checkered floor under a
// moonlit sky with distant hills (written as a grey P5 picture).

struct Sphere {
  double x;
  double y;
  double z;
  double r;
  double shade;
};

double stillLife(double px, double py) {
  // A simple camera: eye at the origin looking down +z, floor at y = -1.
  const double fx = (px - 260.0) / 300.0;
  const double fy = -(py - 170.0) / 300.0;
  const double len = std::sqrt(fx * fx + fy * fy + 1.0);
  const double dx = fx / len;
  const double dy = fy / len;
  const double dz = 1.0 / len;
  const double lx = -0.5;
  const double ly = 0.7;
  const double lz = -0.5;
  const double ll = std::sqrt(lx * lx + ly * ly + lz * lz);

  static const Sphere kSpheres[] = {{-1.3, -0.35, 4.2, 0.65, 0.95},
                                    {0.55, -0.1, 5.6, 0.9, 0.7},
                                    {1.55, -0.6, 3.6, 0.4, 0.85},
                                    {-0.2, -0.75, 3.0, 0.25, 0.6}};
  double best = 1e9;
  double value = -1.0;
  for (const Sphere& s : kSpheres) {
    const double ox = -s.x;
    const double oy = -s.y;
    const double oz = -s.z;
    const double b = ox * dx + oy * dy + oz * dz;
    const double c = ox * ox + oy * oy + oz * oz - s.r * s.r;
    const double disc = b * b - c;
    if (disc < 0.0) continue;
    const double t = -b - std::sqrt(disc);
    if (t <= 0.0 || t >= best) continue;
    best = t;
    const double nx = (dx * t - s.x) / s.r;
    const double ny = (dy * t - s.y) / s.r;
    const double nz = (dz * t - s.z) / s.r;
    const double diffuse = std::fmax(0.0, (nx * lx + ny * ly + nz * lz) / ll);
    // Half vector of light and view for the highlight.
    double hx = lx / ll - dx;
    double hy = ly / ll - dy;
    double hz = lz / ll - dz;
    const double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    hx /= hl;
    hy /= hl;
    hz /= hl;
    const double highlight = std::pow(std::fmax(0.0, nx * hx + ny * hy + nz * hz), 40.0);
    // Bands around each sphere, so its halves differ.
    const double band = 0.85 + 0.15 * (std::sin(ny * 9.0) > 0.0 ? 1.0 : 0.0);
    value = std::fmin(1.0, s.shade * (0.12 + 0.8 * diffuse) * band + 0.7 * highlight);
  }
  if (value >= 0.0) return value;

  if (dy < 0.0) {
    // Floor: a checkerboard that fades into the distance, with shadows.
    const double t = -1.0 / dy;
    const double hx = dx * t;
    const double hz = dz * t;
    const bool dark =
        (static_cast<long>(std::floor(hx * 2.0)) + static_cast<long>(std::floor(hz * 2.0))) % 2 !=
        0;
    // A pool of light around the spheres, fading towards the sides.
    const double pool = std::exp(-std::hypot(hx + 0.3, (hz - 3.6) * 0.8) / 1.6);
    double v = (dark ? 0.10 : 0.38) + (dark ? 0.22 : 0.55) * pool;
    v *= 0.8 + 0.2 * (1.0 - px / 520.0);
    v = v + (0.45 - v) * smoothstep(4.0, 30.0, hz);
    double shadow = 1.0;
    for (const Sphere& s : kSpheres) {
      // Project the sphere along the light onto the floor.
      const double k = (s.y + 1.0) / (ly / ll);
      const double cxs = s.x - lx / ll * k;
      const double czs = s.z - lz / ll * k;
      const double dist = std::hypot((hx - cxs), (hz - czs) * 0.8) / s.r;
      shadow = std::fmin(shadow, 0.45 + 0.55 * smoothstep(0.7, 1.3, dist));
    }
    return v * shadow;
  }
  // Sky: light near the moon, darker upwards, hills on the horizon.
  const double hill = 0.06 + 0.035 * std::sin(dx * 9.0 + 1.0) + 0.02 * std::sin(dx * 23.0);
  if (dy < hill) return 0.42 + 0.25 * dy / hill - 0.1 * std::sin(dx * 31.0) * (dy / hill);
  const double moon = std::hypot(px - 420.0, py - 60.0);
  double v = 0.55 - 0.35 * (170.0 - py) / 170.0 + 0.35 * std::exp(-moon / 90.0);
  if (moon < 30.0) {
    v = 0.95 - 0.12 * (std::hypot(px - 428.0, py - 52.0) < 7.0 ? 1.0 : 0.0) -
        0.1 * (std::hypot(px - 412.0, py - 68.0) < 5.0 ? 1.0 : 0.0);
  }
  v = v + (1.0 - v) * 0.6 * cloud(px, py, 120.0, 50.0, 24.0);
  v = v + (1.0 - v) * 0.5 * cloud(px, py, 260.0, 95.0, 18.0);
  return std::fmin(1.0, v);
}

// ---------------------------------------------------------------------------

unsigned char toByte(double v) {
  if (v < 0.0) v = 0.0;
  if (v > 1.0) v = 1.0;
  return static_cast<unsigned char>(std::lround(v * 255.0));
}

template <typename Scene>
std::vector<unsigned char> renderColour(Scene scene) {
  std::vector<unsigned char> pixels(static_cast<size_t>(kWidth) * kHeight * 3);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      Colour sum{0.0, 0.0, 0.0};
      for (int sy = 0; sy < kSubsamples; ++sy) {
        for (int sx = 0; sx < kSubsamples; ++sx) {
          const Colour c = scene(x + (sx + 0.5) / kSubsamples, y + (sy + 0.5) / kSubsamples);
          sum = Colour{sum.r + c.r, sum.g + c.g, sum.b + c.b};
        }
      }
      const double n = kSubsamples * kSubsamples;
      unsigned char* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 3];
      p[0] = toByte(sum.r / n);
      p[1] = toByte(sum.g / n);
      p[2] = toByte(sum.b / n);
    }
  }
  return pixels;
}

template <typename Scene>
std::vector<unsigned char> renderGrey(Scene scene) {
  std::vector<unsigned char> pixels(static_cast<size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      double sum = 0.0;
      for (int sy = 0; sy < kSubsamples; ++sy) {
        for (int sx = 0; sx < kSubsamples; ++sx) {
          sum += scene(x + (sx + 0.5) / kSubsamples, y + (sy + 0.5) / kSubsamples);
        }
      }
      pixels[static_cast<size_t>(y) * kWidth + x] = toByte(sum / (kSubsamples * kSubsamples));
    }
  }
  return pixels;
}

bool filePresent(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// A picture to write: its samples, one byte a pixel when grey.
struct Samples {
  bool grey;
  std::vector<unsigned char> pixels;
};

int writeSamples(FILE* file, const void* samples) {
  const Samples* picture = static_cast<const Samples*>(samples);
  return PICTURE_WRITE(file, picture->grey, picture->pixels.data());
}

// Writes the picture whole or not at all, so that an interrupted run never
// leaves a half-written picture behind.
bool writePicture(const std::string& path, const Samples& samples) {
  DurableFailure failure;
  const DurableFile file{path.c_str(), writeSamples, &samples};
  if (DURABLE_WRITE(file, DurableExisting::kReplace, &failure) == 0) return true;
  fprintf(stderr, "make_pictures: cannot write %s: %s\n", path.c_str(), strerror(failure.error));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: make_pictures FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
    fprintf(stderr, "make_pictures: cannot create %s: %s\n", folder.c_str(), strerror(errno));
    return 1;
  }

  // Each picture is drawn either in colour (P6) or in grey (P5).
  struct Picture {
    const char* name;
    Colour (*colour)(double, double);
    double (*grey)(double, double);
  };
  const Picture pictures[] = {{"sunset.ppm", sunset, nullptr},
                              {"wheel.ppm", wheel, nullptr},
                              {"balloons.ppm", balloons, nullptr},
                              {"still-life.ppm", nullptr, stillLife}};
  int failures = 0;
  for (const Picture& picture : pictures) {
    const std::string path = folder + "/" + picture.name;
    if (filePresent(path)) continue;
    const bool written = picture.grey != nullptr
                             ? writePicture(path, Samples{true, renderGrey(picture.grey)})
                             : writePicture(path, Samples{false, renderColour(picture.colour)});
    if (!written) ++failures;
  }
  return failures == 0 ? 0 : 1;
}
