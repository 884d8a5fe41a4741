// SPDX-License-Identifier: MIT
// Where the tiles of a slide stand while they glide, without drawing: the
// cells a slide covers, the way its tiles go, how far they have gone after
// a time, and which pixels one frame changes. Positions are grid pixels:
// x from the grid's left edge, y from its bottom, 104 x 85 to a cell.
#ifndef TILORA_PUZZLE_GLIDE_PLAN_H
#define TILORA_PUZZLE_GLIDE_PLAN_H

#include "puzzle/board.h"

// How long the tiles of a slide take to travel their one cell; Solve, at
// eight steps a second, makes its next step after they have landed.
constexpr int kGlideMillis = 120;
// The time between two frames of a glide: about the pace of a display.
constexpr int kGlideFrameMillis = 16;

// A rectangle of grid pixels: lower-left pixel and size.
struct GridRect {
  int x;
  int y;
  int width;
  int height;
  bool operator==(const GridRect& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

// One slide's glide: the cells it covers before it (the blank's and the
// moving tiles'), the moving tiles' cells, the way they go (one of dx, dy
// is 1 or -1, the other 0) and how many pixels they travel.
struct GlidePlan {
  GridRect strip;
  GridRect tiles;
  int dx;
  int dy;
  int travel;
};

// The plan of the steps of one slide: the first step's tile moves into the
// blank, each later step's tile into the cell the step before it left, all
// the same way. False for steps that are not such a slide (none, more than
// kMaxPressSteps, cells off the board or not neighbours, turns).
bool GLIDE_PLAN(const BoardStep* steps, int count, GlidePlan* plan);

// How many pixels the tiles have travelled after `elapsedMillis` of a glide
// of `travel` pixels: from 0 at the start, rising, to `travel` at
// kGlideMillis and after.
int GLIDE_OFFSET(long long elapsedMillis, int travel);

// The block a frame's pixels are taken from: the moving tiles with
// `travel` pixels of black behind them (on the side they leave), its size
// and where the tiles lie in it.
struct GlideBlock {
  int width;
  int height;
  int tilesX;
  int tilesY;
};
GlideBlock GLIDE_BLOCK(const GlidePlan& plan);

// What one frame changes when the tiles go on from offset `from` to offset
// `to` (0 <= from <= to <= travel): the tiles where they stand at `to`, and
// the part of the strip they uncovered since `from` (black; no pixels when
// from == to). The two together, `changed`, are the union of the tiles at
// both offsets, and its pixels are those of the frame block (GLIDE_BLOCK)
// from (blockX, blockY) on.
struct GlideFrame {
  GridRect tiles;
  GridRect uncovered;
  GridRect changed;
  int blockX;
  int blockY;
};
GlideFrame GLIDE_CHANGES(const GlidePlan& plan, int from, int to);

#endif
