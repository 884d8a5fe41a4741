// SPDX-License-Identifier: MIT
#include "solver/answer.h"

#include <thread>

#include "solver/searches.h"
#include "solver/shorten.h"
#include "solver/solver.h"

namespace solver_search {

namespace {

// The nodes of the first search on the tables (it ends far sooner on
// nearly every board), and the longest way searched.
constexpr long kFirstNodes = 3000000;
constexpr int kLongestWay = 400;

// The greedy search, the last of the first searches, finds a way within a
// few thousand nodes; bounded all the same (about 50 MB), and in time: past
// the deadline (or its own start, when that is later) by at most this much.
constexpr int kGreedyNodes = 1000000;
constexpr int kGreedyGraceMillis = 1000;

// The share of the time to the deadline the first weighted searches may
// take before the greedy search, which always finds a way in a few
// milliseconds, takes over.
constexpr int kFirstShare = 2;  // one half

// The beams that shorten the first way: from this width, doubling up to
// the widest, on each thread (the solver's own from the start, the helper
// from its mirror image), each bounded by the shortest way either has
// found so far.
constexpr int kFirstBeam = 512;
constexpr int kAnswerBeam = 16384;

// The most nodes a window searched again may take when an answer is given
// more time (each round doubles them from a million).
constexpr long kMostWindowNodes = 1L << 32;

// The first way home: weighted A* with a weight that grows until a way
// turns up within the node limit or the deadline; the last weight,
// greedy, finds one within its bounds on any sound estimate. False when
// cancelled or when none did.
template <class Estimate>
bool firstWay(const Position& start, const Estimate& estimate, const std::vector<Weight>& weights,
              Budget::Clock::time_point deadline, Budget* budget, std::vector<int>* tiles) {
  for (size_t k = 0; k < weights.size(); ++k) {
    const Weight& weight = weights[k];
    const bool last = k + 1 == weights.size();
    Budget first(budget->cancelFlag(), last ? std::max(budget->deadline(), Budget::Clock::now()) +
                                                  std::chrono::milliseconds(kGreedyGraceMillis)
                                            : deadline);
    const int result =
        weightedSearch(start, estimate, weight.num, weight.den, weight.nodes, &first, tiles);
    if (result == 1) return true;
    if (first.cancelled()) return false;
  }
  return false;
}

}  // namespace

bool solve(const Position& start, const Tables* tables, Budget* budget, std::vector<int>* tiles) {
  // The first way: weighted iterative deepening on the tables (weight
  // 7/4), then, should it take too long, weighted A* with weights that
  // grow, all within part of the time to the deadline; the greedy search
  // last, which only the cancel flag stops.
  const auto now = Budget::Clock::now();
  const auto firstDeadline =
      budget->deadline() > now ? now + (budget->deadline() - now) / kFirstShare : now;
  bool found = false;
  if (tables != nullptr) {
    const PatternEstimate estimate(*tables);
    Budget first(budget->cancelFlag(), firstDeadline, kFirstNodes);
    DeepeningSearch<PatternEstimate> search(estimate, &first, 7, 4);
    const int result = search.run(start, kLongestWay, tiles);
    if (result < 0 && first.cancelled()) return false;
    found = result == 1;
    if (!found) {
      static const std::vector<Weight> kWeights = {
          {2, 1, 300000}, {4, 1, 300000}, {1, 0, kGreedyNodes}};
      found = firstWay(start, estimate, kWeights, firstDeadline, budget, tiles);
    }
    if (!found && budget->cancelled()) return false;
    // Tables that lead no greedy search home (made by hand) are left out.
    if (!found) tables = nullptr;
  }
  if (!found) {
    static const std::vector<Weight> kWeights = {
        {2, 1, 300000}, {3, 1, 300000}, {6, 1, 300000}, {1, 0, kGreedyNodes}};
    found = firstWay(start, LineEstimate(homePosition()), kWeights, firstDeadline, budget, tiles);
  }
  if (!found) return false;

  // Shorter within what is left, on two threads when a second one can be
  // had: beams of doubling width from the start on one and from its mirror
  // image on the other, then windows over each one's way. Every beam is
  // bounded by the shortest way either has found so far. The shorter way
  // counts.
  cutLoops(start, tiles);
  if (tables == nullptr) {
    for (int length : {8, 12, 16}) {
      if (budget->over()) break;
      shortenStretches(start, length, 20000, budget, tiles);
    }
    return !budget->cancelled();
  }
  std::vector<int> windowed = *tiles;
  std::atomic<int> shortest(static_cast<int>(tiles->size()));
  Budget second(budget->cancelFlag(), budget->deadline(), budget->left());
  std::thread helper;
  if (!SOLVER_START_THREAD(&helper, [&] {
        shortenByBeams(start, *tables, true, kFirstBeam, kAnswerBeam, &second, &windowed,
                       &shortest);
        shortenAllWindows(start, tables, &second, &windowed);
      })) {
    windowed.clear();
  }
  shortenByBeams(start, *tables, false, kFirstBeam, kAnswerBeam, budget, tiles, &shortest);
  if (!helper.joinable()) {
    shortenByBeams(start, *tables, true, kFirstBeam, kAnswerBeam, budget, tiles, &shortest);
  }
  shortenAllWindows(start, tables, budget, tiles);
  if (helper.joinable()) {
    helper.join();
    if (!windowed.empty() && windowed.size() < tiles->size()) *tiles = windowed;
  }
  return !budget->cancelled();
}

void improve(const Position& start, const Tables* tables, Budget* budget, std::vector<int>* tiles) {
  if (tables == nullptr) return;
  // Nothing is shorter than the tables' bound: a way that long is done.
  const size_t bound = static_cast<size_t>(lowerBound(start, tables));
  auto done = [&] { return budget->over() || tiles->size() <= bound; };
  // Beams twice as wide as the first answer's, from the start and from its
  // mirror image in turn, then windows over the way, longer ones with more
  // nodes each round.
  std::atomic<int> shortest(static_cast<int>(tiles->size()));
  for (int width = 2 * kAnswerBeam; width <= kBeamMost && !done(); width *= 2) {
    for (bool fromMirror : {false, true}) {
      shortenByBeams(start, *tables, fromMirror, width, width, budget, tiles, &shortest);
    }
  }
  if (!done()) shortenAllWindows(start, tables, budget, tiles);
  for (long windowNodes = 1000000; windowNodes <= kMostWindowNodes && !done(); windowNodes *= 2) {
    shortenLongWindows(start, tables, windowNodes, budget, tiles);
  }
}

}  // namespace solver_search
