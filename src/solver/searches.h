// SPDX-License-Identifier: MIT
// The solver's three searches over positions, each a template over the
// estimate that guides it (heuristics.h): weighted A*, which keeps every
// position it reaches, iterative deepening, which keeps only its path, and
// a beam search, which keeps a fixed number of positions at each depth.
// Pure: no drawing, no game state.
#ifndef TILORA_SOLVER_SEARCHES_H
#define TILORA_SOLVER_SEARCHES_H

#include <algorithm>
#include <cstdint>
#include <queue>
#include <vector>

#include "solver/budget.h"
#include "solver/position.h"

namespace solver_search {

// ------------------------------------------------------------ weighted A*
// A node of the search, with the estimate's parts for its position.
template <class Parts>
struct Node {
  Key key;
  int32_t parent;
  uint16_t g;
  uint8_t tile;  // the tile slid to reach this node
  Parts parts;
};

struct OpenEntry {
  uint32_t f;
  uint16_t g;
  int32_t node;
  bool operator<(const OpenEntry& other) const {
    // The smallest f first, and among equal f the deepest.
    return f != other.f ? f > other.f : g < other.g;
  }
};

// Weighted A*: f = g + weight * h, with the weight num / den. Returns 1
// with the path, 0 when nodeLimit nodes did not reach home, -1 when the
// budget stopped it.
template <class Estimate>
int weightedSearch(const Position& start, const Estimate& estimate, int num, int den, int nodeLimit,
                   Budget* budget, std::vector<int>* tiles) {
  using Parts = typename Estimate::Parts;
  const Geometry& shape = geometry();
  std::vector<Node<Parts>> nodes;
  nodes.reserve(std::min(nodeLimit, 1 << 16));
  std::vector<int32_t> slots(1 << 16, -1);
  std::priority_queue<OpenEntry> open;

  auto find = [&](const Key& key, bool* found) -> size_t {
    const size_t mask = slots.size() - 1;
    size_t at = hashOf(key) & mask;
    while (slots[at] >= 0) {
      if (nodes[static_cast<size_t>(slots[at])].key == key) {
        *found = true;
        return at;
      }
      at = (at + 1) & mask;
    }
    *found = false;
    return at;
  };
  auto grow = [&]() {
    std::vector<int32_t> bigger(slots.size() * 2, -1);
    const size_t mask = bigger.size() - 1;
    for (int32_t index : slots) {
      if (index < 0) continue;
      size_t at = hashOf(nodes[static_cast<size_t>(index)].key) & mask;
      while (bigger[at] >= 0) at = (at + 1) & mask;
      bigger[at] = index;
    }
    slots.swap(bigger);
  };

  Parts parts;
  estimate.start(start, &parts);
  const int h0 = estimate.value(parts);
  nodes.push_back(Node<Parts>{keyOf(start), -1, 0, 0, parts});
  {
    bool found = false;
    slots[find(nodes[0].key, &found)] = 0;
  }
  if (h0 == 0) {
    tiles->clear();
    return 1;
  }
  open.push(OpenEntry{static_cast<uint32_t>(h0 * num), 0, 0});

  Position p;
  int goal = -1;
  while (!open.empty() && goal < 0) {
    const OpenEntry entry = open.top();
    open.pop();
    const Node<Parts> here = nodes[static_cast<size_t>(entry.node)];
    if (here.g != entry.g) continue;  // reached again by a shorter way since
    if (budget->spend()) return -1;
    if (static_cast<int>(nodes.size()) >= nodeLimit) return 0;

    positionOfKey(here.key, &p);
    parts = here.parts;
    const int blank = p.cellOf[kBlank];
    for (int i = 0; i < shape.count[blank]; ++i) {
      const int from = shape.adjacent[blank][i];
      const int tile = p.at[from];
      if (here.parent >= 0 && tile == here.tile) continue;  // straight back
      slide(&p, tile);
      Parts child = parts;
      estimate.step(p, tile, from, blank, &child);
      const int h = estimate.value(child);
      const Key key = keyOf(p);
      slide(&p, tile);
      const uint16_t g = static_cast<uint16_t>(here.g + 1);

      bool found = false;
      size_t at = find(key, &found);
      int32_t index;
      if (found) {
        index = slots[at];
        Node<Parts>& seen = nodes[static_cast<size_t>(index)];
        if (seen.g <= g) continue;
        seen.g = g;
        seen.parent = entry.node;
        seen.tile = static_cast<uint8_t>(tile);
      } else {
        index = static_cast<int32_t>(nodes.size());
        nodes.push_back(Node<Parts>{key, entry.node, g, static_cast<uint8_t>(tile), child});
        slots[at] = index;
        if (nodes.size() * 2 > slots.size()) grow();
      }
      if (h == 0) {
        goal = index;
        break;
      }
      open.push(OpenEntry{static_cast<uint32_t>(g * den + h * num), g, index});
    }
  }
  if (goal < 0) return 0;
  tiles->clear();
  for (int32_t at = goal; nodes[static_cast<size_t>(at)].parent >= 0;
       at = nodes[static_cast<size_t>(at)].parent) {
    tiles->push_back(nodes[static_cast<size_t>(at)].tile);
  }
  std::reverse(tiles->begin(), tiles->end());
  return 1;
}

// ------------------------------------------------------------ iterative deepening

// The shortest way of at most maxLength steps to where the estimate is 0,
// by iterative deepening A*; with a weight num / den above 1 (f = g +
// weight * h) a way at most that many times longer than the shortest,
// found with far fewer nodes.
template <class Estimate>
class DeepeningSearch {
 public:
  DeepeningSearch(const Estimate& estimate, Budget* budget, int num = 1, int den = 1)
      : estimate_(estimate), budget_(budget), num_(num), den_(den) {}

  // 1 with the path, 0 when there is none of at most maxLength steps, -1
  // when the budget stopped the search.
  int run(const Position& start, int maxLength, std::vector<int>* tiles) {
    position_ = start;
    maxLength_ = maxLength;
    typename Estimate::Parts parts;
    estimate_.start(position_, &parts);
    long bound = static_cast<long>(estimate_.value(parts)) * num_;
    proven_ = bound;
    path_.clear();
    while (bound <= static_cast<long>(maxLength) * num_ * den_ + 1) {
      next_ = kNone;
      const int result = descend(0, bound, parts, -1);
      if (result < 0) return -1;
      if (result > 0) {
        *tiles = path_;
        return 1;
      }
      if (next_ == kNone) return 0;
      bound = next_;
      proven_ = bound;
    }
    return 0;
  }

  // With weight 1: what the iterations that ended proved. Every way home
  // passes a node that an ended iteration cut off, and that node's g + h
  // is no more than the way's length, so no way is shorter than the least
  // g + h cut off, the next iteration's threshold.
  long proven() const { return proven_; }

 private:
  static constexpr long kNone = 1L << 40;

  int descend(int g, long bound, const typename Estimate::Parts& parts, int lastTile) {
    const int h = estimate_.value(parts);
    const long f = static_cast<long>(g) * den_ + static_cast<long>(h) * num_;
    if (f > bound || g + h > maxLength_) {
      if (g + h <= maxLength_) next_ = std::min(next_, f);
      return 0;
    }
    if (h == 0) return 1;
    if (budget_->spend()) return -1;
    const Geometry& shape = geometry();
    const int blank = position_.cellOf[kBlank];
    if (num_ == den_) {
      for (int i = 0; i < shape.count[blank]; ++i) {
        const int from = shape.adjacent[blank][i];
        const int tile = position_.at[from];
        if (tile == lastTile) continue;
        slide(&position_, tile);
        typename Estimate::Parts child = parts;
        estimate_.step(position_, tile, from, blank, &child);
        path_.push_back(tile);
        const int result = descend(g + 1, bound, child, tile);
        if (result != 0) return result;
        path_.pop_back();
        slide(&position_, tile);
      }
      return 0;
    }
    // Weighted: the children in the order of their estimates, the nearest
    // home first, so that the iteration that reaches home, the only one
    // that matters here, gets there sooner.
    struct Child {
      typename Estimate::Parts parts;
      int h;
      uint8_t tile;
    };
    Child children[4];
    int count = 0;
    for (int i = 0; i < shape.count[blank]; ++i) {
      const int from = shape.adjacent[blank][i];
      const int tile = position_.at[from];
      if (tile == lastTile) continue;
      Child& child = children[count++];
      child.parts = parts;
      child.tile = static_cast<uint8_t>(tile);
      slide(&position_, tile);
      estimate_.step(position_, tile, from, blank, &child.parts);
      slide(&position_, tile);
      child.h = estimate_.value(child.parts);
    }
    for (int i = 1; i < count; ++i) {
      for (int j = i; j > 0 && children[j].h < children[j - 1].h; --j) {
        std::swap(children[j], children[j - 1]);
      }
    }
    for (int i = 0; i < count; ++i) {
      const int tile = children[i].tile;
      slide(&position_, tile);
      path_.push_back(tile);
      const int result = descend(g + 1, bound, children[i].parts, tile);
      if (result != 0) return result;
      path_.pop_back();
      slide(&position_, tile);
    }
    return 0;
  }

  const Estimate& estimate_;
  Budget* budget_;
  long num_;
  long den_;
  int maxLength_ = 0;
  Position position_;
  std::vector<int> path_;
  long next_ = kNone;
  long proven_ = 0;
};

// ------------------------------------------------------------ beam search

// The most positions a beam search keeps at each depth.
constexpr int kBeamMost = 1 << 15;

// A way home shorter than `limit` steps by a search that goes down one
// depth at a time and keeps, at each depth, the `width` positions (at most
// kBeamMost) nearest home by the estimate, each once: it looks far beyond
// what iterative deepening reaches in the same nodes, without a promise of
// the shortest way. It keeps 4 bytes for each position kept at each depth
// (16 MB for 32768 over 120 steps) and about 3 * width positions in hand.
// Which positions it keeps depends on the estimate alone (ties are broken
// by the positions themselves), not on the clock. Returns 1 with the way,
// 0 when the beam found none shorter, -1 when the budget stopped it.
template <class Estimate>
int beamSearch(const Position& start, const Estimate& estimate, int width, int limit,
               Budget* budget, std::vector<int>* tiles) {
  using Parts = typename Estimate::Parts;
  struct Kept {
    Position position;
    Key key;
    Parts parts;
    uint8_t tile;  // the tile slid to reach it
  };
  struct Child {
    Key key;
    Parts parts;
    uint16_t h;
    uint16_t parent;
    uint8_t tile;
  };
  // How each position kept at a depth was reached: its parent among those
  // kept one depth up, and the tile slid.
  struct Link {
    uint16_t parent;
    uint8_t tile;
  };
  width = std::max(1, std::min(width, kBeamMost));
  const Geometry& shape = geometry();
  Parts parts;
  estimate.start(start, &parts);
  if (estimate.value(parts) == 0) {
    tiles->clear();
    return 1;
  }
  std::vector<Kept> beam{Kept{start, keyOf(start), parts, kBlank}};
  std::vector<Kept> next;
  std::vector<std::vector<Link>> links{{Link{0, kBlank}}};
  std::vector<Child> children;
  for (int g = 0; g + 1 < limit; ++g) {
    children.clear();
    for (size_t i = 0; i < beam.size(); ++i) {
      if (budget->spend()) return -1;
      Position& p = beam[i].position;
      const int blank = p.cellOf[kBlank];
      for (int k = 0; k < shape.count[blank]; ++k) {
        const int from = shape.adjacent[blank][k];
        const int tile = p.at[from];
        if (tile == beam[i].tile) continue;  // straight back
        slide(&p, tile);
        Parts child = beam[i].parts;
        estimate.step(p, tile, from, blank, &child);
        const int h = estimate.value(child);
        if (h == 0) {
          // Home: the way back up the links.
          tiles->assign(1, tile);
          size_t at = i;
          for (int depth = g; depth > 0; --depth) {
            tiles->push_back(links[static_cast<size_t>(depth)][at].tile);
            at = links[static_cast<size_t>(depth)][at].parent;
          }
          std::reverse(tiles->begin(), tiles->end());
          return 1;
        }
        if (g + 1 + h < limit) {
          // The key changes in the slid tile's five bits alone.
          Key key = beam[i].key;
          const uint64_t change = static_cast<uint64_t>(from ^ blank)
                                  << (5 * (tile % (kTiles / 2)));
          (tile < kTiles / 2 ? key.low : key.high) ^= change;
          children.push_back(Child{key, child, static_cast<uint16_t>(h), static_cast<uint16_t>(i),
                                   static_cast<uint8_t>(tile)});
        }
        slide(&p, tile);
      }
    }
    if (children.empty()) return 0;
    std::sort(children.begin(), children.end(), [](const Child& a, const Child& b) {
      if (a.h != b.h) return a.h < b.h;
      return a.key.high != b.key.high ? a.key.high < b.key.high : a.key.low < b.key.low;
    });
    next.clear();
    std::vector<Link> depthLinks;
    for (size_t j = 0; j < children.size() && next.size() < static_cast<size_t>(width); ++j) {
      const Child& c = children[j];
      if (j > 0 && c.key == children[j - 1].key) continue;
      Position position = beam[c.parent].position;
      slide(&position, c.tile);
      next.push_back(Kept{position, c.key, c.parts, c.tile});
      depthLinks.push_back(Link{c.parent, c.tile});
    }
    beam.swap(next);
    links.push_back(std::move(depthLinks));
  }
  return 0;
}

}  // namespace solver_search

#endif
