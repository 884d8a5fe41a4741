// SPDX-License-Identifier: MIT
// What the end-to-end tests of a played game share: where the buttons, the
// cells, the list rows and the texts are on the screen, test pictures whose
// tiles can be recognised by their colour, screen regions to compare, and a
// fixture that starts the game in a scratch folder and keeps a screenshot of
// a failure.
//
// Positions in this file are game coordinates (x to the right, y up from
// the bottom row 0) unless a name says "FromTop"; Frame::AtUp reads them.
#ifndef TILORA_TESTS_E2E_PLAY_SUPPORT_H
#define TILORA_TESTS_E2E_PLAY_SUPPORT_H

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game_process.h"
#include "support/bevel_probes.h"

namespace e2e {

constexpr Millis kStartTimeout{15000};
constexpr Millis kExitTimeout{5000};
// Long enough for any drawing the game does after a press, short of the
// win announcement.
constexpr Millis kScreenTimeout{5000};

// ---------------------------------------------------------------------------
// Where to press.

// A point of the window as XTest presses it: y counted from the top. The
// game sees a press at row r from the top as y = 480 - r.
struct Spot {
  int x;
  int yFromTop;
};

// The press that reaches the game at (x, yUp).
constexpr Spot PressAt(int x, int yUp) { return Spot{x, GameProcess::kHeight - yUp}; }

// The middle of a 70 x 20 button whose face starts at (left, bottom).
constexpr Spot ButtonSpot(int left, int bottom) { return PressAt(left + 35, bottom + 10); }

constexpr Spot kNewButton = ButtonSpot(20, 390);
constexpr Spot kLevelUpButton = ButtonSpot(20, 365);
constexpr Spot kLevelDownButton = ButtonSpot(20, 340);
constexpr Spot kPlayButton = ButtonSpot(20, 315);
constexpr Spot kLoadButton = ButtonSpot(20, 290);
constexpr Spot kSaveButton = ButtonSpot(20, 265);
constexpr Spot kExitButton = ButtonSpot(20, 230);
constexpr Spot kNumberButton = ButtonSpot(20, 150);
constexpr Spot kViewButton = ButtonSpot(20, 125);
constexpr Spot kUpButton = ButtonSpot(420, 170);
constexpr Spot kDownButton = ButtonSpot(420, 145);
constexpr Spot kCancelButton = ButtonSpot(420, 95);

// ---------------------------------------------------------------------------
// The tile grid: 5 x 5 cells of 104 x 85 from (114, 10); board row 0 at the
// top.

constexpr int kCellW = 104;
constexpr int kCellH = 85;
constexpr int CellLeft(int column) { return 114 + kCellW * column; }
constexpr int CellBottom(int row) { return 10 + kCellH * (4 - row); }
// The middle of a cell, as pressed.
constexpr Spot CellSpot(int row, int column) {
  return PressAt(CellLeft(column) + kCellW / 2, CellBottom(row) + kCellH / 2);
}

// ---------------------------------------------------------------------------
// The picture list: row k's text baseline is y 385 - 20k from x 245; a press
// at y 390 - 20k lies in row k's band.

constexpr int kListRows = 18;
constexpr int ListBaseline(int row) { return 385 - 20 * row; }
constexpr Spot ListRowSpot(int row) { return PressAt(300, 390 - 20 * row); }

// ---------------------------------------------------------------------------
// Screen regions.

// Pixels x .. x + w - 1 and yUp .. yUp + h - 1.
struct Region {
  int x;
  int yUp;
  int w;
  int h;
};

// The interior of the play area: exactly where the picture is drawn.
constexpr Region kPlayInterior{114, 10, 520, 425};
// The interior of the help panel and the thumbnail in it.
constexpr Region kHelpInterior{10, 18, 91, 75};
constexpr Region kThumbnail{10, 18, 90, 74};
// The list frame (x 225..524, y 20..419), the screen region under the list.
constexpr Region kListFrame{225, 20, 300, 400};

// The box of character i of a line of 8 x 13 text with its baseline at
// (x, yUp): the glyphs reach from 3 rows below the baseline to 10 above.
constexpr Region CharBox(int x, int yUp, int i) { return Region{x + 8 * i, yUp - 3, 8, 14}; }
constexpr Region TextBox(int x, int yUp, int chars) { return Region{x, yUp - 3, 8 * chars, 14}; }

// The digit of the move display "Moves:N" and of the level display
// "Level:N", for N below 10: the seventh character of either line.
constexpr Region kMovesDigit = CharBox(15, 455, 6);
constexpr Region kLevelDigit = CharBox(541, 455, 6);
// What the move and level displays hold after the digit: nothing for N < 10.
constexpr Region kMovesAfterDigit = TextBox(15 + 8 * 7, 455, 3);
constexpr Region kLevelAfterDigit = TextBox(541 + 8 * 7, 455, 3);

// The words of the win announcement in the help panel.
struct Word {
  const char* text;
  Region box;
};
const Word kWinWords[] = {
    {"You", TextBox(18, 70, 3)},
    {"are", TextBox(50, 70, 3)},
    {"a", TextBox(82, 70, 1)},
    {"WINNER!", TextBox(26, 40, 7)},
};

// The pixels of a region, RGB, rows from the top one down.
inline std::vector<unsigned char> RegionBytes(const Frame& f, Region r) {
  std::vector<unsigned char> out;
  out.reserve(static_cast<size_t>(r.w) * r.h * 3);
  for (int y = r.yUp + r.h - 1; y >= r.yUp; --y) {
    for (int x = r.x; x < r.x + r.w; ++x) {
      const Rgb c = f.AtUp(x, y);
      out.push_back(static_cast<unsigned char>(c.r));
      out.push_back(static_cast<unsigned char>(c.g));
      out.push_back(static_cast<unsigned char>(c.b));
    }
  }
  return out;
}

inline int CountIn(const Frame& f, Region r, Rgb c) {
  return f.Count(r.x, f.height() - (r.yUp + r.h), r.w, r.h, c);
}

inline bool AllIn(const Frame& f, Region r, Rgb c) { return CountIn(f, r, c) == r.w * r.h; }

inline bool Contains(Region outer, int x, int yUp) {
  return x >= outer.x && x < outer.x + outer.w && yUp >= outer.yUp && yUp < outer.yUp + outer.h;
}

// Whether two frames agree in a region, pixel for pixel.
inline bool SameIn(const Frame& a, const Frame& b, Region r) {
  return RegionBytes(a, r) == RegionBytes(b, r);
}

// ---------------------------------------------------------------------------
// Test pictures: 520 x 425, each tile of the 5 x 5 grid in its own red
// level, with green rising to the right and blue rising downwards inside the
// tile, so that a tile shows which one it is and which way up it stands.
// No pixel is black, white or one of the game's greys.

constexpr int kPictureW = 520;
constexpr int kPictureH = 425;

// The picture's tile under a point (25 for the bottom-right piece).
constexpr int TileAt(int px, int pyFromTop) { return (pyFromTop / kCellH) * 5 + px / kCellW; }

// Pattern 0 and pattern 1 share no red level.
inline int TileRed(int pattern, int tile) { return pattern == 0 ? 20 + 9 * tile : 235 - 9 * tile; }

inline Rgb PicturePixel(int pattern, int px, int pyFromTop) {
  const int tile = TileAt(px % kPictureW, pyFromTop % kPictureH);
  const int dx = px % kCellW;
  const int dy = pyFromTop % kCellH;
  if (pattern == 0) return Rgb{TileRed(0, tile), 60 + dx, 60 + dy};
  return Rgb{TileRed(1, tile), 163 - dx, 144 - dy};
}

// A binary PPM ("P6") of the pattern, `width` x `height`.
inline bool WritePicture(const std::string& path, int pattern, int width = kPictureW,
                         int height = kPictureH) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "P6\n" << width << " " << height << "\n255\n";
  std::string row(static_cast<size_t>(width) * 3, '\0');
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb c = PicturePixel(pattern, x, y);
      row[3 * x] = static_cast<char>(c.r);
      row[3 * x + 1] = static_cast<char>(c.g);
      row[3 * x + 2] = static_cast<char>(c.b);
    }
    out.write(row.data(), static_cast<std::streamsize>(row.size()));
  }
  return static_cast<bool>(out);
}

// Whether the cell in board row `row`, column `column` shows `tile` of the
// pattern, judged inside its 2-pixel bevel: the tile's red exactly, green
// and blue within one step (the picture is drawn with 2-pixel points, which
// may shift it by a pixel). Empty when it does, otherwise the first
// difference.
inline std::string CellCheck(const Frame& f, int row, int column, int tile, int pattern) {
  const int tileLeft = kCellW * (tile % 5);
  const int tileTop = kCellH * (tile / 5);
  for (int dy = 3; dy <= kCellH - 4; ++dy) {
    for (int dx = 3; dx <= kCellW - 4; ++dx) {
      const int x = CellLeft(column) + dx;
      const int yUp = CellBottom(row) + kCellH - 1 - dy;
      const Rgb got = f.AtUp(x, yUp);
      const Rgb want = PicturePixel(pattern, tileLeft + dx, tileTop + dy);
      if (got.r != want.r || std::abs(got.g - want.g) > 1 || std::abs(got.b - want.b) > 1) {
        std::ostringstream os;
        os << "cell (" << row << ", " << column << ") should show tile " << tile << ": at (" << x
           << ", " << yUp << ") " << got << " instead of " << want;
        return os.str();
      }
    }
  }
  return "";
}

// The tile a cell shows, told by its red at the middle, or -1.
inline int TileShown(const Frame& f, int row, int column, int pattern) {
  const int red = f.AtUp(CellLeft(column) + kCellW / 2, CellBottom(row) + kCellH / 2).r;
  for (int tile = 0; tile < 25; ++tile) {
    if (TileRed(pattern, tile) == red) return tile;
  }
  return -1;
}

// The interior of a cell, inside its bevel.
constexpr Region CellInterior(int row, int column) {
  return Region{CellLeft(column) + 3, CellBottom(row) + 3, kCellW - 6, kCellH - 6};
}

inline bool CellIsBlack(const Frame& f, int row, int column) {
  return AllIn(f, Region{CellLeft(column), CellBottom(row), kCellW, kCellH}, kBlack);
}

// The cut-up bevel of a cell: light at the top and the left, dark at the
// bottom and the right.
inline std::string BevelCheck(const Frame& f, int row, int column) {
  // The innermost line of each strip: the blank of the cut-up also covers
  // the outer column of its left neighbour's right strip.
  for (const BevelProbe& p :
       RaisedBevelProbes(CellLeft(column), CellBottom(row), kCellW, kCellH, 2)) {
    if (!p.innermost) continue;
    const Rgb colour = p.shows == BevelShows::kLight ? kLightGrey : kShadowGrey;
    if (f.AtUp(p.x, p.y) != colour) {
      std::ostringstream os;
      os << "cell (" << row << ", " << column << "): " << p.where << " at (" << p.x << ", " << p.y
         << ") is " << f.AtUp(p.x, p.y) << ", not " << colour;
      return os.str();
    }
  }
  return "";
}

// Where the thumbnail (90 x 74 in the help panel) shows the middle of a
// tile of the picture; the picture is scaled by 90/520 and 74/425.
inline Rgb ThumbnailTileMiddle(const Frame& f, int tile) {
  const int i = 18 * (tile % 5) + 9;
  const int fromTop = (74 * (kCellH * (tile / 5) + kCellH / 2)) / kPictureH;
  return f.AtUp(kThumbnail.x + i, kThumbnail.yUp + kThumbnail.h - 1 - fromTop);
}

// The parts of the main screen that stay whatever the play area and the help
// panel show: background, grooves, menu buttons with their labels, the move
// and level displays.
inline std::string ChromeCheck(const Frame& f) {
  if (f.width() != GameProcess::kWidth || f.height() != GameProcess::kHeight) return "no window";
  const std::vector<ExpectedPixel> points = {
      {"background of the menu column", 3, 300, kFaceGrey},
      {"background of the top strip", 300, 460, kFaceGrey},
      {"background below the help panel", 50, 9, kFaceGrey},
      {"top groove, light", 300, 439, kLightGrey},
      {"top groove, dark", 300, 440, kBlack},
      {"menu groove, dark", 108, 300, kBlack},
      {"menu groove, light", 109, 300, kLightGrey},
      {"New's face", 24, 400, kFaceGrey},
      {"Play's face", 24, 325, kFaceGrey},
      {"Save's face", 24, 275, kFaceGrey},
      {"Exit's face", 24, 240, kLightRed},
      {"Number's face", 24, 160, kFaceGrey},
      {"View's face", 24, 135, kFaceGrey},
      {"move display", 100, 460, kBlack},
      {"level display", 625, 460, kBlack},
  };
  const std::string wrong = FirstWrongPixel(f, points);
  if (!wrong.empty()) return wrong;
  struct Label {
    const char* what;
    Region box;
    Rgb colour;
  };
  const Label labels[] = {
      {"Game Menu", TextBox(20, 420, 9), kBlack},    {"New's label", TextBox(43, 395, 3), kWhite},
      {"Play's label", TextBox(39, 320, 4), kWhite}, {"Exit's label", TextBox(39, 235, 4), kBlack},
      {"View's label", TextBox(39, 130, 4), kWhite}, {"Moves:", TextBox(15, 455, 6), kWhite},
      {"Level:", TextBox(541, 455, 6), kWhite},
  };
  for (const Label& l : labels) {
    if (CountIn(f, l.box, l.colour) < 10) return std::string(l.what) + " is missing";
  }
  return "";
}

// The help panel shows nothing but the announcement's words, or some of
// them: black everywhere else.
inline std::string OnlyWinWordsCheck(const Frame& f) {
  const Region& panel = kHelpInterior;
  for (int y = panel.yUp; y < panel.yUp + panel.h; ++y) {
    for (int x = panel.x; x < panel.x + panel.w; ++x) {
      bool inWord = false;
      for (const Word& w : kWinWords) inWord = inWord || Contains(w.box, x, y);
      const Rgb c = f.AtUp(x, y);
      if (c != kBlack && !(inWord && c == kWhite)) {
        std::ostringstream os;
        os << "help panel at (" << x << ", " << y << ") is " << c;
        return os.str();
      }
    }
  }
  return "";
}

// The announcement stands complete in the help panel: each word has white
// pixels, and everything else in the panel is black.
inline std::string AnnouncementCheck(const Frame& f) {
  for (const Word& w : kWinWords) {
    if (CountIn(f, w.box, kWhite) < 8) return std::string("\"") + w.text + "\" is not shown";
  }
  return OnlyWinWordsCheck(f);
}

// The whole picture of `pattern` in the play area, tile k in cell k.
inline std::string WholePictureCheck(const Frame& f, int pattern) {
  for (int k = 0; k < 25; ++k) {
    std::string why = CellCheck(f, k / 5, k % 5, k, pattern);
    if (!why.empty()) return why;
  }
  return "";
}

// The won game as it shows itself: the whole picture of `pattern`, every
// cell bevelled, the blank's home cell too (until the next key or press
// gives the board back with its black blank). In a game resumed by Load
// that cell is enlarged from the saved thumbnail: blended toward its
// neighbours near its edges, so only its middle is judged, in the tile's
// own red.
inline std::string WonPictureCheck(const Frame& f, int pattern, bool resumed = false) {
  std::string why;
  for (int k = 0; why.empty() && k < (resumed ? 24 : 25); ++k) {
    why = CellCheck(f, k / 5, k % 5, k, pattern);
  }
  if (why.empty() && resumed) {
    const Rgb middle = f.AtUp(CellLeft(4) + kCellW / 2, CellBottom(4) + kCellH / 2);
    if (std::abs(middle.r - TileRed(pattern, 24)) > 1) {
      why = "the blank's home cell does not show tile 24's red in its middle";
    }
  }
  for (int cell = 0; why.empty() && cell < 25; ++cell) why = BevelCheck(f, cell / 5, cell % 5);
  return why;
}

// A board as the game keeps it: cell 5 * row + column holds a tile number,
// or -1 for the blank.
using Board = std::array<int, 25>;

inline Board SolvedBoard() {
  Board b{};
  for (int k = 0; k < 24; ++k) b[k] = k;
  b[24] = -1;
  return b;
}

// The number section of the puzzle file for a game at `level` with `board`
// after the steps `record`: moves made, entries, the record column by
// column, the level, the 25 cells; one number a line.
inline std::string NumberSection(int movesMade, const std::vector<std::array<int, 6>>& record,
                                 int level, const Board& board) {
  std::ostringstream os;
  os << movesMade << "\n" << record.size() << "\n";
  for (int column = 0; column < 6; ++column) {
    for (const auto& entry : record) os << entry[column] << "\n";
  }
  os << level << "\n";
  for (int cell : board) os << cell << "\n";
  return os.str();
}

// Every cell shows the tile of `pattern` that the board names, with its
// bevel, or is black for the blank.
inline std::string BoardCheck(const Frame& f, const Board& board, int pattern) {
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 5; ++column) {
      const int tile = board[5 * row + column];
      if (tile < 0) {
        if (!CellIsBlack(f, row, column)) {
          return "the blank cell (" + std::to_string(row) + ", " + std::to_string(column) +
                 ") is not black";
        }
        continue;
      }
      std::string why = CellCheck(f, row, column, tile, pattern);
      if (why.empty()) why = BevelCheck(f, row, column);
      if (!why.empty()) return why;
    }
  }
  return "";
}

// A whole file, or an empty text when it cannot be read.
inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The board of a puzzle file: the 25 numbers after the move record and the
// level. False when the file holds no complete number section.
inline bool BoardOfFile(const std::string& bytes, Board* board) {
  std::istringstream in(bytes);
  int made = 0;
  int count = 0;
  if (!(in >> made >> count) || count < 0 || count > 500) return false;
  int value = 0;
  for (int i = 0; i < 6 * count + 1; ++i) {
    if (!(in >> value)) return false;
  }
  for (int& cell : *board) {
    if (!(in >> cell)) return false;
  }
  return true;
}

// The game in a scratch folder, with no scale of the desktop's own, for a
// test that starts it on an X display of its own.
inline Launch GameLaunch(const ScratchFolder& work) {
  Launch launch;
  const char* other = getenv("TILORA_E2E_BINARY");
  launch.binary = other != nullptr && *other != '\0' ? other : TILORA_BINARY;
  launch.workdir = work.path();
  launch.setEnv.emplace_back("LC_ALL", "C");
  launch.unsetEnv.push_back("GDK_SCALE");
  // The tables the game loads from its start come from the tests' own
  // cache folder, never the user's.
  launch.setEnv.emplace_back("XDG_CACHE_HOME", TILORA_E2E_CACHE);
  return launch;
}

// After Play on a picture of `pattern`: the main screen's fixed parts, and
// in the play area exactly one black cell while each other cell shows a
// different tile of the picture with its bevel.
inline std::string ShuffledCheck(const Frame& f, int pattern) {
  std::string why = ChromeCheck(f);
  if (!why.empty()) return why;
  int blanks = 0;
  bool seen[24] = {};
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 5; ++column) {
      if (CellIsBlack(f, row, column)) {
        ++blanks;
        continue;
      }
      const int tile = TileShown(f, row, column, pattern);
      const std::string cell = "cell (" + std::to_string(row) + ", " + std::to_string(column) + ")";
      if (tile < 0 || tile > 23) return cell + " shows no tile";
      if (seen[tile]) return cell + " shows tile " + std::to_string(tile) + " a second time";
      seen[tile] = true;
      why = CellCheck(f, row, column, tile, pattern);
      if (why.empty()) why = BevelCheck(f, row, column);
      if (!why.empty()) return why;
    }
  }
  if (blanks != 1) return std::to_string(blanks) + " black cells instead of one";
  return "";
}

inline std::string ListShownCheck(const Frame& f);

// ---------------------------------------------------------------------------
// The fixture: a scratch folder, the game started in it, and on a failure a
// screenshot in the artifacts folder and the game's output.

class PlayedGameTest : public testing::Test {
 protected:
  void SetUp() override {
    game_ = std::make_unique<GameProcess>();
    if (!game_->HasDisplay()) {
      GTEST_SKIP() << "no X display with XTest (DISPLAY="
                   << (getenv("DISPLAY") != nullptr ? getenv("DISPLAY") : "") << ")";
    }
    ASSERT_FALSE(work_.path().empty());
  }

  void TearDown() override {
    if (HasFailure()) SaveFailureShot();
  }

  // A screenshot of the game as it is now, and its output; TearDown saves
  // one after a failure, and ExitsWithZero before it ends a game that has
  // already failed a check.
  void SaveFailureShot() {
    if (game_ == nullptr || !game_->HasDisplay() || !game_->Running()) return;
    mkdir(TILORA_E2E_ARTIFACTS, 0755);
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    if (++shots_ > 1) name += "-" + std::to_string(shots_);
    const std::string shot = std::string(TILORA_E2E_ARTIFACTS) + "/" + name + ".png";
    if (game_->Screenshot(shot)) std::cerr << "screenshot: " << shot << "\n";
    std::cerr << "game output:\n" << game_->Output() << "\n";
  }

  static std::string Binary() {
    // TILORA_E2E_BINARY runs the tests against another build of the game.
    const char* other = getenv("TILORA_E2E_BINARY");
    return other != nullptr && *other != '\0' ? other : TILORA_BINARY;
  }

  Launch InScratch() const {
    Launch launch;
    launch.binary = Binary();
    launch.workdir = work_.path();
    launch.args = gameArgs_;
    // The shell's listing sorts by the C locale's order.
    launch.setEnv.emplace_back("LC_ALL", "C");
    // What the game caches (the solver's tables) goes into the tests' own
    // folder in the build tree, made before the tests run.
    launch.setEnv.emplace_back("XDG_CACHE_HOME", cacheHome_);
    // TILORA_E2E_PRELOAD: a library loaded into the game in front of the
    // others (the magenta swap).
    const char* preload = getenv("TILORA_E2E_PRELOAD");
    if (preload != nullptr && *preload != '\0') launch.setEnv.emplace_back("LD_PRELOAD", preload);
    return launch;
  }

  std::string InWork(const std::string& name) const { return work_.path() + "/" + name; }

  GameProcess& game() { return *game_; }

  // Starts the game (again, after an earlier one ended) and waits for the
  // main screen.
  testing::AssertionResult Start() {
    if (game_->pid() > 0) game_ = std::make_unique<GameProcess>();
    if (!game_->Start(InScratch())) return testing::AssertionFailure() << game_->error();
    if (!game_->WaitForMainScreen(kStartTimeout)) {
      return testing::AssertionFailure() << game_->error() << "\n" << game_->Output();
    }
    return testing::AssertionSuccess();
  }

  void Press(Spot s) { game_->Click(s.x, s.yFromTop); }

  // New, then the pick of list row `row`; waits for the whole picture of
  // `pattern` in the play area.
  void PickFromList(int row, int pattern) {
    Press(kNewButton);
    ASSERT_TRUE(Becomes(ListShownCheck));
    Press(ListRowSpot(row));
    ASSERT_TRUE(Becomes([pattern](const Frame& f) { return WholePictureCheck(f, pattern); }));
  }

  // A picture of `pattern` written as tiles.ppm, the game started and the
  // picture picked from the list.
  void StartWithPicture(int pattern) {
    ASSERT_TRUE(WritePicture(InWork("tiles.ppm"), pattern));
    ASSERT_TRUE(Start());
    PickFromList(0, pattern);
  }

  // Level - to 0 (from the level 1 of a new picture), then Play: the tiles
  // cut up in their home cells.
  void PlayAtLevelZero(int pattern) {
    const std::vector<unsigned char> levelOne = RegionBytes(game().Capture(), kLevelDigit);
    Press(kLevelDownButton);
    ASSERT_TRUE(Becomes([&](const Frame& f) {
      return RegionBytes(f, kLevelDigit) != levelOne ? "" : "Level - did not act";
    }));
    Press(kPlayButton);
    ASSERT_TRUE(
        Becomes([pattern](const Frame& f) { return BoardCheck(f, SolvedBoard(), pattern); }));
  }

  // The opening many tests share: a picture of `pattern` written as `name`
  // (first in the list), the game started, the picture picked and a game
  // dealt at level 0, the tiles in their home cells.
  void StartAtLevelZero(const std::string& name, int pattern) {
    ASSERT_TRUE(WritePicture(InWork(name), pattern));
    ASSERT_TRUE(Start());
    PickFromList(0, pattern);
    PlayAtLevelZero(pattern);
  }

  // A check of a capture: empty when it holds, otherwise what is wrong.
  using Check = std::function<std::string(const Frame&)>;

  // Polls the screen until `check` holds.
  testing::AssertionResult Becomes(const Check& check, Millis timeout = kScreenTimeout) {
    std::string last = "no capture of the window";
    if (game_->WaitFor(
            [&](const Frame& f) {
              last = check(f);
              return last.empty();
            },
            timeout)) {
      return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << last;
  }

  // Polls the screen for `period`; `check` must hold for every capture.
  testing::AssertionResult Stays(const Check& check, Millis period) {
    std::string last = "no capture of the window";
    if (game_->Holds(
            [&](const Frame& f) {
              last = check(f);
              return last.empty();
            },
            period)) {
      return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << last;
  }

  // Polls until `check` has held for `quiet` on captures that did not change
  // at all, and gives that capture; a change on the way starts the wait
  // anew. This finds the screen an operation leaves behind, whatever frames
  // it showed on its way there.
  testing::AssertionResult Settles(const Check& check, Frame* settled, Millis quiet = Millis(500),
                                   Millis timeout = kScreenTimeout) {
    using Clock = std::chrono::steady_clock;
    const Region window{0, 0, GameProcess::kWidth, GameProcess::kHeight};
    const auto end = Clock::now() + timeout;
    std::string last = "no capture of the window";
    std::vector<unsigned char> stable;
    Clock::time_point since;
    while (Clock::now() < end) {
      const Frame f = game_->Capture();
      const auto now = Clock::now();
      if (f.empty()) continue;
      last = check(f);
      if (!last.empty()) {
        stable.clear();
        continue;
      }
      std::vector<unsigned char> pixels = RegionBytes(f, window);
      if (pixels == stable) {
        if (now - since >= quiet) {
          *settled = f;
          return testing::AssertionSuccess();
        }
      } else {
        stable = std::move(pixels);
        since = now;
      }
      last = "the screen did not hold still";
    }
    return testing::AssertionFailure() << last;
  }

  // Presses Exit and waits for the game to end with status 0.
  testing::AssertionResult ExitsWithZero() {
    if (HasFailure()) SaveFailureShot();
    Press(kExitButton);
    int status = -1;
    if (!game_->WaitForExit(kExitTimeout, &status)) {
      return testing::AssertionFailure() << "still running after Exit";
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      return testing::AssertionFailure() << "ended with status " << status;
    }
    return testing::AssertionSuccess();
  }

  ScratchFolder work_;
  // The game's command line after its name (--no-animation for a test that
  // times each step as it is shown at once).
  std::vector<std::string> gameArgs_;
  std::string cacheHome_ = TILORA_E2E_CACHE;  // the game's XDG_CACHE_HOME
  std::unique_ptr<GameProcess> game_;
  int shots_ = 0;
};

// A check that holds when each of `checks` holds.
inline std::function<std::string(const Frame&)> AllOf(
    std::vector<std::function<std::string(const Frame&)>> checks) {
  return [checks](const Frame& f) {
    for (const auto& c : checks) {
      std::string why = c(f);
      if (!why.empty()) return why;
    }
    return std::string();
  };
}

// The list is shown: its grey frame, the black list panel and a white name
// in row 0.
inline std::string ListShownCheck(const Frame& f) {
  const std::vector<ExpectedPixel> points = {
      {"list frame, top", 300, 419, kLightGrey},
      {"list frame, left", 225, 200, kLightGrey},
      {"list frame, bottom", 300, 20, kShadowGrey},
      {"list frame, right", 524, 200, kShadowGrey},
      {"list frame, face", 230, 300, kFaceGrey},
      {"list frame, face right", 500, 300, kFaceGrey},
      {"list panel", 400, 300, kBlack},
      {"Up's face", 424, 180, kFaceGrey},
      {"Cancel's face", 424, 105, kFaceGrey},
  };
  const std::string wrong = FirstWrongPixel(f, points);
  if (!wrong.empty()) return wrong;
  if (CountIn(f, TextBox(245, ListBaseline(0), 5), kWhite) < 10) return "no name in row 0";
  return "";
}

}  // namespace e2e

#endif
