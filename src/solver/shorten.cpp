// SPDX-License-Identifier: MIT
#include "solver/shorten.h"

#include <algorithm>
#include <chrono>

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

// The position mirrored in the diagonal from the top left to the bottom
// right: tile t in cell c becomes tile mirror(t) in cell mirror(c). Home is
// its own mirror image, and so is a step, so a way mirrored back (each tile
// t as mirror(t)) brings the position home when the mirrored way brings the
// mirrored position home.
Position mirrored(const Position& position) {
  Position image;
  for (int tile = 0; tile <= kTiles; ++tile) {
    const int imageTile = tile == kBlank ? kBlank : mirror(tile);
    image.cellOf[imageTile] = mirror(position.cellOf[tile]);
    image.at[image.cellOf[imageTile]] = static_cast<uint8_t>(imageTile);
  }
  return image;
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

void shortenLongWindows(const Position& start, const Tables* tables, long nodes, Budget* budget,
                        std::vector<int>* tiles) {
  for (int length : {40, 50, 60, 70, 80}) {
    if (budget->over()) break;
    while (shortenWindows(start, tables, length, length / 4, nodes, budget, tiles) &&
           !budget->over()) {
    }
  }
}

int shortenByBeams(const Position& start, const Tables& tables, bool fromMirror, int width,
                   int most, Budget* budget, std::vector<int>* tiles, std::atomic<int>* shortest) {
  const PatternEstimate estimate(tables);
  const Position from = fromMirror ? mirrored(start) : start;
  int finished = 0;
  most = std::min(most, kBeamMost);
  while (width <= most && !budget->over()) {
    const auto began = Budget::Clock::now();
    const int limit = std::min(static_cast<int>(tiles->size()), shortest->load());
    std::vector<int> way;
    const int result = beamSearch(from, estimate, width, limit, budget, &way);
    if (result < 0) break;
    finished = width;
    if (result == 1 && static_cast<int>(way.size()) < static_cast<int>(tiles->size())) {
      if (fromMirror) {
        for (int& tile : way) tile = mirror(tile);
      }
      *tiles = way;
      publish(shortest, static_cast<int>(tiles->size()));
    }
    if (width >= most) break;
    // A beam twice as wide takes about twice as long. When that would not
    // end before the deadline, the next one is as wide as the time left
    // allows, with a fifth to spare; none when that is not a quarter wider
    // (a beam cut short by the deadline gives nothing).
    const auto now = Budget::Clock::now();
    const double took = std::chrono::duration<double>(now - began).count();
    const double left = std::chrono::duration<double>(budget->deadline() - now).count();
    double wider = 2;
    if (took > 0 && 2 * took > left) wider = 0.8 * left / took;
    if (wider < 1.25) break;
    width = static_cast<int>(std::min(static_cast<double>(most), width * wider));
  }
  return finished;
}

}  // namespace solver_search
