// SPDX-License-Identifier: MIT
// Fuzz target: tilora-solve's line reader, SOLVE_LINE_READ, on any bytes
// as one line.
//
// Invariants checked:
// - a line whose first byte is '#', or that holds only blanks (space, tab,
//   carriage return), is skipped, and only such a line;
// - a board comes only from a line of blanks, digits and '-', and the board
//   written back as 25 numbers separated by one blank reads back the same;
// - nothing is written into the board unless the line is a board.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "solve_line.h"

namespace {

constexpr int kUntouched = 0x5A5A5A5A;

bool IsLineBlank(uint8_t c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly size bytes, so that a read past the end is caught.
  char* text = new char[size > 0 ? size : 1];
  if (size > 0) memcpy(text, data, size);
  int board[kBoardCells];
  for (int& v : board) v = kUntouched;
  const SolveLine kind = SOLVE_LINE_READ(text, size, board);
  FUZZ_CHECK(kind == SolveLine::kBoard || kind == SolveLine::kSkip || kind == SolveLine::kBad);

  bool onlyBlanks = true;
  bool onlyBoardBytes = true;
  for (size_t i = 0; i < size; ++i) {
    const uint8_t c = data[i];
    if (!IsLineBlank(c)) onlyBlanks = false;
    if (!IsLineBlank(c) && c != '-' && !(c >= '0' && c <= '9')) onlyBoardBytes = false;
  }
  const bool comment = size > 0 && data[0] == '#';
  FUZZ_CHECK((kind == SolveLine::kSkip) == (comment || onlyBlanks));

  if (kind == SolveLine::kBoard) {
    FUZZ_CHECK(onlyBoardBytes);
    std::string again;
    for (int cell = 0; cell < kBoardCells; ++cell) {
      char number[16];
      snprintf(number, sizeof number, cell == 0 ? "%d" : " %d", board[cell]);
      again += number;
    }
    int back[kBoardCells];
    FUZZ_CHECK(SOLVE_LINE_READ(again.data(), again.size(), back) == SolveLine::kBoard);
    FUZZ_CHECK(memcmp(back, board, sizeof board) == 0);
  } else {
    for (int v : board) FUZZ_CHECK(v == kUntouched);
  }
  delete[] text;
  return 0;
}
