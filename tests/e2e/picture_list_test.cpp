// SPDX-License-Identifier: MIT
// The picture list with the real binary: 25 names that do not fit its 18
// rows, scrolled with Up and Down and closed with Cancel; and a picture file
// of the wrong size picked from it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "game_process.h"
#include "play_support.h"

namespace e2e {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr int kNames = 25;  // p00.ppm .. p24.ppm
constexpr int kNameLength = 7;

std::string ListName(int i) {
  char name[16];
  snprintf(name, sizeof name, "p%02d.ppm", i);
  return name;
}

// The whole band of list row k inside the list panel (x 236..409), 20 rows
// high around its text.
Region RowBand(int row) { return Region{236, ListBaseline(row) - 5, 174, 20}; }

Bytes Glyph(const Frame& f, int row, int i) {
  return RegionBytes(f, CharBox(245, ListBaseline(row), i));
}

class PictureListTest : public PlayedGameTest {
 protected:
  // The glyphs of the digits 0 to 9, from the third character of rows 0 to
  // 9 of the list as first shown (p00.ppm to p09.ppm).
  std::vector<Bytes> digits_;
  // The characters every name shares: "p" and ".ppm", from row 0.
  std::vector<Bytes> shared_;

  void LearnGlyphs(const Frame& f) {
    digits_.clear();
    for (int d = 0; d < 10; ++d) digits_.push_back(Glyph(f, d, 2));
    shared_.clear();
    for (int i : {0, 3, 4, 5, 6}) shared_.push_back(Glyph(f, 0, i));
  }

  // Rows 0 to 17 show the names of entries first .. first + 17: "p", the
  // two digits of the entry, ".ppm", and nothing after.
  std::string NamesCheck(const Frame& f, int first) const {
    for (int row = 0; row < kListRows; ++row) {
      const int entry = first + row;
      const std::string where = "row " + std::to_string(row);
      if (Glyph(f, row, 1) != digits_[entry / 10] || Glyph(f, row, 2) != digits_[entry % 10]) {
        return where + " does not show the number " + std::to_string(entry);
      }
      const int sharedAt[] = {0, 3, 4, 5, 6};
      for (int s = 0; s < 5; ++s) {
        if (Glyph(f, row, sharedAt[s]) != shared_[s]) {
          return where + ": character " + std::to_string(sharedAt[s]) + " differs from row 0's";
        }
      }
      if (CountIn(f, TextBox(245 + 8 * kNameLength, ListBaseline(row), 8), kWhite) != 0) {
        return where + " goes on after the name";
      }
    }
    return "";
  }
};

TEST_F(PictureListTest, ScrollsUpAndDownAndCancels) {
  std::vector<std::string> names;
  for (int i = 0; i < kNames; ++i) {
    names.push_back(ListName(i));
    std::ofstream(InWork(names.back()));  // empty: the list only needs names
  }
  ASSERT_TRUE(Start());
  const Frame title = game().Capture();

  Press(kNewButton);
  Frame first;
  ASSERT_TRUE(Settles(ListShownCheck, &first, Millis(200)));
  EXPECT_EQ(work_.Entries(), names) << "the listing left a file behind";

  // The names in sorted order from p00.ppm: the digit glyphs learnt from
  // rows 0 to 9 are ten different ones, and rows 10 to 17 repeat them.
  LearnGlyphs(first);
  EXPECT_EQ(Glyph(first, 0, 1), Glyph(first, 0, 2)) << "row 0 is not p00.ppm";
  for (int d = 0; d < 10; ++d) {
    EXPECT_GT(CountIn(first, CharBox(245, ListBaseline(d), 2), kWhite), 5) << "digit " << d;
    for (int e = 0; e < d; ++e) EXPECT_NE(digits_[d], digits_[e]) << d << " looks like " << e;
  }
  for (const Bytes& g : shared_) EXPECT_NE(g, Bytes(g.size(), 0)) << "an empty shared character";
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(NamesCheck(first, 0), "");

  // Up: every name moves up one row; the bottom row shows p18.ppm.
  Press(kUpButton);
  ASSERT_TRUE(Becomes([&](const Frame& f) { return NamesCheck(f, 1); }));
  {
    const Frame up = game().Capture();
    for (int row = 0; row + 1 < kListRows; ++row) {
      EXPECT_EQ(RegionBytes(up, RowBand(row)), RegionBytes(first, RowBand(row + 1)))
          << "row " << row << " after Up is not row " << row + 1 << " before";
    }
    EXPECT_NE(RegionBytes(up, RowBand(0)), RegionBytes(first, RowBand(0)));
    EXPECT_EQ(ListShownCheck(up), "");
  }

  // Down: back to the list as first shown, every row pixel for pixel.
  Press(kDownButton);
  ASSERT_TRUE(Becomes([&](const Frame& f) { return NamesCheck(f, 0); }));
  {
    const Frame down = game().Capture();
    for (int row = 0; row < kListRows; ++row) {
      EXPECT_EQ(RegionBytes(down, RowBand(row)), RegionBytes(first, RowBand(row)))
          << "row " << row << " after Down";
    }
  }

  // Cancel: the region under the list comes back, here the title screen.
  Press(kCancelButton);
  ASSERT_TRUE(Becomes(AllOf({
      [&](const Frame& f) {
        return SameIn(f, title, kPlayInterior) ? "" : "the title screen did not come back";
      },
      ChromeCheck,
  })));
  EXPECT_EQ(work_.Entries(), names);
  ASSERT_TRUE(ExitsWithZero());
}

// A picture named é.ppm, its name in UTF-8 (two bytes for the é): the list
// shows the five characters é.ppm, not the bytes as "Ã©.ppm", and a press
// on the name opens the file by its bytes and loads the picture. e.ppm
// beside it, listed first in byte order, shows the glyphs to compare with.
TEST_F(PictureListTest, ANonAsciiNameIsShownAsWrittenAndLoads) {
  ASSERT_TRUE(WritePicture(InWork("e.ppm"), 1));
  ASSERT_TRUE(WritePicture(InWork("\xc3\xa9.ppm"), 0));
  ASSERT_TRUE(Start());

  Press(kNewButton);
  Frame list;
  ASSERT_TRUE(Settles(ListShownCheck, &list, Millis(200)));
  // Row 0 e.ppm, row 1 é.ppm: the same ".ppm" after a first character of
  // its own, and nothing after the fifth character.
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(Glyph(list, 1, i), Glyph(list, 0, i)) << "character " << i << " of row 1";
  }
  EXPECT_EQ(CountIn(list, TextBox(245 + 8 * 5, ListBaseline(1), 4), kWhite), 0)
      << "row 1 goes on after five characters";
  // The é is the e with an accent: every pixel of the e and more.
  const Region first0 = CharBox(245, ListBaseline(0), 0);
  const Region first1 = CharBox(245, ListBaseline(1), 0);
  EXPECT_GT(CountIn(list, first1, kWhite), CountIn(list, first0, kWhite));
  for (int y = 0; y < first0.h; ++y) {
    for (int x = 0; x < first0.w; ++x) {
      if (list.AtUp(first0.x + x, first0.yUp + y) == kWhite) {
        EXPECT_EQ(list.AtUp(first1.x + x, first1.yUp + y), kWhite) << "e pixel " << x << ", " << y;
      }
    }
  }

  Press(ListRowSpot(1));
  ASSERT_TRUE(Becomes([](const Frame& f) { return WholePictureCheck(f, 0); }));
  ASSERT_TRUE(ExitsWithZero());
}

// One line of the loader's message: where it stands and what it says.
struct MessageLine {
  int x;
  int yUp;
  const char* text;
};

const MessageLine kSizeMessage[] = {
    {250, 220, "ERROR:"},
    {250, 200, "- The file is not sized correctly."},
    {250, 180, "  It must be 520 (w) by 425 (h)."},
};

// The play area holds the message and nothing else: each character but a
// blank has white pixels, each blank none, and every pixel outside the lines
// is black.
std::string SizeMessageCheck(const Frame& f) {
  for (const MessageLine& line : kSizeMessage) {
    const std::string text = line.text;
    for (size_t i = 0; i < text.size(); ++i) {
      const int white = CountIn(f, CharBox(line.x, line.yUp, static_cast<int>(i)), kWhite);
      if ((text[i] == ' ') != (white == 0)) {
        return "\"" + text + "\": character " + std::to_string(i) + " is not as expected";
      }
    }
  }
  const Region& area = kPlayInterior;
  for (int y = area.yUp; y < area.yUp + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) {
      bool inLine = false;
      for (const MessageLine& line : kSizeMessage) {
        const int chars = static_cast<int>(std::string(line.text).size());
        inLine = inLine || Contains(TextBox(line.x, line.yUp, chars), x, y);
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

class BadPictureTest : public PlayedGameTest {};

TEST_F(BadPictureTest, WrongSizeIsReportedAndNothingCanBePlayed) {
  // 425 wide and 520 high: the right number of pixels, the wrong shape.
  ASSERT_TRUE(WritePicture(InWork("sideways.ppm"), 0, 425, 520));
  ASSERT_TRUE(Start());
  const Frame start = game().Capture();

  Press(kNewButton);
  ASSERT_TRUE(Becomes(ListShownCheck));
  Press(ListRowSpot(0));
  ASSERT_TRUE(Becomes(AllOf({
      SizeMessageCheck,
      [](const Frame& f) {
        return AllIn(f, kHelpInterior, kBlack) ? "" : "the help panel is not black";
      },
      [&](const Frame& f) {
        return SameIn(f, start, kMovesDigit) && SameIn(f, start, kLevelDigit)
                   ? ""
                   : "the move or level display changed";
      },
      ChromeCheck,
  })));

  // No picture is loaded: Level + and Play change nothing at all on the
  // screen, not even with their press feedback.
  const Frame rejected = game().Capture();
  const Region window{0, 0, GameProcess::kWidth, GameProcess::kHeight};
  const Bytes rejectedPixels = RegionBytes(rejected, window);
  for (const Spot button : {kLevelUpButton, kPlayButton, kLevelDownButton}) {
    Press(button);
    EXPECT_TRUE(Stays(
        [&](const Frame& f) {
          return RegionBytes(f, window) == rejectedPixels ? "" : "the screen changed";
        },
        Millis(700)))
        << "after pressing (" << button.x << ", " << button.yFromTop << ")";
    EXPECT_TRUE(game().Running());
  }
  ASSERT_TRUE(ExitsWithZero());
}

}  // namespace
}  // namespace e2e
