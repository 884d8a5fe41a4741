// SPDX-License-Identifier: MIT
// Boards for the tests, without a window: the solved board, a board with
// two cells exchanged, and the game's shuffle plan carried out.
#ifndef TILORA_TESTS_SUPPORT_BOARDS_H
#define TILORA_TESTS_SUPPORT_BOARDS_H

#include <array>

using Board = std::array<int, 25>;

// Cells 0..23 hold their own numbers, cell 24 the blank.
Board SolvedBoard();

// The board with the values of two cells exchanged.
Board Swapped(Board board, int cellA, int cellB);

// The solved board after the game's shuffle plan for seed and level,
// carried out with boardSwap; *exchanges (when given) receives the
// plan's length, 4 * level plus one when the repair exchange was needed.
Board PlannedShuffle(unsigned seed, int level, int* exchanges = nullptr);

#endif
