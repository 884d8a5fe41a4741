// SPDX-License-Identifier: MIT
// One line of tilora-solve's input: a board of 25 integers separated by
// blanks, row by row from the top left (-1 the blank), an empty line or a
// comment. Pure: the bytes in, the board out.
#ifndef TILORA_TOOLS_SOLVE_LINE_H
#define TILORA_TOOLS_SOLVE_LINE_H

#include <cstddef>

#include "shell/sizes.h"

// What a line holds.
enum class SolveLine {
  kBoard,  // 25 integers: the board (whether it is an arrangement is the solver's question)
  kSkip,   // nothing but blanks, or a comment: '#' as its first byte
  kBad,    // anything else
};

// Reads `length` bytes of a line (its line feed left out). Blanks are
// spaces, tabs and carriage returns, before, between and after the
// numbers; a number is an optional '-' and 1 to 10 decimal digits whose
// value fits an int. Writes the board only for kBoard.
SolveLine SOLVE_LINE_READ(const char* text, size_t length, int board[kBoardCells]);

#endif
