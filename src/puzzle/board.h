// Board logic without any drawing: the solved test and the rules of the
// sliding moves and of the shuffle, over a board of 25 cells (cell
// 5 * row + column, row 0 at the top, -1 the blank).
#ifndef TILORA_PUZZLE_BOARD_H
#define TILORA_PUZZLE_BOARD_H

// 1 when cells 0..23 hold their own numbers; cell 24 is not examined.
// The cells are examined column by column.
int BOARD_IS_SOLVED(const int board[25]);

#endif
