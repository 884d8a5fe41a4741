// SPDX-License-Identifier: MIT
// A whole game with the real binary, real X presses and the screen and the
// files looked at after each step: New, a picture picked from the list, the
// level set, Play, slides, Save, Exit; a second run that Loads the game,
// finishes it, sees the win announced, and stops the announcement with New.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game_process.h"
#include "play_support.h"

namespace e2e {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr int kTiles = 0;  // the pattern of the picture played
constexpr int kOther = 1;  // the pattern of the other picture in the folder
constexpr const char* kPicture = "tiles.ppm";
constexpr const char* kOtherPicture = "alpha.ppm";
constexpr const char* kPuzzleFile = "tiles.ppm.puz";
constexpr int kPictureBlockBytes = 520 * 425 * 3;
constexpr int kThumbnailBytes = 90 * 74 * 3;

// One tile moving from a cell into the blank next to it.
struct Step {
  int fromRow;
  int fromColumn;
  int toRow;
  int toColumn;
};

// A press on a cell and the steps it makes, the tile nearest the blank first.
struct Slide {
  int row;
  int column;
  std::vector<Step> steps;
};

// The first run: from the solved board (blank bottom right), three presses
// and four steps, the last press moving two tiles.
const std::vector<Slide> kFirstSlides = {
    {4, 3, {{4, 3, 4, 4}}},
    {3, 3, {{3, 3, 4, 3}}},
    {3, 1, {{3, 2, 3, 3}, {3, 1, 3, 2}}},
};
// The second run undoes them in reverse; the last step solves the puzzle.
const std::vector<Slide> kSecondSlides = {
    {3, 3, {{3, 2, 3, 1}, {3, 3, 3, 2}}},
    {4, 3, {{4, 3, 3, 3}}},
    {4, 4, {{4, 4, 4, 3}}},
};

// Every cell shows the tile of the played picture that the board names.
std::string BoardCheck(const Frame& f, const Board& board) { return BoardCheck(f, board, kTiles); }

// The move display shows `glyph` as its only digit.
std::string MovesCheck(const Frame& f, const Bytes& glyph, int n) {
  if (RegionBytes(f, kMovesDigit) != glyph || CountIn(f, kMovesAfterDigit, kWhite) != 0) {
    return "the move display does not show Moves:" + std::to_string(n);
  }
  return "";
}

std::string LevelCheck(const Frame& f, const Bytes& glyph, int n) {
  if (RegionBytes(f, kLevelDigit) != glyph || CountIn(f, kLevelAfterDigit, kWhite) != 0) {
    return "the level display does not show Level:" + std::to_string(n);
  }
  return "";
}

std::string ReadFile(const std::string& path) { return ReadWholeFile(path); }

class FullGameTest : public PlayedGameTest {
 protected:
  // Presses the slide's cell and waits until the board, with the steps made,
  // and the move count show. Updates `board`, `moves` and `record`.
  void MakeSlide(const Slide& slide, Board* board, int* moves,
                 std::vector<std::array<int, 6>>* record, const std::vector<Bytes>& digits) {
    for (const Step& s : slide.steps) {
      const int from = 5 * s.fromRow + s.fromColumn;
      const int to = 5 * s.toRow + s.toColumn;
      ASSERT_EQ((*board)[to], -1) << "the slide table is wrong";
      const int tile = (*board)[from];
      (*board)[to] = tile;
      (*board)[from] = -1;
      record->push_back({4 - s.toRow, s.toColumn, tile, 4 - s.fromRow, s.fromColumn, -1});
      ++*moves;
    }
    Press(CellSpot(slide.row, slide.column));
    const Board expected = *board;
    const int n = *moves;
    // The slide that wins shows the picture whole, the blank's cell filled
    // (the game is won after Load: from the saved thumbnail).
    const bool won = expected == SolvedBoard();
    ASSERT_TRUE(Becomes(AllOf({
        [&](const Frame& f) {
          return won ? WonPictureCheck(f, kTiles, true) : BoardCheck(f, expected);
        },
        [&](const Frame& f) { return MovesCheck(f, digits[n], n); },
    }))) << "after the press on cell ("
         << slide.row << ", " << slide.column << ")";
  }
};

TEST_F(FullGameTest, PlaySaveExitLoadWinAndNew) {
  ASSERT_TRUE(WritePicture(InWork(kOtherPicture), kOther));
  ASSERT_TRUE(WritePicture(InWork(kPicture), kTiles));
  ASSERT_TRUE(Start());

  // The digits 0 and 1 as the displays show them at the start ("Moves:0",
  // "Level:1"); the level display shows the others below.
  std::vector<Bytes> digits(9);
  {
    const Frame f = game().Capture();
    digits[0] = RegionBytes(f, kMovesDigit);
    digits[1] = RegionBytes(f, kLevelDigit);
    ASSERT_GT(CountIn(f, kMovesDigit, kWhite), 10);
    ASSERT_GT(CountIn(f, kLevelDigit, kWhite), 5);
    ASSERT_NE(digits[0], digits[1]);
  }

  // New: the list over the play area, both pictures in it, nothing below.
  Press(kNewButton);
  ASSERT_TRUE(Becomes(ListShownCheck));
  {
    const Frame f = game().Capture();
    EXPECT_GT(CountIn(f, TextBox(245, ListBaseline(1), 9), kWhite), 10) << "row 1 is empty";
    EXPECT_EQ(CountIn(f, TextBox(245, ListBaseline(2), 9), kWhite), 0) << "row 2 is not empty";
    EXPECT_EQ(work_.Entries(), (std::vector<std::string>{kOtherPicture, kPicture}))
        << "the listing left a file behind";
  }

  // Row 1 holds tiles.ppm (after alpha.ppm): its picture fills the play area.
  Press(ListRowSpot(1));
  ASSERT_TRUE(Becomes(AllOf({
      [](const Frame& f) {
        for (int k = 0; k < 25; ++k) {
          std::string why = CellCheck(f, k / 5, k % 5, k, kTiles);
          if (!why.empty()) return why;
        }
        return std::string();
      },
      [](const Frame& f) {
        return AllIn(f, kHelpInterior, kBlack) ? "" : "the help panel is not black";
      },
      [&](const Frame& f) { return LevelCheck(f, digits[1], 1); },
      ChromeCheck,
  })));

  // Level + up to 8 learns the digits 2 to 8, each from a screen that has
  // held still; Level - goes back down to 0.
  for (int level = 2; level <= 8; ++level) {
    Press(kLevelUpButton);
    Frame settled;
    ASSERT_TRUE(Settles(
        [&](const Frame& f) {
          return CountIn(f, kLevelDigit, kWhite) > 5 &&
                         RegionBytes(f, kLevelDigit) != digits[level - 1]
                     ? ""
                     : "Level + did not change the level display";
        },
        &settled, Millis(100)))
        << "Level + to " << level;
    const Bytes shown = RegionBytes(settled, kLevelDigit);
    for (int d = 0; d < level; ++d) ASSERT_NE(shown, digits[d]) << level << " looks like " << d;
    digits[level] = shown;
  }
  for (int level = 7; level >= 0; --level) {
    Press(kLevelDownButton);
    ASSERT_TRUE(Becomes([&](const Frame& f) { return LevelCheck(f, digits[level], level); }))
        << "Level - to " << level;
  }

  // Play at level 0: cut up and not shuffled, the blank at the bottom right.
  Board board = SolvedBoard();
  Press(kPlayButton);
  ASSERT_TRUE(Becomes(AllOf({
      [&](const Frame& f) { return BoardCheck(f, board); },
      [&](const Frame& f) { return MovesCheck(f, digits[0], 0); },
      [&](const Frame& f) { return LevelCheck(f, digits[0], 0); },
      ChromeCheck,
  })));

  int moves = 0;
  std::vector<std::array<int, 6>> record;
  for (const Slide& slide : kFirstSlides) {
    MakeSlide(slide, &board, &moves, &record, digits);
    ASSERT_FALSE(HasFatalFailure());
  }
  const Frame beforeSave = game().Capture();
  ASSERT_TRUE(BoardCheck(beforeSave, board).empty());

  // Save: the puzzle file and the pointer to it.
  const std::string numbers = NumberSection(moves, record, 0, board);
  const size_t expectedSize = numbers.size() + kPictureBlockBytes + kThumbnailBytes;
  Press(kSaveButton);
  const auto saved = [&] {
    return ReadFile(InWork(".recoverData")) == std::string(kPuzzleFile) + "\n" &&
           ReadFile(InWork(kPuzzleFile)).size() == expectedSize;
  };
  for (int i = 0; i < 500 && !saved(); ++i) std::this_thread::sleep_for(Millis(10));
  ASSERT_EQ(ReadFile(InWork(".recoverData")), std::string(kPuzzleFile) + "\n");
  const std::string puzzle = ReadFile(InWork(kPuzzleFile));
  ASSERT_EQ(puzzle.size(), expectedSize) << "number section of " << numbers.size() << " bytes";
  EXPECT_EQ(puzzle.substr(0, numbers.size()), numbers);
  const Bytes pictureBlock(puzzle.begin() + static_cast<long>(numbers.size()),
                           puzzle.begin() + static_cast<long>(numbers.size() + kPictureBlockBytes));
  EXPECT_TRUE(pictureBlock == RegionBytes(beforeSave, kPlayInterior))
      << "the picture block is not the play area as the screen showed it";
  const Bytes thumbnail(puzzle.end() - kThumbnailBytes, puzzle.end());
  for (int k = 0; k < 25; ++k) {
    // The middle of tile k in the thumbnail, whose rows run bottom first.
    const int i = 18 * (k % 5) + 9;
    const int fromTop = (74 * (85 * (k / 5) + 42)) / 425;
    EXPECT_EQ(thumbnail[270 * (73 - fromTop) + 3 * i], TileRed(kTiles, k))
        << "the thumbnail at tile " << k;
  }
  EXPECT_EQ(work_.Entries(),
            (std::vector<std::string>{".recoverData", kOtherPicture, kPicture, kPuzzleFile}));

  // Save changed nothing on the screen; this is the play area that the
  // next run must bring back.
  const Frame beforeExit = game().Capture();
  EXPECT_TRUE(SameIn(beforeExit, beforeSave, kPlayInterior)) << "Save changed the play area";
  ASSERT_TRUE(ExitsWithZero());

  // A new run in the same folder: Load brings back the play area pixel for
  // pixel, the move count and the level.
  ASSERT_TRUE(Start());
  {
    const Frame f = game().Capture();
    ASSERT_TRUE(MovesCheck(f, digits[0], 0).empty());
    ASSERT_TRUE(LevelCheck(f, digits[1], 1).empty());
  }
  Press(kLoadButton);
  ASSERT_TRUE(Becomes(AllOf({
      [&](const Frame& f) {
        return SameIn(f, beforeExit, kPlayInterior) ? "" : "the play area is not as saved";
      },
      [&](const Frame& f) { return MovesCheck(f, digits[moves], moves); },
      [&](const Frame& f) { return LevelCheck(f, digits[0], 0); },
      ChromeCheck,
  })));

  // View shows the thumbnail that came from the file.
  Press(kViewButton);
  ASSERT_TRUE(Becomes([&](const Frame& f) {
    const Bytes shown = RegionBytes(f, kThumbnail);  // top row first
    for (int row = 0; row < 74; ++row) {
      const Bytes::const_iterator fileRow = thumbnail.begin() + 270 * (73 - row);
      if (!std::equal(fileRow, fileRow + 270, shown.begin() + 270 * row)) {
        return "the help panel does not show the saved thumbnail (row " + std::to_string(row) +
               " from the top)";
      }
    }
    return std::string();
  }));

  // Undo the slides; the last step solves the puzzle.
  for (size_t i = 0; i + 1 < kSecondSlides.size(); ++i) {
    MakeSlide(kSecondSlides[i], &board, &moves, &record, digits);
    ASSERT_FALSE(HasFatalFailure());
  }
  const auto winningPress = std::chrono::steady_clock::now();
  MakeSlide(kSecondSlides.back(), &board, &moves, &record, digits);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(board, SolvedBoard());

  // The announcement, word by word: "You" stands alone before "WINNER!".
  const Region you = kWinWords[0].box;
  const Region winner = kWinWords[3].box;
  ASSERT_TRUE(Becomes([&](const Frame& f) {
    return CountIn(f, you, kWhite) > 8 && CountIn(f, winner, kWhite) == 0
               ? ""
               : "\"You\" was not shown without \"WINNER!\"";
  }));
  ASSERT_TRUE(Becomes(AnnouncementCheck, Millis(4000)));
  const auto announced = std::chrono::steady_clock::now();
  EXPECT_LT(announced - winningPress, Millis(4000)) << "\"WINNER!\" came late";
  {
    const Frame f = game().Capture();
    EXPECT_TRUE(WonPictureCheck(f, kTiles, true).empty()) << WonPictureCheck(f, kTiles, true);
    EXPECT_TRUE(MovesCheck(f, digits[moves], moves).empty());
  }

  // It repeats: the panel is cleared and the words come again.
  ASSERT_TRUE(Becomes(
      [](const Frame& f) {
        return AllIn(f, kHelpInterior, kBlack) ? "" : "the announcement was not cleared";
      },
      Millis(4000)));
  ASSERT_TRUE(Becomes(AnnouncementCheck, Millis(4000)));

  // New stops it: the list opens, the announcement's words leave the help
  // panel, and the panel holds still for longer than a whole cycle.
  Press(kNewButton);
  ASSERT_TRUE(Becomes(ListShownCheck, Millis(6000)));
  const Frame afterNew = game().Capture();
  EXPECT_TRUE(AllIn(afterNew, kHelpInterior, kBlack)) << "New left words of the announcement";
  EXPECT_TRUE(Stays(
      [&](const Frame& f) {
        return SameIn(f, afterNew, kHelpInterior) ? "" : "the help panel changed after New";
      },
      Millis(3500)));

  ASSERT_TRUE(ExitsWithZero());
}

}  // namespace
}  // namespace e2e
