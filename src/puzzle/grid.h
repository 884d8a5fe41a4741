// The tile grid on the screen: 5 x 5 cells of 104 x 85 pixels whose origin
// is the lower-left pixel inside the play area's panel, (114, 10).
#ifndef TILORA_PUZZLE_GRID_H
#define TILORA_PUZZLE_GRID_H

#include "puzzle/board.h"
#include "shell/layout.h"

inline int GRID_LEFT() { return kGridLeft; }
inline int GRID_BOTTOM() { return kGridBottom; }

// Lower-left corner of a cell given by column and screen row.
inline int GRID_X(int column) { return GRID_LEFT() + kCellWidth * column; }
inline int GRID_Y(int screenRow) { return GRID_BOTTOM() + kCellHeight * screenRow; }

// Lower-left corner of a cell 0..24 of the board.
inline int GRID_CELL_X(int cell) { return GRID_X(BOARD_COLUMN(cell)); }
inline int GRID_CELL_Y(int cell) { return GRID_Y(BOARD_SCREEN_ROW(cell)); }

#endif
