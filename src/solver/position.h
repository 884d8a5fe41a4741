// SPDX-License-Identifier: MIT
// Positions of the 5 x 5 board as the solver's searches keep them, the
// board's shape, and a position packed into a key. Pure: no drawing, no
// game state.
#ifndef TILORA_SOLVER_POSITION_H
#define TILORA_SOLVER_POSITION_H

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "shell/sizes.h"

namespace solver_search {

constexpr int kTiles = kBoardCells - 1;
// The blank's number inside the searches (the board's -1).
constexpr int kBlank = kTiles;

// A board as the searches keep it: the cell of every tile (cellOf[kBlank]
// is the blank's) and the tile in every cell (kBlank for the blank).
struct Position {
  uint8_t cellOf[kBoardCells];
  uint8_t at[kBoardCells];
};

// The position of a board that BOARD_IS_ARRANGEMENT (puzzle/board.h) accepts.
Position positionOf(const int board[kBoardCells]);

// The position after `tile`, which stands beside the blank, slid into it.
inline void slide(Position* position, int tile) {
  const int from = position->cellOf[tile];
  const int to = position->cellOf[kBlank];
  position->at[to] = static_cast<uint8_t>(tile);
  position->at[from] = kBlank;
  position->cellOf[tile] = static_cast<uint8_t>(to);
  position->cellOf[kBlank] = static_cast<uint8_t>(from);
}

// Home: tile k in cell k, the blank in the last cell.
Position homePosition();

// The board's shape: each cell's row, column and neighbours.
struct Geometry {
  uint8_t count[kBoardCells];
  uint8_t adjacent[kBoardCells][4];
  uint8_t row[kBoardCells];
  uint8_t column[kBoardCells];
};

inline const Geometry& geometry() {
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

inline int distance(int cellA, int cellB) {
  const Geometry& g = geometry();
  return std::abs(g.row[cellA] - g.row[cellB]) + std::abs(g.column[cellA] - g.column[cellB]);
}

// A position packed into 120 bits: five bits for the cell of each tile.
struct Key {
  uint64_t low;
  uint64_t high;
  bool operator==(const Key& other) const { return low == other.low && high == other.high; }
};

inline Key keyOf(const Position& p) {
  Key key{0, 0};
  for (int tile = 0; tile < kTiles / 2; ++tile) {
    key.low |= static_cast<uint64_t>(p.cellOf[tile]) << (5 * tile);
    key.high |= static_cast<uint64_t>(p.cellOf[tile + kTiles / 2]) << (5 * tile);
  }
  return key;
}

inline void positionOfKey(const Key& key, Position* p) {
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

inline uint64_t hashOf(const Key& key) {
  uint64_t h = key.low * 0x9E3779B97F4A7C15ULL ^ (key.high + 0x632BE59BD9B4E019ULL);
  h ^= h >> 31;
  h *= 0xD6E8FEB86659FD93ULL;
  return h ^ (h >> 32);
}

// True when the tiles, slid in order from `start`, each stand beside the
// blank in their turn and bring the board home.
bool bringsHome(const Position& start, const std::vector<int>& tiles);

// The positions along a path: positions[k] after the first k tiles.
std::vector<Position> positionsAlong(const Position& start, const std::vector<int>& tiles);

}  // namespace solver_search

#endif
