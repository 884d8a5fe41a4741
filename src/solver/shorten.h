// SPDX-License-Identifier: MIT
// Making a way home shorter: loops cut out, stretches and windows of it
// searched again for the shortest way between their ends, and beam
// searches from the start again bounded by the way already had. Pure: no
// drawing, no game state.
#ifndef TILORA_SOLVER_SHORTEN_H
#define TILORA_SOLVER_SHORTEN_H

#include <atomic>
#include <vector>

#include "solver/budget.h"
#include "solver/heuristics.h"

namespace solver_search {

// A weight num / den of a weighted search, with the nodes it may take.
struct Weight {
  int num;
  int den;
  int nodes;
};

// Cuts out every loop: when a position comes back later on the path, the
// steps between are left out.
void cutLoops(const Position& start, std::vector<int>* tiles);

// Searches every stretch of `length` steps again (on the Manhattan distance
// with linear conflicts) for a shorter way between its ends, each search
// within `nodes` nodes. True when the path became shorter; stops early
// when the budget runs out.
bool shortenStretches(const Position& start, int length, long nodes, Budget* budget,
                      std::vector<int>* tiles);

// The shortest way from `from` to `to` (tile numbers) of at most
// maxLength steps: 1 with the way, 0 when there is none that short, -1 when
// the budget stopped the search.
int solveBetween(const Position& from, const Position& to, const Tables* tables, int maxLength,
                 Budget* budget, std::vector<int>* tiles);

// Windows of growing length over the whole path, each searched again for
// the shortest way between its ends, each length until it gives nothing
// more, until the budget runs out.
void shortenAllWindows(const Position& start, const Tables* tables, Budget* budget,
                       std::vector<int>* tiles);

// Longer windows (40 to 80 steps, each searched within `nodes` nodes) over
// the whole path, for an answer given more time.
void shortenLongWindows(const Position& start, const Tables* tables, long nodes, Budget* budget,
                        std::vector<int>* tiles);

// Lowers the shortest length either thread has found to `length`.
void publish(std::atomic<int>* shortest, int length);

// Beam searches (searches.h) of doubling width, from `width` up to `most`
// (at most kBeamMost), from the start or from its mirror image in the
// diagonal (whose way, mirrored back, brings the start home), each bounded
// by the way had and by `shortest`, replacing the way when one finds a
// shorter one, until the budget runs out. Returns the widest width that
// finished (0 when none did).
int shortenByBeams(const Position& start, const Tables& tables, bool fromMirror, int width,
                   int most, Budget* budget, std::vector<int>* tiles, std::atomic<int>* shortest);

}  // namespace solver_search

#endif
