// SPDX-License-Identifier: MIT
#include "solve_line.h"

#include <climits>

namespace {

bool isLineBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

SolveLine SOLVE_LINE_READ(const char* text, size_t length, int board[kBoardCells]) {
  // Only the very first byte counts: a '#' after a blank reaches the digit check below and makes
  // the line kBad.
  if (length > 0 && text[0] == '#') {
    return SolveLine::kSkip;
  }
  // Numbers gather here first, since a bad one may follow good ones and board must then stay
  // untouched.
  int values[kBoardCells];
  int count = 0;
  size_t at = 0;
  for (;;) {
    while (at < length && isLineBlank(text[at])) ++at;
    if (at == length) break;
    bool negative = false;
    if (text[at] == '-') {
      negative = true;
      ++at;
    }
    long long value = 0;
    int digits = 0;
    while (at < length && charIsDigit(static_cast<unsigned char>(text[at]))) {
      // Leading zeros count too. Ten digits reach at most 9999999999, so value cannot overflow
      // before the int range check.
      if (++digits > 10) return SolveLine::kBad;
      value = value * 10 + (text[at] - '0');
      ++at;
    }
    if (digits == 0) return SolveLine::kBad;
    // A number ends at a blank or at the end of the line.
    if (at < length && !isLineBlank(text[at])) return SolveLine::kBad;
    // Negating before the range check lets -2147483648 through while 2147483648 is refused.
    if (negative) value = -value;
    if (value < INT_MIN || value > INT_MAX) return SolveLine::kBad;
    // Refuses a 26th number before it could be stored past the end of values.
    if (count == kBoardCells) return SolveLine::kBad;
    values[count++] = static_cast<int>(value);
  }
  if (count == 0) {
    return SolveLine::kSkip;
  }
  if (count != kBoardCells) {
    return SolveLine::kBad;
  }
  for (int cell = 0; cell < kBoardCells; ++cell) board[cell] = values[cell];
  return SolveLine::kBoard;
}
