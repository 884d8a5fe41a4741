// The tile grid on the screen: 5 x 5 cells of 104 x 85 pixels whose origin
// is the lower-left pixel inside the play area's panel, (114, 10).
#ifndef TILORA_PUZZLE_GRID_H
#define TILORA_PUZZLE_GRID_H

#include "puzzle/board.h"
#include "shell/shell.h"

// Size of one tile block in bytes, RGB: 26,520.
constexpr int kBlockBytes = kCellWidth * kCellHeight * 3;

inline int GRID_LEFT() { return PLAY_WINDOW.left + 1; }
inline int GRID_BOTTOM() { return PLAY_WINDOW.bottom + 1; }

// Lower-left corner of a cell given by column and screen row.
inline int GRID_X(int column) { return GRID_LEFT() + kCellWidth * column; }
inline int GRID_Y(int screenRow) { return GRID_BOTTOM() + kCellHeight * screenRow; }

// Lower-left corner of a cell 0..24 of the board.
inline int GRID_CELL_X(int cell) { return GRID_X(BOARD_COLUMN(cell)); }
inline int GRID_CELL_Y(int cell) { return GRID_Y(BOARD_SCREEN_ROW(cell)); }

#endif
