// SPDX-License-Identifier: MIT
// The solver's benchmarks: the time of a first answer (wall and CPU) and
// of following an answer, and the length of the answers on fixed boards:
// against the shortest ways (found by the solver's own optimal search) on
// boards up to about 60 steps from home, and against the best lower bound
// on far boards (level 10 as Play deals them, and uniformly random solvable
// boards), where length / bound is an upper bound of length / shortest.
#include "solver.h"

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/solver.h"
#include "puzzle/solver_search.h"

namespace bench {

namespace {

using Board = std::vector<int>;

Board Solved() {
  Board board(kBoardCells);
  for (int cell = 0; cell < kBoardCells - 1; ++cell) board[cell] = cell;
  board[kBoardCells - 1] = kBoardBlank;
  return board;
}

Board LevelTen(unsigned seed) {
  Board board = Solved();
  BoardExchange plan[kMaxShuffleExchanges];
  srand(seed);
  const int count = BOARD_SHUFFLE_PLAN(board.data(), kMaxLevel, rand, plan);
  for (int i = 0; i < count; ++i) boardSwap(board.data(), plan[i].cellA, plan[i].cellB);
  return board;
}

Board Uniform(std::mt19937* rng) {
  Board board = Solved();
  do {
    std::shuffle(board.begin(), board.end(), *rng);
  } while (!BOARD_IS_SOLVABLE(board.data()));
  return board;
}

// `steps` random slides from home, never straight back.
Board Walk(unsigned seed, int steps) {
  std::mt19937 rng(seed);
  Board board = Solved();
  int blank = kBoardCells - 1;
  int last = -1;
  for (int k = 0; k < steps;) {
    const int d[4] = {-kBoardWidth, kBoardWidth, -1, 1};
    const int step = d[rng() % 4];
    const int next = blank + step;
    if (next < 0 || next >= kBoardCells || next == last) continue;
    if ((step == 1 || step == -1) && next / kBoardWidth != blank / kBoardWidth) continue;
    std::swap(board[blank], board[next]);
    last = blank;
    blank = next;
    ++k;
  }
  return board;
}

double CpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One set of boards measured.
struct Measure {
  std::string set;
  std::string against;
  int boards = 0;
  int compared = 0;  // boards with a reference length
  double lengthSum = 0;
  double ratioSum = 0;
  double ratioMax = 0;
  double wallMax = 0;
  double cpuMax = 0;
};

std::vector<Measure> measures;
bool measured = false;
double restMicrosMax = 0;
const solver_search::Tables* tables = nullptr;

// Solves a board and returns its length, with the times.
int SolveTimed(const Board& board, Measure* m, std::vector<int>* tiles) {
  const auto wall = std::chrono::steady_clock::now();
  const double cpu = CpuSeconds();
  SOLVER_SOLVE(board.data(), tiles, nullptr);
  m->wallMax = std::max(
      m->wallMax,
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count());
  m->cpuMax = std::max(m->cpuMax, (CpuSeconds() - cpu) * 1e3);
  ++m->boards;
  return static_cast<int>(tiles->size());
}

void Compare(Measure* m, int length, int reference) {
  if (reference <= 0) return;
  const double ratio = static_cast<double>(length) / reference;
  ++m->compared;
  m->lengthSum += length;
  m->ratioSum += ratio;
  m->ratioMax = std::max(m->ratioMax, ratio);
}

void MeasureAll(benchmark::State& state) {
  for (auto _ : state) {
    measures.clear();
    std::vector<int> tiles;
    Measure near{"walks of 50-70 steps (16 boards)", "shortest way", 0, 0, 0, 0, 0, 0, 0};
    for (unsigned seed = 1; seed <= 16; ++seed) {
      const Board board = Walk(1000 + seed, 50 + static_cast<int>(seed % 3) * 10);
      const int length = SolveTimed(board, &near, &tiles);
      solver_search::Budget budget(nullptr,
                                   std::chrono::steady_clock::now() + std::chrono::seconds(60));
      std::vector<int> shortest;
      if (solver_search::solveOptimally(solver_search::positionOf(board.data()), tables, &budget,
                                        &shortest)) {
        Compare(&near, length, static_cast<int>(shortest.size()));
      }
    }
    measures.push_back(near);

    Measure level{"level 10 as Play deals (seeds 1-16)", "lower bound", 0, 0, 0, 0, 0, 0, 0};
    for (unsigned seed = 1; seed <= 16; ++seed) {
      const Board board = LevelTen(seed);
      const int length = SolveTimed(board, &level, &tiles);
      Compare(&level, length,
              solver_search::lowerBound(solver_search::positionOf(board.data()), tables));
      // Following the answer: the rest of the path from every board on it.
      Board on = board;
      for (size_t k = 0; k <= tiles.size(); ++k) {
        std::vector<int> rest;
        const auto t0 = std::chrono::steady_clock::now();
        const bool found = SOLVER_PATH_REST(board.data(), tiles, on.data(), &rest);
        const double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count();
        if (!found) state.SkipWithError("SOLVER_PATH_REST lost the path");
        restMicrosMax = std::max(restMicrosMax, us);
        if (k == tiles.size()) break;
        const int from = static_cast<int>(std::find(on.begin(), on.end(), tiles[k]) - on.begin());
        const int blank = static_cast<int>(std::find(on.begin(), on.end(), -1) - on.begin());
        std::swap(on[from], on[blank]);
      }
      if (on != Solved()) state.SkipWithError("an answer does not bring the board home");
    }
    measures.push_back(level);

    Measure uniform{"uniformly random solvable (16 boards)", "lower bound", 0, 0, 0, 0, 0, 0, 0};
    std::mt19937 rng(2024);
    for (int i = 0; i < 16; ++i) {
      const Board board = Uniform(&rng);
      const int length = SolveTimed(board, &uniform, &tiles);
      Compare(&uniform, length,
              solver_search::lowerBound(solver_search::positionOf(board.data()), tables));
    }
    measures.push_back(uniform);
    measured = true;
  }
}

// One first answer for a level-10 board, timed by Google Benchmark.
void SolveLevelTen(benchmark::State& state) {
  unsigned seed = 100;
  for (auto _ : state) {
    const Board board = LevelTen(++seed);
    std::vector<int> tiles;
    if (SOLVER_SOLVE(board.data(), &tiles, nullptr) != SolveStatus::kFound) {
      state.SkipWithError("no answer");
    }
  }
}

}  // namespace

void RegisterSolverBenchmarks() {
  // The tables in a cache folder beside the program (built on its first
  // run), not in the user's own cache, unless one is named.
  if (getenv("XDG_CACHE_HOME") == nullptr) {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
      std::string folder(self, static_cast<size_t>(n));
      folder = folder.substr(0, folder.rfind('/')) + "/solver-cache";
      setenv("XDG_CACHE_HOME", folder.c_str(), 1);
    }
  }
  SOLVER_PREPARE();
  bool stopped = false;
  tables = solver_search::loadTables(nullptr, &stopped);
  benchmark::RegisterBenchmark("SOLVER_SOLVE/level10", SolveLevelTen)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("SOLVER_SOLVE/lengths", MeasureAll)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
}

void PrintSolverSummary() {
  if (!measured) return;
  printf("\nSolver (answer length against a reference; first answers timed per board)\n\n");
  printf(
      "| boards | against | compared | avg length | avg ratio | max ratio | target | max wall ms | "
      "max CPU ms |\n");
  printf("|---|---|---:|---:|---:|---:|---|---:|---:|\n");
  for (const Measure& m : measures) {
    const double avg = m.compared > 0 ? m.ratioSum / m.compared : 0;
    const bool met = avg <= 1.10 && m.ratioMax <= 1.25;
    const char* target =
        m.against == std::string("shortest way")
            ? (met ? "avg <= 1.10, max <= 1.25 (met)" : "avg <= 1.10, max <= 1.25 (NOT met)")
            : (met ? "avg <= 1.10, max <= 1.25 (met)"
                   : "avg <= 1.10, max <= 1.25 (not shown: bound only)");
    printf("| %s | %s | %d of %d | %.1f | %.3f | %.3f | %s | %.0f | %.0f |\n", m.set.c_str(),
           m.against.c_str(), m.compared, m.boards, m.compared > 0 ? m.lengthSum / m.compared : 0.0,
           avg, m.ratioMax, target, m.wallMax, m.cpuMax);
  }
  printf(
      "\nFirst answer target: <= 1000 ms. Following an answer (SOLVER_PATH_REST): max %.1f us "
      "(target < 1000 us).\n",
      restMicrosMax);
}

}  // namespace bench
