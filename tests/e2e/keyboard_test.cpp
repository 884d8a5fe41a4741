// SPDX-License-Identifier: MIT
// The game played from the keyboard with real X key events (xdotool): a
// whole game, every button key against its click, the arrows at the edges,
// Q against Ctrl+Q, and the picture list's keys with their focus outline.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "game_process.h"
#include "play_support.h"

namespace e2e {
namespace {

// The focus outline of list row k: a one-pixel frame at x 237..407 and
// y 380 - 20k .. 399 - 20k, inside the black list panel and clear of the
// name's glyphs.
constexpr int kOutlineLeft = 237;
constexpr int kOutlineRight = 407;
constexpr int OutlineBottom(int row) { return 380 - 20 * row; }
constexpr int OutlineTop(int row) { return 399 - 20 * row; }

// Which row of the list shows the focus outline: -1 for none, -2 when the
// outline pixels of any row are neither black nor the outline's grey, or
// more than one row shows it.
int OutlinedRow(const Frame& f) {
  int found = -1;
  for (int row = 0; row < kListRows; ++row) {
    const Rgb points[] = {f.AtUp(300, OutlineTop(row)), f.AtUp(300, OutlineBottom(row)),
                          f.AtUp(kOutlineLeft, OutlineBottom(row) + 10),
                          f.AtUp(kOutlineRight, OutlineBottom(row) + 10)};
    int lit = 0;
    for (const Rgb& c : points) {
      if (c == kLightGrey) {
        ++lit;
      } else if (c != kBlack) {
        return -2;
      }
    }
    if (lit == 4) {
      if (found != -1) return -2;
      found = row;
    } else if (lit != 0) {
      return -2;
    }
  }
  return found;
}

std::function<std::string(const Frame&)> OutlineOn(int row) {
  return [row](const Frame& f) {
    const std::string shown = ListShownCheck(f);
    if (!shown.empty()) return shown;
    const int got = OutlinedRow(f);
    if (got == row) return std::string();
    return "the outline is on row " + std::to_string(got) + ", not " + std::to_string(row);
  };
}

// The length of the name in list row `row`, told by its rightmost white
// pixel (names are drawn 8 pixels a character from x 245).
int NameLength(const Frame& f, int row) {
  for (int x = 245 + 8 * 20 - 1; x >= 245; --x) {
    for (int y = ListBaseline(row) - 3; y <= ListBaseline(row) + 12; ++y) {
      if (f.AtUp(x, y) == kWhite) return (x - 245) / 8 + 1;
    }
  }
  return 0;
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> FolderFiles(const std::string& folder) {
  std::map<std::string, std::string> files;
  DIR* d = opendir(folder.c_str());
  if (d == nullptr) return files;
  while (const dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    files[name] = ReadWholeFile(folder + "/" + name);
  }
  closedir(d);
  return files;
}

class KeyboardTest : public PlayedGameTest {
 protected:
  testing::AssertionResult Type(const std::string& keys) {
    if (game().Keys(keys)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "xdotool key " << keys << " failed";
  }

  // Waits until the board shows `board` of `pattern` with the chrome.
  testing::AssertionResult Shows(const Board& board, int pattern) {
    return Becomes([&board, pattern](const Frame& f) {
      const std::string chrome = ChromeCheck(f);
      return chrome.empty() ? BoardCheck(f, board, pattern) : chrome;
    });
  }

  // The screen left behind once it has held still.
  Frame Settled() {
    Frame f;
    EXPECT_TRUE(Settles([](const Frame& g) { return ChromeCheck(g); }, &f, Millis(400)));
    return f;
  }
};

// A board after slides of the blank: each letter moves it one cell (l: the
// tile left of it moves right, so the blank goes left; u: up, and so on).
Board Slid(Board b, const std::string& blankMoves) {
  int blank = 24;
  for (int k = 0; k < 25; ++k) {
    if (b[k] == -1) blank = k;
  }
  for (char m : blankMoves) {
    const int to = m == 'l' ? blank - 1 : m == 'r' ? blank + 1 : m == 'u' ? blank - 5 : blank + 5;
    std::swap(b[blank], b[to]);
    blank = to;
  }
  return b;
}

// New, the third name by Down Down Enter, level 0, Play, two arrows; Save;
// the two arrows back end in the win. Ctrl+Q ends the game with status 0;
// started again, L resumes the saved board.
TEST_F(KeyboardTest, AWholeGameFromTheKeyboard) {
  ASSERT_TRUE(WritePicture(InWork("a.ppm"), 1));
  ASSERT_TRUE(WritePicture(InWork("b.ppm"), 1));
  ASSERT_TRUE(WritePicture(InWork("c.ppm"), 0));
  ASSERT_TRUE(Start());
  // The digit 0 as the displays show it ("Moves:0").
  const std::vector<unsigned char> zero = RegionBytes(game().Capture(), kMovesDigit);
  ASSERT_TRUE(Type("n"));
  ASSERT_TRUE(Becomes(ListShownCheck));
  ASSERT_TRUE(Type("Down Down"));
  ASSERT_TRUE(Becomes(OutlineOn(2)));
  ASSERT_TRUE(Type("Return"));
  ASSERT_TRUE(Becomes([](const Frame& f) { return WholePictureCheck(f, 0); }));
  ASSERT_TRUE(Type("minus"));
  ASSERT_TRUE(Becomes([&zero](const Frame& f) {
    return RegionBytes(f, kLevelDigit) == zero ? "" : "the level display does not show 0";
  }));
  ASSERT_TRUE(Type("p"));
  const Board solved = SolvedBoard();
  ASSERT_TRUE(Shows(solved, 0));
  // Right: the tile left of the blank moves right; Down: the tile above it
  // moves down.
  ASSERT_TRUE(Type("Right"));
  const Board one = Slid(solved, "l");
  ASSERT_TRUE(Shows(one, 0));
  ASSERT_TRUE(Type("Down"));
  const Board two = Slid(one, "u");
  ASSERT_TRUE(Shows(two, 0));
  ASSERT_TRUE(Type("s"));
  ASSERT_TRUE(Becomes([&](const Frame&) {
    return ReadWholeFile(InWork(".recoverData")) == "c.ppm.puz\n" ? "" : "not saved";
  }));
  const std::string saved = ReadWholeFile(InWork("c.ppm.puz"));
  ASSERT_FALSE(saved.empty());
  ASSERT_TRUE(Type("Up Left"));
  ASSERT_TRUE(Becomes(AnnouncementCheck));
  // Arrows after the win do nothing.
  ASSERT_TRUE(Type("Right"));
  ASSERT_TRUE(Stays([&](const Frame& f) { return BoardCheck(f, solved, 0); }, Millis(300)));
  ASSERT_TRUE(Type("ctrl+q"));
  int status = -1;
  ASSERT_TRUE(game().WaitForExit(kExitTimeout, &status));
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  ASSERT_TRUE(Start());
  ASSERT_TRUE(Type("l"));
  ASSERT_TRUE(Shows(two, 0));
  // And the game goes on from there: back to the win.
  ASSERT_TRUE(Type("Up Left"));
  ASSERT_TRUE(Becomes(AnnouncementCheck));
  EXPECT_EQ(ReadWholeFile(InWork("c.ppm.puz")), saved);
  EXPECT_TRUE(ExitsWithZero());
}

// A starting state, reached with clicks, the same for the click and the key.
enum class Reached {
  kStart,
  kPicked,
  kPickedLevel0,
  kPlaying,
  kPlayingSaved,
  kList,
  kListOverGame
};

struct ButtonKey {
  const char* what;
  Reached setup;
  Spot click;
  const char* key;
};

void PrintTo(const ButtonKey& k, std::ostream* os) { *os << k.what; }

class ButtonKeyTest : public KeyboardTest, public testing::WithParamInterface<ButtonKey> {
 protected:
  // Starts the game in a fresh folder holding two pictures and brings it to
  // the state.
  void Reach(Reached setup) {
    ASSERT_TRUE(WritePicture(InWork("a.ppm"), 0));
    ASSERT_TRUE(WritePicture(InWork("b.ppm"), 1));
    ASSERT_TRUE(Start());
    // The digit 0 as the displays show it ("Moves:0").
    zero_ = RegionBytes(game().Capture(), kMovesDigit);
    if (setup == Reached::kStart) return;
    if (setup == Reached::kList) {
      Press(kNewButton);
      ASSERT_TRUE(Becomes(ListShownCheck));
      return;
    }
    PickFromList(0, 0);
    if (setup == Reached::kPicked) return;
    Press(kLevelDownButton);
    if (setup == Reached::kPickedLevel0) {
      ASSERT_TRUE(Becomes([this](const Frame& f) {
        return RegionBytes(f, kLevelDigit) == zero_ ? "" : "the level display does not show 0";
      }));
      return;
    }
    Press(kPlayButton);
    ASSERT_TRUE(Shows(SolvedBoard(), 0));
    Press(CellSpot(4, 3));
    ASSERT_TRUE(Shows(Slid(SolvedBoard(), "l"), 0));
    if (setup == Reached::kPlayingSaved) {
      Press(kSaveButton);
      ASSERT_TRUE(Becomes([&](const Frame&) {
        return ReadWholeFile(InWork(".recoverData")) == "a.ppm.puz\n" ? "" : "not saved";
      }));
      Press(CellSpot(3, 3));
      ASSERT_TRUE(Shows(Slid(SolvedBoard(), "lu"), 0));
    }
    if (setup == Reached::kListOverGame) {
      Press(kNewButton);
      ASSERT_TRUE(Becomes(ListShownCheck));
    }
  }

  std::vector<unsigned char> zero_;

  struct After {
    Frame frame;
    std::map<std::string, std::string> files;
  };

  // The screen and the folder once the game has settled after `act`.
  void Run(Reached setup, const std::function<void()>& act, After* after) {
    Reach(setup);
    if (HasFatalFailure()) return;
    Settled();
    act();
    after->frame = Settled();
    after->files = FolderFiles(work_.path());
    ASSERT_TRUE(ExitsWithZero());
    // The next run starts from a folder as empty as this one was.
    for (const auto& file : after->files) unlink(InWork(file.first).c_str());
  }
};

TEST_P(ButtonKeyTest, DoesWhatItsClickDoes) {
  const ButtonKey& k = GetParam();
  After clicked;
  After typed;
  Run(
      k.setup, [&] { Press(k.click); }, &clicked);
  ASSERT_FALSE(HasFatalFailure());
  Run(
      k.setup, [&] { ASSERT_TRUE(Type(k.key)); }, &typed);
  ASSERT_FALSE(HasFatalFailure());
  const Region window{0, 0, GameProcess::kWidth, GameProcess::kHeight};
  EXPECT_TRUE(SameIn(clicked.frame, typed.frame, window)) << "the screens differ";
  EXPECT_EQ(clicked.files.size(), typed.files.size());
  for (const auto& file : clicked.files) {
    const auto other = typed.files.find(file.first);
    ASSERT_NE(other, typed.files.end()) << file.first << " only after the click";
    EXPECT_TRUE(other->second == file.second) << file.first << " differs";
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryButton, ButtonKeyTest,
    testing::Values(ButtonKey{"New at start", Reached::kStart, kNewButton, "n"},
                    ButtonKey{"New during a game", Reached::kPlaying, kNewButton, "N"},
                    ButtonKey{"Level + with plus", Reached::kPicked, kLevelUpButton, "plus"},
                    ButtonKey{"Level + with equal", Reached::kPicked, kLevelUpButton, "equal"},
                    ButtonKey{"Level + during a game", Reached::kPlaying, kLevelUpButton, "plus"},
                    ButtonKey{"Level -", Reached::kPicked, kLevelDownButton, "minus"},
                    ButtonKey{"Play", Reached::kPickedLevel0, kPlayButton, "p"},
                    ButtonKey{"Play with Space", Reached::kPickedLevel0, kPlayButton, "space"},
                    ButtonKey{"Play at start", Reached::kStart, kPlayButton, "p"},
                    ButtonKey{"Load, nothing saved", Reached::kStart, kLoadButton, "l"},
                    ButtonKey{"Load", Reached::kPlayingSaved, kLoadButton, "L"},
                    ButtonKey{"Save", Reached::kPlaying, kSaveButton, "s"},
                    ButtonKey{"Save at start", Reached::kStart, kSaveButton, "s"},
                    ButtonKey{"Number", Reached::kPlaying, kNumberButton, "h"},
                    ButtonKey{"Number before Play", Reached::kPicked, kNumberButton, "h"},
                    ButtonKey{"View", Reached::kPlaying, kViewButton, "v"},
                    ButtonKey{"Cancel at start", Reached::kList, kCancelButton, "Escape"},
                    ButtonKey{"Cancel over a game", Reached::kListOverGame, kCancelButton,
                              "Escape"},
                    ButtonKey{"the first name", Reached::kList, ListRowSpot(0), "Return"}),
    [](const testing::TestParamInfo<ButtonKey>& info) {
      std::string name;
      for (const char* p = info.param.what; *p != '\0'; ++p) {
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      }
      return name;
    });

// Arrows with no tile on their side do nothing: no slide, no move counted.
TEST_F(KeyboardTest, ArrowsAtTheEdgesDoNothing) {
  ASSERT_NO_FATAL_FAILURE(StartAtLevelZero("tiles.ppm", 0));
  const Board solved = SolvedBoard();
  ASSERT_TRUE(Shows(solved, 0));
  struct Case {
    const char* there;       // keys that bring the blank to an edge
    const char* blankMoves;  // where they move the blank
    const char* edge;        // arrows with no tile on their side there
  };
  const Case cases[] = {
      {"", "", "Left Up"},
      {"Right Right Right Right", "llll", "Right Up"},
      {"Down Down Down Down", "lllluuuu", "Right Down"},
      {"Left Left Left Left", "lllluuuurrrr", "Left Down"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edge);
    ASSERT_TRUE(Type(c.there));
    const Board board = Slid(solved, c.blankMoves);
    ASSERT_TRUE(Shows(board, 0));
    const Frame before = Settled();
    for (const char* key : {"Left", "Right", "Up", "Down"}) {
      if (std::string(c.edge).find(key) == std::string::npos) continue;
      ASSERT_TRUE(Type(key));
    }
    const Region window{0, 0, GameProcess::kWidth, GameProcess::kHeight};
    EXPECT_TRUE(Stays([&](const Frame& f) { return SameIn(f, before, window) ? "" : "changed"; },
                      Millis(300)));
  }
  EXPECT_TRUE(ExitsWithZero());
}

// Held keys: the window system's repeats come one after the other, each a
// slide of its own.
TEST_F(KeyboardTest, RepeatedArrowsSlideOnceEach) {
  ASSERT_NO_FATAL_FAILURE(StartAtLevelZero("tiles.ppm", 0));
  ASSERT_TRUE(Shows(SolvedBoard(), 0));
  // Three quick repeats: three slides, the blank three cells to the left
  // (a fourth would take it a cell further).
  ASSERT_TRUE(Type("--delay 0 --repeat 3 Right"));
  ASSERT_TRUE(Shows(Slid(SolvedBoard(), "lll"), 0));
  const Frame after = Settled();
  ASSERT_TRUE(BoardCheck(after, Slid(SolvedBoard(), "lll"), 0).empty());
  EXPECT_TRUE(ExitsWithZero());
}

// Q alone does nothing, with or without Shift; Ctrl+Q ends the game with
// status 0, also while the list is shown.
TEST_F(KeyboardTest, QDoesNothingCtrlQExits) {
  struct Case {
    const char* what;
    bool list;
  };
  for (const Case c : {Case{"main screen", false}, Case{"list shown", true}}) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WritePicture(InWork("a.ppm"), 0));
    ASSERT_TRUE(Start());
    if (c.list) {
      Press(kNewButton);
      ASSERT_TRUE(Becomes(ListShownCheck));
    }
    const Frame before = Settled();
    ASSERT_TRUE(Type("q Q shift+q"));
    const Region window{0, 0, GameProcess::kWidth, GameProcess::kHeight};
    // In the list a letter moves the focus to a name starting with it;
    // there is none, so at most the focus outline appears.
    ASSERT_TRUE(Stays(
        [&](const Frame& f) {
          if (c.list) return ListShownCheck(f);
          return SameIn(f, before, window) ? std::string() : std::string("changed");
        },
        Millis(300)));
    ASSERT_TRUE(game().Running());
    ASSERT_TRUE(Type("ctrl+q"));
    int status = -1;
    ASSERT_TRUE(game().WaitForExit(kExitTimeout, &status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
}

// The list's keys over 25 names: no outline until the first key, the
// focus moving and scrolling at the ends, Page Up/Down, Home/End, letters,
// Escape giving the region back byte for byte, and Enter choosing.
// Name i is "a", "b" or "c" (i < 10, < 20, else), i in two digits and
// i % 6 underscores, so its length tells which name a row shows.
std::string ListName(int i) {
  const char letter = i < 10 ? 'a' : i < 20 ? 'b' : 'c';
  char digits[8];
  snprintf(digits, sizeof digits, "%02d", i);
  return std::string(1, letter) + digits + std::string(i % 6, '_') + ".ppm";
}

TEST_F(KeyboardTest, ListKeys) {
  for (int i = 0; i < 25; ++i) ASSERT_TRUE(WritePicture(InWork(ListName(i)), i % 2));
  ASSERT_TRUE(Start());
  PickFromList(0, 0);
  Press(kLevelDownButton);
  Press(kPlayButton);
  ASSERT_TRUE(Shows(SolvedBoard(), 0));
  Press(CellSpot(4, 3));
  ASSERT_TRUE(Shows(Slid(SolvedBoard(), "l"), 0));
  const Frame game = Settled();

  ASSERT_TRUE(Type("n"));
  ASSERT_TRUE(Becomes(OutlineOn(-1)));
  // The top row shows name `top`, told by the lengths of the names.
  auto topIs = [](int top) {
    return [top](const Frame& f) {
      for (int row = 0; row < kListRows; ++row) {
        const int want = static_cast<int>(ListName(top + row).size());
        if (NameLength(f, row) != want)
          return "row " + std::to_string(row) + " is not " + ListName(top + row);
      }
      return std::string();
    };
  };
  ASSERT_TRUE(Becomes(topIs(0)));

  struct Step {
    const char* keys;
    int row;  // the outlined row after them
    int top;  // the name in the top row
  };
  const Step steps[] = {
      {"Down", 1, 0},       {"Down", 2, 0},  {"Up Up Up", 0, 0},
      {"End", 17, 7},       {"Up", 16, 7},   {"Home", 0, 0},
      {"Page_Down", 17, 1}, {"Down", 17, 2}, {"Page_Up", 0, 1},
      {"Up", 0, 0},         {"c", 17, 3},    {"b", 7, 3},
      {"C", 17, 3},         {"a", 0, 0},     {"Page_Down Page_Down", 17, 7},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.keys);
    ASSERT_TRUE(Type(s.keys));
    ASSERT_TRUE(Becomes(AllOf({OutlineOn(s.row), topIs(s.top)})));
  }
  // Escape: what was under the list, byte for byte.
  ASSERT_TRUE(Type("Escape"));
  ASSERT_TRUE(
      Becomes([&](const Frame& f) { return SameIn(f, game, kListFrame) ? "" : "not back"; }));
  // Opened again: no outline, the list as the mouse sees it.
  ASSERT_TRUE(Type("n"));
  ASSERT_TRUE(Becomes(AllOf({OutlineOn(-1), topIs(7)})));
  // Enter chooses the focused name: from entry 7, two up is entry 5, a
  // picture of pattern 1.
  ASSERT_TRUE(Type("Up Up"));
  ASSERT_TRUE(Becomes(AllOf({OutlineOn(0), topIs(5)})));
  ASSERT_TRUE(Type("Return"));
  ASSERT_TRUE(Becomes([](const Frame& f) { return WholePictureCheck(f, 1); }));
  EXPECT_TRUE(ExitsWithZero());
}

}  // namespace
}  // namespace e2e
