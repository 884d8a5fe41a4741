// SPDX-License-Identifier: MIT
#include "solver/position.h"

namespace solver_search {

// Turns boards into the searches' two-way form, where cellOf and at stay inverse to each other,
// and replays tile lists on it through slide, unchecked in positionsAlong, checked step by step in
// bringsHome.
Position positionOf(const int board[kBoardCells]) {
  Position p;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    // The board's -1 would index cellOf out of bounds, so the blank becomes 24.
    const int tile = board[cell] == kBoardBlank ? kBlank : board[cell];
    p.at[cell] = static_cast<uint8_t>(tile);
    p.cellOf[tile] = static_cast<uint8_t>(cell);
  }
  return p;
}

Position homePosition() {
  Position home;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    home.at[cell] = static_cast<uint8_t>(cell);
    home.cellOf[cell] = static_cast<uint8_t>(cell);
  }
  return home;
}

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

bool bringsHome(const Position& start, const std::vector<int>& tiles) {
  Position p = start;
  const Geometry& g = geometry();
  for (int tile : tiles) {
    // Checked before the tile indexes cellOf; 24, the blank itself, is refused too.
    if (tile < 0 || tile >= kTiles) return false;
    const int blank = p.cellOf[kBlank];
    bool beside = false;
    for (int i = 0; i < g.count[blank]; ++i)
      beside = beside || g.adjacent[blank][i] == p.cellOf[tile];
    // slide swaps tile and blank at any distance, so a jump must be refused here.
    if (!beside) return false;
    slide(&p, tile);
  }
  for (int tile = 0; tile <= kTiles; ++tile) {
    if (p.cellOf[tile] != tile) return false;
  }
  return true;
}

}  // namespace solver_search
