// SPDX-License-Identifier: MIT
// tilora-solve: the game's solver on the command line. Reads boards from
// standard input, one a line (25 integers separated by blanks, row by row
// from the top left, -1 the blank; empty lines and lines starting with '#'
// are skipped) and writes for each board one line: the tiles to slide, in
// order, separated by one blank (an empty line for a solved board), or
// "unsolvable" (a board whose parity no slides can mend). --seconds S gives
// each answer S seconds (default: the game's first answer's time) to get
// shorter; a longer time never gives a longer way. A line that is
// not a board (not 25 integers, or not the tiles 0..23 once each and one
// -1) ends the run with a message naming its line number and exit status 2.
// --par writes instead each board's par, the length of the way the game's
// par search finds (the same on every run and machine), "unsolvable", or
// "unknown" when the solver's tables cannot be had.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "puzzle/board.h"
#include "solve_line.h"
#include "solver/solver.h"

namespace {

// The longest line read; a board line is far shorter.
constexpr size_t kLineMax = 4096;

// Reads one line into line (without its line feed). Returns false at the
// end of the input; *tooLong tells a line longer than kLineMax (the rest of
// it is not read).
bool readLine(FILE* in, char (&line)[kLineMax], size_t* length, bool* tooLong) {
  *length = 0;
  *tooLong = false;
  int c = getc(in);
  if (c == EOF) return false;
  while (c != EOF && c != '\n') {
    if (*length == kLineMax) {
      *tooLong = true;
      return true;
    }
    line[(*length)++] = static_cast<char>(c);
    c = getc(in);
  }
  return true;
}

// The seconds of --seconds S: a number above 0 and at most an hour.
bool readSeconds(const char* text, double* seconds) {
  char* end = nullptr;
  errno = 0;
  const double value = strtod(text, &end);
  if (errno != 0 || end == text || *end != '\0' || !(value > 0) || value > 3600) return false;
  *seconds = value;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = SOLVER_ANSWER_SECONDS();
  const bool par = argc == 2 && strcmp(argv[1], "--par") == 0;
  if (!(argc == 1 || par ||
        (argc == 3 && strcmp(argv[1], "--seconds") == 0 && readSeconds(argv[2], &seconds)))) {
    fprintf(stderr, "usage: %s [--seconds S | --par] < BOARDS\n", argv[0]);
    return 2;
  }
  static char line[kLineMax];
  size_t length = 0;
  bool tooLong = false;
  std::vector<int> tiles;
  for (long number = 1; readLine(stdin, line, &length, &tooLong); ++number) {
    int board[kBoardCells];
    const SolveLine kind = tooLong ? SolveLine::kBad : SOLVE_LINE_READ(line, length, board);
    if (kind == SolveLine::kSkip) continue;
    if (kind == SolveLine::kBad) {
      fprintf(stderr,
              "tilora-solve: line %ld: not a board (25 integers separated by blanks, -1 the "
              "blank)\n",
              number);
      return 2;
    }
    if (!BOARD_IS_ARRANGEMENT(board)) {
      fprintf(stderr,
              "tilora-solve: line %ld: not a board (the tiles 0 to 23 once each and one -1)\n",
              number);
      return 2;
    }
    if (par) {
      const SolveStatus status = SOLVER_PAR(board, &tiles, nullptr);
      if (status == SolveStatus::kFound) {
        printf("%zu\n", tiles.size());
      } else {
        puts(status == SolveStatus::kUnsolvable ? "unsolvable" : "unknown");
      }
    } else if (SOLVER_SOLVE(board, &tiles, nullptr, SolveTables::kWait, seconds) ==
               SolveStatus::kFound) {
      for (size_t i = 0; i < tiles.size(); ++i) printf(i == 0 ? "%d" : " %d", tiles[i]);
      putchar('\n');
    } else {
      puts("unsolvable");
    }
    if (fflush(stdout) != 0) {
      perror("tilora-solve: standard output");
      return 1;
    }
  }
  if (ferror(stdin)) {
    perror("tilora-solve: standard input");
    return 1;
  }
  return 0;
}
