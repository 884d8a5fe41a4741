// SPDX-License-Identifier: MIT
#include "puzzle/glide_plan.h"

namespace {

GridRect cellRect(int cell) {
  return GridRect{boardColumn(cell) * kCellWidth, boardScreenRow(cell) * kCellHeight, kCellWidth,
                  kCellHeight};
}

// The smallest rectangle holding both.
GridRect around(const GridRect& a, const GridRect& b) {
  const int left = a.x < b.x ? a.x : b.x;
  const int bottom = a.y < b.y ? a.y : b.y;
  const int right = a.x + a.width > b.x + b.width ? a.x + a.width : b.x + b.width;
  const int top = a.y + a.height > b.y + b.height ? a.y + a.height : b.y + b.height;
  return GridRect{left, bottom, right - left, top - bottom};
}

bool onBoard(int cell) { return cell >= 0 && cell < kBoardCells; }

}  // namespace

bool GLIDE_PLAN(const BoardStep* steps, int count, GlidePlan* plan) {
  if (steps == nullptr || count < 1 || count > kMaxPressSteps) return false;
  const BoardStep& first = steps[0];
  if (!onBoard(first.from) || !onBoard(first.to) || !boardNeighbours(first.from, first.to)) {
    return false;
  }
  const int dx = boardColumn(first.to) - boardColumn(first.from);
  const int dy = boardScreenRow(first.to) - boardScreenRow(first.from);
  GridRect tiles = cellRect(first.from);
  for (int i = 1; i < count; ++i) {
    const BoardStep& s = steps[i];
    if (!onBoard(s.from) || s.to != steps[i - 1].from || !boardNeighbours(s.from, s.to) ||
        boardColumn(s.to) - boardColumn(s.from) != dx ||
        boardScreenRow(s.to) - boardScreenRow(s.from) != dy) {
      return false;
    }
    tiles = around(tiles, cellRect(s.from));
  }
  plan->tiles = tiles;
  plan->strip = around(tiles, cellRect(first.to));
  plan->dx = dx;
  plan->dy = dy;
  plan->travel = dx != 0 ? kCellWidth : kCellHeight;
  return true;
}

int GLIDE_OFFSET(long long elapsedMillis, int travel) {
  if (elapsedMillis <= 0 || travel <= 0) return 0;
  if (elapsedMillis >= kGlideMillis) return travel;
  // Evenly, rounded to the nearest pixel.
  return static_cast<int>((elapsedMillis * travel + kGlideMillis / 2) / kGlideMillis);
}

GlideBlock GLIDE_BLOCK(const GlidePlan& plan) {
  GlideBlock block{plan.tiles.width + (plan.dx != 0 ? plan.travel : 0),
                   plan.tiles.height + (plan.dy != 0 ? plan.travel : 0), 0, 0};
  // The black lies behind the tiles: left of them when they go right,
  // below them when they go up.
  if (plan.dx > 0) block.tilesX = plan.travel;
  if (plan.dy > 0) block.tilesY = plan.travel;
  return block;
}

GlideFrame GLIDE_CHANGES(const GlidePlan& plan, int from, int to) {
  GlideFrame frame{};
  frame.tiles = plan.tiles;
  frame.tiles.x += plan.dx * to;
  frame.tiles.y += plan.dy * to;
  const int moved = to > from ? to - from : 0;
  // The strip behind the tiles, between where their back edge stood at
  // `from` and where it stands at `to`.
  GridRect& u = frame.uncovered;
  if (plan.dx != 0) {
    u = GridRect{0, plan.tiles.y, moved, plan.tiles.height};
    u.x = plan.dx > 0 ? plan.tiles.x + from : plan.tiles.x + plan.tiles.width - to;
  } else {
    u = GridRect{plan.tiles.x, 0, plan.tiles.width, moved};
    u.y = plan.dy > 0 ? plan.tiles.y + from : plan.tiles.y + plan.tiles.height - to;
  }
  frame.changed = around(frame.tiles, u);
  // The black part of the block ends where the tiles begin.
  const GlideBlock block = GLIDE_BLOCK(plan);
  frame.blockX = block.tilesX - (plan.dx > 0 ? moved : 0);
  frame.blockY = block.tilesY - (plan.dy > 0 ? moved : 0);
  return frame;
}
