// SPDX-License-Identifier: MIT
// The benchmarks: one per operation of the game, each calling the game's
// routines directly, with beside it its floor (the least pixel or file
// traffic that moves the same bytes) and the ratio the operation should
// stay within.
//
// Benchmark names: the game's routine(s) for the operation, and the same
// name followed by "/floor" for its floor. Every timed region ends with
// glFinish, so GL work is counted.
#ifndef TILORA_BENCH_OPERATIONS_H
#define TILORA_BENCH_OPERATIONS_H

#include <string>
#include <vector>

namespace bench {

struct Operation {
  std::string name;   // benchmark name of the operation
  std::string label;  // what the operation is, for the summary
  std::string floor;  // what its floor does ("" when it has none)
  double target;      // the ratio to the floor it should stay within (0: none)
  // Another benchmark whose time stands for the floor ("": the operation's
  // own name followed by "/floor"); such a row only compares two
  // benchmarks of other rows and runs nothing of its own.
  std::string against = "";
};

// The operations in the order in which they run and are summed up.
const std::vector<Operation>& Operations();

// Registers every benchmark with Google Benchmark.
void RegisterOperations();

}  // namespace bench

#endif
