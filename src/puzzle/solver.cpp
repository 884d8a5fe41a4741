// SPDX-License-Identifier: MIT
// The solver's interface. The searches (solver_search.h) find a first way
// home quickly with a weighted search guided by the pattern tables (or,
// when they cannot be had, by the Manhattan distance with linear
// conflicts), then make it shorter within the time an answer may take.
#include "puzzle/solver.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

#include "puzzle/solver_search.h"

namespace {

using solver_search::Budget;
using solver_search::Position;

// What one answer may spend: a number of nodes for each of the two threads
// that make its way shorter (about 0.6 s of one core), and a deadline for
// every search, the first way's included, counted from the call (the
// tables' loading included), that stops it sooner on a machine busy with
// other work, so that the answer comes within a second.
constexpr int kAnswerMillis = 750;
// When loading (or building) the tables took most of that time, the
// searches still get this long after the tables are ready.
constexpr int kSearchMillis = 400;
constexpr long kImproveNodes = 5000000;
// How often tables being prepared that gave way to an answer look whether
// they can go on.
constexpr int kGiveWayMillis = 5;

}  // namespace

SolveStatus SOLVER_SOLVE(const int board[kBoardCells], std::vector<int>* tiles,
                         const std::atomic<bool>* cancel) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerMillis);
  tiles->clear();
  if (!BOARD_IS_SOLVABLE(board)) {
    return SolveStatus::kUnsolvable;
  }
  if (BOARD_IS_SOLVED(board)) {
    return SolveStatus::kFound;
  }
  if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
    return SolveStatus::kCancelled;
  }
  bool cancelled = false;
  const solver_search::Tables* have = solver_search::loadTables(cancel, &cancelled);
  if (cancelled) {
    return SolveStatus::kCancelled;
  }
  const auto searchDeadline = std::max(
      deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(kSearchMillis));
  Budget budget(cancel, searchDeadline, kImproveNodes);
  const Position start = solver_search::positionOf(board);
  if (!solver_search::solve(start, have, &budget, tiles)) {
    tiles->clear();
    return SolveStatus::kCancelled;
  }
  return SolveStatus::kFound;
}

bool SOLVER_PATH_REST(const int start[kBoardCells], const std::vector<int>& tiles,
                      const int board[kBoardCells], std::vector<int>* rest) {
  int cells[kBoardCells];
  memcpy(cells, start, sizeof cells);
  int blank = -1;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (cells[cell] == kBoardBlank) {
      blank = cell;
    }
  }
  const size_t size = tiles.size();
  for (size_t k = 0;; ++k) {
    if (memcmp(cells, board, sizeof cells) == 0) {
      rest->assign(tiles.begin() + static_cast<std::ptrdiff_t>(k), tiles.end());
      return true;
    }
    if (k == size || blank < 0) {
      return false;
    }
    // The next tile has to stand beside the blank.
    const int tile = tiles[k];
    int from = -1;
    const int row = blank / kBoardWidth;
    const int column = blank % kBoardWidth;
    const int beside[4][2] = {
        {row - 1, column}, {row + 1, column}, {row, column - 1}, {row, column + 1}};
    for (const auto& place : beside) {
      if (place[0] >= 0 && place[0] < kBoardWidth && place[1] >= 0 && place[1] < kBoardWidth &&
          tile != kBoardBlank && cells[place[0] * kBoardWidth + place[1]] == tile) {
        from = place[0] * kBoardWidth + place[1];
      }
    }
    if (from < 0) {
      return false;
    }
    cells[blank] = tile;
    cells[from] = kBoardBlank;
    blank = from;
  }
}

bool SOLVER_PREPARE(const std::atomic<bool>* cancel) {
  for (;;) {
    bool stopped = false;
    const solver_search::Tables* have = solver_search::loadTables(cancel, &stopped, true);
    if (!stopped) {
      return have != nullptr;
    }
    if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
      return false;
    }
    // An answer needed them at once and goes on with them itself; this
    // call takes them up again when it is done (or dropped).
    std::this_thread::sleep_for(std::chrono::milliseconds(kGiveWayMillis));
  }
}
