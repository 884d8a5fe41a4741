#include "puzzle/board.h"

int BOARD_IS_SOLVED(const int board[25]) {
  for (int column = 0; column < 5; ++column) {
    for (int row = 0; row < 5; ++row) {
      const int cell = 5 * row + column;
      if (cell == 24) {
        continue;  // only the blank can stand there when the rest is in place
      }
      if (board[cell] != cell) {
        return 0;
      }
    }
  }
  return 1;
}
