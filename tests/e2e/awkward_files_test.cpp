// SPDX-License-Identifier: MIT
// Files a hostile or careless player leaves in the folder, with the real
// binary: FIFOs, devices and folders named like pictures or saved games, a
// huge sparse picture, many pictures, a very long name, and a folder that
// shrinks between two News. Every wait is bounded, so a game that hangs
// fails its test instead of stalling the suite.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "game_process.h"
#include "play_support.h"

namespace e2e {
namespace {

using Bytes = std::vector<unsigned char>;
using Lines = std::vector<std::string>;

// The loader's messages: lines at (250, 220), (250, 200), (250, 180).
const Lines kNotOpened = {"ERROR:", "- The file can not be opened."};
const Lines kNotSized = {"ERROR:", "- The file is not sized correctly.",
                         "  It must be 520 (w) by 425 (h)."};

// The play area shows exactly these message lines on black: each character
// but a blank has white pixels, each blank none, and nothing else is white.
std::string MessageCheck(const Frame& f, const Lines& lines) {
  for (size_t l = 0; l < lines.size(); ++l) {
    const int y = 220 - 20 * static_cast<int>(l);
    for (size_t i = 0; i < lines[l].size(); ++i) {
      const int white = CountIn(f, CharBox(250, y, static_cast<int>(i)), kWhite);
      if ((lines[l][i] == ' ') != (white == 0)) {
        return "\"" + lines[l] + "\": character " + std::to_string(i) + " is not as expected";
      }
    }
  }
  const Region& area = kPlayInterior;
  for (int y = area.yUp; y < area.yUp + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) {
      bool inLine = false;
      for (size_t l = 0; l < lines.size(); ++l) {
        const int chars = static_cast<int>(lines[l].size());
        inLine = inLine || Contains(TextBox(250, 220 - 20 * static_cast<int>(l), chars), x, y);
      }
      const Rgb c = f.AtUp(x, y);
      if (c != kBlack && !(inLine && c == kWhite)) {
        return "the play area at (" + std::to_string(x) + ", " + std::to_string(y) +
               ") is neither black nor a letter";
      }
    }
  }
  return "";
}

// The help panel shows "Not loaded": white only within the note's text at
// (18, 50), and some of it.
std::string NotLoadedCheck(const Frame& f) {
  const Region box = TextBox(18, 50, 10);
  if (CountIn(f, box, kWhite) < 30) return "no note in the help panel";
  const Region& panel = kHelpInterior;
  for (int y = panel.yUp; y < panel.yUp + panel.h; ++y) {
    for (int x = panel.x; x < panel.x + panel.w; ++x) {
      const Rgb c = f.AtUp(x, y);
      if (c != kBlack && !(Contains(box, x, y) && c == kWhite)) return "the help panel holds more";
    }
  }
  return "";
}

// The list frame is shown with nothing in its panel.
std::string EmptyListCheck(const Frame& f) {
  const std::vector<ExpectedPixel> points = {
      {"list frame, top", 300, 419, kLightGrey},
      {"list frame, face", 230, 300, kFaceGrey},
      {"Cancel's face", 424, 105, kFaceGrey},
  };
  const std::string wrong = FirstWrongPixel(f, points);
  if (!wrong.empty()) return wrong;
  return AllIn(f, Region{236, 31, 174, 379}, kBlack) ? "" : "the list panel is not empty";
}

// Whether list row k has white pixels from character `from` on (to the
// panel's right edge).
bool RowInkedFrom(const Frame& f, int row, int from) {
  const int x = 245 + 8 * from;
  return CountIn(f, Region{x, ListBaseline(row) - 3, 410 - x, 14}, kWhite) > 0;
}

class AwkwardFilesTest : public PlayedGameTest {};

// A FIFO, a link to /dev/zero and a folder named like pictures: each is
// listed once under its own name, and choosing it says the file cannot be
// opened at once; the game goes on answering.
TEST_F(AwkwardFilesTest, SpecialFilesAsPicturesCannotBeOpened) {
  ASSERT_EQ(mkfifo(InWork("a.ppm").c_str(), 0600), 0);
  ASSERT_EQ(mkdir(InWork("x.ppm").c_str(), 0700), 0);
  ASSERT_TRUE(WritePicture(InWork("x.ppm/inner.ppm"), 0));
  std::ofstream(InWork("x.ppm/notes.txt")) << "notes";
  ASSERT_EQ(symlink("/dev/zero", InWork("zero.ppm").c_str()), 0);
  ASSERT_TRUE(Start());

  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    Press(kNewButton);
    Frame list;
    ASSERT_TRUE(Settles(ListShownCheck, &list, Millis(200)));
    // Three entries, "a.ppm", "x.ppm" and "zero.ppm", and nothing more.
    EXPECT_TRUE(RowInkedFrom(list, 0, 4) && !RowInkedFrom(list, 0, 5)) << "row 0";
    EXPECT_TRUE(RowInkedFrom(list, 1, 4) && !RowInkedFrom(list, 1, 5)) << "row 1";
    EXPECT_TRUE(RowInkedFrom(list, 2, 7) && !RowInkedFrom(list, 2, 8)) << "row 2";
    EXPECT_FALSE(RowInkedFrom(list, 3, 0)) << "a fourth entry";

    Press(ListRowSpot(row));
    ASSERT_TRUE(Becomes([](const Frame& f) { return MessageCheck(f, kNotOpened); }));
  }
  ASSERT_TRUE(ExitsWithZero());
}

// A sparse picture file of 2 GB is answered within a second: only what a
// picture can hold is read.
TEST_F(AwkwardFilesTest, AHugePictureIsAnsweredWithinASecond) {
  const int fd = open(InWork("big.ppm").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  const bool sized = ftruncate(fd, 2048L * 1024 * 1024) == 0;
  close(fd);
  if (!sized) GTEST_SKIP() << "no room for a sparse file of 2 GB";
  ASSERT_TRUE(Start());

  Press(kNewButton);
  ASSERT_TRUE(Becomes(ListShownCheck));
  Press(ListRowSpot(0));
  EXPECT_TRUE(Becomes([](const Frame& f) { return MessageCheck(f, kNotSized); }, Millis(1000)));
  ASSERT_TRUE(ExitsWithZero());
}

// A FIFO as the resume pointer, and a pointer naming a FIFO: Load says "Not
// loaded" and the game still answers.
TEST_F(AwkwardFilesTest, FifosAsSavedGamesAreNotLoaded) {
  ASSERT_EQ(mkfifo(InWork(".recoverData").c_str(), 0600), 0);
  ASSERT_TRUE(Start());

  Press(kLoadButton);
  ASSERT_TRUE(Becomes(NotLoadedCheck));

  ASSERT_EQ(unlink(InWork(".recoverData").c_str()), 0);
  std::ofstream(InWork(".recoverData")) << "game.puz\n";
  ASSERT_EQ(mkfifo(InWork("game.puz").c_str(), 0600), 0);
  Press(kLoadButton);
  ASSERT_TRUE(Becomes(NotLoadedCheck));
  ASSERT_TRUE(ExitsWithZero());
}

// 150 pictures: Up reaches the last one, which loads; Up stops there.
TEST_F(AwkwardFilesTest, EveryOneOf150PicturesIsReachable) {
  constexpr int kCount = 150;
  for (int i = 0; i + 1 < kCount; ++i) {
    char name[16];
    snprintf(name, sizeof name, "p%03d.ppm", i);
    std::ofstream(InWork(name));  // empty: only the last one is chosen
  }
  ASSERT_TRUE(WritePicture(InWork("p149.ppm"), 1));
  ASSERT_TRUE(Start());

  Press(kNewButton);
  ASSERT_TRUE(Becomes(ListShownCheck));
  // 132 presses scroll the last name into the bottom row; three more do
  // nothing.
  for (int i = 0; i < kCount - kListRows + 3; ++i) Press(kUpButton);
  Frame settled;
  ASSERT_TRUE(Settles(ListShownCheck, &settled, Millis(700), Millis(60000)));

  Press(ListRowSpot(kListRows - 1));
  ASSERT_TRUE(Becomes([](const Frame& f) { return WholePictureCheck(f, 1); }));
  ASSERT_TRUE(ExitsWithZero());
}

// A name of 200 characters is shown cut inside the list panel, so Cancel
// gives back every pixel outside the list; chosen, the picture loads.
TEST_F(AwkwardFilesTest, AVeryLongNameIsCutAndLoads) {
  const std::string longName = std::string(196, 'l') + ".ppm";
  ASSERT_TRUE(WritePicture(InWork("a.ppm"), 0));
  ASSERT_TRUE(WritePicture(InWork(longName), 1));
  ASSERT_TRUE(Start());

  // A game of a.ppm is in progress.
  Press(kNewButton);
  ASSERT_TRUE(Becomes(ListShownCheck));
  Press(ListRowSpot(0));
  ASSERT_TRUE(Becomes([](const Frame& f) { return CellCheck(f, 2, 2, 12, 0); }));
  Press(kPlayButton);
  Frame before;
  ASSERT_TRUE(Settles([](const Frame& f) { return ShuffledCheck(f, 0); }, &before));

  Press(kNewButton);
  Frame list;
  ASSERT_TRUE(Settles(ListShownCheck, &list, Millis(200)));
  EXPECT_TRUE(RowInkedFrom(list, 1, 19)) << "the long name is cut too short";
  EXPECT_EQ(CountIn(list, Region{410, ListBaseline(1) - 3, 115, 14}, kWhite), 0)
      << "the long name reaches past the list panel";

  Press(kCancelButton);
  Frame after;
  ASSERT_TRUE(Settles([](const Frame& f) { return ChromeCheck(f); }, &after));
  // What Cancel draws back: the list frame, and the one column left of it
  // and row below it that its points of size 2 spill onto.
  const Region restored{kListFrame.x - 1, kListFrame.yUp - 1, kListFrame.w + 1, kListFrame.h + 1};
  int changed = 0;
  for (int y = 0; y < GameProcess::kHeight; ++y) {
    for (int x = 0; x < GameProcess::kWidth; ++x) {
      if (Contains(restored, x, y)) continue;
      changed += after.AtUp(x, y) != before.AtUp(x, y) ? 1 : 0;
    }
  }
  EXPECT_EQ(changed, 0) << "pixels outside the list changed after Cancel";

  Press(kNewButton);
  ASSERT_TRUE(Becomes(ListShownCheck));
  Press(ListRowSpot(1));
  ASSERT_TRUE(Becomes([](const Frame& f) { return WholePictureCheck(f, 1); }));
  ASSERT_TRUE(ExitsWithZero());
}

// Names p00.ppm .. p24.ppm, told apart by the glyphs of their digits.
class ShrinkingFolderTest : public PlayedGameTest {
 protected:
  static std::string Name(int i) {
    char name[16];
    snprintf(name, sizeof name, "p%02d.ppm", i);
    return name;
  }

  // The digit glyphs, from the third character of rows 0 to 9 of a list
  // that shows p00.ppm to p09.ppm there.
  std::vector<Bytes> digits_;

  static Bytes Glyph(const Frame& f, int row, int i) {
    return RegionBytes(f, CharBox(245, ListBaseline(row), i));
  }

  // Rows 0 .. rows - 1 show the entries first .. first + rows - 1, each as
  // long as its name; the rows below them are empty.
  std::string RowsCheck(const Frame& f, int first, int rows) const {
    for (int row = 0; row < kListRows; ++row) {
      const std::string where = "row " + std::to_string(row);
      if (row >= rows) {
        if (RowInkedFrom(f, row, 0)) return where + " is not empty";
        continue;
      }
      const int entry = first + row;
      if (Glyph(f, row, 1) != digits_[entry / 10] || Glyph(f, row, 2) != digits_[entry % 10]) {
        return where + " does not show the number " + std::to_string(entry);
      }
      if (!RowInkedFrom(f, row, 6) || RowInkedFrom(f, row, 7)) return where + " is no name";
    }
    return "";
  }
};

TEST_F(ShrinkingFolderTest, EachNewShowsOnlyTheCurrentListing) {
  for (int i = 0; i < 25; ++i) std::ofstream(InWork(Name(i)));
  ASSERT_TRUE(Start());

  Press(kNewButton);
  Frame first;
  ASSERT_TRUE(Settles(ListShownCheck, &first, Millis(200)));
  for (int d = 0; d < 10; ++d) digits_.push_back(Glyph(first, d, 2));
  ASSERT_EQ(RowsCheck(first, 0, 18), "");
  for (int i = 0; i < 7; ++i) Press(kUpButton);
  ASSERT_TRUE(Becomes([&](const Frame& f) { return RowsCheck(f, 7, 18); }));
  Press(kCancelButton);

  // 19 names: the list opens at its last full page, p01.ppm to p18.ppm.
  for (int i = 19; i < 25; ++i) ASSERT_EQ(unlink(InWork(Name(i)).c_str()), 0);
  Press(kNewButton);
  ASSERT_TRUE(Becomes([&](const Frame& f) { return RowsCheck(f, 1, 18); }));
  Press(kCancelButton);

  // Three names: only they, from the top.
  for (int i = 3; i < 19; ++i) ASSERT_EQ(unlink(InWork(Name(i)).c_str()), 0);
  Press(kNewButton);
  ASSERT_TRUE(Becomes([&](const Frame& f) { return RowsCheck(f, 0, 3); }));
  Press(kCancelButton);

  // None: an empty list, and no row can be chosen.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(unlink(InWork(Name(i)).c_str()), 0);
  Press(kNewButton);
  Frame empty;
  ASSERT_TRUE(Settles(EmptyListCheck, &empty, Millis(200)));
  Press(ListRowSpot(0));
  EXPECT_TRUE(Stays(
      [&](const Frame& f) {
        return RegionBytes(f, kListFrame) == RegionBytes(empty, kListFrame) &&
                       SameIn(f, empty, kPlayInterior)
                   ? ""
                   : "choosing a row of the empty list did something";
      },
      Millis(700)));
  ASSERT_TRUE(ExitsWithZero());
}

}  // namespace
}  // namespace e2e
