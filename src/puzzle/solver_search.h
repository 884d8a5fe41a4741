// SPDX-License-Identifier: MIT
// The solver's searches and heuristics, below SOLVER_SOLVE: positions of
// the 5 x 5 board as the searches keep them, the budget a search may
// spend, the best lower bound of a position's distance home, the shortest
// way home (for the tests' and the benchmark's measures) and the solver's
// own answer. Pure: no drawing, no game state.
#ifndef TILORA_PUZZLE_SOLVER_SEARCH_H
#define TILORA_PUZZLE_SOLVER_SEARCH_H

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

#include "shell/sizes.h"

namespace solver_search {

constexpr int kTiles = kBoardCells - 1;
// The blank's number inside the searches (the board's -1).
constexpr int kBlank = kTiles;

// A board as the searches keep it: the cell of every tile (cellOf[kBlank]
// is the blank's) and the tile in every cell (kBlank for the blank).
struct Position {
  uint8_t cellOf[kBoardCells];
  uint8_t at[kBoardCells];
};

// The position of a board that BOARD_IS_ARRANGEMENT accepts.
Position positionOf(const int board[kBoardCells]);

// The position after `tile`, which stands beside the blank, slid into it.
void slide(Position* position, int tile);

// What a search may spend: it stops when `cancel` reads true, when the
// deadline has passed, or after `nodeLimit` nodes (negative: no limit).
class Budget {
 public:
  using Clock = std::chrono::steady_clock;
  Budget(const std::atomic<bool>* cancel, Clock::time_point deadline, long nodeLimit = -1)
      : cancel_(cancel), deadline_(deadline), nodeLimit_(nodeLimit) {}

  // Counts one node; true when the search has to stop. The clock and the
  // cancel flag are read every 512 nodes (well under a millisecond).
  bool spend() {
    ++nodes_;
    if (nodeLimit_ >= 0 && nodes_ > nodeLimit_) {
      return true;
    }
    if ((nodes_ & 511) == 0) {
      return over();
    }
    return stopped_;
  }
  // Counts nodes that a search of its own spent; true when the search
  // that charges them has to stop.
  bool charge(long nodes) {
    nodes_ += nodes;
    if (nodeLimit_ >= 0 && nodes_ > nodeLimit_) return true;
    return over();
  }
  // Nodes left before the limit (a large number without a limit).
  long left() const {
    return nodeLimit_ >= 0 ? (nodes_ < nodeLimit_ ? nodeLimit_ - nodes_ : 0) : 1L << 40;
  }
  // True once the deadline passed or the cancel flag was raised.
  bool over() {
    if (!stopped_) {
      stopped_ = (cancel_ != nullptr && cancel_->load(std::memory_order_relaxed)) ||
                 Clock::now() >= deadline_;
    }
    return stopped_;
  }
  const std::atomic<bool>* cancelFlag() const { return cancel_; }
  bool cancelled() const { return cancel_ != nullptr && cancel_->load(std::memory_order_relaxed); }
  long nodes() const { return nodes_; }
  Clock::time_point deadline() const { return deadline_; }

 private:
  const std::atomic<bool>* cancel_;
  Clock::time_point deadline_;
  long nodeLimit_;
  long nodes_ = 0;
  bool stopped_ = false;
};

// The additive pattern tables of the heuristic (opaque here).
struct Tables;

// The tables, read from the cache folder or built (and written there) by
// the first call; later calls return the same tables at once. Returns
// nullptr, with *stopped true, when `cancel` was raised during the build
// (or while another thread built them), and nullptr with *stopped false
// when they cannot be had. Thread-safe; the tables live until the program
// ends. A caller that `givesWay` (one preparing them ahead of need) also
// stops, with *stopped true, when another caller needs them meanwhile:
// that caller goes on from the tables already had.
const Tables* loadTables(const std::atomic<bool>* cancel, bool* stopped, bool givesWay = false);

// The best lower bound the solver knows of the steps that bring a position
// home: the tables' bound when there are tables, else the Manhattan
// distance with linear conflicts.
int lowerBound(const Position& position, const Tables* tables);

// The shortest way home (tile numbers). False when the budget ran out.
bool solveOptimally(const Position& start, const Tables* tables, Budget* budget,
                    std::vector<int>* tiles);

// A lower bound of the steps home that an optimal search proves within
// the budget: the tables' bound raised by every threshold of the search
// that it finished without reaching home, to the parity every way home
// has. *exact is true when the search reached home: then the bound is the
// shortest way's length.
int provenBound(const Position& start, const Tables* tables, Budget* budget, bool* exact);

// The shortest way from `from` to `to` (tile numbers) of at most
// maxLength steps: 1 with the way, 0 when there is none that short, -1 when
// the budget stopped the search.
int solveBetween(const Position& from, const Position& to, const Tables* tables, int maxLength,
                 Budget* budget, std::vector<int>* tiles);

// The solver's answer: a short way home found within the budget (on a
// second thread too, when one can be had); past the deadline it still
// finds a first way, by a quick greedy search. False only when the cancel
// flag stopped it.
bool solve(const Position& start, const Tables* tables, Budget* budget, std::vector<int>* tiles);

}  // namespace solver_search

#endif
