// SPDX-License-Identifier: MIT
// Board logic without any drawing, over a board of 25 cells (cell
// 5 * row + column, board row 0 at the top, tile numbers 0..23, -1 the
// blank): the rules of the sliding moves and of the shuffle, the move record
// entry of a step, the solved test and the solvability test.
//
// Every function accepts any board contents, including boards read from a
// file with values out of range, without a blank or with several blanks: it
// never reads or writes outside the 25 cells and never overflows.
#ifndef TILORA_PUZZLE_BOARD_H
#define TILORA_PUZZLE_BOARD_H

#include "shell/sizes.h"

// Most single-tile steps one press can make. A scan that moves tiles leaves
// the blank in the pressed cell, where the later scans stop at once, so only
// one scan of a press moves, and it moves at most the four other cells of a
// row or column.
constexpr int kMaxPressSteps = 4;

// One single-tile step of a slide: the value in cell `from` (the tile)
// moves into cell `to` (the blank), the blank into `from`.
struct BoardStep {
  int from;
  int to;
};

// The cell of a column and a screen row (rows counted from the bottom), or
// -1 when either lies outside 0..4.
int boardCell(int column, int screenRow);

// Screen row (0 at the bottom) and column of a cell 0..24.
int boardScreenRow(int cell);
int boardColumn(int cell);

// The cell of the first blank on the board (in cell order), -1 when it has
// none.
int boardBlankCell(const int board[kBoardCells]);

// Whether two cells 0..24 are neighbours: side by side in a row or one
// above the other in a column (a cell is not its own neighbour).
bool boardNeighbours(int cellA, int cellB);

// Exchanges the values of two cells; does nothing unless both lie in 0..24.
void boardSwap(int board[kBoardCells], int cellA, int cellB);

// True when cells 0..23 hold their own numbers; cell 24 is not examined.
// The cells are examined column by column.
bool BOARD_IS_SOLVED(const int board[kBoardCells]);

// The steps, in order, that a press on the cell (column, screenRow) makes:
// the right, left, down and up scans, each run on the board as the earlier
// ones left it. A scan looks from the pressed cell (included) to the edge of
// the board; the farthest blank it meets counts, and none counts when the
// pressed cell is blank. Writes at most kMaxPressSteps steps and returns
// their number; a press outside the board makes none. The board itself is
// not changed.
int BOARD_PRESS_STEPS(const int board[kBoardCells], int column, int screenRow,
                      BoardStep steps[kMaxPressSteps]);

// The move record entry of a step, from the board after its exchange:
// screen row, column and value of the cell that received the tile, then
// screen row, column and value of the cell the tile left. Returns false and
// writes nothing for a step whose cells lie outside the board.
bool BOARD_RECORD_ENTRY(const int board[kBoardCells], BoardStep step, int entry[6]);

// True when the cells hold 0..23 once each and -1 once.
bool BOARD_IS_ARRANGEMENT(const int board[kBoardCells]);

// Number of pairs of cells, in board order, whose values are out of order,
// with every blank left out.
int boardInversions(const int board[kBoardCells]);

// True when slides can bring the board to the solved order: on the 5-wide board
// exactly the arrangements with an even number of inversions.
bool BOARD_IS_SOLVABLE(const int board[kBoardCells]);

// The shuffle's pick of a column or a screen row from one rand() value:
// the integer part of value * 5.0 / 2147483648.0, 0..4 for 0..2^31 - 1.
// A negative value, which rand() never gives, counts as 0.
int boardPick(int randomValue);

// The exchange that makes an unsolvable arrangement solvable: the first two
// cells, in board order, that hold tiles. Returns 1 and names them when the
// board is an arrangement that cannot be solved; otherwise returns 0 and
// leaves cellA and cellB untouched.
int boardRepairCells(const int board[kBoardCells], int* cellA, int* cellB);

// One exchange of the shuffle: the values of two cells change places.
struct BoardExchange {
  int cellA;
  int cellB;
};

// Most exchanges a shuffle plan holds: four for each of the ten levels and
// the repair exchange.
constexpr int kMaxShuffleExchanges = 4 * kMaxLevel + 1;

// The shuffle of a level as a plan, without drawing: 4 * level exchanges
// (a level above 10 counts as 10, one below 0 as 0), each from four values
// of `source` (rand for the game) that pick column 1, screen row 1, column
// 2 and screen row 2, then, when the board they leave could not be solved,
// the repair exchange. `board` is the board the shuffle starts from; it is
// not changed. Writes the exchanges in order into plan and returns their
// number. Carrying out the plan with boardSwap gives the shuffled board.
int BOARD_SHUFFLE_PLAN(const int board[kBoardCells], int level, int (*source)(),
                       BoardExchange plan[kMaxShuffleExchanges]);

#endif
