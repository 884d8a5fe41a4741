// SPDX-License-Identifier: MIT
// The solver's benchmarks and their summary (bench/solver.cpp).
#ifndef TILORA_BENCH_SOLVER_H
#define TILORA_BENCH_SOLVER_H

namespace bench {

// Takes the solver's own arguments out of argv, before Google Benchmark
// reads the rest: --solver_bound_mnodes=N, the millions of nodes the
// optimal search may spend on each far board for its lower bound
// (default 20); --solver_shared_seconds=S, the time each shared board's
// answer is given to get shorter after its first answer (default 10).
void TakeSolverArguments(int* argc, char** argv);

// Registers the solver's benchmarks with Google Benchmark.
void RegisterSolverBenchmarks();

// Prints the solver's table of lengths and times, once its benchmarks ran.
void PrintSolverSummary();

}  // namespace bench

#endif
