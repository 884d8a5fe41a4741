// SPDX-License-Identifier: MIT
#include "optimal_search.h"

#include <algorithm>
#include <type_traits>

#include "solver/searches.h"

namespace solver_search {

namespace {

// The longest way an optimal search looks for.
constexpr int kLongest = 1 << 16;

}  // namespace

bool solveOptimally(const Position& start, const Tables* tables, Budget* budget,
                    std::vector<int>* tiles) {
  return withHomeEstimate(tables, [&](const auto& estimate) {
    DeepeningSearch<std::decay_t<decltype(estimate)>> search(estimate, budget);
    return search.run(start, kLongest, tiles) == 1;
  });
}

int provenBound(const Position& start, const Tables* tables, Budget* budget, bool* exact) {
  std::vector<int> way;
  long proven = 0;
  const int result = withHomeEstimate(tables, [&](const auto& estimate) {
    DeepeningSearch<std::decay_t<decltype(estimate)>> search(estimate, budget);
    const int found = search.run(start, kLongest, &way);
    proven = search.proven();
    return found;
  });
  *exact = result == 1;
  if (*exact) return static_cast<int>(way.size());
  // Every step moves the blank by one cell, so every way home has the
  // parity of the blank's distance from its home cell.
  const int parity = distance(start.cellOf[kBlank], kBoardCells - 1) & 1;
  int bound = static_cast<int>(std::max(proven, static_cast<long>(lowerBound(start, tables))));
  if ((bound & 1) != parity) ++bound;
  return bound;
}

}  // namespace solver_search
