// SPDX-License-Identifier: MIT
#include "solver/position.h"

namespace solver_search {

bool isArrangement(const int board[kBoardCells]) {
  bool seen[kBoardCells] = {};
  for (int cell = 0; cell < kBoardCells; ++cell) {
    const int value = board[cell];
    if (value != kBoardBlank && (value < 0 || value >= kTiles)) return false;
    const int slot = value == kBoardBlank ? kBlank : value;
    if (seen[slot]) return false;
    seen[slot] = true;
  }
  return true;
}

bool isSolvable(const int board[kBoardCells]) {
  static_assert(kBoardWidth % 2 == 1, "the parity rule is that of a board of odd width");
  if (!isArrangement(board)) return false;
  int inversions = 0;
  for (int a = 0; a < kBoardCells; ++a) {
    if (board[a] == kBoardBlank) continue;
    for (int b = a + 1; b < kBoardCells; ++b) {
      if (board[b] != kBoardBlank && board[b] < board[a]) ++inversions;
    }
  }
  return inversions % 2 == 0;
}

Position positionOf(const int board[kBoardCells]) {
  Position p;
  for (int cell = 0; cell < kBoardCells; ++cell) {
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
    if (tile < 0 || tile >= kTiles) return false;
    const int blank = p.cellOf[kBlank];
    bool beside = false;
    for (int i = 0; i < g.count[blank]; ++i)
      beside = beside || g.adjacent[blank][i] == p.cellOf[tile];
    if (!beside) return false;
    slide(&p, tile);
  }
  for (int tile = 0; tile <= kTiles; ++tile) {
    if (p.cellOf[tile] != tile) return false;
  }
  return true;
}

}  // namespace solver_search
