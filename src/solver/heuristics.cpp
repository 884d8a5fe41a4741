// SPDX-License-Identifier: MIT
#include "solver/heuristics.h"

namespace solver_search {

// Scores the position from scratch by line conflicts and, given tables, by patterns too, keeping
// the larger bound.
int lowerBound(const Position& position, const Tables* tables) {
  const LineEstimate lines(homePosition());
  LineEstimate::Parts parts;
  lines.start(position, &parts);
  int bound = lines.value(parts);
  if (tables != nullptr) {
    const PatternEstimate patterns(*tables);
    PatternEstimate::Parts patternParts;
    patterns.start(position, &patternParts);
    // Each bound counts the same steps, so their maximum stays a lower bound; their sum might not.
    bound = std::max(bound, patterns.value(patternParts));
  }
  return bound;
}

}  // namespace solver_search
