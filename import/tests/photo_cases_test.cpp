// SPDX-License-Identifier: MIT
// Photos of every kind the importer must take, made here with ImageMagick,
// imported one at a time: each written picture is checked where a person
// would look (a marker in its corner, the colour behind transparency) and
// read back with the game's own parser. And photos it must refuse, each
// with one line that names it and nothing written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "import_support.h"
#include "picture/picture_file.h"

namespace {

// A box of the picture (x, y from the top left) and the share of its
// pixels, at least min and at most max, whose every sample lies within
// tolerance of colour.
struct Probe {
  int x;
  int y;
  int w;
  int h;
  Rgb colour;
  int tolerance;
  double min = 1.0;
  double max = 1.0;
};

struct PhotoCase {
  const char* label;
  const char* photo;               // the photo's name
  const char* coder;               // ImageMagick's output coder prefix ("" for the name's)
  std::vector<std::string> make;   // convert's arguments before the output name
  int orientation;                 // EXIF orientation put into the JPEG, 0 for none
  std::vector<std::string> flags;  // the importer's options
  const char* magic;               // "P6" or "P5"
  bool neutral;                    // every pixel grey (red = green = blue)
  std::vector<Probe> probes;
};

void PrintTo(const PhotoCase& c, std::ostream* os) { *os << c.label; }

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kGreen{0, 128, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kMidGrey{128, 128, 128};
constexpr int kW = kPictureWidth;
constexpr int kH = kPictureHeight;

// A 4000 x 500 panorama: blue on the left half, yellow on the right, a red
// block near the right end.
const std::vector<std::string> kPanorama{"-size",
                                         "4000x500",
                                         "xc:rgb(0,0,255)",
                                         "-fill",
                                         "rgb(255,255,0)",
                                         "-draw",
                                         "rectangle 2000,0 3999,499",
                                         "-fill",
                                         "rgb(255,0,0)",
                                         "-draw",
                                         "rectangle 3500,100 3899,399"};

const PhotoCase kPhotoCases[] = {
    // Stored 425 x 520 with the marker in its first pixels; orientation 6
    // turns it a quarter clockwise, so that a person sees a 520 x 425
    // photo with the marker at the top right.
    {"SidewaysJpeg",
     "sideways.jpg",
     "",
     {"-size", "425x520", "xc:rgb(128,128,128)", "-fill", "rgb(255,0,0)", "-draw",
      "rectangle 0,0 79,79", "-type", "TrueColor", "-quality", "95"},
     6,
     {},
     "P6",
     false,
     {{450, 10, 60, 60, kRed, 40},
      {10, 10, 60, 60, kMidGrey, 12},
      {10, 355, 60, 60, kMidGrey, 12},
      {450, 355, 60, 60, kMidGrey, 12}}},
    // Half-transparent red on the left, opaque blue in the middle, nothing
    // on the right: flattened onto white.
    {"TransparentPng",
     "cut-out.png",
     "PNG32:",
     {"-size", "520x425", "xc:none", "-fill", "rgba(255,0,0,0.5)", "-draw", "rectangle 0,0 259,424",
      "-fill", "rgb(0,0,255)", "-draw", "rectangle 300,150 419,269"},
     0,
     {},
     "P6",
     false,
     {{10, 10, 240, 405, {255, 128, 128}, 4},
      {310, 160, 100, 100, kBlue, 4},
      {440, 10, 70, 100, kWhite, 2},
      {440, 300, 70, 100, kWhite, 2}}},
    {"SixteenBitPng",
     "deep.png",
     "PNG48:",
     {"-size", "520x425", "xc:rgb(200,100,50)", "-depth", "16"},
     0,
     {},
     "P6",
     false,
     {{0, 0, kW, kH, {200, 100, 50}, 1}}},
    {"SixteenBitTransparentPng",
     "deep-cut-out.png",
     "PNG64:",
     {"-size", "520x425", "xc:rgba(0,0,255,0.5)", "-depth", "16"},
     0,
     {},
     "P6",
     false,
     {{0, 0, kW, kH, {128, 128, 255}, 2}}},
    // Black at the top to white at the bottom.
    {"GreyJpeg",
     "grey.jpg",
     "",
     {"-size", "520x425", "gradient:black-white", "-colorspace", "Gray"},
     0,
     {},
     "P6",
     true,
     {{10, 0, 500, 10, {5, 5, 5}, 8}, {10, 415, 500, 10, {250, 250, 250}, 8}}},
    {"CmykJpeg",
     "print.jpg",
     "",
     {"-size", "520x425", "xc:rgb(255,0,0)", "-colorspace", "CMYK"},
     0,
     {},
     "P6",
     false,
     {{0, 0, kW, kH, kRed, 60}}},
    // Green on the left, blue on the right, 10 x 10: enlarged, not tiled.
    {"TenByTenPng",
     "tiny.png",
     "",
     {"-size", "10x10", "xc:rgb(0,128,0)", "-fill", "rgb(0,0,255)", "-draw", "rectangle 5,0 9,9"},
     0,
     {},
     "P6",
     false,
     {{0, 0, 90, kH, kGreen, 8}, {430, 0, 90, kH, kBlue, 8}}},
    // As narrow as a photo may be, 1:20: cropped to the picture's shape
    // first (21 x 17), then enlarged.
    {"NarrowestPng",
     "narrowest.png",
     "",
     {"-size", "21x420", "xc:rgb(0,128,0)"},
     0,
     {},
     "P6",
     false,
     {{0, 0, kW, kH, kGreen, 8}}},
    // Cut from the middle, not squeezed: the picture is the 520 x 425
    // around the border of blue and yellow, half of each, and no red.
    {"PanoramaCentre",
     "panorama.jpg",
     "",
     kPanorama,
     0,
     {"--crop", "centre"},
     "P6",
     false,
     {{10, 10, 240, 405, kBlue, 40},
      {270, 10, 240, 405, kYellow, 40},
      {0, 0, kW, kH, kRed, 60, 0.0, 0.0}}},
    // The red block draws the eye: it fills much of the picture.
    {"PanoramaAttention",
     "panorama.jpg",
     "",
     kPanorama,
     0,
     {},
     "P6",
     false,
     {{0, 0, kW, kH, kRed, 60, 0.25, 1.0}}},
    // Yellow above, blue below, written grey: each at the grey of its
    // luminance, yellow 0.9 to 0.93 and blue 0.07 to 0.1 in linear light
    // (libvips weighs red, green and blue 0.2, 0.7 and 0.1; Rec. 709
    // 0.2126, 0.7152, 0.0722), that is sRGB grey 243 to 247 and 76 to 89.
    // Neither one of the channels nor their mean gives these.
    {"GreyOption",
     "halves.png",
     "",
     {"-size", "520x425", "xc:rgb(0,0,255)", "-fill", "rgb(255,255,0)", "-draw",
      "rectangle 0,0 519,211", "-type", "TrueColor"},
     0,
     {"--grey"},
     "P5",
     true,
     {{0, 0, kW, 200, {245, 245, 245}, 5}, {0, 225, kW, 200, {82, 82, 82}, 10}}},
};

class PhotoCaseTest : public testing::TestWithParam<PhotoCase> {};

TEST_P(PhotoCaseTest, WritesPictureTheGameLoads) {
  const PhotoCase& c = GetParam();
  Scratch scratch;
  MakePhoto(scratch, std::string(c.coder) + c.photo, c.make);
  if (c.orientation != 0) {
    const std::string path = scratch.Path(c.photo);
    WriteBytes(path, WithOrientation(ReadBytes(path), c.orientation));
  }
  std::vector<std::string> args = c.flags;
  args.push_back(c.photo);
  const ProgramResult run = RunImport(scratch, args);
  const std::string stem = std::string(c.photo).substr(0, std::string(c.photo).rfind('.'));
  const std::string picture = stem + ".ppm";
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, std::string(c.photo) + " -> " + picture + "\n");
  EXPECT_EQ(run.err, "");
  // Nothing else is left in the folder: no temporary file.
  std::vector<std::string> expected{c.photo, picture};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(scratch.Names(), expected);

  const Picture loaded = LoadPicture(scratch.Path(picture));
  ASSERT_EQ(loaded.outcome, PICTURE_LOADED);
  EXPECT_EQ(loaded.magic, c.magic);
  EXPECT_EQ(ReadBytes(scratch.Path(picture)).size(),
            std::string(c.magic) == "P6" ? 15u + 520u * 425u * 3u : 15u + 520u * 425u)
      << "not exactly 520 x 425 with one byte a sample";

  if (c.neutral) {
    int coloured = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const Rgb p = loaded.At(x, y);
        if (p.r != p.g || p.g != p.b) ++coloured;
      }
    }
    EXPECT_EQ(coloured, 0) << "pixels that are not grey";
  }
  for (const Probe& probe : c.probes) {
    int near = 0;
    Rgb farthest{-1, -1, -1};
    int farthestDistance = -1;
    for (int y = probe.y; y < probe.y + probe.h; ++y) {
      for (int x = probe.x; x < probe.x + probe.w; ++x) {
        const Rgb p = loaded.At(x, y);
        const int distance =
            std::max({std::abs(p.r - probe.colour.r), std::abs(p.g - probe.colour.g),
                      std::abs(p.b - probe.colour.b)});
        if (distance <= probe.tolerance) ++near;
        if (distance > farthestDistance) {
          farthestDistance = distance;
          farthest = p;
        }
      }
    }
    const double share = static_cast<double>(near) / (probe.w * probe.h);
    EXPECT_TRUE(share >= probe.min && share <= probe.max)
        << "box " << probe.w << " x " << probe.h << " at (" << probe.x << ", " << probe.y
        << "): " << share << " of its pixels within " << probe.tolerance << " of " << probe.colour
        << ", expected " << probe.min << " to " << probe.max << "; farthest pixel " << farthest;
  }
}

INSTANTIATE_TEST_SUITE_P(Photos, PhotoCaseTest, testing::ValuesIn(kPhotoCases),
                         [](const testing::TestParamInfo<PhotoCase>& info) {
                           return std::string(info.param.label);
                         });

// Files that are not photos libvips can read whole, files that are no
// files, and photos too narrow to make a picture of. How each is made in
// the scratch folder.
enum class Broken { TRUNCATED_JPEG, TEXT, EMPTY, MISSING, FOLDER, FIFO, DEVICE, NARROW };

struct BrokenCase {
  const char* label;
  const char* photo;
  Broken kind;
  const char* says;  // what the line says
  int width = 0;     // NARROW: the PNG's size
  int height = 0;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.label; }

const BrokenCase kBrokenCases[] = {
    {"TruncatedJpeg", "cut-short.jpg", Broken::TRUNCATED_JPEG, "cannot be read"},
    {"TextNamedJpeg", "x.jpg", Broken::TEXT, "cannot be read"},
    {"EmptyPng", "empty.png", Broken::EMPTY, "cannot be read"},
    {"Missing", "missing.jpg", Broken::MISSING, "No such file"},
    {"Folder", "folder.jpg", Broken::FOLDER, "is a folder"},
    // Opened, either would keep the importer waiting for a writer, or
    // reading without end.
    {"Fifo", "f.jpg", Broken::FIFO, "is a FIFO"},
    {"DeviceZero", "/dev/zero", Broken::DEVICE, "is a device"},
    // Enlarged to cover the picture before cropping, these took gigabytes.
    {"OneByTwentyThousand", "tall.png", Broken::NARROW, "is 1 x 20000 pixels", 1, 20000},
    {"TwentyThousandByOne", "wide.png", Broken::NARROW, "is 20000 x 1 pixels", 20000, 1},
    {"TwoByThreeThousand", "strip.png", Broken::NARROW, "narrower than 1:20", 2, 3000},
    {"TwentyOneToOne", "band.png", Broken::NARROW, "narrower than 1:20", 630, 30},
};

// However a photo fails, the importer ends soon and holds little memory.
constexpr double kRefusalSeconds = 10;
constexpr long kRefusalKilobytes = 256 * 1024;

class BrokenCaseTest : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenCaseTest, FailsWithOneLineAndWritesNothing) {
  const BrokenCase& c = GetParam();
  Scratch scratch;
  const std::string path = scratch.Path(c.photo);
  switch (c.kind) {
    case Broken::TRUNCATED_JPEG: {
      MakePhoto(scratch, c.photo, {"-size", "800x600", "gradient:red-blue", "-quality", "95"});
      const std::string whole = ReadBytes(path);
      ASSERT_GT(whole.size(), 2000u);
      WriteBytes(path, whole.substr(0, whole.size() / 2));
      break;
    }
    case Broken::TEXT:
      WriteBytes(path, "This is a shopping list, not a photo.\n");
      break;
    case Broken::EMPTY:
      WriteBytes(path, "");
      break;
    case Broken::MISSING:
      break;
    case Broken::FOLDER:
      ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
      break;
    case Broken::FIFO:
      ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
      break;
    case Broken::DEVICE:
      break;
    case Broken::NARROW:
      MakePng(scratch, c.photo, c.width, c.height);
      break;
  }
  const std::vector<std::string> before = scratch.Names();
  const ProgramResult run = RunImport(scratch, {c.photo});
  EXPECT_FALSE(run.stopped) << "the importer hung";
  EXPECT_LT(run.seconds, kRefusalSeconds);
  EXPECT_LT(run.peakKilobytes, kRefusalKilobytes);
  EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  const std::string prefix = std::string("tilora-import: ") + c.photo + ": ";
  EXPECT_EQ(run.err.compare(0, prefix.size(), prefix), 0) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_GT(run.err.size(), prefix.size() + 1) << "no reason given";
  EXPECT_EQ(scratch.Names(), before) << "a file was written";
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenCaseTest, testing::ValuesIn(kBrokenCases),
                         [](const testing::TestParamInfo<BrokenCase>& info) {
                           return std::string(info.param.label);
                         });

}  // namespace
