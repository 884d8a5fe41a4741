// SPDX-License-Identifier: MIT
// The tile grid on the screen: 5 x 5 cells of 104 x 85 pixels whose origin
// is the lower-left pixel inside the play area's panel, (114, 10).
#ifndef TILORA_PUZZLE_GRID_H
#define TILORA_PUZZLE_GRID_H

#include "puzzle/board.h"
#include "shell/layout.h"

// Lower-left corner of a cell given by column and screen row.
inline int gridX(int column) { return kGridLeft + kCellWidth * column; }
inline int gridY(int screenRow) { return kGridBottom + kCellHeight * screenRow; }

// Lower-left corner of a cell 0..24 of the board.
inline int gridCellX(int cell) { return gridX(boardColumn(cell)); }
inline int gridCellY(int cell) { return gridY(boardScreenRow(cell)); }

#endif
