// SPDX-License-Identifier: MIT
// The measures of the solver's answers, for its tests and the benchmark:
// the shortest way home and the lower bound an optimal search proves.
#ifndef TILORA_TESTS_SOLVER_OPTIMAL_SEARCH_H
#define TILORA_TESTS_SOLVER_OPTIMAL_SEARCH_H

#include <vector>

#include "solver/budget.h"
#include "solver/heuristics.h"

namespace solver_search {

// The shortest way home (tile numbers). False when the budget ran out.
bool solveOptimally(const Position& start, const Tables* tables, Budget* budget,
                    std::vector<int>* tiles);

// A lower bound of the steps home that an optimal search proves within
// the budget: the tables' bound raised by every threshold of the search
// that it finished without reaching home, to the parity every way home
// has. *exact is true when the search reached home: then the bound is the
// shortest way's length.
int provenBound(const Position& start, const Tables* tables, Budget* budget, bool* exact);

}  // namespace solver_search

#endif
