// SPDX-License-Identifier: MIT
// The solver's interface. The searches (answer.h) find a first way
// home quickly with a weighted search guided by the pattern tables (or,
// when they cannot be had, by the Manhattan distance with linear
// conflicts), then make it shorter within the time an answer may take.
#include "solver/solver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <utility>

#include "puzzle/board.h"
#include "solver/answer.h"
#include "solver/searches.h"
#include "solver/shorten.h"
#include "solver/table_store.h"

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
// What an answer without the tables may take.
constexpr int kFreeMillis = 400;

// The par's search: the nodes of its first way, of the greedy search
// should that find none, and of the whole search, the first way included.
// Counted in nodes, never in time, so that a board always gets the same par.
constexpr long kParFirstNodes = 3000000;
constexpr int kParGreedyNodes = 1000000;
constexpr long kParNodes = 40000000;
constexpr int kParLongestWay = 400;
constexpr int kParFirstBeam = 512;  // the beams' widths, doubling
constexpr int kParBeam = 32768;
// Its deadline, which no search of the par's reaches.
constexpr auto kParNoDeadline = std::chrono::hours(24 * 365);

}  // namespace

SolveStatus SOLVER_SOLVE(const int board[kBoardCells], std::vector<int>* tiles,
                         const std::atomic<bool>* cancel, SolveTables use, double seconds) {
  const auto called = std::chrono::steady_clock::now();
  const auto deadline = called + std::chrono::milliseconds(kAnswerMillis);
  tiles->clear();
  if (!BOARD_IS_SOLVABLE(board)) {
    return SolveStatus::kUnsolvable;
  }
  const Position start = solver_search::positionOf(board);
  const Position home = solver_search::homePosition();
  if (memcmp(start.at, home.at, sizeof start.at) == 0) {
    return SolveStatus::kFound;
  }
  if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
    return SolveStatus::kCancelled;
  }
  bool cancelled = false;
  const solver_search::Tables* have = use == SolveTables::kWait
                                          ? solver_search::loadTables(cancel, &cancelled)
                                          : solver_search::readyTables();
  if (cancelled) {
    return SolveStatus::kCancelled;
  }
  // Without the tables the answer comes sooner: its way is longer anyway,
  // and a search on the tables makes it shorter once they are had.
  const auto searchDeadline =
      have == nullptr ? std::min(deadline, called + std::chrono::milliseconds(kFreeMillis))
                      : std::max(deadline, std::chrono::steady_clock::now() +
                                               std::chrono::milliseconds(kSearchMillis));
  Budget budget(cancel, searchDeadline, kImproveNodes);
  if (!solver_search::solve(start, have, &budget, tiles)) {
    tiles->clear();
    return SolveStatus::kCancelled;
  }
  const double answerSeconds = kAnswerMillis / 1000.0;
  if (seconds > answerSeconds && have != nullptr) {
    // The time past the first answer: the way made shorter still.
    Budget more(cancel, called + std::chrono::microseconds(
                                     static_cast<long>(std::min(seconds, 3600.0) * 1e6)));
    solver_search::improve(start, have, &more, tiles);
    if (more.cancelled()) {
      tiles->clear();
      return SolveStatus::kCancelled;
    }
  }
  if (!solver_search::bringsHome(start, *tiles)) {
    // Never with tables that passed their checks; should it happen, the
    // answer is dropped, the tables are made again, and this answer comes
    // from the searches that need none.
    solver_search::distrustTables(have);
    Budget again(cancel, std::chrono::steady_clock::now() + std::chrono::milliseconds(kFreeMillis),
                 kImproveNodes);
    if (have == nullptr || !solver_search::solve(start, nullptr, &again, tiles) ||
        !solver_search::bringsHome(start, *tiles)) {
      tiles->clear();
      return SolveStatus::kCancelled;
    }
  }
  return SolveStatus::kFound;
}

SolveStatus SOLVER_PAR(const int board[kBoardCells], std::vector<int>* tiles,
                       const std::atomic<bool>* cancel) {
  tiles->clear();
  if (!BOARD_IS_SOLVABLE(board)) {
    return SolveStatus::kUnsolvable;
  }
  // The tables first, also for a board at home: a par is known only where
  // the tables are had, whatever the board.
  bool stopped = false;
  const solver_search::Tables* tables = solver_search::loadTables(cancel, &stopped);
  if (tables == nullptr) {
    return SolveStatus::kCancelled;
  }
  const Position start = solver_search::positionOf(board);
  if (solver_search::bringsHome(start, {})) {
    return SolveStatus::kFound;
  }
  Budget budget(cancel, std::chrono::steady_clock::now() + kParNoDeadline, kParNodes);
  const solver_search::PatternEstimate estimate(*tables);
  // The first way as an answer finds it, then the same searches that make
  // it shorter, one after the other on this thread.
  Budget first(cancel, budget.deadline(), kParFirstNodes);
  solver_search::DeepeningSearch<solver_search::PatternEstimate> search(estimate, &first, 7, 4);
  bool found = search.run(start, kParLongestWay, tiles) == 1;
  budget.charge(first.nodes());
  if (!found && !budget.cancelled()) {
    Budget greedy(cancel, budget.deadline(), kParGreedyNodes);
    found =
        solver_search::weightedSearch(start, estimate, 1, 0, kParGreedyNodes, &greedy, tiles) == 1;
    budget.charge(greedy.nodes());
  }
  if (!found || budget.cancelled()) {
    tiles->clear();
    return SolveStatus::kCancelled;
  }
  solver_search::cutLoops(start, tiles);
  std::atomic<int> shortest(static_cast<int>(tiles->size()));
  // Beams of doubling width from the board and from its mirror image (a
  // width gives the same way on every run), then windows over the way:
  // a few seconds of a core for a far board, a fraction of one for a deal
  // near home, so that a game just dealt soon has the processor to itself
  // again.
  for (bool fromMirror : {false, true}) {
    solver_search::shortenByBeams(start, *tables, fromMirror, kParFirstBeam, kParBeam, &budget,
                                  tiles, &shortest);
  }
  solver_search::shortenAllWindows(start, tables, &budget, tiles);
  if (budget.cancelled() || !solver_search::bringsHome(start, *tiles)) {
    tiles->clear();
    return SolveStatus::kCancelled;
  }
  return SolveStatus::kFound;
}

SolveStatus SOLVER_IMPROVE(const int board[kBoardCells], std::vector<int>* tiles,
                           const std::atomic<bool>* cancel, double seconds, bool* shortest) {
  if (shortest != nullptr) *shortest = false;
  if (!BOARD_IS_SOLVABLE(board)) {
    return SolveStatus::kUnsolvable;
  }
  const Position start = solver_search::positionOf(board);
  if (!solver_search::bringsHome(start, *tiles)) {
    return SolveStatus::kCancelled;
  }
  const solver_search::Tables* tables = solver_search::readyTables();
  if (tables == nullptr) {
    return SolveStatus::kFound;
  }
  // No way is shorter than the tables' estimate of the board.
  const solver_search::PatternEstimate estimate(*tables);
  solver_search::PatternEstimate::Parts parts;
  estimate.start(start, &parts);
  const size_t bound = static_cast<size_t>(estimate.value(parts));
  if (tiles->size() > bound) {
    std::vector<int> way = *tiles;
    Budget budget(cancel, std::chrono::steady_clock::now() +
                              std::chrono::microseconds(static_cast<long>(
                                  std::min(std::max(seconds, 0.0), 3600.0) * 1e6)));
    solver_search::improve(start, tables, &budget, &way);
    if (budget.cancelled()) {
      return SolveStatus::kCancelled;
    }
    if (way.size() < tiles->size() && solver_search::bringsHome(start, way)) *tiles = way;
  }
  if (shortest != nullptr) *shortest = tiles->size() <= bound;
  return SolveStatus::kFound;
}

bool SOLVER_PATH_REST(const int start[kBoardCells], const std::vector<int>& tiles,
                      const int board[kBoardCells], std::vector<int>* rest) {
  int cells[kBoardCells];
  memcpy(cells, start, sizeof cells);
  int blank = boardBlankCell(cells);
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
    for (int cell = 0; cell < kBoardCells; ++cell) {
      if (tile != kBoardBlank && cells[cell] == tile && boardNeighbours(cell, blank)) from = cell;
    }
    if (from < 0) {
      return false;
    }
    cells[blank] = tile;
    cells[from] = kBoardBlank;
    blank = from;
  }
}

std::vector<int> SOLVER_PATH_WITHOUT_LOOPS(const int start[kBoardCells],
                                           const std::vector<int>& tiles) {
  using Cells = std::array<int, kBoardCells>;
  Cells board;
  std::copy(start, start + kBoardCells, board.begin());
  // boards[i]: the board after the first i tiles kept.
  std::vector<Cells> boards{board};
  std::vector<int> kept;
  for (int tile : tiles) {
    const int blank = boardBlankCell(board.data());
    const int from = static_cast<int>(std::find(board.begin(), board.end(), tile) - board.begin());
    if (tile == kBoardBlank || blank < 0 || from == kBoardCells || !boardNeighbours(from, blank)) {
      return tiles;
    }
    boardSwap(board.data(), from, blank);
    const auto seen = std::find(boards.begin(), boards.end(), board);
    if (seen != boards.end()) {
      const size_t back = static_cast<size_t>(seen - boards.begin());
      boards.resize(back + 1);
      kept.resize(back);
    } else {
      boards.push_back(board);
      kept.push_back(tile);
    }
  }
  return kept;
}

double SOLVER_ANSWER_SECONDS() { return kAnswerMillis / 1000.0; }

bool SOLVER_TABLES_READY() { return solver_search::readyTables() != nullptr; }

bool SOLVER_PREPARE(const std::atomic<bool>* cancel) {
  // An answer that needs the tables meanwhile goes on with them itself;
  // this call waits for it and takes the work up again when it is done
  // (or dropped).
  bool stopped = false;
  const solver_search::Tables* have = solver_search::loadTables(cancel, &stopped, true);
  return !stopped && have != nullptr;
}

void SOLVER_WAKE() { solver_search::wakeWaiters(); }

bool SOLVER_START_THREAD(std::thread* thread, std::function<void()> work) {
  try {
    *thread = std::thread(std::move(work));
    return true;
  } catch (...) {
    return false;  // no thread (std::system_error), or no memory for its state
  }
}
