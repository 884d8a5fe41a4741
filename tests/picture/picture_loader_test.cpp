// SPDX-License-Identifier: MIT
// The picture loader: which files load, what lands in PuzzleData, the
// error lines on the play area, and the picture drawn into the play area.
#include <GL/glut.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "picture/picture.h"
#include "shell/shell.h"
#include "support/pixel_checks.h"
#include "support/test_support.h"
#include "widgets/screen.h"

namespace {

constexpr int kSamplesP6 = kPictureBytes;                   // 663,000
constexpr int kSamplesP5 = kPictureWidth * kPictureHeight;  // 221,000

// Varied sample bytes: every value occurs, and neighbours differ.
std::string Samples(int count) {
  std::string s(static_cast<size_t>(count), '\0');
  for (int i = 0; i < count; ++i) s[i] = static_cast<char>((i * 7 + i / 1031) & 0xFF);
  return s;
}

enum class Data { kUnchanged, kColour, kGrey };

struct LoadCase {
  const char* label;
  std::string header;   // what precedes the samples in the file
  std::string samples;  // appended to the header
  bool present;         // false: no file is written
  std::string name;     // the name handed to NEW_LOAD
  int result;
  std::vector<std::string> message;  // the lines expected at y 220, 200, 180
  Data data;
  int firstSample;     // offset into header + samples where the samples start
  int maxValue = 255;  // from 256 on, two bytes a sample
};

const std::vector<std::string> kOpenError = {"ERROR:", "- The file can not be opened."};
const std::vector<std::string> kSizeError = {"ERROR:", "- The file is not sized correctly.",
                                             "  It must be 520 (w) by 425 (h)."};
const std::vector<std::string> kKindError = {"ERROR:", "- The file is not a P5 or P6 picture."};

LoadCase Loads(const char* label, const std::string& header, const std::string& samples,
               Data data) {
  return LoadCase{
      label, header, samples, true, "picture.ppm", 0, {}, data, static_cast<int>(header.size())};
}

LoadCase LoadsWide(const char* label, const std::string& header, const std::string& samples,
                   Data data, int maxValue) {
  LoadCase c = Loads(label, header, samples, data);
  c.maxValue = maxValue;
  return c;
}

LoadCase Fails(const char* label, const std::string& header, const std::string& samples,
               const std::vector<std::string>& message) {
  return LoadCase{label, header, samples, true, "picture.ppm", 1, message, Data::kUnchanged, 0};
}

std::vector<LoadCase> LoadCases() {
  const std::string p6 = Samples(kSamplesP6);
  const std::string p5 = Samples(kSamplesP5);
  std::vector<LoadCase> cases = {
      Loads("colour P6", "P6\n520 425\n255\n", p6, Data::kColour),
      Loads("grey P5", "P5\n520 425\n255\n", p5, Data::kGrey),
      Loads("blanks and tabs between the numbers", "P6 \t520\t 425 \n 255 ", p6, Data::kColour),
      LoadsWide("maximum value 65535, two bytes a sample", "P6\n520 425\n65535\n",
                Samples(2 * kSamplesP6), Data::kColour, 65535),
      LoadsWide("grey, maximum value 1000", "P5\n520 425\n1000\n", Samples(2 * kSamplesP5),
                Data::kGrey, 1000),
      LoadsWide("maximum value 15", "P6\n520 425\n15\n", p6, Data::kColour, 15),
      LoadsWide("maximum value 65535 cut short", "P6\n520 425\n65535\n",
                Samples(2 * kSamplesP6).substr(0, 100001), Data::kColour, 65535),
      Fails("maximum value 0", "P6\n520 425\n0\n", p6, kKindError),
      Fails("maximum value 65536", "P6\n520 425\n65536\n", p6 + p6, kKindError),
      Fails("grey, no maximum value", "P5\n520 425\n", "", kKindError),
      Loads("comment lines", "P6\n# written by a picture editor\n520 425\n# another one\n255\n", p6,
            Data::kColour),
      Loads("comments everywhere blanks may stand",
            "# leading\nP5 # after the magic\n520# right after the width\n#\n425 #\n# x\n255\n", p5,
            Data::kGrey),
      Loads("comment ended by a carriage return", "P6\n#cr\r520 425\n255\n", p6, Data::kColour),
      Loads("cut short inside the samples", "P6\n520 425\n255\n", p6.substr(0, 100000),
            Data::kColour),
      Loads("grey cut short", "P5\n520 425\n255\n", p5.substr(0, 777), Data::kGrey),
      Loads("no samples at all", "P6\n520 425\n255\n", "", Data::kColour),
      Fails("425 wide and 520 high", "P6\n425 520\n255\n", p6, kSizeError),
      Fails("520 by 424", "P6\n520 424\n255\n", p6, kSizeError),
      Fails("width not a number", "P6\nabc 425\n255\n", p6, kSizeError),
      Fails("size checked before the magic", "P3\n100 100\n255\n", "0 0 0\n", kSizeError),
      Fails("empty file", "", "", kSizeError),
      Fails("plain-text P3", "P3\n520 425\n255\n", "0 0 0 255 255 255\n", kKindError),
      Fails("longer magic starting with P6", "P66\n520 425\n255\n", p6, kKindError),
      Fails("very long magic", "P6" + std::string(5000, 'x') + "\n520 425\n255\n", p6, kKindError),
      Fails("magic P7", "P7\n520 425\n255\n", p6, kKindError),
  };
  // A carriage return and a line feed after the maximum value: only the
  // carriage return is the separator, the line feed is the first sample.
  LoadCase crlf = Loads("CR LF after the maximum value", "P6\n520 425\n255\r\n", p6, Data::kColour);
  crlf.firstSample -= 1;
  cases.push_back(crlf);

  LoadCase missing = Fails("missing file", "", "", kOpenError);
  missing.present = false;
  missing.name = "no-such-picture.ppm";
  cases.push_back(missing);
  LoadCase empty = missing;
  empty.label = "empty name";
  empty.name = "";
  cases.push_back(empty);
  return cases;
}

// What PuzzleData should hold after a load of the given file bytes.
std::vector<unsigned char> Expected(const LoadCase& c, const std::vector<unsigned char>& before) {
  if (c.data == Data::kUnchanged) return before;
  const std::string file = c.header + c.samples;
  // Sample i, scaled from 0 .. maxValue to 0 .. 255 with rounding to the
  // nearest; one missing (or with one of its two bytes missing) is 255.
  const size_t width = c.maxValue > 255 ? 2 : 1;
  auto sample = [&](size_t i) -> unsigned char {
    const size_t at = static_cast<size_t>(c.firstSample) + width * i;
    if (at + width > file.size()) return 255;
    unsigned v = static_cast<unsigned char>(file[at]);
    if (width == 2) v = v * 256 + static_cast<unsigned char>(file[at + 1]);
    v = std::min(v, static_cast<unsigned>(c.maxValue));
    return static_cast<unsigned char>((v * 255 + c.maxValue / 2) / c.maxValue);
  };
  std::vector<unsigned char> out(kPictureBytes);
  for (size_t p = 0; p < static_cast<size_t>(kSamplesP5); ++p) {
    for (size_t k = 0; k < 3; ++k)
      out[3 * p + k] = c.data == Data::kGrey ? sample(p) : sample(3 * p + k);
  }
  return out;
}

// First index at which PuzzleData differs from expected, or -1.
long FirstDifference(const std::vector<unsigned char>& expected) {
  for (size_t i = 0; i < expected.size(); ++i) {
    if (PuzzleData[i] != expected[i]) return static_cast<long>(i);
  }
  return -1;
}

}  // namespace

TEST(PictureLoad, FilesAgainstOutcome) {
  for (const LoadCase& c : LoadCases()) {
    SCOPED_TRACE(c.label);
    ResetGameState();
    ScratchDir dir;
    if (c.present) WriteFile(c.name, c.header + c.samples);
    // An earlier picture in the buffer, to see whether it is kept.
    for (int i = 0; i < kPictureBytes; ++i) PuzzleData[i] = static_cast<unsigned char>(i % 251);
    const std::vector<unsigned char> before(PuzzleData, PuzzleData + kPictureBytes);
    PLAY_WINDOW.CLEAR();

    EXPECT_EQ(NEW_LOAD(c.name.c_str()), c.result);

    EXPECT_EQ(FirstDifference(Expected(c, before)), -1);
    std::vector<TextLine> lines;
    for (size_t line = 0; line < 3; ++line) {
      const int y = 220 - 20 * static_cast<int>(line);
      if (line < c.message.size()) {
        ExpectTextLine(250, y, c.message[line]);
        lines.push_back(TextLine{250, y, c.message[line]});
      } else {
        ExpectNoLine(114, 633, y);
      }
    }
    ExpectExactlyTheseLines(114, 150, 633, 260, lines);
  }
}

namespace {

// Makes something other than a regular file under name; false when this
// system cannot.
struct SpecialCase {
  const char* label;
  bool (*make)(const char* name);
};

bool MakeFifo(const char* name) { return mkfifo(name, 0600) == 0; }
bool MakeFolder(const char* name) { return mkdir(name, 0700) == 0; }
bool LinkToZero(const char* name) { return symlink("/dev/zero", name) == 0; }
bool LinkToNull(const char* name) { return symlink("/dev/null", name) == 0; }
bool LinkToFifo(const char* name) {
  return mkfifo("fifo", 0600) == 0 && symlink("fifo", name) == 0;
}
bool MakeSocket(const char* name) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  snprintf(address.sun_path, sizeof address.sun_path, "%s", name);
  const bool made = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  if (fd >= 0) close(fd);
  return made;
}

}  // namespace

// Nothing but a regular file is read, and nothing makes the loader wait:
// a FIFO without a writer, a device that never ends, a folder, a socket
// are files that cannot be opened.
TEST(PictureLoad, OnlyRegularFilesAreRead) {
  const SpecialCase cases[] = {
      {"FIFO", MakeFifo},
      {"folder", MakeFolder},
      {"symbolic link to /dev/zero", LinkToZero},
      {"symbolic link to /dev/null", LinkToNull},
      {"symbolic link to a FIFO", LinkToFifo},
      {"socket", MakeSocket},
  };
  for (const SpecialCase& c : cases) {
    SCOPED_TRACE(c.label);
    ResetGameState();
    ScratchDir dir;
    ASSERT_TRUE(c.make("a.ppm"));
    for (int i = 0; i < kPictureBytes; ++i) PuzzleData[i] = static_cast<unsigned char>(i % 251);
    const std::vector<unsigned char> before(PuzzleData, PuzzleData + kPictureBytes);
    PLAY_WINDOW.CLEAR();

    EXPECT_EQ(NEW_LOAD("a.ppm"), 1);

    EXPECT_TRUE(std::equal(before.begin(), before.end(), PuzzleData)) << "PuzzleData changed";
    ExpectExactlyTheseLines(114, 150, 633, 260,
                            {TextLine{250, 220, kOpenError[0]}, TextLine{250, 200, kOpenError[1]}});
  }
}

// A 2 GB file, all zero bytes but a header that is not a size: only what a
// picture can use is read, and it is rejected as wrongly sized.
TEST(PictureLoad, AHugeFileIsReadOnlyAsFarAsAPictureGoes) {
  ResetGameState();
  ScratchDir dir;
  const int fd = open("big.ppm", O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  const bool sized = ftruncate(fd, 2048L * 1024 * 1024) == 0;
  close(fd);
  if (!sized) GTEST_SKIP() << "no room for a sparse file of 2 GB";
  PLAY_WINDOW.CLEAR();
  EXPECT_EQ(NEW_LOAD("big.ppm"), 1);
  ExpectExactlyTheseLines(114, 150, 633, 260,
                          {TextLine{250, 220, kSizeError[0]}, TextLine{250, 200, kSizeError[1]},
                           TextLine{250, 180, kSizeError[2]}});
}

TEST(PictureLoad, LeavesTheNameAndFlagsAlone) {
  ResetGameState();
  ScratchDir dir;
  WriteFile("a.ppm", "P6\n520 425\n255\n" + Samples(kSamplesP6));
  snprintf(PuzzleName, sizeof PuzzleName, "%s", "other.ppm");
  PLAY_WINDOW.CLEAR();
  ASSERT_EQ(NEW_LOAD("a.ppm"), 0);
  EXPECT_STREQ(PuzzleName, "other.ppm");
  EXPECT_EQ(loadFlag, 0);
  EXPECT_EQ(playFlag, 0);
  EXPECT_EQ(scanFlag, 0);
}

namespace {

// A picture whose every pixel tells its row and column apart.
Rgb ColourAt(int r, int c) { return Rgb{c & 0xFF, r & 0xFF, 16 * (r >> 8) + 64 * (c >> 8) + 5}; }
int GreyAt(int r, int c) { return (r * 3 + c * 5) & 0xFF; }
Rgb PixelOf(bool grey, int r, int c) {
  return grey ? Rgb{GreyAt(r, c), GreyAt(r, c), GreyAt(r, c)} : ColourAt(r, c);
}

struct DrawCase {
  const char* label;
  bool grey;
};

}  // namespace

TEST(PictureDraw, DrawsTheFileUnscaledWithItsFirstRowAtTheTop) {
  for (const DrawCase& c : {DrawCase{"P6", false}, DrawCase{"P5", true}}) {
    SCOPED_TRACE(c.label);
    ResetGameState();
    ScratchDir dir;
    std::string file = c.grey ? "P5\n520 425\n255\n" : "P6\n520 425\n255\n";
    for (int r = 0; r < kPictureHeight; ++r) {
      for (int col = 0; col < kPictureWidth; ++col) {
        if (c.grey) {
          file += static_cast<char>(GreyAt(r, col));
        } else {
          const Rgb p = ColourAt(r, col);
          file += static_cast<char>(p.r);
          file += static_cast<char>(p.g);
          file += static_cast<char>(p.b);
        }
      }
    }
    WriteFile("pic.ppm", file);
    FillScreen(kWhite);
    ASSERT_EQ(NEW_LOAD("pic.ppm"), 0);
    NEW_DRAW();

    // Every pixel inside the outline takes the colour of the point drawn
    // last over it. Vertices run x 114..633 by y 10..434 (the file's first
    // row at y 434); the outline, drawn afterwards, covers pixel row 434
    // and column 633, and the points spill onto row 9 and column 113.
    const std::vector<unsigned char> shown = ReadBlock(113, 9, 520, 425);
    int wrong = 0;
    for (int y = 9; y <= 433; ++y) {
      for (int x = 113; x <= 632; ++x) {
        int vx = 0;
        int vy = 0;
        ASSERT_TRUE(LastPointOver(x, y, 114, 10, 520, 425, &vx, &vy));
        const Rgb want = PixelOf(c.grey, 434 - vy, vx - 114);
        const unsigned char* p = &shown[((y - 9) * 520 + (x - 113)) * 3];
        const Rgb got{p[0], p[1], p[2]};
        if (got != want && ++wrong <= 5)
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") " << got << " not " << want;
      }
    }
    EXPECT_EQ(wrong, 0);

    // The top of the picture is the file's first row, the bottom its last.
    EXPECT_EQ(PixelAt(300, 433), PixelOf(c.grey, 0, 187));
    EXPECT_EQ(PixelAt(300, 9), PixelOf(c.grey, 424, 187));
    EXPECT_EQ(PixelAt(113, 200), PixelOf(c.grey, 434 - 201, 0));
    // The outline is black and nothing is drawn outside it.
    EXPECT_EQ(PixelAt(300, 434), kBlack);
    EXPECT_EQ(PixelAt(633, 200), kBlack);
    EXPECT_EQ(PixelAt(300, 436), kWhite);
    EXPECT_EQ(PixelAt(635, 200), kWhite);
  }
}

TEST(PictureDraw, OutlinesThePlayAreaAndLeavesLineModeBehind) {
  ResetGameState();
  memset(PuzzleData, 255, sizeof PuzzleData);  // a white picture
  FillScreen(kWhite);
  NEW_DRAW();

  // The outline runs along the play area's edges, on one of the two pixel
  // rows or columns that meet at each edge.
  auto blackAtEdge = [](int x1, int y1, int x2, int y2) {
    return PixelAt(x1, y1) == kBlack || PixelAt(x2, y2) == kBlack;
  };
  EXPECT_TRUE(blackAtEdge(300, 8, 300, 9)) << "bottom edge";
  EXPECT_TRUE(blackAtEdge(300, 434, 300, 435)) << "top edge";
  EXPECT_TRUE(blackAtEdge(112, 200, 113, 200)) << "left edge";
  EXPECT_TRUE(blackAtEdge(633, 200, 634, 200)) << "right edge";
  EXPECT_EQ(PixelAt(300, 200), kWhite);

  GLint mode[2] = {0, 0};
  glGetIntegerv(GL_POLYGON_MODE, mode);
  EXPECT_EQ(mode[0], GL_LINE);
  EXPECT_EQ(mode[1], GL_LINE);
  GLfloat size = 0.0f;
  glGetFloatv(GL_POINT_SIZE, &size);
  EXPECT_EQ(size, 1.0f);
  GLfloat colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(colour[0], 0.0f);
  EXPECT_EQ(colour[1], 0.0f);
  EXPECT_EQ(colour[2], 0.0f);
  GLint framebuffer = 0;
  GLint buffer = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
  glGetIntegerv(GL_DRAW_BUFFER, &buffer);
  EXPECT_EQ(static_cast<GLuint>(framebuffer), screenFramebuffer());
  EXPECT_EQ(buffer, GL_COLOR_ATTACHMENT0);
}

TEST(PictureDraw, AFailedLoadLeavesTheEarlierPictureToDraw) {
  ResetGameState();
  ScratchDir dir;
  WriteFile("good.ppm", "P5\n520 425\n255\n" + std::string(kSamplesP5, '\x40'));
  WriteFile("text.ppm", "P3\n520 425\n255\n1 2 3\n");
  ASSERT_EQ(NEW_LOAD("good.ppm"), 0);
  PLAY_WINDOW.CLEAR();
  EXPECT_EQ(NEW_LOAD("text.ppm"), 1);
  NEW_DRAW();
  EXPECT_EQ(PixelAt(300, 300), (Rgb{0x40, 0x40, 0x40}));
}
