// SPDX-License-Identifier: MIT
#include "support/boards.h"

#include <cstdlib>
#include <utility>

#include "puzzle/board.h"

// Builds 25-cell boards as plain values: the solved order, a copy with two cells exchanged, and a
// planned shuffle replayed swap by swap.
Board SolvedBoard() {
  Board board{};
  for (int k = 0; k < 24; ++k) board[k] = k;
  board[24] = -1;
  return board;
}

Board Swapped(Board board, int cellA, int cellB) {
  std::swap(board[cellA], board[cellB]);
  return board;
}

Board PlannedShuffle(unsigned seed, int level, int* exchanges) {
  // Seeding comes first because the planner draws from rand.
  srand(seed);
  Board board = SolvedBoard();
  BoardExchange plan[kMaxShuffleExchanges];
  const int count = BOARD_SHUFFLE_PLAN(board.data(), level, rand, plan);
  for (int i = 0; i < count; ++i) boardSwap(board.data(), plan[i].cellA, plan[i].cellB);
  if (exchanges != nullptr) *exchanges = count;
  return board;
}
