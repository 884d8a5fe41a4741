// SPDX-License-Identifier: MIT
#include "puzzle/solver_search.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <queue>
#include <string>
#include <thread>

#include "puzzle/pattern_table.h"

namespace solver_search {

constexpr int kPatterns = 5;

namespace {

// ------------------------------------------------------------ the board's shape

struct Geometry {
  uint8_t count[kBoardCells];
  uint8_t adjacent[kBoardCells][4];
  uint8_t row[kBoardCells];
  uint8_t column[kBoardCells];
};

const Geometry& geometry() {
  static const Geometry shape = [] {
    Geometry g{};
    for (int cell = 0; cell < kBoardCells; ++cell) {
      const int row = cell / kBoardWidth;
      const int column = cell % kBoardWidth;
      g.row[cell] = static_cast<uint8_t>(row);
      g.column[cell] = static_cast<uint8_t>(column);
      int n = 0;
      if (row > 0) g.adjacent[cell][n++] = static_cast<uint8_t>(cell - kBoardWidth);
      if (column > 0) g.adjacent[cell][n++] = static_cast<uint8_t>(cell - 1);
      if (column < kBoardWidth - 1) g.adjacent[cell][n++] = static_cast<uint8_t>(cell + 1);
      if (row < kBoardWidth - 1) g.adjacent[cell][n++] = static_cast<uint8_t>(cell + kBoardWidth);
      g.count[cell] = static_cast<uint8_t>(n);
    }
    return g;
  }();
  return shape;
}

int distance(int cellA, int cellB) {
  const Geometry& g = geometry();
  return std::abs(g.row[cellA] - g.row[cellB]) + std::abs(g.column[cellA] - g.column[cellB]);
}

// ------------------------------------------------------------ heuristics

// Manhattan distance with linear conflicts toward any target position: for
// each row (and column), the tiles whose target lies in that row, less the
// most of them that already stand in their targets' order, have to leave
// the row and come back, two steps each.
class LineEstimate {
 public:
  struct Parts {
    int manhattan;
    int conflicts;
    uint8_t line[2 * kBoardWidth];
  };

  explicit LineEstimate(const Position& target) {
    memcpy(targetCell_, target.cellOf, sizeof targetCell_);
  }

  void start(const Position& p, Parts* parts) const {
    parts->manhattan = 0;
    for (int tile = 0; tile < kTiles; ++tile) {
      parts->manhattan += distance(p.cellOf[tile], targetCell_[tile]);
    }
    parts->conflicts = 0;
    for (int line = 0; line < 2 * kBoardWidth; ++line) {
      parts->line[line] = static_cast<uint8_t>(lineConflicts(p, line));
      parts->conflicts += parts->line[line];
    }
  }

  // After `tile` moved from `from` to `to` in p.
  void step(const Position& p, int tile, int from, int to, Parts* parts) const {
    const Geometry& g = geometry();
    parts->manhattan += distance(to, targetCell_[tile]) - distance(from, targetCell_[tile]);
    int lines[2];
    if (g.row[from] == g.row[to]) {
      lines[0] = kBoardWidth + g.column[from];
      lines[1] = kBoardWidth + g.column[to];
    } else {
      lines[0] = g.row[from];
      lines[1] = g.row[to];
    }
    for (int line : lines) {
      const int now = lineConflicts(p, line);
      parts->conflicts += now - parts->line[line];
      parts->line[line] = static_cast<uint8_t>(now);
    }
  }

  int value(const Parts& parts) const { return parts.manhattan + 2 * parts.conflicts; }

 private:
  // Lines 0..4 are the rows, 5..9 the columns.
  int lineConflicts(const Position& p, int line) const {
    const Geometry& g = geometry();
    int keys[kBoardWidth];
    int n = 0;
    for (int i = 0; i < kBoardWidth; ++i) {
      const int cell =
          line < kBoardWidth ? line * kBoardWidth + i : i * kBoardWidth + line - kBoardWidth;
      const int tile = p.at[cell];
      if (tile == kBlank) continue;
      const int target = targetCell_[tile];
      if (line < kBoardWidth ? g.row[target] == line : g.column[target] == line - kBoardWidth) {
        keys[n++] = line < kBoardWidth ? g.column[target] : g.row[target];
      }
    }
    if (n < 2) return 0;
    int longest[kBoardWidth];
    int best = 0;
    for (int i = 0; i < n; ++i) {
      longest[i] = 1;
      for (int j = 0; j < i; ++j) {
        if (keys[j] < keys[i]) longest[i] = std::max(longest[i], longest[j] + 1);
      }
      best = std::max(best, longest[i]);
    }
    return n - best;
  }

  uint8_t targetCell_[kBoardCells];
};

Position homePosition() {
  Position home;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    home.at[cell] = static_cast<uint8_t>(cell);
    home.cellOf[cell] = static_cast<uint8_t>(cell);
  }
  return home;
}

// ------------------------------------------------------------ weighted A*

// A position packed into 120 bits: five bits for the cell of each tile.
struct Key {
  uint64_t low;
  uint64_t high;
  bool operator==(const Key& other) const { return low == other.low && high == other.high; }
};

Key keyOf(const Position& p) {
  Key key{0, 0};
  for (int tile = 0; tile < kTiles / 2; ++tile) {
    key.low |= static_cast<uint64_t>(p.cellOf[tile]) << (5 * tile);
    key.high |= static_cast<uint64_t>(p.cellOf[tile + kTiles / 2]) << (5 * tile);
  }
  return key;
}

void positionOfKey(const Key& key, Position* p) {
  int sum = 0;
  for (int tile = 0; tile < kTiles / 2; ++tile) {
    p->cellOf[tile] = static_cast<uint8_t>((key.low >> (5 * tile)) & 31);
    p->cellOf[tile + kTiles / 2] = static_cast<uint8_t>((key.high >> (5 * tile)) & 31);
    sum += p->cellOf[tile] + p->cellOf[tile + kTiles / 2];
  }
  // The cells add up to 0 + 1 + ... + 24 = 300.
  p->cellOf[kBlank] = static_cast<uint8_t>(300 - sum);
  for (int tile = 0; tile <= kTiles; ++tile) {
    p->at[p->cellOf[tile]] = static_cast<uint8_t>(tile);
  }
}

uint64_t hashOf(const Key& key) {
  uint64_t h = key.low * 0x9E3779B97F4A7C15ULL ^ (key.high + 0x632BE59BD9B4E019ULL);
  h ^= h >> 31;
  h *= 0xD6E8FEB86659FD93ULL;
  return h ^ (h >> 32);
}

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

// ------------------------------------------------------------ improving a path

// The positions along a path: positions[k] after the first k tiles.
std::vector<Position> positionsAlong(const Position& start, const std::vector<int>& tiles) {
  std::vector<Position> positions;
  positions.reserve(tiles.size() + 1);
  positions.push_back(start);
  for (int tile : tiles) {
    Position next = positions.back();
    slide(&next, tile);
    positions.push_back(next);
  }
  return positions;
}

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

}  // namespace

// ------------------------------------------------------------ the interface

Position positionOf(const int board[kBoardCells]) {
  Position p;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    const int tile = board[cell] == kBoardBlank ? kBlank : board[cell];
    p.at[cell] = static_cast<uint8_t>(tile);
    p.cellOf[tile] = static_cast<uint8_t>(cell);
  }
  return p;
}

void slide(Position* position, int tile) {
  const int from = position->cellOf[tile];
  const int to = position->cellOf[kBlank];
  position->at[to] = static_cast<uint8_t>(tile);
  position->at[from] = kBlank;
  position->cellOf[tile] = static_cast<uint8_t>(to);
  position->cellOf[kBlank] = static_cast<uint8_t>(from);
}

// The pattern tables: five disjoint patterns of the 24 tiles,
//
//    A  A  A  B  B
//    A  A  B  B  B
//    C  C  D  D  D
//    C  C  D  D  E
//    C  E  E  E  .
//
// whose entries add up to a lower bound of the steps home. The same tables
// looked up on the board mirrored in its diagonal give the bound of the
// mirrored patterns, a second bound; the larger one counts.
struct Tables {
  PatternTable patterns[kPatterns];
  uint8_t patternOf[kTiles];
};

namespace {

const int kPatternTiles[kPatterns][kMaxPatternTiles] = {
    {0, 1, 2, 5, 6}, {3, 4, 7, 8, 9}, {10, 11, 15, 16, 20}, {12, 13, 14, 17, 18}, {19, 21, 22, 23}};
const int kPatternCounts[kPatterns] = {5, 5, 5, 5, 4};

// The cell mirrored in the diagonal from the top left to the bottom right.
// A tile's number is its home cell, so the same table mirrors tiles too.
constexpr uint8_t mirror(int cell) {
  return static_cast<uint8_t>(cell % kBoardWidth * kBoardWidth + cell / kBoardWidth);
}

// The tables toward a goal position: the goal's tiles renamed after the
// cells they stand in, so that the goal becomes home and the tables apply
// to the renamed board. The renaming is exact when the goal's blank is in
// the bottom right cell. Otherwise a pattern that would name the goal's
// blank cell, and the pattern of 19 21 22 23 (whose home region of the
// blank holds only the bottom right cell), are left out; their tiles, and
// the tile that is to stand in the bottom right cell, count their
// Manhattan distance instead, which adds up with the other patterns.
// With kHome the goal is home, every tile counts in its own pattern, and
// the Manhattan parts are left out at compile time.
template <bool kHome>
class TableEstimate {
 public:
  struct Parts {
    uint8_t direct[kPatterns];
    uint8_t mirrored[kPatterns];
    int16_t manhattanDirect;
    int16_t manhattanMirrored;
  };

  explicit TableEstimate(const Tables& tables) : TableEstimate(tables, homePosition()) {
    static_assert(kHome, "a goal other than home is named");
  }

  TableEstimate(const Tables& tables, const Position& goal) : tables_(tables) {
    memcpy(goalCell_, goal.cellOf, sizeof goalCell_);
    const int blank = goal.cellOf[kBlank];
    for (int k = 0; k < kPatterns; ++k) {
      const PatternTable& table = tables.patterns[k];
      useDirect_[k] = useMirrored_[k] = blank == kBoardCells - 1 || k != kPatterns - 1;
      for (int i = 0; i < table.count; ++i) {
        directTile_[k][i] = goal.at[table.tiles[i]];
        mirroredTile_[k][i] = goal.at[mirror(table.tiles[i])];
        if (directTile_[k][i] == kBlank) useDirect_[k] = false;
        if (mirroredTile_[k][i] == kBlank) useMirrored_[k] = false;
      }
    }
    for (int tile = 0; tile < kTiles; ++tile) {
      const int cell = goal.cellOf[tile];
      directOf_[tile] = -1;
      mirroredOf_[tile] = -1;
      if (cell != kBoardCells - 1) {
        const int k = tables.patternOf[cell];
        if (useDirect_[k]) directOf_[tile] = static_cast<int8_t>(k);
        const int m = tables.patternOf[mirror(cell)];
        if (useMirrored_[m]) mirroredOf_[tile] = static_cast<int8_t>(m);
      }
    }
  }

  void start(const Position& p, Parts* parts) const {
    parts->manhattanDirect = 0;
    parts->manhattanMirrored = 0;
    for (int tile = 0; tile < kTiles && !kHome; ++tile) {
      const int d = distance(p.cellOf[tile], goalCell_[tile]);
      if (directOf_[tile] < 0)
        parts->manhattanDirect = static_cast<int16_t>(parts->manhattanDirect + d);
      if (mirroredOf_[tile] < 0) {
        parts->manhattanMirrored = static_cast<int16_t>(parts->manhattanMirrored + d);
      }
    }
    for (int k = 0; k < kPatterns; ++k) {
      parts->direct[k] = useDirect_[k] ? direct(p, k) : 0;
      parts->mirrored[k] = useMirrored_[k] ? mirrored(p, k) : 0;
    }
  }

  void step(const Position& p, int tile, int from, int to, Parts* parts) const {
    if constexpr (kHome) {
      parts->direct[directOf_[tile]] = direct(p, directOf_[tile]);
      parts->mirrored[mirroredOf_[tile]] = mirrored(p, mirroredOf_[tile]);
      return;
    }
    const int change = distance(to, goalCell_[tile]) - distance(from, goalCell_[tile]);
    const int k = directOf_[tile];
    if (k >= 0) {
      parts->direct[k] = direct(p, k);
    } else {
      parts->manhattanDirect = static_cast<int16_t>(parts->manhattanDirect + change);
    }
    const int m = mirroredOf_[tile];
    if (m >= 0) {
      parts->mirrored[m] = mirrored(p, m);
    } else {
      parts->manhattanMirrored = static_cast<int16_t>(parts->manhattanMirrored + change);
    }
  }

  int value(const Parts& parts) const {
    int a = kHome ? 0 : parts.manhattanDirect;
    int b = kHome ? 0 : parts.manhattanMirrored;
    for (int k = 0; k < kPatterns; ++k) {
      a += parts.direct[k];
      b += parts.mirrored[k];
    }
    return std::max(a, b);
  }

 private:
  uint8_t direct(const Position& p, int k) const {
    const PatternTable& table = tables_.patterns[k];
    uint8_t cells[kMaxPatternTiles];
    for (int i = 0; i < table.count; ++i) cells[i] = p.cellOf[directTile_[k][i]];
    return table.entries[PATTERN_INDEX(cells, table.count)];
  }

  uint8_t mirrored(const Position& p, int k) const {
    const PatternTable& table = tables_.patterns[k];
    uint8_t cells[kMaxPatternTiles];
    for (int i = 0; i < table.count; ++i) cells[i] = mirror(p.cellOf[mirroredTile_[k][i]]);
    return table.entries[PATTERN_INDEX(cells, table.count)];
  }

  const Tables& tables_;
  uint8_t goalCell_[kBoardCells];
  // The real tiles looked up for each pattern's tiles, on the board and on
  // its mirror image.
  uint8_t directTile_[kPatterns][kMaxPatternTiles];
  uint8_t mirroredTile_[kPatterns][kMaxPatternTiles];
  bool useDirect_[kPatterns];
  bool useMirrored_[kPatterns];
  // The pattern that counts each real tile (-1: its Manhattan distance).
  int8_t directOf_[kTiles];
  int8_t mirroredOf_[kTiles];
};

// The tables toward home, and toward any goal position.
using PatternEstimate = TableEstimate<true>;
using GoalEstimate = TableEstimate<false>;

}  // namespace

namespace {

std::mutex tablesMutex;
bool tablesTried = false;
const Tables* tables = nullptr;
// The tables being had: those with entries are whole. A stopped attempt
// leaves them here for the next one to go on from.
Tables* partial = nullptr;
// Callers that need the tables now, waiting for the lock; a holder that
// gives way stops when this is raised.
std::atomic<int> waiting(0);
std::atomic<bool> giveWay(false);

// Reads or builds the tables one at a time (a table's build takes little
// more memory than the table); nullptr when stopped (*stopped) or when
// there is no memory for them.
Tables* makeTables(const std::atomic<bool>* cancel, const std::atomic<bool>* alsoStop,
                   bool* stopped) {
  if (partial == nullptr) {
    partial = new (std::nothrow) Tables;
    if (partial == nullptr) return nullptr;
    for (int k = 0; k < kPatterns; ++k) {
      PatternTable& table = partial->patterns[k];
      table.count = kPatternCounts[k];
      for (int i = 0; i < table.count; ++i) {
        table.tiles[i] = kPatternTiles[k][i];
        partial->patternOf[table.tiles[i]] = static_cast<uint8_t>(k);
      }
    }
  }
  const std::string folder = PATTERN_CACHE_FOLDER();
  for (PatternTable& table : partial->patterns) {
    if (!table.entries.empty()) continue;
    if (PATTERN_LOAD(folder, &table, cancel, alsoStop) == PatternSource::kCancelled) {
      *stopped = true;
      return nullptr;
    }
  }
  std::unique_ptr<Tables> made(partial);
  partial = nullptr;
  for (const PatternTable& table : made->patterns) {
    if (table.entries.size() != PATTERN_SIZE(table.count)) return nullptr;
  }
  return made.release();
}

}  // namespace

const Tables* loadTables(const std::atomic<bool>* cancel, bool* stopped, bool givesWay) {
  *stopped = false;
  // Another thread may be loading them: wait, but not past a cancel. One
  // that gives way is asked to stop, and goes on when this call is done.
  std::unique_lock<std::mutex> lock(tablesMutex, std::defer_lock);
  if (!givesWay) waiting.fetch_add(1);
  while (!lock.try_lock()) {
    if (!givesWay) giveWay = true;
    if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
      if (!givesWay) waiting.fetch_sub(1);
      *stopped = true;
      return nullptr;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (!givesWay) {
    waiting.fetch_sub(1);
  } else if (!tablesTried && waiting.load() > 0) {
    *stopped = true;  // one that needs them now goes first
    return nullptr;
  }
  if (!tablesTried) {
    giveWay = false;
    tables = makeTables(cancel, givesWay ? &giveWay : nullptr, stopped);
    // A stopped attempt is taken up again by the next call.
    tablesTried = !*stopped;
  }
  return tables;
}

int lowerBound(const Position& position, const Tables* tables) {
  const LineEstimate lines(homePosition());
  LineEstimate::Parts parts;
  lines.start(position, &parts);
  int bound = lines.value(parts);
  if (tables != nullptr) {
    const PatternEstimate patterns(*tables);
    PatternEstimate::Parts patternParts;
    patterns.start(position, &patternParts);
    bound = std::max(bound, patterns.value(patternParts));
  }
  return bound;
}

bool solveOptimally(const Position& start, const Tables* tables, Budget* budget,
                    std::vector<int>* tiles) {
  if (tables != nullptr) {
    const PatternEstimate estimate(*tables);
    DeepeningSearch<PatternEstimate> search(estimate, budget);
    return search.run(start, 1 << 16, tiles) == 1;
  }
  const LineEstimate estimate(homePosition());
  DeepeningSearch<LineEstimate> search(estimate, budget);
  return search.run(start, 1 << 16, tiles) == 1;
}

int provenBound(const Position& start, const Tables* tables, Budget* budget, bool* exact) {
  std::vector<int> way;
  long proven = 0;
  int result = 0;
  if (tables != nullptr) {
    const PatternEstimate estimate(*tables);
    DeepeningSearch<PatternEstimate> search(estimate, budget);
    result = search.run(start, 1 << 16, &way);
    proven = search.proven();
  } else {
    const LineEstimate estimate(homePosition());
    DeepeningSearch<LineEstimate> search(estimate, budget);
    result = search.run(start, 1 << 16, &way);
    proven = search.proven();
  }
  *exact = result == 1;
  if (*exact) return static_cast<int>(way.size());
  // Every step moves the blank by one cell, so every way home has the
  // parity of the blank's distance from its home cell.
  const int parity = distance(start.cellOf[kBlank], kBoardCells - 1) & 1;
  int bound = static_cast<int>(std::max(proven, static_cast<long>(lowerBound(start, tables))));
  if ((bound & 1) != parity) ++bound;
  return bound;
}

int solveBetween(const Position& from, const Position& to, const Tables* tables, int maxLength,
                 Budget* budget, std::vector<int>* tiles) {
  if (tables != nullptr) {
    const GoalEstimate estimate(*tables, to);
    DeepeningSearch<GoalEstimate> search(estimate, budget);
    return search.run(from, maxLength, tiles);
  }
  const LineEstimate estimate(to);
  DeepeningSearch<LineEstimate> search(estimate, budget);
  return search.run(from, maxLength, tiles);
}

namespace {

// The nodes of the first search on the tables (it ends far sooner on
// nearly every board), of each later one with a smaller weight, and the
// longest way searched.
constexpr long kFirstNodes = 3000000;
constexpr int kSecondNodes = 4000000;
constexpr int kLongestWay = 400;

// The share of the time to the deadline the first weighted searches may
// take before the greedy search, which always finds a way in a few
// milliseconds, takes over.
constexpr int kFirstShare = 2;  // one half

// The windows searched again, and the nodes each may take.
constexpr int kWindowLengths[] = {16, 22, 28, 34, 40, 48};
constexpr long kWindowNodes = 300000;

struct Weight {
  int num;
  int den;
  int nodes;
};

// The weights of the searches that shorten the first way, each bounded by
// the shortest way either thread has found so far: the solver's own
// thread and the helper take turns down two ladders of weights.
constexpr Weight kMainWeights[] = {{3, 2, kSecondNodes}, {4, 3, kSecondNodes}};
constexpr Weight kHelperWeights[] = {{8, 5, kSecondNodes}, {7, 5, kSecondNodes}};

// The first way home: weighted A* with a weight that grows until a way
// turns up within the node limit or the deadline; the last weight,
// greedy, always finds one and only the cancel flag stops it. False when
// cancelled.
template <class Estimate>
bool firstWay(const Position& start, const Estimate& estimate, const std::vector<Weight>& weights,
              Budget::Clock::time_point deadline, Budget* budget, std::vector<int>* tiles) {
  for (size_t k = 0; k < weights.size(); ++k) {
    const Weight& weight = weights[k];
    const bool last = k + 1 == weights.size();
    Budget first(budget->cancelFlag(), last ? Budget::Clock::time_point::max() : deadline);
    const int result =
        weightedSearch(start, estimate, weight.num, weight.den, weight.nodes, &first, tiles);
    if (result == 1) return true;
    if (first.cancelled()) return false;
  }
  return false;
}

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
      static const std::vector<Weight> kWeights = {{2, 1, 300000}, {4, 1, 300000}, {1, 0, 1 << 30}};
      found = firstWay(start, estimate, kWeights, firstDeadline, budget, tiles);
    }
  } else {
    static const std::vector<Weight> kWeights = {
        {2, 1, 300000}, {3, 1, 300000}, {6, 1, 300000}, {1, 0, 1 << 30}};
    found = firstWay(start, LineEstimate(homePosition()), kWeights, firstDeadline, budget, tiles);
  }
  if (!found) return false;

  // Shorter within what is left, on two threads when a second one can be
  // had: one searches again with smaller weights (3/2, then 4/3), then
  // windows over its way; the other windows over the first way, then
  // searches again with weights 8/5 and 7/5, then windows again. Every
  // search again is bounded by the shortest way either has found so far.
  // The shorter way counts.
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
  try {
    helper = std::thread([&] {
      shortenAllWindows(start, tables, &second, &windowed);
      publish(&shortest, static_cast<int>(windowed.size()));
      for (const Weight& weight : kHelperWeights) {
        shortenWeighted(start, *tables, weight, &second, &windowed, &shortest);
      }
      shortenAllWindows(start, tables, &second, &windowed);
    });
  } catch (...) {
    windowed.clear();
  }
  for (const Weight& weight : kMainWeights) {
    shortenWeighted(start, *tables, weight, budget, tiles, &shortest);
  }
  if (!helper.joinable()) {
    for (const Weight& weight : kHelperWeights) {
      shortenWeighted(start, *tables, weight, budget, tiles, &shortest);
    }
  }
  shortenAllWindows(start, tables, budget, tiles);
  if (helper.joinable()) {
    helper.join();
    if (!windowed.empty() && windowed.size() < tiles->size()) *tiles = windowed;
  }
  return !budget->cancelled();
}

}  // namespace solver_search
