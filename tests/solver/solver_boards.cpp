// SPDX-License-Identifier: MIT
#include "solver_boards.h"

#include <algorithm>
#include <cstdlib>
#include <random>

#include "puzzle/board.h"

// Slides are not checked: each tile must be on the board, and next to the blank for the walk to be
// legal.
Board Walked(Board board, std::initializer_list<int> tiles) {
  for (int tile : tiles) {
    const auto blank = std::find(board.begin(), board.end(), -1);
    const auto at = std::find(board.begin(), board.end(), tile);
    std::swap(*blank, *at);
  }
  return board;
}

Board RandomWalk(unsigned seed, int steps) {
  std::mt19937 rng(seed);
  Board board = SolvedBoard();
  int blank = 24;
  int last = -1;
  // k grows only when a slide is made, so steps counts slides, not draws. The raw generator output
  // is used because the standard fixes it, so a seed gives the same board everywhere.
  for (int k = 0; k < steps;) {
    const int row = blank / 5;
    const int column = blank % 5;
    int next = -1;
    switch (rng() % 4) {
      case 0:
        next = row > 0 ? blank - 5 : -1;
        break;
      case 1:
        next = row < 4 ? blank + 5 : -1;
        break;
      case 2:
        next = column > 0 ? blank - 1 : -1;
        break;
      default:
        next = column < 4 ? blank + 1 : -1;
        break;
    }
    // Going back to the last cell would undo the previous slide. Every cell has at least two
    // neighbours, so some draw always succeeds.
    if (next < 0 || next == last) continue;
    std::swap(board[blank], board[next]);
    last = blank;
    blank = next;
    ++k;
  }
  return board;
}

Board LevelTenBoard(unsigned seed) { return PlannedShuffle(seed, kMaxLevel); }

// No line feed is added; callers append their own.
std::string BoardLine(const Board& board) {
  std::string line;
  for (int cell = 0; cell < 25; ++cell) {
    if (cell > 0) line += ' ';
    line += std::to_string(board[cell]);
  }
  return line;
}
