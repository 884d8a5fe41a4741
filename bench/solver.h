// SPDX-License-Identifier: MIT
// The solver's benchmarks and their summary (bench/solver.cpp).
#ifndef TILORA_BENCH_SOLVER_H
#define TILORA_BENCH_SOLVER_H

namespace bench {

// Registers the solver's benchmarks with Google Benchmark.
void RegisterSolverBenchmarks();

// Prints the solver's table of lengths and times, once its benchmarks ran.
void PrintSolverSummary();

}  // namespace bench

#endif
