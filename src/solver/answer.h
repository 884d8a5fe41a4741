// SPDX-License-Identifier: MIT
// The solver's answer strategy: a first way home found quickly, then made
// shorter within the budget, on a second thread too when one can be had.
// Pure: no drawing, no game state.
#ifndef TILORA_SOLVER_ANSWER_H
#define TILORA_SOLVER_ANSWER_H

#include <vector>

#include "solver/budget.h"
#include "solver/heuristics.h"

namespace solver_search {

// The solver's answer: a short way home found within the budget (on a
// second thread too, when one can be had); past the deadline it still
// finds a first way, by a quick greedy search (bounded in nodes and time;
// on tables that lead it nowhere, on the Manhattan distance with linear
// conflicts instead). False when the cancel flag stopped it, or when no
// search found a way within its bounds.
bool solve(const Position& start, const Tables* tables, Budget* budget, std::vector<int>* tiles);

// Makes a way home shorter until the budget's deadline: beam searches of
// growing width from the start and from its mirror image again, each
// bounded by the way had, then windows over it. The way is only ever
// replaced by a shorter one.
void improve(const Position& start, const Tables* tables, Budget* budget, std::vector<int>* tiles);

}  // namespace solver_search

#endif
