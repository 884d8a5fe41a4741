// SPDX-License-Identifier: MIT
// The sample pictures made by tools/make_pictures: pictures the game loads,
// one of them grey, each tile of the 5 x 5 grid with a look of its own, and
// a player's own files never overwritten.
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "picture/picture.h"
#include "picture/picture_file.h"
#include "shell/shell.h"
#include "support/test_support.h"

namespace {

// Runs the picture tool as a separate program on a scratch folder, once for the whole suite, and
// then measures the pictures it wrote. The first test parses a picture into a plain buffer of
// three bytes per pixel and judges its tiles by brightness and colour; the second runs the tool
// again on a partly filled folder. Both need the first run to have ended with status 0, which the
// fixture checks before a test body starts.
const std::string kTool = std::string(TILORA_BINARY_DIR) + "/make_pictures";

// The single quotes keep blanks in a path from splitting the command, so neither path may hold a
// single quote itself. 0 means that the tool ran and exited with 0.
int RunTool(const std::string& folder) {
  const std::string command = "'" + kTool + "' '" + folder + "'";
  return system(command.c_str());
}

// The names come in readdir's order, which is not sorted. A folder that cannot be opened gives an
// empty list, which the size checks in the tests turn into a failure.
std::vector<std::string> PictureNames(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* e = readdir(dir)) {
      const std::string name = e->d_name;
      // The length is tested first because compare throws when its start, size() - 3, wraps round
      // on a shorter name.
      if (name.size() > 3 && name.compare(name.size() - 3, 3, "ppm") == 0) names.push_back(name);
    }
    closedir(dir);
  }
  return names;
}

// Brightness of the pixel at row r, column c of a picture buffer.
double Luma(const std::vector<unsigned char>& p, int r, int c) {
  const unsigned char* q = &p[static_cast<size_t>(r) * kPictureRowBytes + c * 3];
  // The weights add up to 1, so the result stays within 0 to 255 and a grey pixel keeps its own
  // value.
  return 0.299 * q[0] + 0.587 * q[1] + 0.114 * q[2];
}

struct TileLook {
  double spread;     // standard deviation of the brightness
  double roughness;  // mean brightness step between neighbours in a row
  size_t colours;    // distinct colours
};

TileLook LookOf(const std::vector<unsigned char>& p, int tileRow, int tileCol) {
  double sum = 0.0;
  double squares = 0.0;
  double steps = 0.0;
  std::set<unsigned> colours;
  const int r0 = tileRow * kCellHeight;
  const int c0 = tileCol * kCellWidth;
  for (int r = r0; r < r0 + kCellHeight; ++r) {
    for (int c = c0; c < c0 + kCellWidth; ++c) {
      const double l = Luma(p, r, c);
      sum += l;
      squares += l * l;
      // A tile's first column has no neighbour inside the tile, hence kCellWidth - 1 steps per row
      // in the divisor below.
      if (c > c0) steps += std::fabs(l - Luma(p, r, c - 1));
      const unsigned char* q = &p[static_cast<size_t>(r) * kPictureRowBytes + c * 3];
      colours.insert(q[0] << 16 | q[1] << 8 | q[2]);
    }
  }
  const double n = kCellWidth * kCellHeight;
  const double mean = sum / n;
  // Spread is the root of the mean square less the squared mean: half the pixels at 0 and half at
  // 100 give 5000 - 2500 = 2500, so 50.
  return TileLook{std::sqrt(squares / n - mean * mean), steps / (kCellHeight * (kCellWidth - 1)),
                  colours.size()};
}

// Mean brightness difference between two tiles laid over each other.
double TileDistance(const std::vector<unsigned char>& p, int a, int b) {
  double d = 0.0;
  for (int r = 0; r < kCellHeight; ++r) {
    for (int c = 0; c < kCellWidth; ++c) {
      // Tile 7 lies in row 7 / 5 = 1, column 7 % 5 = 2.
      d += std::fabs(Luma(p, (a / 5) * kCellHeight + r, (a % 5) * kCellWidth + c) -
                     Luma(p, (b / 5) * kCellHeight + r, (b % 5) * kCellWidth + c));
    }
  }
  return d / (kCellWidth * kCellHeight);
}

}  // namespace

// The pictures are made once, into a folder of their own, for all tests.
class SamplePictures : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = new ScratchFolder("tilora-samples");
    if (scratch_->path().empty()) return;
    // Points into scratch_, so it is valid only until that is deleted.
    folder_ = &scratch_->path();
    status_ = RunTool(*folder_);
  }
  static void TearDownTestSuite() {
    delete scratch_;
    scratch_ = nullptr;
    folder_ = nullptr;
  }
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so the bodies may dereference folder_
    // unchecked.
    ASSERT_NE(folder_, nullptr);
    ASSERT_EQ(status_, 0);
  }

  static ScratchFolder* scratch_;
  static const std::string* folder_;
  static int status_;
};

ScratchFolder* SamplePictures::scratch_ = nullptr;
const std::string* SamplePictures::folder_ = nullptr;
int SamplePictures::status_ = -1;

TEST_F(SamplePictures, AreSolvablePicturesTheGameLoads) {
  const std::vector<std::string> names = PictureNames(*folder_);
  ASSERT_GE(names.size(), 4u);

  int grey = 0;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string path = *folder_ + "/" + name;
    // P5 opens a binary grey Netpbm file, whatever the file's name says.
    if (ReadFile(path).compare(0, 2, "P5") == 0) ++grey;

    std::vector<unsigned char> pixels(kPictureBytes);
    FILE* in = fopen(path.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    const int outcome = PICTURE_PARSE(in, pixels.data());
    // Closed before the outcome is checked, since a failed ASSERT returns at once.
    fclose(in);
    ASSERT_EQ(outcome, PICTURE_LOADED);
    EXPECT_EQ(NEW_LOAD(path.c_str()), 0);

    for (int t = 0; t < kBoardCells; ++t) {
      const TileLook look = LookOf(pixels, t / 5, t % 5);
      EXPECT_GT(look.spread, 8.0) << "tile " << t << " is nearly flat";
      EXPECT_LT(look.roughness, 20.0) << "tile " << t << " is noisy";
      EXPECT_GE(look.colours, 16u) << "tile " << t << " has too few colours";
      for (int u = t + 1; u < kBoardCells; ++u) {
        EXPECT_GT(TileDistance(pixels, t, u), 5.0)
            << "tiles " << t << " and " << u << " look alike";
      }
    }
  }
  EXPECT_GE(grey, 1);
}

TEST_F(SamplePictures, OnlyMissingPicturesAreWritten) {
  const std::vector<std::string> names = PictureNames(*folder_);
  ASSERT_GE(names.size(), 2u);
  ScratchDir dir;
  // Bare names resolve against the working directory, so the test relies on `dir` being that
  // directory.
  for (const std::string& name : names) WriteFile(name, ReadFile(*folder_ + "/" + name));
  WriteFile(names[0], "a player's own edit");
  ASSERT_EQ(remove(names[1].c_str()), 0);

  ASSERT_EQ(RunTool(dir.path()), 0);

  EXPECT_EQ(ReadFile(names[0]), "a player's own edit");
  // Equal bytes are expected, so the tool has to write the same picture on every run.
  EXPECT_EQ(ReadFile(names[1]), ReadFile(*folder_ + "/" + names[1]));
  EXPECT_EQ(PictureNames(dir.path()).size(), names.size());
}
