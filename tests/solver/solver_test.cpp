// SPDX-License-Identifier: MIT
// The solver on its own, without a window: every answer replayed step by
// step on the board (each tile beside the blank when its turn comes, home at
// the end), lengths against the shortest ways for near boards, boards that
// cannot be solved, cancellation, and following an answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "optimal_search.h"
#include "puzzle/board.h"
#include "solver/answer.h"
#include "solver/searches.h"
#include "solver/shorten.h"
#include "solver/solver.h"
#include "solver/table_store.h"
#include "solver_boards.h"

namespace {

using Clock = std::chrono::steady_clock;

// Replays tiles on board: every tile has to stand beside the blank when
// its turn comes. Returns the board at the end, or fails the test.
::testing::AssertionResult Replay(Board board, const std::vector<int>& tiles, Board* end) {
  for (size_t k = 0; k < tiles.size(); ++k) {
    const int blank = static_cast<int>(std::find(board.begin(), board.end(), -1) - board.begin());
    const int tile = tiles[k];
    const int from = static_cast<int>(std::find(board.begin(), board.end(), tile) - board.begin());
    if (tile < 0 || tile > 23 || from == kBoardCells) {
      return ::testing::AssertionFailure() << "step " << k << ": no tile " << tile;
    }
    const int rows = std::abs(from / 5 - blank / 5);
    const int columns = std::abs(from % 5 - blank % 5);
    if (rows + columns != 1) {
      return ::testing::AssertionFailure()
             << "step " << k << ": tile " << tile << " in cell " << from
             << " does not stand beside the blank in cell " << blank;
    }
    std::swap(board[blank], board[from]);
  }
  *end = board;
  return ::testing::AssertionSuccess();
}

struct SolveCase {
  const char* name;
  Board board;
  SolveStatus status;
  int optimal;  // the shortest way's length when known (near boards), else -1
};

// The case's answer brings its board home, in its proven shortest length
// where the case knows it.
void ExpectHomeInOptimal(const SolveCase& c, const std::vector<int>& tiles) {
  Board end{};
  ASSERT_TRUE(Replay(c.board, tiles, &end));
  EXPECT_EQ(end, SolvedBoard());
  if (c.optimal >= 0) {
    EXPECT_EQ(static_cast<int>(tiles.size()), c.optimal);
  }
}

std::vector<SolveCase> SolveCases() {
  std::vector<SolveCase> cases;
  cases.push_back({"solved", SolvedBoard(), SolveStatus::kFound, 0});
  cases.push_back(
      {"tile 23 beside the blank", Walked(SolvedBoard(), {23}), SolveStatus::kFound, 1});
  cases.push_back({"tile 19 above the blank", Walked(SolvedBoard(), {19}), SolveStatus::kFound, 1});
  // The blank in each corner, carried there along the edges.
  cases.push_back(
      {"blank top right", Walked(SolvedBoard(), {19, 14, 9, 4}), SolveStatus::kFound, 4});
  cases.push_back(
      {"blank bottom left", Walked(SolvedBoard(), {23, 22, 21, 20}), SolveStatus::kFound, 4});
  cases.push_back({"blank top left", Walked(SolvedBoard(), {19, 14, 9, 4, 3, 2, 1, 0}),
                   SolveStatus::kFound, 8});
  cases.push_back(
      {"blank top left, tiles turned",
       Walked(SolvedBoard(), {23, 22, 21, 20, 15, 10, 5, 0, 1, 6, 11, 16, 15, 10, 5, 1}),
       SolveStatus::kFound, -1});
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    static std::string names[5];
    names[seed] = "walk of 30 steps, seed " + std::to_string(seed);
    cases.push_back({names[seed].c_str(), RandomWalk(seed, 30), SolveStatus::kFound, -1});
  }
  for (unsigned seed : {11u, 12u, 13u}) {
    static std::string names[14];
    names[seed] = "level 10, seed " + std::to_string(seed);
    cases.push_back({names[seed].c_str(), LevelTenBoard(seed), SolveStatus::kFound, -1});
  }
  cases.push_back({"tiles 0 and 1 exchanged (parity)", Swapped(SolvedBoard(), 0, 1),
                   SolveStatus::kUnsolvable, -1});
  cases.push_back({"tiles 22 and 23 exchanged (parity)", Swapped(SolvedBoard(), 22, 23),
                   SolveStatus::kUnsolvable, -1});
  Board twoBlanks = SolvedBoard();
  twoBlanks[3] = -1;
  cases.push_back({"two blanks", twoBlanks, SolveStatus::kUnsolvable, -1});
  Board noBlank = SolvedBoard();
  noBlank[24] = 3;
  cases.push_back({"no blank, tile twice", noBlank, SolveStatus::kUnsolvable, -1});
  Board tile24 = SolvedBoard();
  tile24[24] = 24;
  cases.push_back({"tile 24 for the blank", tile24, SolveStatus::kUnsolvable, -1});
  Board huge = Walked(SolvedBoard(), {23});
  huge[0] = 1 << 30;
  cases.push_back({"a value far out of range", huge, SolveStatus::kUnsolvable, -1});
  Board negative = SolvedBoard();
  negative[5] = -5;
  cases.push_back({"a negative value", negative, SolveStatus::kUnsolvable, -1});
  return cases;
}

TEST(SolverSolve, EveryAnswerReplaysHome) {
  for (const SolveCase& c : SolveCases()) {
    SCOPED_TRACE(c.name);
    std::vector<int> tiles = {99};
    const Board before = c.board;
    const SolveStatus status = SOLVER_SOLVE(c.board.data(), &tiles, nullptr);
    EXPECT_EQ(c.board, before) << "the board itself is not changed";
    ASSERT_EQ(static_cast<int>(status), static_cast<int>(c.status));
    if (status != SolveStatus::kFound) {
      EXPECT_TRUE(tiles.empty());
      continue;
    }
    ExpectHomeInOptimal(c, tiles);
  }
}

// Near boards: the answer is as short as the shortest way the optimal
// search finds, or within the bound for the longer ones.
TEST(SolverSolve, NearBoardsAgainstTheShortestWay) {
  const solver_search::Tables* tables = nullptr;
  bool stopped = false;
  tables = solver_search::loadTables(nullptr, &stopped);
  for (unsigned seed = 20; seed < 32; ++seed) {
    const int steps = 6 + static_cast<int>(seed - 20) * 2;  // 6 .. 28 steps of walk
    const Board board = RandomWalk(seed, steps);
    SCOPED_TRACE("walk of " + std::to_string(steps) + " steps, seed " + std::to_string(seed));
    std::vector<int> tiles;
    ASSERT_EQ(static_cast<int>(SOLVER_SOLVE(board.data(), &tiles, nullptr)),
              static_cast<int>(SolveStatus::kFound));
    Board end{};
    ASSERT_TRUE(Replay(board, tiles, &end));
    ASSERT_EQ(end, SolvedBoard());

    solver_search::Budget budget(nullptr, Clock::now() + std::chrono::seconds(60));
    std::vector<int> shortest;
    ASSERT_TRUE(solver_search::solveOptimally(solver_search::positionOf(board.data()), tables,
                                              &budget, &shortest));
    ASSERT_TRUE(Replay(board, shortest, &end));
    ASSERT_EQ(end, SolvedBoard());
    EXPECT_LE(static_cast<int>(shortest.size()), steps);
    EXPECT_GE(solver_search::lowerBound(solver_search::positionOf(board.data()), tables), 0);
    EXPECT_LE(solver_search::lowerBound(solver_search::positionOf(board.data()), tables),
              static_cast<int>(shortest.size()));
    if (steps <= 16) {
      EXPECT_EQ(tiles.size(), shortest.size());
    } else {
      EXPECT_LE(tiles.size() * 100, shortest.size() * 110);
    }
  }
}

// Without the tables (when they cannot be had) the searches still answer,
// on the Manhattan distance with linear conflicts.
TEST(SolverSolve, WithoutTablesStillAnswers) {
  for (const Board& board : {LevelTenBoard(41), RandomWalk(42, 40), Walked(SolvedBoard(), {23})}) {
    const solver_search::Position start = solver_search::positionOf(board.data());
    solver_search::Budget budget(nullptr, Clock::now() + std::chrono::milliseconds(300));
    std::vector<int> tiles;
    ASSERT_TRUE(solver_search::solve(start, nullptr, &budget, &tiles));
    Board end{};
    ASSERT_TRUE(Replay(board, tiles, &end));
    EXPECT_EQ(end, SolvedBoard());
  }
  const Board near = RandomWalk(43, 14);
  solver_search::Budget budget(nullptr, Clock::now() + std::chrono::seconds(60));
  std::vector<int> plain, withTables;
  ASSERT_TRUE(solver_search::solveOptimally(solver_search::positionOf(near.data()), nullptr,
                                            &budget, &plain));
  bool stopped = false;
  const solver_search::Tables* tables = solver_search::loadTables(nullptr, &stopped);
  ASSERT_NE(tables, nullptr);
  ASSERT_TRUE(solver_search::solveOptimally(solver_search::positionOf(near.data()), tables, &budget,
                                            &withTables));
  EXPECT_EQ(plain.size(), withTables.size()) << "both searches find the shortest way";
}

// The shortest way between two boards far from home, with the tables
// renamed toward the second board, has the length the search on the
// Manhattan distance with linear conflicts finds: the renamed tables never
// overestimate, wherever the second board's blank stands.
TEST(SolverSolve, ShortestBetweenTwoBoards) {
  bool stopped = false;
  const solver_search::Tables* tables = solver_search::loadTables(nullptr, &stopped);
  ASSERT_NE(tables, nullptr);
  std::vector<int> blanks;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    const Board from = LevelTenBoard(200 + seed);
    // A walk of 10..21 slides from `from`, never straight back.
    std::mt19937 rng(seed);
    solver_search::Position at = solver_search::positionOf(from.data());
    const int steps = 10 + static_cast<int>(seed % 12);
    int last = -1;
    for (int k = 0; k < steps;) {
      const int blank = at.cellOf[solver_search::kBlank];
      const int d[4] = {-5, 5, -1, 1};
      const int next = blank + d[rng() % 4];
      if (next < 0 || next >= kBoardCells || std::abs(next % 5 - blank % 5) > 1) continue;
      const int tile = at.at[next];
      if (tile == last) continue;
      solver_search::slide(&at, tile);
      last = tile;
      ++k;
    }
    const solver_search::Position to = at;
    blanks.push_back(to.cellOf[solver_search::kBlank]);
    SCOPED_TRACE("seed " + std::to_string(seed) + ", blank at the end in cell " +
                 std::to_string(blanks.back()));
    solver_search::Budget budget(nullptr, Clock::now() + std::chrono::seconds(60));
    std::vector<int> plain, withTables;
    const solver_search::Position start = solver_search::positionOf(from.data());
    ASSERT_EQ(solver_search::solveBetween(start, to, nullptr, steps, &budget, &plain), 1);
    ASSERT_EQ(solver_search::solveBetween(start, to, tables, steps, &budget, &withTables), 1);
    EXPECT_EQ(withTables.size(), plain.size());
    solver_search::Position end = start;
    for (int tile : withTables) {
      const int rows = std::abs(end.cellOf[tile] / 5 - end.cellOf[solver_search::kBlank] / 5);
      const int columns = std::abs(end.cellOf[tile] % 5 - end.cellOf[solver_search::kBlank] % 5);
      ASSERT_EQ(rows + columns, 1) << "tile " << tile << " beside the blank";
      solver_search::slide(&end, tile);
    }
    EXPECT_TRUE(std::equal(std::begin(end.at), std::end(end.at), std::begin(to.at)));
    // Nothing shorter than the shortest.
    std::vector<int> shorter;
    EXPECT_EQ(solver_search::solveBetween(
                  start, to, tables, static_cast<int>(withTables.size()) - 1, &budget, &shorter),
              0);
  }
  std::sort(blanks.begin(), blanks.end());
  EXPECT_GT(std::unique(blanks.begin(), blanks.end()) - blanks.begin(), 3)
      << "the walks end with the blank in several cells";
}

// The bound the optimal search proves within a node budget: never above
// the shortest way, of the shortest way's parity, never below the tables'
// bound, rising with the budget, and the shortest way's length itself
// (marked exact) once the budget suffices. Some budget lifts it above the
// tables' bound, so the finished thresholds do count.
TEST(SolverSolve, ProvenBoundNeverAboveTheShortest) {
  bool stopped = false;
  const solver_search::Tables* tables = solver_search::loadTables(nullptr, &stopped);
  ASSERT_NE(tables, nullptr);
  int raised = 0;
  for (unsigned seed = 50; seed < 58; ++seed) {
    const int steps = 24 + static_cast<int>(seed - 50) * 4;  // 24 .. 52 steps of walk
    const Board board = RandomWalk(seed, steps);
    SCOPED_TRACE("walk of " + std::to_string(steps) + " steps, seed " + std::to_string(seed));
    const solver_search::Position start = solver_search::positionOf(board.data());
    solver_search::Budget unlimited(nullptr, Clock::now() + std::chrono::seconds(60));
    std::vector<int> shortest;
    ASSERT_TRUE(solver_search::solveOptimally(start, tables, &unlimited, &shortest));
    const int optimum = static_cast<int>(shortest.size());
    const int tablesBound = solver_search::lowerBound(start, tables);
    int before = 0;
    for (long nodes : {0L, 100L, 1000L, 10000L, 100000L, -1L}) {
      SCOPED_TRACE("budget of " + std::to_string(nodes) + " nodes");
      solver_search::Budget budget(nullptr, Clock::now() + std::chrono::seconds(60), nodes);
      bool exact = nodes >= 0;
      const int bound = solver_search::provenBound(start, tables, &budget, &exact);
      EXPECT_LE(bound, optimum);
      EXPECT_GE(bound, tablesBound);
      EXPECT_GE(bound, before);
      EXPECT_EQ(bound % 2, optimum % 2);
      if (exact) {
        EXPECT_EQ(bound, optimum);
      }
      if (nodes < 0) {
        EXPECT_TRUE(exact);
        EXPECT_EQ(bound, optimum);
      }
      if (nodes == 0) {
        EXPECT_FALSE(exact);
      }
      if (!exact && bound > tablesBound + 1) ++raised;
      before = bound;
    }
  }
  EXPECT_GT(raised, 0) << "a finished threshold raised some bound above the tables' own";

  // A far board: a small budget proves something, not the shortest way.
  const solver_search::Position far = solver_search::positionOf(LevelTenBoard(7).data());
  solver_search::Budget budget(nullptr, Clock::now() + std::chrono::seconds(60), 200000);
  bool exact = true;
  const int bound = solver_search::provenBound(far, tables, &budget, &exact);
  EXPECT_FALSE(exact);
  EXPECT_GT(bound, solver_search::lowerBound(far, tables));
  const int blank = far.cellOf[solver_search::kBlank];
  EXPECT_EQ(bound % 2, (4 - blank / 5 + 4 - blank % 5) % 2) << "the parity of the blank's way home";
  std::vector<int> tiles;
  ASSERT_EQ(static_cast<int>(SOLVER_SOLVE(LevelTenBoard(7).data(), &tiles, nullptr)),
            static_cast<int>(SolveStatus::kFound));
  EXPECT_GE(static_cast<int>(tiles.size()), bound) << "no answer is shorter than a proven bound";
}

// With its deadline already passed, the solver still answers (the quick
// greedy search), and the answer brings the board home.
TEST(SolverSolve, AnswersPastItsDeadline) {
  bool stopped = false;
  const solver_search::Tables* tables = solver_search::loadTables(nullptr, &stopped);
  ASSERT_NE(tables, nullptr);
  for (unsigned seed : {3u, 9u, 15u}) {
    const Board board = LevelTenBoard(seed);
    solver_search::Budget budget(nullptr, Clock::now());
    std::vector<int> tiles;
    const auto begun = Clock::now();
    ASSERT_TRUE(
        solver_search::solve(solver_search::positionOf(board.data()), tables, &budget, &tiles));
    EXPECT_LT(Clock::now() - begun, std::chrono::seconds(2));
    Board end{};
    ASSERT_TRUE(Replay(board, tiles, &end));
    EXPECT_EQ(end, SolvedBoard());
  }
}

// More time only makes a way shorter: the way improved for longer and
// longer is never longer than before, and still brings the board home.
TEST(SolverSolve, ImprovingNeverLengthens) {
  bool stopped = false;
  const solver_search::Tables* tables = solver_search::loadTables(nullptr, &stopped);
  ASSERT_NE(tables, nullptr);
  for (unsigned seed : {21u, 22u}) {
    SCOPED_TRACE(seed);
    const Board board = LevelTenBoard(seed);
    const solver_search::Position start = solver_search::positionOf(board.data());
    solver_search::Budget first(nullptr, Clock::now() + std::chrono::milliseconds(300));
    std::vector<int> tiles;
    ASSERT_TRUE(solver_search::solve(start, tables, &first, &tiles));
    for (int millis : {300, 600}) {
      const size_t before = tiles.size();
      solver_search::Budget more(nullptr, Clock::now() + std::chrono::milliseconds(millis));
      solver_search::improve(start, tables, &more, &tiles);
      EXPECT_LE(tiles.size(), before) << millis << " ms more";
      Board end{};
      ASSERT_TRUE(Replay(board, tiles, &end));
      EXPECT_EQ(end, SolvedBoard());
    }
  }
}

// A search stopped from another thread returns kCancelled soon after.
TEST(SolverSolve, CancelledPromptly) {
  SOLVER_PREPARE();
  const Board board = LevelTenBoard(77);
  std::atomic<bool> cancel(false);
  std::vector<int> tiles = {5};
  SolveStatus status = SolveStatus::kFound;
  Clock::time_point returned;
  std::thread worker([&] {
    status = SOLVER_SOLVE(board.data(), &tiles, &cancel);
    returned = Clock::now();
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const Clock::time_point raised = Clock::now();
  cancel = true;
  worker.join();
  EXPECT_EQ(static_cast<int>(status), static_cast<int>(SolveStatus::kCancelled));
  EXPECT_TRUE(tiles.empty());
  // Well within the promise of ~10 ms, with room for a busy machine.
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(returned - raised).count(), 100);

  // Raised before the call: no search at all.
  std::vector<int> none = {1};
  const auto before = Clock::now();
  EXPECT_EQ(static_cast<int>(SOLVER_SOLVE(board.data(), &none, &cancel)),
            static_cast<int>(SolveStatus::kCancelled));
  EXPECT_TRUE(none.empty());
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - before).count(),
            100);
}

// Two threads solving at once get the same kind of answers as one.
TEST(SolverSolve, TwoThreadsAtOnce) {
  const Board a = LevelTenBoard(31);
  const Board b = LevelTenBoard(32);
  std::vector<int> tilesA, tilesB;
  SolveStatus statusA = SolveStatus::kCancelled, statusB = SolveStatus::kCancelled;
  std::thread first([&] { statusA = SOLVER_SOLVE(a.data(), &tilesA, nullptr); });
  std::thread second([&] { statusB = SOLVER_SOLVE(b.data(), &tilesB, nullptr); });
  first.join();
  second.join();
  ASSERT_EQ(static_cast<int>(statusA), static_cast<int>(SolveStatus::kFound));
  ASSERT_EQ(static_cast<int>(statusB), static_cast<int>(SolveStatus::kFound));
  Board end{};
  ASSERT_TRUE(Replay(a, tilesA, &end));
  EXPECT_EQ(end, SolvedBoard());
  ASSERT_TRUE(Replay(b, tilesB, &end));
  EXPECT_EQ(end, SolvedBoard());
}

// ---------------------------------------------------------------- the rest of a path

// The par: a way home that replays, the shortest for near boards, the
// same way on every run (counted in nodes, not time), nothing for a board
// that cannot be solved or once cancelled.
TEST(SolverPar, ReplaysHomeTheSameWayEveryTime) {
  for (const SolveCase& c : SolveCases()) {
    if (c.status == SolveStatus::kFound && c.optimal < 0 &&
        std::string(c.name) != "level 10, seed 11") {
      continue;  // one far board is enough: each takes seconds
    }
    SCOPED_TRACE(c.name);
    std::vector<int> tiles = {99};
    const SolveStatus status = SOLVER_PAR(c.board.data(), &tiles, nullptr);
    ASSERT_EQ(static_cast<int>(status), static_cast<int>(c.status));
    if (status != SolveStatus::kFound) {
      EXPECT_TRUE(tiles.empty());
      continue;
    }
    ExpectHomeInOptimal(c, tiles);
    std::vector<int> again;
    ASSERT_EQ(SOLVER_PAR(c.board.data(), &again, nullptr), SolveStatus::kFound);
    EXPECT_EQ(again, tiles) << "another run found another way";
  }
}

TEST(SolverPar, CancelledGivesNoPar) {
  const Board board = LevelTenBoard(12);
  std::atomic<bool> cancel(true);
  std::vector<int> tiles = {99};
  EXPECT_EQ(SOLVER_PAR(board.data(), &tiles, &cancel), SolveStatus::kCancelled);
  EXPECT_TRUE(tiles.empty());
  // Raised while it searches: it ends within moments.
  cancel = false;
  std::thread raise([&cancel] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    cancel = true;
  });
  const auto start = Clock::now();
  EXPECT_EQ(SOLVER_PAR(board.data(), &tiles, &cancel), SolveStatus::kCancelled);
  raise.join();
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 1.0);
  EXPECT_TRUE(tiles.empty());
}

// Making a way shorter: never longer, always home, a longer time never a
// longer way; nothing for a way that is not one, and nothing once cancelled.
TEST(SolverImprove, ShorterWithTimeNeverLonger) {
  bool stopped = false;
  ASSERT_NE(solver_search::loadTables(nullptr, &stopped), nullptr);
  const Board board = LevelTenBoard(13);
  std::vector<int> first;
  ASSERT_EQ(SOLVER_SOLVE(board.data(), &first, nullptr, SolveTables::kWait, 0.1),
            SolveStatus::kFound);
  std::vector<int> brief = first;
  bool shortest = true;
  ASSERT_EQ(SOLVER_IMPROVE(board.data(), &brief, nullptr, 0.2, &shortest), SolveStatus::kFound);
  std::vector<int> longer = first;
  ASSERT_EQ(SOLVER_IMPROVE(board.data(), &longer, nullptr, 2.0, &shortest), SolveStatus::kFound);
  Board end{};
  for (const std::vector<int>* way : {&brief, &longer}) {
    ASSERT_TRUE(Replay(board, *way, &end));
    EXPECT_EQ(end, SolvedBoard());
  }
  EXPECT_LE(brief.size(), first.size());
  EXPECT_LE(longer.size(), brief.size());

  // One step from home: the shortest, and said to be.
  const Board near = Walked(SolvedBoard(), {23});
  std::vector<int> one = {23};
  EXPECT_EQ(SOLVER_IMPROVE(near.data(), &one, nullptr, 1.0, &shortest), SolveStatus::kFound);
  EXPECT_TRUE(shortest);
  EXPECT_EQ(one, std::vector<int>{23});

  // Not a way home from the board: left as it is.
  std::vector<int> wrong = {22};
  EXPECT_EQ(SOLVER_IMPROVE(near.data(), &wrong, nullptr, 1.0, nullptr), SolveStatus::kCancelled);
  EXPECT_EQ(wrong, std::vector<int>{22});
  const Board parity = Swapped(SolvedBoard(), 0, 1);
  EXPECT_EQ(SOLVER_IMPROVE(parity.data(), &wrong, nullptr, 1.0, nullptr), SolveStatus::kUnsolvable);

  // Cancelled: the way as it was, within moments.
  std::atomic<bool> cancel(false);
  std::thread raise([&cancel] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    cancel = true;
  });
  std::vector<int> cancelled = first;
  const auto start = Clock::now();
  EXPECT_EQ(SOLVER_IMPROVE(board.data(), &cancelled, &cancel, 30.0, nullptr),
            SolveStatus::kCancelled);
  raise.join();
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 1.0);
  EXPECT_EQ(cancelled, first);
}

TEST(SolverPathRest, FollowsTheAnswer) {
  const Board start = LevelTenBoard(5);
  std::vector<int> tiles;
  ASSERT_EQ(static_cast<int>(SOLVER_SOLVE(start.data(), &tiles, nullptr)),
            static_cast<int>(SolveStatus::kFound));
  ASSERT_GT(tiles.size(), 10u);
  Board board = start;
  for (size_t k = 0; k <= tiles.size(); ++k) {
    std::vector<int> rest = {-7};
    // The quickest of a few calls: one call may lose the processor to
    // another program for longer than the whole answer takes.
    long quickest = -1;
    for (int call = 0; call < 5; ++call) {
      rest = {-7};
      const auto before = Clock::now();
      ASSERT_TRUE(SOLVER_PATH_REST(start.data(), tiles, board.data(), &rest)) << "after " << k;
      const long took = static_cast<long>(
          std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - before).count());
      if (quickest < 0 || took < quickest) quickest = took;
    }
    EXPECT_LT(quickest, 1000) << "after " << k;
    EXPECT_EQ(rest, std::vector<int>(tiles.begin() + static_cast<std::ptrdiff_t>(k), tiles.end()));
    if (k < tiles.size()) board = Walked(board, {tiles[k]});
  }
  EXPECT_EQ(board, SolvedBoard());
}

struct RestCase {
  const char* name;
  Board start;
  std::vector<int> tiles;
  Board board;
  bool onPath;
  std::vector<int> rest;
};

TEST(SolverPathRest, Table) {
  const Board solved = SolvedBoard();
  const Board one = Walked(solved, {23});
  const Board two = Walked(solved, {23, 18});
  Board garbage = solved;
  garbage[0] = 1000;
  garbage[1] = -1;
  garbage[24] = 1;
  const std::vector<RestCase> cases = {
      {"start itself", two, {18, 23}, two, true, {18, 23}},
      {"after one step", two, {18, 23}, one, true, {23}},
      {"the end", two, {18, 23}, solved, true, {}},
      {"empty path, same board", solved, {}, solved, true, {}},
      {"empty path, other board", solved, {}, one, false, {}},
      {"a board off the path", two, {18, 23}, Walked(one, {22}), false, {}},
      // The second tile does not stand beside the blank: nothing after it
      // is on the path.
      {"a step that cannot be made", one, {23, 7, 19}, Walked(solved, {19}), false, {}},
      {"before a step that cannot be made", one, {23, 7}, solved, true, {7}},
      {"a tile number out of range", one, {-1, 99}, Walked(one, {22}), false, {}},
      {"a start that is no arrangement", garbage, {1000, 2}, garbage, true, {1000, 2}},
      {"a start that is no arrangement, stepped",
       garbage,
       {1000},
       Swapped(garbage, 0, 1),
       true,
       {}},
  };
  for (const RestCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> rest = {42};
    const bool on = SOLVER_PATH_REST(c.start.data(), c.tiles, c.board.data(), &rest);
    EXPECT_EQ(on, c.onPath);
    if (on) {
      EXPECT_EQ(rest, c.rest);
    }
  }
}

// The board after sliding the tiles in order.
Board Along(Board board, const std::vector<int>& tiles) {
  for (int tile : tiles) {
    const auto blank = std::find(board.begin(), board.end(), -1);
    const auto at = std::find(board.begin(), board.end(), tile);
    std::swap(*blank, *at);
  }
  return board;
}

// A way whose tiles come back to a board met before loses the loop: a tile
// taken straight back, a pair taken back in turn, and the three tiles of a
// 2 x 2 corner turned round until the corner stands as it did. A way that
// cannot be made is given back as it is.
TEST(SolverPathWithoutLoops, Table) {
  struct Case {
    const char* name;
    Board start;
    std::vector<int> tiles;
    std::vector<int> kept;
  };
  const Board solved = SolvedBoard();
  const Board two = Walked(solved, {23, 18});
  const std::vector<Case> cases = {
      {"no loop", two, {18, 23}, {18, 23}},
      {"empty", two, {}, {}},
      {"a tile taken straight back", two, {18, 18, 18, 23}, {18, 23}},
      {"two tiles taken back in turn", two, {17, 12, 12, 17, 18, 23}, {18, 23}},
      {"the corner turned round",
       solved,
       {23, 18, 19, 23, 18, 19, 23, 18, 19, 23, 18, 19, 23},
       {23}},
      {"a step that cannot be made", two, {18, 18, 7}, {18, 18, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<int> kept = SOLVER_PATH_WITHOUT_LOOPS(c.start.data(), c.tiles);
    EXPECT_EQ(kept, c.kept);
    if (c.name != std::string("a step that cannot be made")) {
      // The way kept ends where the whole way ends.
      EXPECT_EQ(Along(c.start, kept), Along(c.start, c.tiles));
    }
  }
}

// The beam search: each way it gives brings the board home and is shorter
// than its limit; a limit at or under the tables' bound gives none; the
// same width gives the same way twice; a spent budget stops it.
TEST(SolverBeams, Table) {
  bool stopped = false;
  const solver_search::Tables* tables = solver_search::loadTables(nullptr, &stopped);
  ASSERT_NE(tables, nullptr);
  const solver_search::PatternEstimate estimate(*tables);
  struct Case {
    const char* name;
    Board board;
    int width;
  };
  const Case cases[] = {
      {"one step", Walked(SolvedBoard(), {23}), 1},
      {"walk of 30 steps, a beam of eight", RandomWalk(5, 30), 8},
      {"walk of 30 steps", RandomWalk(6, 30), 64},
      {"level 10, narrow", LevelTenBoard(31), 16},
      {"level 10, wide", LevelTenBoard(32), 2048},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const solver_search::Position start = solver_search::positionOf(c.board.data());
    const int bound = solver_search::lowerBound(start, tables);
    solver_search::Budget budget(nullptr, Clock::now() + std::chrono::seconds(60));
    std::vector<int> way;
    ASSERT_EQ(solver_search::beamSearch(start, estimate, c.width, 400, &budget, &way), 1);
    Board end{};
    ASSERT_TRUE(Replay(c.board, way, &end));
    EXPECT_EQ(end, SolvedBoard());
    EXPECT_GE(static_cast<int>(way.size()), bound);
    std::vector<int> again;
    ASSERT_EQ(solver_search::beamSearch(start, estimate, c.width, 400, &budget, &again), 1);
    EXPECT_EQ(again, way) << "the same width, the same way";
    // Within a limit: shorter than it, or none.
    for (int limit : {static_cast<int>(way.size()), bound + 2, bound}) {
      std::vector<int> within;
      const int result =
          solver_search::beamSearch(start, estimate, c.width, limit, &budget, &within);
      ASSERT_GE(result, 0) << "limit " << limit;
      if (limit <= bound) {
        EXPECT_EQ(result, 0) << "nothing under the bound";
      }
      if (result == 1) {
        EXPECT_LT(static_cast<int>(within.size()), limit);
        ASSERT_TRUE(Replay(c.board, within, &end));
        EXPECT_EQ(end, SolvedBoard());
      }
    }
    solver_search::Budget spent(nullptr, Clock::now() + std::chrono::seconds(60), 0);
    if (bound > 1) {
      EXPECT_EQ(solver_search::beamSearch(start, estimate, c.width, 400, &spent, &way), -1);
    }
  }
}

// Beams from the board and from its mirror image in the diagonal: the way
// kept brings the board home, is never longer than the way given, and wide
// beams shorten a quick weighted search's way on level-10 boards.
TEST(SolverBeams, ShortenFromTheBoardAndItsMirror) {
  bool stopped = false;
  const solver_search::Tables* tables = solver_search::loadTables(nullptr, &stopped);
  ASSERT_NE(tables, nullptr);
  int shortened[2] = {0, 0};
  // The search keeps a reference to its estimate: it has to outlive it.
  const solver_search::PatternEstimate estimate(*tables);
  for (unsigned seed : {41u, 42u, 43u}) {
    const Board board = LevelTenBoard(seed);
    const solver_search::Position start = solver_search::positionOf(board.data());
    // A first way of weight 2.
    solver_search::Budget first(nullptr, Clock::now() + std::chrono::seconds(60), 3000000);
    std::vector<int> quick;
    solver_search::DeepeningSearch<solver_search::PatternEstimate> search(estimate, &first, 2, 1);
    ASSERT_EQ(search.run(start, 400, &quick), 1);
    for (bool fromMirror : {false, true}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + (fromMirror ? ", mirrored" : ""));
      std::vector<int> tiles = quick;
      std::atomic<int> shortest(static_cast<int>(tiles.size()));
      solver_search::Budget budget(nullptr, Clock::now() + std::chrono::seconds(60));
      EXPECT_EQ(solver_search::shortenByBeams(start, *tables, fromMirror, 1024, 1024, &budget,
                                              &tiles, &shortest),
                1024);
      Board end{};
      ASSERT_TRUE(Replay(board, tiles, &end));
      EXPECT_EQ(end, SolvedBoard());
      EXPECT_LE(tiles.size(), quick.size());
      EXPECT_EQ(shortest.load(), static_cast<int>(tiles.size()));
      shortened[fromMirror] += tiles.size() < quick.size();
    }
  }
  EXPECT_EQ(shortened[0], 3) << "from the board";
  EXPECT_EQ(shortened[1], 3) << "from its mirror image";
}

}  // namespace
