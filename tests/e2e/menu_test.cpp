// SPDX-License-Identifier: MIT
// The menu of the right button and the won game's whole picture, played
// with real X events: the menu opens over the play area, closes without a
// trace when nothing is chosen, and its entries do what their keys do; the
// won game shows its picture whole until the next key or press gives the
// board back as the game keeps and saves it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "game_process.h"
#include "play_support.h"

namespace e2e {
namespace {

constexpr int kPattern = 0;
constexpr Rgb kMarkYellow{255, 255, 0};
constexpr Region kWindow{0, 0, GameProcess::kWidth, GameProcess::kHeight};
// A hint may search for a second or two on a busy machine.
constexpr Millis kHintTimeout{20000};

// The menu opens with its frame's top-left pixel at the press; its entries
// are 18 pixels high, the first 8 below the frame's top, in this order:
// New, Play, Load, Save, Level +, Level -, Number, View, Hint, Solve, Undo,
// Redo, then (from the bottom up) Exit, Full screen, Keys.
constexpr int kMenuX = 300;
constexpr int kMenuY = 380;
constexpr int kMenuWidth = 264;
constexpr int kHintEntry = 8;
constexpr int kUndoEntry = 10;
constexpr Spot kMenuSpot = PressAt(kMenuX, kMenuY);
// The middle of entry i of the menu opened at the press (x, yUp).
constexpr int EntryMiddleY(int yUp, int entry) { return yUp + 1 - 8 - 18 * entry - 9; }
constexpr Spot EntrySpot(int entry) { return PressAt(kMenuX + 60, EntryMiddleY(kMenuY, entry)); }

// The menu stands open at (x, yUp): its raised frame, its grey face, the
// first entry's action in black and its key in white.
std::string MenuShownCheck(const Frame& f, int x = kMenuX, int yUp = kMenuY) {
  const std::vector<ExpectedPixel> points = {
      {"menu frame, top left", x, yUp, kLightGrey},
      {"menu frame, left", x, yUp - 100, kLightGrey},
      {"menu frame, right", x + kMenuWidth - 1, yUp - 100, kShadowGrey},
      {"menu face above the first entry", x + 5, yUp - 4, kFaceGrey},
  };
  const std::string wrong = FirstWrongPixel(f, points);
  if (!wrong.empty()) return wrong;
  const int baseline = yUp + 1 - 8 - 18 + 5;
  if (CountIn(f, TextBox(x + 10, baseline, 3), kBlack) < 10) return "no \"New\" on the menu";
  if (CountIn(f, TextBox(x + 10 + 24 * 8, baseline, 1), kWhite) < 5) return "no \"N\" on the menu";
  return "";
}

// Entry `entry` of the menu at (kMenuX, kMenuY) is lit: its row dark grey.
std::string EntryLitCheck(const Frame& f, int entry) {
  const int y = EntryMiddleY(kMenuY, entry);
  if (f.AtUp(kMenuX + 6, y) != kShadowGrey) return "the entry is not lit";
  return "";
}

int MarkedCell(const Frame& f) {
  for (int cell = 0; cell < 25; ++cell) {
    const int x0 = CellLeft(cell % 5);
    const int y0 = CellBottom(cell / 5);
    if (f.AtUp(x0 + kCellW / 2, y0) == kMarkYellow &&
        f.AtUp(x0 + kCellW - 1, y0 + kCellH / 2) == kMarkYellow) {
      return cell;
    }
  }
  return -1;
}

// The whole picture of the pattern, the blank's home cell bevelled as the
// tiles are.
std::string WinPictureCheck(const Frame& f) {
  const std::string why = ChromeCheck(f);
  return why.empty() ? WonPictureCheck(f, kPattern) : why;
}

class MenuTest : public PlayedGameTest {
 protected:
  testing::AssertionResult Type(const std::string& keys) {
    if (game().Keys(keys)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "xdotool key " << keys << " failed";
  }

  testing::AssertionResult Shows(const Board& board) {
    return Becomes([&board](const Frame& f) {
      const std::string chrome = ChromeCheck(f);
      return chrome.empty() ? BoardCheck(f, board, kPattern) : chrome;
    });
  }

  Frame Settled() {
    Frame f;
    EXPECT_TRUE(Settles([](const Frame& g) { return ChromeCheck(g); }, &f, Millis(400)));
    return f;
  }

  // The screen becomes `before` again, pixel for pixel, and stays so.
  testing::AssertionResult BackTo(const Frame& before, const char* after) {
    const Check same = [&](const Frame& f) {
      return SameIn(f, before, kWindow) ? "" : std::string("not the screen before ") + after;
    };
    testing::AssertionResult back = Becomes(same);
    if (!back) return back;
    return Stays(same, Millis(400));
  }

  // Save by its key: the bytes of the puzzle file it wrote.
  std::string SaveBytes() {
    const std::string path = InWork("tiles.ppm.puz");
    std::remove(path.c_str());
    EXPECT_TRUE(Type("s"));
    for (int i = 0; i < 500; ++i) {
      const std::string now = ReadWholeFile(path);
      Board board{};
      if (now.size() > 663000 + 19980 && BoardOfFile(now, &board)) return now;
      std::this_thread::sleep_for(Millis(10));
    }
    ADD_FAILURE() << "no game saved";
    return "";
  }

  void OpenByClick() {
    game().Click(kMenuSpot.x, kMenuSpot.yFromTop, 3);
    ASSERT_TRUE(Becomes([](const Frame& f) { return MenuShownCheck(f); }));
  }
};

// The bytes of the play area's cell (row, column) in a puzzle file, whose
// picture (top row first) stands before the thumbnail at its end.
std::string CellBytesOfFile(const std::string& file, int row, int column) {
  const size_t picture = file.size() - 19980 - 663000;
  std::string out;
  for (int y = kCellH * row; y < kCellH * (row + 1); ++y) {
    out += file.substr(picture + (static_cast<size_t>(y) * 520 + kCellW * column) * 3, kCellW * 3);
  }
  return out;
}

// A press of the right button opens the menu; released after the pointer
// moved off it, Escape, and a click elsewhere (on a tile that would slide)
// each close it and change nothing: the screen as before, and Save writes
// the same bytes.
TEST_F(MenuTest, OpeningAndClosingWithoutChoosingChangesNothing) {
  StartAtLevelZero("tiles.ppm", kPattern);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(Type("Right"));  // the blank to board row 4, column 3
  Board one = SolvedBoard();
  std::swap(one[23], one[24]);
  ASSERT_TRUE(Shows(one));
  const Frame before = Settled();
  const std::string saved = SaveBytes();
  ASSERT_TRUE(BackTo(before, "Save"));

  game().ButtonDown(kMenuSpot.x, kMenuSpot.yFromTop, 3);
  ASSERT_TRUE(Becomes([](const Frame& f) { return MenuShownCheck(f); }));
  const Spot away = PressAt(200, 100);  // off the menu
  game().MoveTo(away.x, away.yFromTop);
  game().ButtonUp(3);
  EXPECT_TRUE(BackTo(before, "a release off the menu"));

  OpenByClick();
  ASSERT_FALSE(HasFatalFailure());
  // A click leaves it open.
  EXPECT_TRUE(Stays([](const Frame& f) { return MenuShownCheck(f); }, Millis(400)));
  ASSERT_TRUE(Type("Escape"));
  EXPECT_TRUE(BackTo(before, "Escape"));

  OpenByClick();
  ASSERT_FALSE(HasFatalFailure());
  Press(CellSpot(4, 2));  // would slide tile 22
  EXPECT_TRUE(BackTo(before, "a click off the menu"));

  // Over the buttons the menu opens inside the play area; a key that
  // means nothing to it closes it.
  const Spot overButtons = PressAt(55, 300);
  game().Click(overButtons.x, overButtons.yFromTop, 3);
  ASSERT_TRUE(Becomes([](const Frame& f) { return MenuShownCheck(f, 114, 300); }));
  ASSERT_TRUE(Type("n"));
  EXPECT_TRUE(BackTo(before, "N while the menu was open"));

  EXPECT_EQ(SaveBytes(), saved);
  EXPECT_TRUE(ExitsWithZero());
}

// Undo (the opening press dragged onto it and released), Hint (a click on
// it) and Keys (End Up Up Enter) from the menu: each leaves the screen and
// the saved game that its key leaves.
TEST_F(MenuTest, EntriesDoWhatTheirKeysDo) {
  StartAtLevelZero("tiles.ppm", kPattern);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(Type("Right Down"));
  Board one = SolvedBoard();
  std::swap(one[23], one[24]);
  Board two = one;
  std::swap(two[23], two[18]);
  ASSERT_TRUE(Shows(two));
  const Frame start = Settled();

  // Undo.
  ASSERT_TRUE(Type("u"));
  const Frame undoneByKey = Settled();
  ASSERT_FALSE(SameIn(undoneByKey, start, kWindow)) << "U did nothing";
  const std::string savedByKey = SaveBytes();
  ASSERT_TRUE(Type("r"));
  ASSERT_TRUE(BackTo(start, "redo"));
  game().ButtonDown(kMenuSpot.x, kMenuSpot.yFromTop, 3);
  ASSERT_TRUE(Becomes([](const Frame& f) { return MenuShownCheck(f); }));
  const Spot undo = EntrySpot(kUndoEntry);
  game().MoveTo(undo.x, undo.yFromTop);
  ASSERT_TRUE(Becomes([](const Frame& f) { return EntryLitCheck(f, kUndoEntry); }));
  game().ButtonUp(3);
  EXPECT_TRUE(BackTo(undoneByKey, "Undo from the menu"));
  EXPECT_EQ(SaveBytes(), savedByKey);

  // Hint.
  ASSERT_TRUE(Type("r"));
  ASSERT_TRUE(BackTo(start, "redo"));
  ASSERT_TRUE(Type("t"));
  ASSERT_TRUE(
      Becomes([](const Frame& f) { return MarkedCell(f) >= 0 ? "" : "no mark"; }, kHintTimeout));
  const Frame markedByKey = Settled();
  ASSERT_TRUE(Type("Escape"));  // takes the mark away
  ASSERT_TRUE(BackTo(start, "the mark went"));
  OpenByClick();
  ASSERT_FALSE(HasFatalFailure());
  Press(EntrySpot(kHintEntry));
  EXPECT_TRUE(Becomes(
      [&](const Frame& f) {
        return SameIn(f, markedByKey, kWindow) ? "" : "not the screen of the hint's key";
      },
      kHintTimeout));

  // Hint again from the menu slides the marked tile, as T again does.
  OpenByClick();
  ASSERT_FALSE(HasFatalFailure());
  Press(EntrySpot(kHintEntry));
  ASSERT_TRUE(Shows(one));
  const std::string slidByMenu = SaveBytes();
  ASSERT_TRUE(Type("u"));
  ASSERT_TRUE(BackTo(start, "undo"));
  ASSERT_TRUE(Type("t"));
  ASSERT_TRUE(
      Becomes([](const Frame& f) { return MarkedCell(f) >= 0 ? "" : "no mark"; }, kHintTimeout));
  ASSERT_TRUE(Type("t"));
  ASSERT_TRUE(Shows(one));
  EXPECT_EQ(SaveBytes(), slidByMenu);
  ASSERT_TRUE(Type("u"));
  ASSERT_TRUE(BackTo(start, "undo"));

  // Keys.
  ASSERT_TRUE(Type("F1"));
  const Frame cardByKey = Settled();
  ASSERT_FALSE(SameIn(cardByKey, start, kWindow)) << "F1 showed no card";
  ASSERT_TRUE(Type("Escape"));
  ASSERT_TRUE(BackTo(start, "the card closed"));
  OpenByClick();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(Type("End Up Up Return"));
  EXPECT_TRUE(Becomes(
      [&](const Frame& f) { return SameIn(f, cardByKey, kWindow) ? "" : "not the card of F1"; }));
  ASSERT_TRUE(Type("Escape"));
  EXPECT_TRUE(BackTo(start, "the card closed"));
  EXPECT_TRUE(ExitsWithZero());
}

// The winning slide shows the whole picture: the blank's cell filled with
// its part, bevelled as the tiles are. Save then writes the board with its
// black blank, and the screen shows it so; Load takes that file.
TEST_F(MenuTest, TheWinShowsTheWholePictureAndSavesTheBlankBlack) {
  StartAtLevelZero("tiles.ppm", kPattern);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(Type("Right Left"));
  ASSERT_TRUE(Becomes(WinPictureCheck));
  ASSERT_TRUE(Becomes(AnnouncementCheck));
  // The menu opened and closed over the won game gives the picture back.
  // Opened at (400, 360), it is pushed left to end at the play area's
  // right edge, and reaches down over the blank's cell.
  const Spot low = PressAt(400, 360);
  game().Click(low.x, low.yFromTop, 3);
  ASSERT_TRUE(Becomes([](const Frame& f) { return MenuShownCheck(f, 634 - kMenuWidth, 360); }));
  ASSERT_FALSE(WinPictureCheck(game().Capture()).empty());
  ASSERT_TRUE(Type("Escape"));
  ASSERT_TRUE(Becomes(WinPictureCheck));

  const std::string saved = SaveBytes();
  Board board{};
  ASSERT_TRUE(BoardOfFile(saved, &board));
  EXPECT_EQ(board, SolvedBoard());
  EXPECT_EQ(CellBytesOfFile(saved, 4, 4),
            std::string(static_cast<size_t>(kCellW) * kCellH * 3, '\0'))
      << "the saved blank cell is not black";
  EXPECT_EQ(CellBytesOfFile(saved, 4, 3).find_first_not_of('\0'), 0u);
  EXPECT_TRUE(
      Stays([](const Frame& f) { return BoardCheck(f, SolvedBoard(), kPattern); }, Millis(400)));

  ASSERT_TRUE(Type("l"));
  const Check loaded = [](const Frame& f) {
    const std::string board = BoardCheck(f, SolvedBoard(), kPattern);
    if (!board.empty()) return board;
    return AllIn(f, kHelpInterior, kBlack) ? std::string()
                                           : std::string("the help panel is not black");
  };
  ASSERT_TRUE(Becomes(loaded));
  EXPECT_TRUE(Stays(loaded, Millis(600)));
  // The game resumed from its file is won again: the blank's part comes
  // from the thumbnail saved with it, the middle in the tile's own red.
  ASSERT_TRUE(Type("Right Left"));
  ASSERT_TRUE(Becomes([](const Frame& f) { return WonPictureCheck(f, kPattern, true); }));
  EXPECT_TRUE(ExitsWithZero());
}

// After the win: Undo takes the winning step back, a click in the play
// area gives the board back and slides nothing, Play deals at once.
TEST_F(MenuTest, TheNextKeyOrPressGivesTheBoardBackAndActs) {
  StartAtLevelZero("tiles.ppm", kPattern);
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<unsigned char> zero = RegionBytes(game().Capture(), kMovesDigit);
  Board one = SolvedBoard();
  std::swap(one[23], one[24]);
  ASSERT_TRUE(Type("Right"));
  ASSERT_TRUE(Shows(one));
  const Frame oneFrame = Settled();
  ASSERT_TRUE(Type("Left"));
  ASSERT_TRUE(Becomes(WinPictureCheck));
  ASSERT_TRUE(Type("u"));
  EXPECT_TRUE(Becomes([&](const Frame& f) {
    return SameIn(f, oneFrame, kPlayInterior) ? "" : "not the board before the winning step";
  }));

  ASSERT_TRUE(Type("Left"));
  ASSERT_TRUE(Becomes(WinPictureCheck));
  Press(CellSpot(3, 4));  // a tile above the blank's cell
  // Once the press has given the board back, it stays: nothing slides.
  const auto solved = [](const Frame& f) { return BoardCheck(f, SolvedBoard(), kPattern); };
  EXPECT_TRUE(Becomes(solved));
  EXPECT_TRUE(Stays(solved, Millis(400)));

  ASSERT_TRUE(Type("u"));  // the game won stays won: only undo plays on
  ASSERT_TRUE(Shows(one));
  ASSERT_TRUE(Type("Left"));
  ASSERT_TRUE(Becomes(WinPictureCheck));
  ASSERT_TRUE(Type("p"));
  EXPECT_TRUE(Becomes([&](const Frame& f) {
    const std::string board = BoardCheck(f, SolvedBoard(), kPattern);
    if (!board.empty()) return board;
    return RegionBytes(f, kMovesDigit) == zero ? std::string()
                                               : std::string("the move count is not 0");
  }));
  EXPECT_TRUE(ExitsWithZero());
}

}  // namespace
}  // namespace e2e
