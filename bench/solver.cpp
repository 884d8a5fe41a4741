// SPDX-License-Identifier: MIT
// The solver's benchmarks: the time of a first answer (wall and CPU) and
// of following an answer, and the length of the answers on fixed boards:
// against the shortest ways (found by the solver's own optimal search) on
// boards up to about 60 steps from home, and against the best lower bound
// on far boards (level 10 as Play deals them, and uniformly random solvable
// boards), where length / bound is an upper bound of length / shortest.
// The far boards' bound is proven by the solver's optimal search within a
// node budget per board (SOLVER_BOUND/far, two boards at a time); without
// it, the tables' bound alone. SOLVER_TABLES/build builds the five pattern
// tables again from nothing on one thread: the CPU time a first start
// spends on them.
#include "solver.h"

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "puzzle/board.h"
#include "solver/optimal_search.h"
#include "solver/pattern_table.h"
#include "solver/solver.h"
#include "solver/solver_boards.h"
#include "solver/table_store.h"

namespace bench {

namespace {

Board Uniform(std::mt19937* rng) {
  Board board = SolvedBoard();
  do {
    std::shuffle(board.begin(), board.end(), *rng);
  } while (!BOARD_IS_SOLVABLE(board.data()));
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

// The far boards, each with its length in the last measure and its lower
// bounds: the tables' own, and the one the optimal search proved.
struct FarBoard {
  std::string set;
  std::string name;
  Board board;
  int length = 0;
  int tablesBound = 0;
  int provenBound = 0;  // 0 until SOLVER_BOUND/far ran
  bool exact = false;   // the proven bound is the shortest way's length
  long nodes = 0;       // nodes the optimal search spent
  double seconds = 0;   // and its wall time
};

const char kLevelSet[] = "level 10 as Play deals (seeds 1-16)";
const char kUniformSet[] = "uniformly random solvable (16 boards)";

std::vector<FarBoard>& FarBoards() {
  static std::vector<FarBoard> boards = [] {
    std::vector<FarBoard> made;
    for (unsigned seed = 1; seed <= 16; ++seed) {
      made.push_back({kLevelSet, "seed " + std::to_string(seed), LevelTenBoard(seed)});
    }
    std::mt19937 rng(2024);
    for (int i = 1; i <= 16; ++i) {
      made.push_back({kUniformSet, "board " + std::to_string(i), Uniform(&rng)});
    }
    for (FarBoard& far : made) {
      far.tablesBound =
          solver_search::lowerBound(solver_search::positionOf(far.board.data()), tables);
    }
    return made;
  }();
  return boards;
}

// Nodes the optimal search may spend on each far board for its bound
// (--solver_bound_mnodes, in millions).
long boundNodes = 20000000;

// The shared boards with proven shortest ways (bench/data/), each answered
// first as the game answers (its first answer's time), then given
// sharedSeconds (--solver_shared_seconds) to get shorter.
double sharedSeconds = 10;
struct SharedMeasure {
  std::string when;
  double target[2];  // average and worst ratio
  int boards = 0;
  double ratioSum = 0;
  double ratioMax = 0;
  double wallMax = 0;
};
std::vector<SharedMeasure> sharedMeasures;

// The boards of the shared file: 25 cells and the shortest way's length.
std::vector<std::pair<Board, int>> SharedBoards() {
  std::vector<std::pair<Board, int>> boards;
  FILE* file = fopen(TILORA_SOURCE_DIR "/bench/data/korf-felner-2002.txt", "r");
  if (file == nullptr) return boards;
  char line[512];
  while (fgets(line, sizeof line, file) != nullptr) {
    if (line[0] == '#' || line[0] == '\n') continue;
    Board board{};
    int shortest = 0;
    int used = 0;
    const char* at = line;
    bool ok = true;
    for (int cell = 0; cell < 25 && ok; ++cell) {
      ok = sscanf(at, "%d%n", &board[cell], &used) == 1;
      at += used;
    }
    if (ok && sscanf(at, "%d", &shortest) == 1 && shortest > 0) {
      boards.emplace_back(board, shortest);
    }
  }
  fclose(file);
  return boards;
}

void MeasureShared(benchmark::State& state) {
  for (auto _ : state) {
    if (!sharedMeasures.empty()) continue;  // once: later repetitions keep them
    const std::vector<std::pair<Board, int>> boards = SharedBoards();
    if (boards.empty()) state.SkipWithError("no shared boards in bench/data/");
    char after[64];
    snprintf(after, sizeof after, "after %.0f s", sharedSeconds);
    SharedMeasure first{"first answer", {1.08, 1.20}};
    SharedMeasure longer{after, {1.04, 1.10}};
    for (const auto& [board, shortest] : boards) {
      for (SharedMeasure* m : {&first, &longer}) {
        std::vector<int> tiles;
        const auto wall = std::chrono::steady_clock::now();
        const SolveStatus status = SOLVER_SOLVE(board.data(), &tiles, nullptr, SolveTables::kWait,
                                                m == &first ? 0.0 : sharedSeconds);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
        std::vector<int> rest;
        if (status != SolveStatus::kFound ||
            !SOLVER_PATH_REST(board.data(), tiles, SolvedBoard().data(), &rest) || !rest.empty()) {
          state.SkipWithError("an answer does not bring a shared board home");
        }
        const double ratio = static_cast<double>(tiles.size()) / shortest;
        ++m->boards;
        m->ratioSum += ratio;
        m->ratioMax = std::max(m->ratioMax, ratio);
        m->wallMax = std::max(m->wallMax, seconds);
      }
    }
    sharedMeasures = {first, longer};
  }
}

// The shortest ways of the near boards, found once.
std::map<Board, int> shortestLengths;

// The best bound known of a far board: the proven one once there is one.
int BestBound(const FarBoard& far) { return std::max(far.tablesBound, far.provenBound); }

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

// Follows the answer: the rest of the path from every board on it, and
// the board home at the end.
void FollowAnswer(benchmark::State& state, const Board& board, const std::vector<int>& tiles) {
  Board on = board;
  for (size_t k = 0; k <= tiles.size(); ++k) {
    std::vector<int> rest;
    const auto t0 = std::chrono::steady_clock::now();
    const bool found = SOLVER_PATH_REST(board.data(), tiles, on.data(), &rest);
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    if (!found) state.SkipWithError("SOLVER_PATH_REST lost the path");
    restMicrosMax = std::max(restMicrosMax, us);
    if (k == tiles.size()) break;
    const int from = static_cast<int>(std::find(on.begin(), on.end(), tiles[k]) - on.begin());
    const int blank = static_cast<int>(std::find(on.begin(), on.end(), -1) - on.begin());
    std::swap(on[from], on[blank]);
  }
  if (on != SolvedBoard()) state.SkipWithError("an answer does not bring the board home");
}

// The far boards' bounds proven by the optimal search, two boards at a
// time, each within boundNodes nodes; once (later repetitions keep them).
void ProveBounds(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<FarBoard>& boards = FarBoards();
    if (boards.front().provenBound > 0) continue;
    std::atomic<size_t> next(0);
    auto work = [&] {
      for (size_t k = next++; k < boards.size(); k = next++) {
        FarBoard& far = boards[k];
        const auto t0 = std::chrono::steady_clock::now();
        solver_search::Budget budget(nullptr, std::chrono::steady_clock::time_point::max(),
                                     boundNodes);
        far.provenBound = solver_search::provenBound(solver_search::positionOf(far.board.data()),
                                                     tables, &budget, &far.exact);
        far.nodes = budget.nodes();
        far.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      }
    };
    std::thread second(work);
    work();
    second.join();
  }
}

void MeasureAll(benchmark::State& state) {
  for (auto _ : state) {
    measures.clear();
    std::vector<int> tiles;
    Measure near{"walks of 50-70 steps (16 boards)", "shortest way", 0, 0, 0, 0, 0, 0, 0};
    for (unsigned seed = 1; seed <= 16; ++seed) {
      const Board board = RandomWalk(1000 + seed, 50 + static_cast<int>(seed % 3) * 10);
      const int length = SolveTimed(board, &near, &tiles);
      if (shortestLengths.count(board) == 0) {
        solver_search::Budget budget(nullptr,
                                     std::chrono::steady_clock::now() + std::chrono::seconds(60));
        std::vector<int> shortest;
        shortestLengths[board] =
            solver_search::solveOptimally(solver_search::positionOf(board.data()), tables, &budget,
                                          &shortest)
                ? static_cast<int>(shortest.size())
                : 0;
      }
      Compare(&near, length, shortestLengths[board]);
    }
    measures.push_back(near);

    const bool proven = FarBoards().front().provenBound > 0;
    const char* against = proven ? "proven lower bound" : "tables' lower bound";
    for (const char* set : {kLevelSet, kUniformSet}) {
      Measure m{set, against, 0, 0, 0, 0, 0, 0, 0};
      for (FarBoard& far : FarBoards()) {
        if (far.set != set) continue;
        far.length = SolveTimed(far.board, &m, &tiles);
        Compare(&m, far.length, BestBound(far));
        if (far.set == kLevelSet) FollowAnswer(state, far.board, tiles);
      }
      measures.push_back(m);
    }
    measured = true;
  }
}

// The five tables built again from nothing, one at a time on this thread
// (the cache left alone): its CPU and wall seconds, -1 before it ran.
double buildCpuSeconds = -1;
double buildWallSeconds = 0;
constexpr double kBuildCpuTarget = 10;

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BuildTables(benchmark::State& state) {
  for (auto _ : state) {
    if (tables == nullptr) {
      state.SkipWithError("no tables to take the patterns from");
      break;
    }
    const double cpu = ThreadCpuSeconds();
    const auto wall = std::chrono::steady_clock::now();
    for (const PatternTable& made : tables->patterns) {
      PatternTable table;
      table.count = made.count;
      std::copy(made.tiles, made.tiles + made.count, table.tiles);
      if (!PATTERN_BUILD(&table, nullptr) || table.entries != made.entries) {
        state.SkipWithError("a table built again differs from the one in use");
      }
    }
    buildCpuSeconds = ThreadCpuSeconds() - cpu;
    buildWallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
  }
}

// One first answer for a level-10 board, timed by Google Benchmark.
void SolveLevelTen(benchmark::State& state) {
  unsigned seed = 100;
  for (auto _ : state) {
    const Board board = LevelTenBoard(++seed);
    std::vector<int> tiles;
    if (SOLVER_SOLVE(board.data(), &tiles, nullptr) != SolveStatus::kFound) {
      state.SkipWithError("no answer");
    }
  }
}

}  // namespace

void TakeSolverArguments(int* argc, char** argv) {
  static const char kNodes[] = "--solver_bound_mnodes=";
  static const char kShared[] = "--solver_shared_seconds=";
  int kept = 1;
  for (int i = 1; i < *argc; ++i) {
    if (strncmp(argv[i], kNodes, sizeof kNodes - 1) == 0) {
      const long millions = atol(argv[i] + sizeof kNodes - 1);
      if (millions > 0 && millions <= 1000000) boundNodes = millions * 1000000;
      continue;
    }
    if (strncmp(argv[i], kShared, sizeof kShared - 1) == 0) {
      const double seconds = atof(argv[i] + sizeof kShared - 1);
      if (seconds > 0 && seconds <= 3600) sharedSeconds = seconds;
      continue;
    }
    argv[kept++] = argv[i];
  }
  *argc = kept;
}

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
  benchmark::RegisterBenchmark("SOLVER_BOUND/far", ProveBounds)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("SOLVER_SOLVE/lengths", MeasureAll)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("SOLVER_SOLVE/shared", MeasureShared)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("SOLVER_TABLES/build", BuildTables)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
}

void PrintSolverSummary() {
  if (buildCpuSeconds >= 0) {
    printf(
        "\nPattern tables built from nothing (five, one at a time on one thread): %.1f s CPU, "
        "%.1f s wall (target: CPU <= %.0f s, %s)\n",
        buildCpuSeconds, buildWallSeconds, kBuildCpuTarget,
        buildCpuSeconds <= kBuildCpuTarget ? "met" : "NOT met");
  }
  if (!measured && sharedMeasures.empty()) return;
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
  for (const SharedMeasure& m : sharedMeasures) {
    const double avg = m.boards > 0 ? m.ratioSum / m.boards : 0;
    const bool met = m.boards > 0 && avg <= m.target[0] && m.ratioMax <= m.target[1];
    char target[96];
    snprintf(target, sizeof target, "avg <= %.2f, max <= %.2f (%s)", m.target[0], m.target[1],
             met ? "met" : "NOT met");
    printf(
        "| shared boards (Korf & Felner 2002, %d), %s | proven shortest | %d of %d | - | %.3f | "
        "%.3f | %s | %.0f | - |\n",
        m.boards, m.when.c_str(), m.boards, m.boards, avg, m.ratioMax, target, m.wallMax * 1e3);
  }
  printf(
      "\nFirst answer target: <= 1000 ms. Following an answer (SOLVER_PATH_REST): max %.1f us "
      "(target < 1000 us).\n",
      restMicrosMax);
  if (FarBoards().front().provenBound == 0) {
    printf("\nFar boards against the tables' bound only (SOLVER_BOUND/far did not run).\n");
    return;
  }
  printf(
      "\nFar boards: the tables' bound, raised by an optimal search of at most %ld million nodes "
      "(every threshold it finished without reaching home proves the shortest way longer; "
      "'shortest' when it reached home), and length / bound\n\n",
      boundNodes / 1000000);
  printf("| boards | board | length | tables' bound | proven bound | how | length / bound |\n");
  printf("|---|---|---:|---:|---:|---|---:|\n");
  for (const FarBoard& far : FarBoards()) {
    char how[64];
    snprintf(how, sizeof how, "%s, %.1f M nodes, %.1f s", far.exact ? "shortest" : "search",
             static_cast<double>(far.nodes) * 1e-6, far.seconds);
    printf("| %s | %s | %d | %d | %d | %s | %.3f |\n", far.set.c_str(), far.name.c_str(),
           far.length, far.tablesBound, far.provenBound, how,
           far.length > 0 ? static_cast<double>(far.length) / BestBound(far) : 0.0);
  }
}

}  // namespace bench
