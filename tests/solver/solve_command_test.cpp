// SPDX-License-Identifier: MIT
// tilora-solve end to end: boards on standard input, one answer line each
// on standard output, and a line that is not a board named on standard
// error with exit status 2. Also the line reader on its own.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "forged_tables.h"
#include "solve_line.h"
#include "solver_boards.h"
#include "support/scratch.h"

namespace {

// The text is a std::string handed over with its size, so a case can hold a NUL byte and still
// reach the reader whole.
struct LineCase {
  const char* name;
  std::string text;
  SolveLine kind;
};

TEST(SolveLineRead, Table) {
  const std::string solved = BoardLine(SolvedBoard());
  // The solved board's line ends in " -1", so cutting it at its last blank leaves 24 numbers. The
  // NUL case needs its explicit length: 61 characters up to "23", the NUL, then " -1" make 65.
  // Without the length the string would end at the NUL, and the case would only test 24 numbers
  // again.
  const std::vector<LineCase> cases = {
      {"a board", solved, SolveLine::kBoard},
      {"tabs, carriage return and blanks around", "\t " + solved + " \t\r", SolveLine::kBoard},
      {"several blanks between",
       "0  1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 -1", SolveLine::kBoard},
      {"values out of range are still a board",
       "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 99 -1", SolveLine::kBoard},
      {"empty", "", SolveLine::kSkip},
      {"blanks only", "  \t \r", SolveLine::kSkip},
      {"a comment", "# 1 2 3", SolveLine::kSkip},
      {"a comment after a blank is no comment", " # 1 2 3", SolveLine::kBad},
      {"24 numbers", solved.substr(0, solved.rfind(' ')), SolveLine::kBad},
      {"26 numbers", solved + " 5", SolveLine::kBad},
      {"a letter", "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 x -1",
       SolveLine::kBad},
      {"a digit run into a letter",
       "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 2x -1", SolveLine::kBad},
      {"commas", "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,-1",
       SolveLine::kBad},
      {"a sign alone", "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 - 23 -1",
       SolveLine::kBad},
      {"a plus sign", "+0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 -1",
       SolveLine::kBad},
      {"a number past int",
       "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 2147483648 -1", SolveLine::kBad},
      {"eleven digits", "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 00000000023 -1",
       SolveLine::kBad},
      {"a NUL byte",
       std::string("0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23\0 -1", 65),
       SolveLine::kBad},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    int board[25];
    // 12345 occurs in no case, so a reader that writes part of a board before refusing the line
    // shows up in the check below.
    for (int& v : board) v = 12345;
    EXPECT_EQ(static_cast<int>(SOLVE_LINE_READ(c.text.data(), c.text.size(), board)),
              static_cast<int>(c.kind));
    if (c.kind == SolveLine::kBoard) {
      // The expected values are parsed again from the same text. Stream extraction skips tabs,
      // carriage returns and repeated blanks, so cases with odd spacing need no separate list of
      // numbers.
      std::istringstream numbers(c.text);
      for (int cell = 0; cell < 25; ++cell) {
        int value = 0;
        numbers >> value;
        EXPECT_EQ(board[cell], value) << "cell " << cell;
      }
    } else {
      for (int v : board) EXPECT_EQ(v, 12345) << "nothing written";
    }
  }
  int board[25];
  // Both ends of int must pass, whereas 2147483648 in the table, one past the upper end, must not.
  // The lower end has eleven characters with its sign, so the refusal of eleven digits must not
  // count the sign.
  const std::string extremes =
      "-2147483648 2147483647 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 -1";
  ASSERT_EQ(static_cast<int>(SOLVE_LINE_READ(extremes.data(), extremes.size(), board)),
            static_cast<int>(SolveLine::kBoard));
  EXPECT_EQ(board[0], INT_MIN);
  EXPECT_EQ(board[1], INT_MAX);
}

// Runs tilora-solve on input; returns its exit status, with its standard
// output and error.
// `cache` (when given) is its XDG_CACHE_HOME, `arguments` its arguments.
int RunSolve(const std::string& input, std::string* out, std::string* err,
             const std::string& cache = "", const std::string& arguments = "") {
  ScratchFolder scratch("tilora-solve-test");
  const std::string in = scratch.path() + "/in";
  // The stream is a temporary, destroyed at the end of this statement; that flushes and closes the
  // file before the command reads it.
  std::ofstream(in, std::ios::binary) << input;
  // The shell splits the arguments, so "--seconds 2 3" arrives as three of them. The cache setting
  // stands before the program name and so holds for this run alone; with an empty cache the run
  // inherits the tests' own environment.
  const std::string command = (cache.empty() ? "" : "XDG_CACHE_HOME='" + cache + "' ") +
                              std::string(TILORA_BINARY_DIR) + "/tilora-solve " + arguments +
                              " < " + in + " > " + scratch.path() + "/out 2> " + scratch.path() +
                              "/err";
  const int status = system(command.c_str());
  std::ifstream o(scratch.path() + "/out", std::ios::binary);
  std::ifstream e(scratch.path() + "/err", std::ios::binary);
  std::stringstream os, es;
  // Inserting an empty file sets the stream's fail bit, but str() still gives "", which is what a
  // silent run should return.
  os << o.rdbuf();
  es << e.rdbuf();
  *out = os.str();
  *err = es.str();
  // A run that did not end by a normal exit gives -1, which matches neither status the tests
  // expect, 0 or 2.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// An empty line counts as an answer, but the final line feed adds none: "17 18 23\n\nunsolvable\n"
// gives three lines, the second empty.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// Replays an answer line on a board; true when it brings the board home.
bool BringsHome(Board board, const std::string& answer) {
  // The board is a copy, so replaying leaves the caller's board alone. Reading stops at the first
  // word that is no number: "unsolvable" moves nothing and passes only for a board that is already
  // home.
  std::istringstream in(answer);
  int tile;
  while (in >> tile) {
    const int blank = static_cast<int>(std::find(board.begin(), board.end(), -1) - board.begin());
    const int from = static_cast<int>(std::find(board.begin(), board.end(), tile) - board.begin());
    // find gives 25 for a tile that is not on the board. Otherwise row and column distances must
    // add up to 1: cells 23 and 24 give 0 + 1, but cells 4 and 5 give 1 + 4, since they lie on
    // different rows. Naming the blank itself gives 0 and fails too.
    if (from == 25 || std::abs(from / 5 - blank / 5) + std::abs(from % 5 - blank % 5) != 1) {
      return false;
    }
    std::swap(board[blank], board[from]);
  }
  return board == SolvedBoard();
}

TEST(SolveCommand, AnswersEachBoardOnItsLine) {
  // The blank goes from cell 24 to 23, 18 and 17, so the way home slides the same tiles in
  // reverse: 17 18 23.
  const Board near = Walked(SolvedBoard(), {23, 18, 17});
  const Board far = LevelTenBoard(3);
  // Eight lines hold five boards; the comment, the empty line and the line of blanks must give no
  // answer. Exchanging two tiles with the blank left in place flips the permutation's parity,
  // which no slides can undo. One board ends in a carriage return, and the last has no line feed
  // but must still be answered.
  const std::string input = "# boards\n\n" + BoardLine(near) + "\n" + BoardLine(SolvedBoard()) +
                            "\n   \n" + BoardLine(Swapped(SolvedBoard(), 0, 1)) + "\r\n" +
                            BoardLine(far) + "\n" +
                            BoardLine(Swapped(Walked(SolvedBoard(), {23, 18}), 2, 3));
  std::string out, err;
  ASSERT_EQ(RunSolve(input, &out, &err), 0) << err;
  EXPECT_EQ(err, "");
  const std::vector<std::string> lines = Lines(out);
  ASSERT_EQ(lines.size(), 5u) << out;
  EXPECT_EQ(lines[0], "17 18 23");
  // A board already home gets an empty line, so the answers stay in step with the boards.
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "unsolvable");
  // The far board's answer is replayed rather than compared with a fixed text, so any valid way
  // passes.
  EXPECT_TRUE(BringsHome(far, lines[3])) << lines[3];
  EXPECT_EQ(lines[3].find("  "), std::string::npos) << "one blank between";
  EXPECT_EQ(lines[4], "unsolvable");
  EXPECT_EQ(out.back(), '\n');
}

struct BadCase {
  const char* name;
  std::string input;
  int line;        // the line named
  size_t answers;  // lines answered before it
};

TEST(SolveCommand, ALineThatIsNoBoardStopsTheRun) {
  const std::string near = BoardLine(Walked(SolvedBoard(), {23})) + "\n";
  const std::vector<BadCase> cases = {
      {"24 numbers first", "1 2 3\n" + near, 1, 0},
      {"after a comment and a board", "# x\n" + near + "\nhello\n" + near, 4, 1},
      {"a line too long", near + std::string(5000, ' ') + "\n" + near, 2, 1},
      {"a NUL byte", near + std::string("0 1\0 2", 6) + "\n", 2, 1},
      {"the last line without its line feed", near + near + "1 2", 3, 2},
      {"a tile twice", near + "0 0 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 -1\n",
       2, 1},
      {"a number past the tiles",
       near + near + "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 24 -1\n", 3, 2},
      {"a number below the blank",
       "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 -2\n" + near, 1, 0},
      {"a number far out",
       near + "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 "
              "2147483647 -1\n",
       2, 1},
      {"two blanks", near + "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 -1 23 -1\n", 2,
       1},
      {"no blank", near + "# x\n0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 0\n",
       3, 1},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out, err;
    EXPECT_EQ(RunSolve(c.input, &out, &err), 2);
    EXPECT_NE(err.find("line " + std::to_string(c.line) + ":"), std::string::npos) << err;
    EXPECT_EQ(Lines(out).size(), c.answers) << "nothing after the bad line is read";
  }
}

}  // namespace

namespace {

// Tables made by hand with a valid checksum (their entries all 0, all 255,
// or random) in a copy of the tests' cache: tilora-solve finds them out at
// load, makes the table again, replaces its file and answers far boards
// with ways that bring them home, in the usual time and memory.
TEST(SolveCommand, ForgedTablesAreMadeAgain) {
  const char* cache = getenv("XDG_CACHE_HOME");
  ASSERT_NE(cache, nullptr) << "the tests' cache is named by XDG_CACHE_HOME";
  const Board far = LevelTenBoard(5);
  const Board other = LevelTenBoard(6);
  for (const Forgery& f : Forgeries()) {
    SCOPED_TRACE(f.name);
    // Each forgery gets its own folder, which serves as the run's XDG_CACHE_HOME, so a table
    // replaced in one round cannot help the next.
    ScratchFolder scratch("tilora-forged");
    const std::string genuine = CopyWithForgedTable(cache, scratch.path(), f);
    ASSERT_FALSE(genuine.empty());
    std::string out, err;
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(RunSolve(BoardLine(far) + "\n" + BoardLine(other) + "\n", &out, &err, scratch.path()),
              0)
        << err;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const std::vector<std::string> lines = Lines(out);
    ASSERT_EQ(lines.size(), 2u) << out;
    EXPECT_TRUE(BringsHome(far, lines[0])) << lines[0];
    EXPECT_TRUE(BringsHome(other, lines[1])) << lines[1];
    EXPECT_LT(seconds, 20.0) << "the table made again and two answers";
    // Comparing inside EXPECT_TRUE keeps a failure from printing both tables' bytes.
    EXPECT_TRUE(FileBytes(scratch.path() + "/tilora/" + kForgedTableName) == genuine)
        << "the forged file is replaced by the table made again";
#if !defined(__SANITIZE_ADDRESS__)  // else the sanitizers' own memory would be measured
    // The figure covers children that were waited for and their own waited-for children, so it
    // reaches a program started through the shell. It is the largest single process, not a sum,
    // and never falls between rounds.
    rusage usage{};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &usage), 0);
    EXPECT_LT(usage.ru_maxrss, 200L * 1024) << "KB at most, of any tilora-solve run so far";
#endif
  }
}

// --seconds S: every answer still brings its board home (that a longer
// time never gives a longer way is the solver's own test), and a value that
// is no such time is refused with the usage and exit status 2.
TEST(SolveCommand, SecondsGiveAnswersAndBadOnesAreRefused) {
  const std::vector<Board> boards = {LevelTenBoard(11), LevelTenBoard(12)};
  std::string input;
  for (const Board& b : boards) input += BoardLine(b) + "\n";
  std::string longer, err;
  ASSERT_EQ(RunSolve(input, &longer, &err, "", "--seconds 1.5"), 0) << err;
  const std::vector<std::string> b = Lines(longer);
  ASSERT_EQ(b.size(), boards.size());
  for (size_t k = 0; k < boards.size(); ++k) EXPECT_TRUE(BringsHome(boards[k], b[k])) << b[k];
  // The cases cover values at or below zero, no number, one too large, a missing value, a misspelt
  // option and an extra argument.
  for (const char* bad : {"--seconds 0", "--seconds -1", "--seconds x", "--seconds 3601",
                          "--seconds", "--second 2", "--seconds 2 3"}) {
    SCOPED_TRACE(bad);
    std::string out;
    EXPECT_EQ(RunSolve(input, &out, &err, "", bad), 2);
    EXPECT_NE(err.find("usage"), std::string::npos) << err;
    // The input holds good boards, so empty output shows that the arguments are refused before any
    // answer is written.
    EXPECT_EQ(out, "");
  }
}

}  // namespace
