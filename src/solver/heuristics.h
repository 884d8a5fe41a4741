// SPDX-License-Identifier: MIT
// The solver's heuristics: lower bounds of the steps from a position to a
// goal. The Manhattan distance with linear conflicts needs nothing; the
// additive pattern tables (pattern_table.h), looked up on the board and on
// its mirror image, give a far better bound once they are had. Both have
// one shape (start, step, value), which the searches take as a template
// parameter. Pure: no drawing, no game state.
#ifndef TILORA_SOLVER_HEURISTICS_H
#define TILORA_SOLVER_HEURISTICS_H

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "solver/pattern_table.h"
#include "solver/position.h"

namespace solver_search {

constexpr int kPatterns = 5;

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

// Calls use(estimate) with the best estimate toward home the solver has:
// the tables when there are tables, else the Manhattan distance with
// linear conflicts. Returns what use returns.
template <class Use>
auto withHomeEstimate(const Tables* tables, Use&& use) {
  if (tables != nullptr) return use(PatternEstimate(*tables));
  return use(LineEstimate(homePosition()));
}

// The same toward any goal position.
template <class Use>
auto withGoalEstimate(const Tables* tables, const Position& goal, Use&& use) {
  if (tables != nullptr) return use(GoalEstimate(*tables, goal));
  return use(LineEstimate(goal));
}

// The best lower bound the solver knows of the steps that bring a position
// home: the tables' bound when there are tables, else the Manhattan
// distance with linear conflicts.
int lowerBound(const Position& position, const Tables* tables);

}  // namespace solver_search

#endif
