// SPDX-License-Identifier: MIT
#include "solver/shorten.h"

#include <algorithm>

#include "solver/searches.h"

namespace solver_search {

namespace {

// The windows searched again, and the nodes each may take.
constexpr int kWindowLengths[] = {16, 22, 28, 34, 40, 48};
constexpr long kWindowNodes = 300000;

// Every window of `length` steps along the whole path searched again for
// the shortest way between its two ends (on the tables renamed toward the
// window's end), each within `nodes` nodes; windows start every `stride`
// steps, the last one ending home. True when the path became shorter.
bool shortenWindows(const Position& start, const Tables* tables, int length, int stride, long nodes,
                    Budget* budget, std::vector<int>* tiles) {
  bool shorter = false;
  std::vector<Position> positions = positionsAlong(start, *tiles);
  size_t i = 0;
  while (!budget->over() && tiles->size() >= 2) {
    const size_t size = tiles->size();
    const size_t span = std::min(size, static_cast<size_t>(length));
    if (i + span > size) i = size - span;
    Budget window(budget->cancelFlag(), budget->deadline(), std::min(nodes, budget->left()));
    std::vector<int> way;
    const int result = solveBetween(positions[i], positions[i + span], tables,
                                    static_cast<int>(span) - 1, &window, &way);
    if (budget->charge(window.nodes())) break;
    if (result == 1) {
      tiles->erase(tiles->begin() + static_cast<std::ptrdiff_t>(i),
                   tiles->begin() + static_cast<std::ptrdiff_t>(i + span));
      tiles->insert(tiles->begin() + static_cast<std::ptrdiff_t>(i), way.begin(), way.end());
      positions = positionsAlong(start, *tiles);
      shorter = true;
    }
    if (i + span >= tiles->size()) break;
    i += static_cast<size_t>(stride);
  }
  return shorter;
}

}  // namespace

// Cuts out every loop: when a position comes back later on the path, the
// steps between are left out.
void cutLoops(const Position& start, std::vector<int>* tiles) {
  std::vector<Position> positions = positionsAlong(start, *tiles);
  std::vector<Key> keys;
  keys.reserve(positions.size());
  for (const Position& p : positions) keys.push_back(keyOf(p));
  std::vector<int> shorter;
  size_t k = 0;
  while (k < tiles->size()) {
    size_t last = k;
    for (size_t j = keys.size() - 1; j > k; --j) {
      if (keys[j] == keys[k]) {
        last = j;
        break;
      }
    }
    if (last == tiles->size()) break;
    shorter.push_back((*tiles)[last]);
    k = last + 1;
  }
  *tiles = shorter;
}

// Searches every stretch of `length` steps again for a shorter way between
// its ends, each search within `nodes` nodes. True when the path became
// shorter; stops early when the budget runs out.
bool shortenStretches(const Position& start, int length, long nodes, Budget* budget,
                      std::vector<int>* tiles) {
  bool shorter = false;
  std::vector<Position> positions = positionsAlong(start, *tiles);
  for (size_t i = 0; i + static_cast<size_t>(length) <= tiles->size(); ++i) {
    const LineEstimate toEnd(positions[i + static_cast<size_t>(length)]);
    Budget window(budget->cancelFlag(), budget->deadline(), std::min(nodes, budget->left()));
    DeepeningSearch<LineEstimate> search(toEnd, &window);
    std::vector<int> way;
    const int result = search.run(positions[i], length - 1, &way);
    if (budget->charge(window.nodes())) break;
    if (result == 1) {
      tiles->erase(tiles->begin() + static_cast<std::ptrdiff_t>(i),
                   tiles->begin() + static_cast<std::ptrdiff_t>(i) + length);
      tiles->insert(tiles->begin() + static_cast<std::ptrdiff_t>(i), way.begin(), way.end());
      positions = positionsAlong(start, *tiles);
      shorter = true;
    }
  }
  return shorter;
}

int solveBetween(const Position& from, const Position& to, const Tables* tables, int maxLength,
                 Budget* budget, std::vector<int>* tiles) {
  return withGoalEstimate(tables, to, [&](const auto& estimate) {
    DeepeningSearch<std::decay_t<decltype(estimate)>> search(estimate, budget);
    return search.run(from, maxLength, tiles);
  });
}

// Windows of growing length over the whole path, each length until it
// gives nothing more, until the budget runs out.
void shortenAllWindows(const Position& start, const Tables* tables, Budget* budget,
                       std::vector<int>* tiles) {
  for (int length : kWindowLengths) {
    if (budget->over()) break;
    while (shortenWindows(start, tables, length, length / 3, kWindowNodes, budget, tiles) &&
           !budget->over()) {
    }
  }
}

// Lowers the shortest length either thread has found to `length`.
void publish(std::atomic<int>* shortest, int length) {
  int now = shortest->load();
  while (length < now && !shortest->compare_exchange_weak(now, length)) {
  }
}

// The weighted search (weight num / den) from the start again, bounded by
// the way already found and by `shortest` (the shortest length either
// thread found), and replacing the way when it finds a shorter one.
void shortenWeighted(const Position& start, const Tables& tables, const Weight& weight,
                     Budget* budget, std::vector<int>* tiles, std::atomic<int>* shortest) {
  if (budget->over()) return;
  int limit = static_cast<int>(tiles->size());
  limit = std::min(limit, shortest->load());
  const PatternEstimate estimate(tables);
  Budget again(budget->cancelFlag(), budget->deadline(),
               std::min(static_cast<long>(weight.nodes), budget->left()));
  DeepeningSearch<PatternEstimate> search(estimate, &again, weight.num, weight.den);
  std::vector<int> way;
  if (search.run(start, limit - 1, &way) == 1) *tiles = way;
  budget->charge(again.nodes());
  publish(shortest, static_cast<int>(tiles->size()));
}

void shortenLongWindows(const Position& start, const Tables* tables, long nodes, Budget* budget,
                        std::vector<int>* tiles) {
  for (int length : {40, 50, 60, 70, 80}) {
    if (budget->over()) break;
    while (shortenWindows(start, tables, length, length / 4, nodes, budget, tiles) &&
           !budget->over()) {
    }
  }
}

}  // namespace solver_search
