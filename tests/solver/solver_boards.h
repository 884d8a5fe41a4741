// SPDX-License-Identifier: MIT
// Boards for the solver's tests, beside the shared ones (support/boards.h):
// walks of slides from the solved board, and boards as Play deals them at
// level 10 from a fixed seed.
#ifndef TILORA_TESTS_SOLVER_SOLVER_BOARDS_H
#define TILORA_TESTS_SOLVER_SOLVER_BOARDS_H

#include <initializer_list>
#include <string>
#include <vector>

#include "support/boards.h"

// The board after sliding the tiles in order (each beside the blank).
Board Walked(Board board, std::initializer_list<int> tiles);

// `steps` random slides from the solved board, never straight back, from
// a fixed seed.
Board RandomWalk(unsigned seed, int steps);

// The board Play deals at level 10 when rand() starts from `seed`.
Board LevelTenBoard(unsigned seed);

// A board as one line of tilora-solve's input.
std::string BoardLine(const Board& board);

#endif
