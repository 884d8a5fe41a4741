// SPDX-License-Identifier: MIT
// The hint, Solve, undo and redo, the keys card and the fresh count of a
// new game, played with real X keys: what the screen shows, and what Save
// writes afterwards.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game_process.h"
#include "play_support.h"

namespace e2e {
namespace {

constexpr int kPattern = 0;
constexpr Rgb kMarkYellow{255, 255, 0};

// Search, and Solve's steps at eight a second, take their time.
constexpr Millis kSolveTimeout{90000};

// The numbers of a puzzle file.
struct Saved {
  int made = -1;
  std::vector<std::array<int, 6>> record;
  int level = -1;
  Board board{};
};

bool ParseSaved(const std::string& bytes, Saved* saved) {
  std::istringstream in(bytes);
  int count = 0;
  if (!(in >> saved->made >> count) || count < 0 || count > 500) return false;
  saved->record.assign(static_cast<size_t>(count), {});
  for (int column = 0; column < 6; ++column) {
    for (auto& entry : saved->record) {
      if (!(in >> entry[column])) return false;
    }
  }
  if (!(in >> saved->level)) return false;
  for (int& cell : saved->board) {
    if (!(in >> cell)) return false;
  }
  return true;
}

int BlankOf(const Board& b) {
  for (int k = 0; k < 25; ++k) {
    if (b[k] == -1) return k;
  }
  return -1;
}

// The board after the blank's moves (l: the tile left of it moves right,
// and so on), and the arrow key that makes each.
Board Slid(Board b, const std::string& blankMoves) {
  int blank = BlankOf(b);
  for (char m : blankMoves) {
    const int to = m == 'l' ? blank - 1 : m == 'r' ? blank + 1 : m == 'u' ? blank - 5 : blank + 5;
    std::swap(b[blank], b[to]);
    blank = to;
  }
  return b;
}
std::string ArrowsFor(const std::string& blankMoves) {
  std::string keys;
  for (char m : blankMoves) {
    if (!keys.empty()) keys += " ";
    keys += m == 'l' ? "Right" : m == 'r' ? "Left" : m == 'u' ? "Down" : "Up";
  }
  return keys;
}

// The cell (5 * row + column) whose outline is the hint's mark: the cell's
// four edges yellow along their middles. -1 when no cell shows it, -2 when
// more than one does.
int MarkedCell(const Frame& f) {
  int found = -1;
  for (int cell = 0; cell < 25; ++cell) {
    const int x0 = CellLeft(cell % 5);
    const int y0 = CellBottom(cell / 5);
    const bool marked = f.AtUp(x0 + kCellW / 2, y0) == kMarkYellow &&
                        f.AtUp(x0 + kCellW / 2, y0 + kCellH - 1) == kMarkYellow &&
                        f.AtUp(x0, y0 + kCellH / 2) == kMarkYellow &&
                        f.AtUp(x0 + kCellW - 1, y0 + kCellH / 2) == kMarkYellow;
    if (!marked) continue;
    if (found != -1) return -2;
    found = cell;
  }
  return found;
}

bool Beside(int a, int b) {
  const int rows = a / 5 - b / 5;
  const int columns = a % 5 - b % 5;
  return rows * rows + columns * columns == 1;
}

// The whole window, pixel for pixel.
constexpr Region kWindow{0, 0, GameProcess::kWidth, GameProcess::kHeight};

// The keys card: its raised frame over the middle of the play area.
constexpr int kCardLeft = 133;
constexpr int kCardBottom = 19;
constexpr int kCardRight = 612;
constexpr int kCardTop = 423;
std::string CardShownCheck(const Frame& f) {
  const std::vector<ExpectedPixel> points = {
      {"card frame, top", 300, kCardTop, kLightGrey},
      {"card frame, left", kCardLeft, 200, kLightGrey},
      {"card frame, bottom", 300, kCardBottom, kShadowGrey},
      {"card frame, right", kCardRight, 200, kShadowGrey},
      {"card face", kCardLeft + 5, 200, kFaceGrey},
      {"card face, right", kCardRight - 5, 200, kFaceGrey},
  };
  const std::string wrong = FirstWrongPixel(f, points);
  if (!wrong.empty()) return wrong;
  // Lines of white keys and black words, from the top to the bottom.
  const Region keys{kCardLeft + 16, kCardBottom + 20, 100, kCardTop - kCardBottom - 40};
  const Region words{kCardLeft + 128, kCardBottom + 20, 300, kCardTop - kCardBottom - 40};
  if (CountIn(f, keys, kWhite) < 400) return "no keys on the card";
  if (CountIn(f, words, kBlack) < 1000) return "no words on the card";
  return "";
}

// The number after `field` ("rchar:") in /proc/PID/`file`, -1 when none.
long ProcNumber(pid_t pid, const char* file, const std::string& field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
  }
  return -1;
}

// Bytes the game has read with read() (rchar of /proc/PID/io).
long ReadBytes(pid_t pid) { return ProcNumber(pid, "io", "rchar:"); }

// The par that tilora-solve --par gives `board` on the game's tables; -1
// when it gives none.
int SolvesPar(const Board& board, const std::string& cacheHome) {
  std::string line;
  for (int cell : board) line += std::to_string(cell) + " ";
  const std::string command =
      "echo '" + line + "' | XDG_CACHE_HOME='" + cacheHome + "' '" + TILORA_SOLVE + "' --par";
  FILE* out = popen(command.c_str(), "r");
  if (out == nullptr) return -1;
  int par = -1;
  if (fscanf(out, "%d", &par) != 1) par = -1;
  pclose(out);
  return par;
}

// The length of tilora-solve's answer for `board` (its default time, the
// game's first answer's), with the game's tables; -1 when it gives none.
int SolvesLength(const Board& board, const std::string& cacheHome) {
  std::string line;
  for (int cell : board) line += std::to_string(cell) + " ";
  const std::string command =
      "echo '" + line + "' | XDG_CACHE_HOME='" + cacheHome + "' '" + TILORA_SOLVE + "'";
  FILE* out = popen(command.c_str(), "r");
  if (out == nullptr) return -1;
  std::string answer;
  char chunk[512];
  while (fgets(chunk, sizeof chunk, out) != nullptr) answer += chunk;
  if (pclose(out) != 0 || answer.empty() || answer.back() != '\n') return -1;
  std::istringstream tiles(answer);
  int length = 0;
  for (int tile = 0; tiles >> tile;) ++length;
  return length;
}

// Lines of white 8 x 13 text on black as GLUT draws them (the first at
// (18, 70), each next one 20 pixels lower), as a whole window's frame.
Frame PanelText(const std::vector<std::string>& lines) {
  std::string command = std::string("'") + TILORA_PANEL_TEXT + "' 18 70 20";
  for (const std::string& line : lines) command += " '" + line + "'";
  FILE* out = popen(command.c_str(), "r");
  if (out == nullptr) return Frame();
  int width = 0;
  int height = 0;
  int most = 0;
  std::vector<unsigned char> rgb;
  if (fscanf(out, "P6 %d %d %d", &width, &height, &most) == 3 && fgetc(out) == '\n' &&
      width == GameProcess::kWidth && height == GameProcess::kHeight) {
    rgb.resize(static_cast<size_t>(width) * height * 3);
    if (fread(rgb.data(), 1, rgb.size(), out) != rgb.size()) rgb.clear();
  }
  pclose(out);
  return rgb.empty() ? Frame() : Frame(width, height, std::move(rgb));
}

class AssistTest : public PlayedGameTest {
 protected:
  // Waits until the game has read the solver's tables from the cache
  // (25.8 MB; nothing else it reads comes near) and a moment more for
  // their checks, so that a hint searches on them: the tables are read at
  // the lowest priority, which on a busy machine takes a while.
  testing::AssertionResult TablesRead() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (ReadBytes(game().pid()) < 25800000L) {
      if (std::chrono::steady_clock::now() > until) {
        return testing::AssertionFailure() << "the tables were not read";
      }
      std::this_thread::sleep_for(Millis(50));
    }
    std::this_thread::sleep_for(Millis(500));
    return testing::AssertionSuccess();
  }

  testing::AssertionResult Type(const std::string& keys) {
    if (game().Keys(keys)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "xdotool key " << keys << " failed";
  }

  // The screen once it has held still for a while.
  Frame Settled(Millis quiet = Millis(400)) {
    Frame f;
    EXPECT_TRUE(Settles([](const Frame& g) { return ChromeCheck(g); }, &f, quiet));
    return f;
  }

  testing::AssertionResult Shows(const Board& board) {
    return Becomes([&board](const Frame& f) {
      const std::string chrome = ChromeCheck(f);
      return chrome.empty() ? BoardCheck(f, board, kPattern) : chrome;
    });
  }

  // The picture picked, the level set (from 1), and Play: the board the
  // game deals, read from a Save right after it.
  void PlayAtLevel(int level, Board* dealt) {
    StartWithPicture(kPattern);
    ASSERT_FALSE(HasFatalFailure());
    for (int l = 1; l < level; ++l) ASSERT_TRUE(Type("plus"));
    if (level == 0) {
      ASSERT_TRUE(Type("minus"));
    }
    ASSERT_TRUE(Type("p"));
    if (level == 0) {
      *dealt = SolvedBoard();
      ASSERT_TRUE(Shows(*dealt));
      return;
    }
    ASSERT_TRUE(Becomes([](const Frame& f) { return ShuffledCheck(f, kPattern); }));
    Saved saved;
    ASSERT_TRUE(SaveNow(&saved));
    ASSERT_EQ(saved.level, level);
    *dealt = saved.board;
  }

  // Save, and the numbers of the file it wrote.
  testing::AssertionResult SaveNow(Saved* saved, std::string* bytes = nullptr) {
    const std::string before = ReadWholeFile(InWork("tiles.ppm.puz"));
    std::remove(InWork("tiles.ppm.puz").c_str());
    if (!game().Keys("s")) return testing::AssertionFailure() << "xdotool failed";
    std::string now;
    for (int i = 0; i < 500; ++i) {
      now = ReadWholeFile(InWork("tiles.ppm.puz"));
      if (now.size() > 663000 && ParseSaved(now, saved)) {
        if (bytes != nullptr) *bytes = now;
        return testing::AssertionSuccess();
      }
      std::this_thread::sleep_for(Millis(10));
    }
    return testing::AssertionFailure() << "no game saved (" << before.size() << " bytes before)";
  }
};

// A board three slides from home has one shortest way back: the hint marks
// the tile of its first step, beside the blank, and gives the cell back
// byte for byte at the next key. T again makes the slide; following the
// hints wins.
TEST_F(AssistTest, HintMarksTheNextTileGivesTheCellBackAndLeadsHome) {
  Board board;
  PlayAtLevel(0, &board);
  ASSERT_FALSE(HasFatalFailure());
  const std::string moves = "lul";
  ASSERT_TRUE(Type(ArrowsFor(moves)));
  board = Slid(board, moves);
  ASSERT_TRUE(Shows(board));
  const Frame before = Settled();

  // The only way home of three steps starts by taking the last slide back:
  // the tile now right of the blank.
  const int expected = BlankOf(board) + 1;
  ASSERT_TRUE(Type("t"));
  ASSERT_TRUE(Becomes([&](const Frame& f) {
    const int marked = MarkedCell(f);
    return marked == expected ? "" : "the mark is on cell " + std::to_string(marked);
  }));
  {
    // Nothing but the cell's outline changed.
    const Frame marked = game().Capture();
    const Region cell{CellLeft(expected % 5), CellBottom(expected / 5), kCellW, kCellH};
    const Region inside{cell.x + 3, cell.yUp + 3, kCellW - 6, kCellH - 6};
    EXPECT_TRUE(SameIn(marked, before, inside)) << "the tile's inside changed";
    EXPECT_TRUE(SameIn(marked, before, kMovesDigit));
    EXPECT_TRUE(SameIn(marked, before, kHelpInterior));
  }
  // A key that does nothing else takes the mark away: the screen is back
  // pixel for pixel.
  ASSERT_TRUE(Type("x"));
  ASSERT_TRUE(Becomes([&](const Frame& f) {
    return SameIn(f, before, kWindow) ? "" : "the screen is not what it was before the mark";
  }));

  // Mark, slide, mark, slide, ... to the win; every mark beside the blank.
  int steps = 0;
  while (steps < 3) {
    ASSERT_TRUE(Type("t"));
    int marked = -1;
    ASSERT_TRUE(Becomes([&](const Frame& f) {
      marked = MarkedCell(f);
      return marked >= 0 ? "" : "no mark";
    })) << "step "
        << steps;
    ASSERT_TRUE(Beside(marked, BlankOf(board))) << "the marked cell " << marked;
    ASSERT_TRUE(Type("t"));
    std::swap(board[marked], board[BlankOf(board)]);
    ++steps;
    if (steps < 3) {
      ASSERT_TRUE(Shows(board));
    }
  }
  EXPECT_EQ(board, SolvedBoard());
  ASSERT_TRUE(Becomes(AnnouncementCheck));
  Saved saved;
  ASSERT_TRUE(SaveNow(&saved));
  EXPECT_EQ(saved.made, 6);
  EXPECT_EQ(saved.board, SolvedBoard());
  EXPECT_TRUE(ExitsWithZero());
}

// A hint that takes a while (a far board: the search on the tables takes
// most of a second to make its way short): the help panel says so, the
// window answers meanwhile, and New acts at once, drops the search and
// gives the panel back.
TEST_F(AssistTest, ASlowHintSaysSoAndNewDropsIt) {
  Board board;
  PlayAtLevel(10, &board);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TablesRead());
  ASSERT_TRUE(Type("v"));  // the thumbnail in the panel, to be given back
  ASSERT_TRUE(Becomes(
      [](const Frame& f) { return CountIn(f, kThumbnail, kBlack) < 100 ? "" : "no thumbnail"; }));
  const Frame before = Settled();
  ASSERT_TRUE(Type("t"));
  // "Finding" / "a hint..." in white on black.
  ASSERT_TRUE(Becomes([](const Frame& f) {
    return CountIn(f, TextBox(18, 58, 7), kWhite) > 20 &&
                   CountIn(f, TextBox(18, 42, 9), kWhite) > 20
               ? ""
               : "the help panel does not say that a hint is being worked out";
  }));
  const auto pressed = std::chrono::steady_clock::now();
  ASSERT_TRUE(Type("n"));
  ASSERT_TRUE(Becomes(ListShownCheck, Millis(3000)));
  const double took =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - pressed).count();
  EXPECT_LT(took, 2.0) << "New waited for the search";
  EXPECT_TRUE(Becomes([&](const Frame& f) {
    return SameIn(f, before, kHelpInterior) ? "" : "the help panel was not given back";
  }));
  EXPECT_TRUE(Stays(
      [&](const Frame& f) {
        return MarkedCell(f) == -1 && SameIn(f, before, kHelpInterior) ? ""
                                                                       : "the dropped search acted";
      },
      Millis(1000)));
  EXPECT_TRUE(ExitsWithZero());
}

// The note says what the wait is for: "a hint..." for the hint, "the
// way..." (a character longer) for Solve, under the same "Finding".
TEST_F(AssistTest, TheNoteSaysWhatTheWaitIsFor) {
  Board board;
  PlayAtLevel(10, &board);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TablesRead());
  const Region first = TextBox(18, 58, 7);
  const Region second = TextBox(18, 42, 10);
  const Region tenth = CharBox(18, 42, 9);
  const auto noteShown = [&](const Frame& f) {
    return CountIn(f, first, kWhite) > 20 && CountIn(f, second, kWhite) > 20
               ? ""
               : "the help panel does not say that a way is being worked out";
  };
  ASSERT_TRUE(Type("t"));
  Frame hint;
  ASSERT_TRUE(Settles(noteShown, &hint, Millis(50)));
  EXPECT_EQ(CountIn(hint, tenth, kWhite), 0) << "the hint's note is longer than \"a hint...\"";
  ASSERT_TRUE(Type("n Escape"));  // drops the search; the game goes on
  ASSERT_TRUE(Shows(board));
  ASSERT_TRUE(Type("f"));
  Frame solve;
  ASSERT_TRUE(Settles(noteShown, &solve, Millis(50)));
  EXPECT_GT(CountIn(solve, tenth, kWhite), 0) << "Solve's note is not \"the way...\"";
  EXPECT_TRUE(SameIn(solve, hint, first)) << "not \"Finding\" above it";
  EXPECT_FALSE(SameIn(solve, hint, CharBox(18, 42, 0))) << "Solve's note says \"a hint...\"";
  ASSERT_TRUE(Type("Escape"));  // stops Solve
  EXPECT_TRUE(ExitsWithZero());
}

// On a fresh install the solver's tables are made beside the game, which
// takes many seconds: a hint asked a second after the start, long before
// they are ready, is marked within a second all the same (from a search
// that needs no tables), beside the blank.
TEST_F(AssistTest, AHintOnAFreshInstallComesWithinASecond) {
  const ScratchFolder emptyCache("tilora-e2e-fresh-cache");
  cacheHome_ = emptyCache.path();
  const auto started = std::chrono::steady_clock::now();
  StartWithPicture(kPattern);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(Type("plus plus plus plus plus plus plus plus plus p"));
  ASSERT_TRUE(Becomes([](const Frame& f) { return ShuffledCheck(f, kPattern); }));
  const Frame dealt = Settled(Millis(200));
  std::this_thread::sleep_until(started + std::chrono::seconds(1));
  const auto pressed = std::chrono::steady_clock::now();
  ASSERT_TRUE(Type("t"));
  int marked = -1;
  ASSERT_TRUE(Becomes(
      [&](const Frame& f) {
        marked = MarkedCell(f);
        return marked >= 0 ? "" : "no mark";
      },
      Millis(5000)));
  const double took =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - pressed).count();
  const double sinceStart = std::chrono::duration<double>(pressed - started).count();
  EXPECT_LT(took, 1.0) << "the mark came " << took << " s after the hint key";
  int blank = -1;
  for (int cell = 0; cell < 25; ++cell) {
    if (CellIsBlack(dealt, cell / 5, cell % 5)) blank = cell;
  }
  EXPECT_TRUE(Beside(marked, blank)) << "the marked cell " << marked << ", the blank " << blank;
  // The tables were not ready: not all five files are in the cache yet.
  int tables = 0;
  for (const char* name :
       {"pattern-0-1-2-5-6.table", "pattern-3-4-7-8-9.table", "pattern-10-11-15-16-20.table",
        "pattern-12-13-14-17-18.table", "pattern-19-21-22-23.table"}) {
    tables += ReadWholeFile(emptyCache.path() + "/tilora/" + name).empty() ? 0 : 1;
  }
  EXPECT_LT(tables, 5) << "the tables were ready " << sinceStart << " s after the start";
  EXPECT_TRUE(ExitsWithZero());
}

// Ctrl+Q ends the game within 0.2 s whatever the solver does: while a
// hint's search runs (a far board: the note says it runs), and while the
// tables are being made (a fresh cache, not all five files there yet).
TEST_F(AssistTest, CtrlQEndsTheGameAtOnceWhateverTheSolverDoes) {
  for (const bool building : {false, true}) {
    SCOPED_TRACE(building ? "while the tables are made" : "while a hint's search runs");
    const ScratchFolder freshCache("tilora-e2e-end-cache");
    if (building) {
      cacheHome_ = freshCache.path();
      ASSERT_TRUE(Start());
      std::this_thread::sleep_for(Millis(500));
    } else {
      Board board;
      PlayAtLevel(10, &board);
      ASSERT_FALSE(HasFatalFailure());
      ASSERT_TRUE(TablesRead());
      ASSERT_TRUE(Type("t"));
      ASSERT_TRUE(Becomes([](const Frame& f) {
        return CountIn(f, TextBox(18, 58, 7), kWhite) > 20 ? "" : "no search running";
      }));
    }
    ASSERT_TRUE(Type("ctrl+q"));
    const auto pressed = std::chrono::steady_clock::now();
    int status = -1;
    ASSERT_TRUE(game().WaitForExit(Millis(5000), &status)) << "still running after Ctrl+Q";
#if !defined(__SANITIZE_ADDRESS__)  // else the leak check at the end is timed too
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - pressed).count();
    EXPECT_LT(took, 0.2) << "the game ended " << took << " s after Ctrl+Q";
#else
    static_cast<void>(pressed);
#endif
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    if (building) {
      int tables = 0;
      for (const char* name :
           {"pattern-0-1-2-5-6.table", "pattern-3-4-7-8-9.table", "pattern-10-11-15-16-20.table",
            "pattern-12-13-14-17-18.table", "pattern-19-21-22-23.table"}) {
        tables += ReadWholeFile(freshCache.path() + "/tilora/" + name).empty() ? 0 : 1;
      }
      EXPECT_LT(tables, 5) << "the tables were made before Ctrl+Q";
    }
    cacheHome_ = TILORA_E2E_CACHE;
  }
}

// The game's peak resident memory (VmHWM, in KB) as /proc says it.
long PeakKb(pid_t pid) { return ProcNumber(pid, "status", "VmHWM:"); }

int CachedTables(const std::string& cache) {
  int tables = 0;
  for (const char* name :
       {"pattern-0-1-2-5-6.table", "pattern-3-4-7-8-9.table", "pattern-10-11-15-16-20.table",
        "pattern-12-13-14-17-18.table", "pattern-19-21-22-23.table"}) {
    tables += ReadWholeFile(cache + "/tilora/" + name).empty() ? 0 : 1;
  }
  return tables;
}

// Making the tables on a fresh install costs little memory: the game's
// peak while it makes them (all five, or at least the first, a large one,
// on a busy machine) stays within 64 MB of its peak on a warm start, which
// reads them all.
TEST_F(AssistTest, MakingTheTablesStaysWithin64MBOfAWarmStart) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' own memory would be measured";
#endif
  ASSERT_TRUE(Start());
  std::this_thread::sleep_for(Millis(2000));  // the tables read, and the first screen
  const long warm = PeakKb(game().pid());
  ASSERT_GT(warm, 0);
  ASSERT_TRUE(ExitsWithZero());

  const ScratchFolder freshCache("tilora-e2e-fresh-cache");
  cacheHome_ = freshCache.path();
  ASSERT_TRUE(Start());
  long fresh = PeakKb(game().pid());
  const auto started = std::chrono::steady_clock::now();
  while (CachedTables(freshCache.path()) < 5 &&
         std::chrono::steady_clock::now() - started < std::chrono::seconds(90)) {
    std::this_thread::sleep_for(Millis(200));
    fresh = std::max(fresh, PeakKb(game().pid()));
  }
  fresh = std::max(fresh, PeakKb(game().pid()));
  // One five-tile table made whole is one whole build's peak; the tables
  // made before it are part of the warm start's memory too.
  ASSERT_GE(CachedTables(freshCache.path()), 1) << "no table made to measure the build";
  EXPECT_LT(fresh - warm, 64 * 1024)
      << "peak " << fresh << " KB making the tables, " << warm << " KB on a warm start";
  cacheHome_ = TILORA_E2E_CACHE;
  EXPECT_TRUE(ExitsWithZero());
}

// From a shuffled board, T T T T ... until the win: each mark beside the
// blank, each second T its slide. How short the way is depends on how much
// of its time limit the machine gives the solver, so it is not compared
// with another run's; that the mark is the solver's first tile is checked
// above, on a board whose shortest way begins one way only.
TEST_F(AssistTest, FollowingTheHintsWins) {
  Board board;
  PlayAtLevel(2, &board);
  ASSERT_FALSE(HasFatalFailure());
  int steps = 0;
  for (; board != SolvedBoard() && steps < 300; ++steps) {
    ASSERT_TRUE(Type("t"));
    int marked = -1;
    ASSERT_TRUE(Becomes(
        [&](const Frame& f) {
          marked = MarkedCell(f);
          return marked >= 0 ? "" : "no mark";
        },
        Millis(15000)))
        << "step " << steps;
    ASSERT_TRUE(Beside(marked, BlankOf(board))) << "the marked cell " << marked;
    ASSERT_TRUE(Type("t"));
    std::swap(board[marked], board[BlankOf(board)]);
    if (board != SolvedBoard()) {
      ASSERT_TRUE(Shows(board)) << "step " << steps;
    }
  }
  ASSERT_EQ(board, SolvedBoard()) << "no win after " << steps << " hints";
  ASSERT_TRUE(Becomes(AnnouncementCheck));
  Saved saved;
  ASSERT_TRUE(SaveNow(&saved));
  EXPECT_EQ(saved.made, steps);
  EXPECT_EQ(saved.board, SolvedBoard());
  EXPECT_TRUE(ExitsWithZero());
}

// Solve from a level-10 board plays every step as a slide and wins; the
// game saved afterwards is the solved board, its count the steps made and
// its record those steps, which lead from the dealt board home.
TEST_F(AssistTest, SolveFromLevelTenWins) {
  Board dealt;
  PlayAtLevel(10, &dealt);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(dealt, SolvedBoard());
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(Type("f"));
  ASSERT_TRUE(Becomes(AnnouncementCheck, kSolveTimeout));
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_TRUE(Becomes([](const Frame& f) { return WonPictureCheck(f, kPattern); }));
  Saved saved;
  ASSERT_TRUE(SaveNow(&saved));
  EXPECT_EQ(saved.board, SolvedBoard());
  EXPECT_EQ(saved.made, static_cast<int>(saved.record.size()));
  EXPECT_GT(saved.made, 0);
  // The record replayed from the dealt board: one step beside the blank
  // each, and home at the end.
  Board b = dealt;
  for (const auto& e : saved.record) {
    const int received = 5 * (4 - e[0]) + e[1];
    const int left = 5 * (4 - e[3]) + e[4];
    ASSERT_EQ(b[received], -1);
    ASSERT_EQ(b[left], e[2]);
    ASSERT_TRUE(Beside(received, left));
    std::swap(b[received], b[left]);
  }
  EXPECT_EQ(b, SolvedBoard());
  // A pace a player can follow: about eight steps a second.
  EXPECT_GE(seconds, (saved.made - 1) / 8.0 * 0.8) << saved.made << " steps";
  EXPECT_TRUE(ExitsWithZero());
}

// A key during Solve stops it after the step in progress; the game goes on.
TEST_F(AssistTest, AKeyStopsSolve) {
  Board dealt;
  PlayAtLevel(10, &dealt);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(Type("f"));
  // Wait for the first steps, then stop.
  ASSERT_TRUE(Becomes(
      [&](const Frame& f) { return BoardCheck(f, dealt, kPattern).empty() ? "no step yet" : ""; },
      kSolveTimeout));
  ASSERT_TRUE(Type("x"));
  const Frame stopped = Settled(Millis(800));
  EXPECT_NE(AnnouncementCheck(stopped), "") << "Solve went on to the win";
  Saved saved;
  ASSERT_TRUE(SaveNow(&saved));
  EXPECT_GT(saved.made, 0);
  EXPECT_NE(saved.board, SolvedBoard());
  EXPECT_TRUE(SameIn(game().Capture(), stopped, kPlayInterior)) << "a step after the key";
  EXPECT_TRUE(ExitsWithZero());
}

// Three slides and three undos (U, Ctrl+Z, U) give back the screen, pixel
// for pixel, and the saved file, byte for byte, of before the slides; R,
// Ctrl+Y and Ctrl+Shift+Z make them again; a new slide drops what could be
// redone.
TEST_F(AssistTest, UndoAndRedoGiveBackScreenAndFile) {
  Board board;
  PlayAtLevel(0, &board);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(Type(ArrowsFor("lu")));
  board = Slid(board, "lu");
  ASSERT_TRUE(Shows(board));
  Saved saved;
  std::string fileBefore;
  ASSERT_TRUE(SaveNow(&saved, &fileBefore));
  const Frame before = Settled();

  ASSERT_TRUE(Type(ArrowsFor("ldr")));
  const Board after = Slid(board, "ldr");
  ASSERT_TRUE(Shows(after));
  std::string fileAfter;
  ASSERT_TRUE(SaveNow(&saved, &fileAfter));
  EXPECT_EQ(saved.made, 5);
  const Frame afterFrame = Settled();

  ASSERT_TRUE(Type("u ctrl+z u"));
  ASSERT_TRUE(Becomes([&](const Frame& f) {
    return SameIn(f, before, kWindow) ? "" : "the screen is not what it was three slides before";
  }));
  std::string file;
  ASSERT_TRUE(SaveNow(&saved, &file));
  EXPECT_TRUE(file == fileBefore) << "the saved game differs from three slides before";
  // Nothing before the first step of the record: one undo more is one of
  // the two slides before; the third does nothing after the second.
  ASSERT_TRUE(Type("u u u"));
  ASSERT_TRUE(Shows(SolvedBoard()));
  ASSERT_TRUE(
      Stays([](const Frame& f) { return BoardCheck(f, SolvedBoard(), kPattern); }, Millis(300)));

  // Redo all five: two with R, then Ctrl+Y, Ctrl+Shift+Z and R.
  ASSERT_TRUE(Type("r r ctrl+y ctrl+shift+z r"));
  ASSERT_TRUE(Becomes([&](const Frame& f) {
    return SameIn(f, afterFrame, kWindow) ? "" : "the screen is not what it was after the slides";
  }));
  ASSERT_TRUE(SaveNow(&saved, &file));
  EXPECT_TRUE(file == fileAfter) << "the saved game differs after redo";
  ASSERT_TRUE(Type("r"));
  ASSERT_TRUE(Stays([&](const Frame& f) { return BoardCheck(f, after, kPattern); }, Millis(300)));

  // Undo one, a new slide, and redo has nothing left.
  ASSERT_TRUE(Type("u"));
  const Board undone = Slid(after, "l");
  ASSERT_TRUE(Shows(undone));
  ASSERT_TRUE(Type("Down"));
  const Board other = Slid(undone, "u");
  ASSERT_TRUE(Shows(other));
  ASSERT_TRUE(Type("r"));
  ASSERT_TRUE(Stays([&](const Frame& f) { return BoardCheck(f, other, kPattern); }, Millis(300)));
  EXPECT_TRUE(ExitsWithZero());
}

// A game resumed with Load is undone step by step back to the first step
// of its record, also in a new run.
TEST_F(AssistTest, UndoAfterLoad) {
  Board board;
  PlayAtLevel(0, &board);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(Type(ArrowsFor("l")));
  const Board one = Slid(board, "l");
  ASSERT_TRUE(Shows(one));
  const Frame oneFrame = Settled();
  ASSERT_TRUE(Type(ArrowsFor("uu")));
  const Board three = Slid(one, "uu");
  ASSERT_TRUE(Shows(three));
  Saved saved;
  ASSERT_TRUE(SaveNow(&saved));
  ASSERT_TRUE(Type("ctrl+q"));
  int status = -1;
  ASSERT_TRUE(game().WaitForExit(kExitTimeout, &status));

  ASSERT_TRUE(Start());
  ASSERT_TRUE(Type("l"));
  ASSERT_TRUE(Shows(three));
  ASSERT_TRUE(Type("u u"));
  ASSERT_TRUE(Becomes([&](const Frame& f) {
    return SameIn(f, oneFrame, kPlayInterior) && SameIn(f, oneFrame, kMovesDigit)
               ? ""
               : "not the screen of one slide";
  }));
  ASSERT_TRUE(Type("u"));
  ASSERT_TRUE(Shows(SolvedBoard()));
  ASSERT_TRUE(Type("u"));
  ASSERT_TRUE(
      Stays([](const Frame& f) { return BoardCheck(f, SolvedBoard(), kPattern); }, Millis(300)));
  ASSERT_TRUE(SaveNow(&saved));
  EXPECT_EQ(saved.made, 0);
  EXPECT_TRUE(saved.record.empty());
  EXPECT_TRUE(ExitsWithZero());
}

// Undoing the winning step ends the announcement: the help panel is black
// and stays black, and the game goes on to be won again.
TEST_F(AssistTest, UndoOfTheWinningStep) {
  Board board;
  PlayAtLevel(0, &board);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(Type(ArrowsFor("l")));
  const Board one = Slid(board, "l");
  ASSERT_TRUE(Shows(one));
  const Frame oneFrame = Settled();
  ASSERT_TRUE(Type("Left"));
  ASSERT_TRUE(Becomes(AnnouncementCheck));
  ASSERT_TRUE(Type("u"));
  ASSERT_TRUE(Shows(one));
  EXPECT_TRUE(Stays(
      [](const Frame& f) {
        return AllIn(f, kHelpInterior, kBlack) ? "" : "the help panel is not black";
      },
      Millis(3200)));
  EXPECT_TRUE(SameIn(game().Capture(), oneFrame, kWindow)) << "not the screen before the win";
  ASSERT_TRUE(Type("Left"));
  ASSERT_TRUE(Becomes(AnnouncementCheck));
  EXPECT_TRUE(ExitsWithZero());
}

// Play after a win deals a new game that counts from zero: "Moves:0", and
// a Save right after it holds no record.
TEST_F(AssistTest, PlayAfterAWinStartsAtMovesZero) {
  ASSERT_TRUE(WritePicture(InWork("tiles.ppm"), kPattern));
  ASSERT_TRUE(Start());
  const std::vector<unsigned char> zero = RegionBytes(game().Capture(), kMovesDigit);
  PickFromList(0, kPattern);
  ASSERT_TRUE(Type("minus p"));
  ASSERT_TRUE(Shows(SolvedBoard()));
  ASSERT_TRUE(Type("Right Left"));
  ASSERT_TRUE(Becomes(AnnouncementCheck));
  ASSERT_FALSE(RegionBytes(game().Capture(), kMovesDigit) == zero);
  ASSERT_TRUE(Type("p"));
  ASSERT_TRUE(Becomes([&](const Frame& f) {
    return RegionBytes(f, kMovesDigit) == zero && CountIn(f, kMovesAfterDigit, kWhite) == 0
               ? ""
               : "the move display does not show Moves:0";
  }));
  Saved saved;
  ASSERT_TRUE(SaveNow(&saved));
  EXPECT_EQ(saved.made, 0);
  EXPECT_TRUE(saved.record.empty());
  // And undo has nothing of the game before to take back.
  ASSERT_TRUE(Type("u"));
  ASSERT_TRUE(
      Stays([](const Frame& f) { return BoardCheck(f, SolvedBoard(), kPattern); }, Millis(300)));
  EXPECT_TRUE(ExitsWithZero());
}

// F1 and ? open the keys card over the play area; any key or press closes
// it, gives back exactly what was under it and does nothing else.
TEST_F(AssistTest, KeysCardOpensAndClosesExactly) {
  Board board;
  PlayAtLevel(0, &board);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(Type("Right v"));
  board = Slid(board, "l");
  ASSERT_TRUE(Shows(board));
  const Frame before = Settled();
  const auto backExactly = [&](const char* after) {
    EXPECT_TRUE(Becomes([&](const Frame& f) {
      return SameIn(f, before, kWindow) ? "" : std::string("not given back after ") + after;
    }));
    EXPECT_TRUE(Stays(
        [&](const Frame& f) {
          return SameIn(f, before, kWindow) ? "" : std::string("something acted after ") + after;
        },
        Millis(600)));
  };

  ASSERT_TRUE(Type("F1"));
  ASSERT_TRUE(Becomes(CardShownCheck));
  ASSERT_TRUE(Type("n"));  // would open the list
  backExactly("n");
  ASSERT_TRUE(Type("question"));
  ASSERT_TRUE(Becomes(CardShownCheck));
  ASSERT_TRUE(Type("Left"));  // would slide a tile
  backExactly("Left");
  ASSERT_TRUE(Type("F1"));
  ASSERT_TRUE(Becomes(CardShownCheck));
  Press(kNewButton);
  backExactly("a press on New");
  ASSERT_TRUE(Type("F1"));
  ASSERT_TRUE(Becomes(CardShownCheck));
  ASSERT_TRUE(Type("ctrl+q"));  // would end the game
  backExactly("Ctrl+Q");
  ASSERT_TRUE(game().Running());
  EXPECT_TRUE(ExitsWithZero());
}

}  // namespace

// The par of a deal is worked out beside the game: at the win the help
// panel shows, after the announcement's words, the count and the par,
// which is what tilora-solve --par gives the dealt board; and the count is
// kept as the picture's best at that level.
class ParTest : public AssistTest, public testing::WithParamInterface<int> {};

TEST_P(ParTest, ParAtTheWinIsTheSolversParOfTheDeal) {
  const int level = GetParam();
  Board dealt;
  PlayAtLevel(level, &dealt);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TablesRead());
  const int par = SolvesPar(dealt, TILORA_E2E_CACHE);
  ASSERT_GT(par, 0) << "tilora-solve --par gave no par";
  ASSERT_TRUE(Type("f"));
  ASSERT_TRUE(Becomes(AnnouncementCheck, kSolveTimeout));
  Saved saved;
  ASSERT_TRUE(SaveNow(&saved));
  ASSERT_EQ(saved.board, SolvedBoard());
  const Frame expected =
      PanelText({std::to_string(saved.made) + " moves", "par " + std::to_string(par)});
  ASSERT_FALSE(expected.empty()) << "no text drawn to compare with";
  // The par search runs at the lowest priority: on a busy machine it may
  // take a while.
  Frame shown;
  EXPECT_TRUE(Becomes(
      [&](const Frame& f) {
        shown = f;
        return SameIn(f, expected, kHelpInterior)
                   ? ""
                   : "the help panel never showed " + std::to_string(saved.made) + " moves / par " +
                         std::to_string(par);
      },
      Millis(60000)));
  if (HasFailure()) shown.WritePpm(std::string(TILORA_E2E_ARTIFACTS) + "/par-shown.ppm");
  EXPECT_EQ(ReadWholeFile(game().configHome() + "/tilora/best"),
            "tilora best counts 1\n" + std::to_string(level) + " " + std::to_string(saved.made) +
                " tiles.ppm\n");
  EXPECT_TRUE(ExitsWithZero());
}

INSTANTIATE_TEST_SUITE_P(Levels, ParTest, testing::Values(3, 10));

// While the par is not known (here: the tables are still being made on a
// fresh install), the win shows the announcement alone, as ever: no par,
// never a wrong one.
TEST_F(AssistTest, NoParWhileItIsNotKnown) {
  const ScratchFolder freshCache("tilora-e2e-fresh-cache");
  cacheHome_ = freshCache.path();
  // Three slides from home: Solve wins within moments, long before the
  // tables are made (many seconds of a core, at the lowest priority).
  Board board;
  PlayAtLevel(0, &board);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(Type(ArrowsFor("lul")));
  ASSERT_TRUE(Shows(Slid(board, "lul")));
  ASSERT_TRUE(Type("f"));
  ASSERT_TRUE(Becomes(AnnouncementCheck, kSolveTimeout));
  // Words only, past the time of the first cycle's count against par (the
  // words, then a second's pause), and no longer: the tables take only a
  // few seconds of a core now.
  EXPECT_TRUE(Stays(OnlyWinWordsCheck, Millis(3500)));
  const bool tablesMade = CachedTables(freshCache.path()) >= 5;
  EXPECT_TRUE(ExitsWithZero());
  cacheHome_ = TILORA_E2E_CACHE;
  // The tables take a few seconds of a core now: when they were made
  // within the window, the par may have been known, and the window proved
  // less than it should.
  if (tablesMade) GTEST_SKIP() << "the tables were made within the window: inconclusive";
}

// Solve goes on making its way shorter beside the game while it plays, and
// never plays a longer way than tilora-solve finds for the board in the
// same time.
TEST_F(AssistTest, SolveNeverPlaysLongerThanTheSolversAnswer) {
  Board dealt;
  PlayAtLevel(10, &dealt);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TablesRead());
  const int answer = SolvesLength(dealt, TILORA_E2E_CACHE);
  ASSERT_GT(answer, 0) << "tilora-solve gave no answer";
  ASSERT_TRUE(Type("f"));
  ASSERT_TRUE(Becomes(AnnouncementCheck, kSolveTimeout));
  Saved saved;
  ASSERT_TRUE(SaveNow(&saved));
  ASSERT_EQ(saved.board, SolvedBoard());
  EXPECT_LE(saved.made, answer) << "Solve played " << saved.made << " moves, tilora-solve "
                                << answer;
  EXPECT_TRUE(ExitsWithZero());
}

// The best count of a picture and level: a win that beats the one kept
// says "new best" under the par and keeps its count; one that does not
// beat it leaves the file alone; a damaged file is ignored and replaced.
struct BestCase {
  const char* name;
  std::string before;  // the best file before the game
  bool newBest;
  std::string after;  // the best file after the win
};

class BestTest : public AssistTest, public testing::WithParamInterface<BestCase> {};

TEST_P(BestTest, AWinAgainstTheBestKept) {
  const BestCase& c = GetParam();
  const std::string folder = game().configHome() + "/tilora";
  ASSERT_EQ(system(("mkdir -p '" + folder + "'").c_str()), 0);
  {
    std::ofstream out(folder + "/best", std::ios::binary);
    out << c.before;
  }
  Board board;
  PlayAtLevel(0, &board);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TablesRead());
  ASSERT_TRUE(Type(ArrowsFor("lul")));
  ASSERT_TRUE(Shows(Slid(board, "lul")));
  ASSERT_TRUE(Type("f"));
  ASSERT_TRUE(Becomes(AnnouncementCheck, kSolveTimeout));
  // Three slides and the three back: 6 moves; the deal was home, par 0.
  std::vector<std::string> lines = {"6 moves", "par 0"};
  if (c.newBest) lines.push_back("new best");
  const Frame expected = PanelText(lines);
  ASSERT_FALSE(expected.empty()) << "no text drawn to compare with";
  EXPECT_TRUE(Becomes(
      [&](const Frame& f) {
        return SameIn(f, expected, kHelpInterior) ? "" : "the help panel never showed the score";
      },
      Millis(20000)));
  EXPECT_EQ(ReadWholeFile(folder + "/best"), c.after);
  EXPECT_TRUE(ExitsWithZero());
}

const std::string kBestHeaderLine = "tilora best counts 1\n";
INSTANTIATE_TEST_SUITE_P(
    Files, BestTest,
    testing::Values(BestCase{"beaten", kBestHeaderLine + "0 100 tiles.ppm\n5 3 other.ppm\n", true,
                             kBestHeaderLine + "0 6 tiles.ppm\n5 3 other.ppm\n"},
                    BestCase{"not beaten", kBestHeaderLine + "0 2 tiles.ppm\n", false,
                             kBestHeaderLine + "0 2 tiles.ppm\n"},
                    BestCase{"damaged", "\x01\x02 garbage\n0 100 tiles.ppm\n", false,
                             kBestHeaderLine + "0 6 tiles.ppm\n"}),
    [](const testing::TestParamInfo<BestCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name) ch = ch == ' ' ? '_' : ch;
      return name;
    });

}  // namespace e2e
