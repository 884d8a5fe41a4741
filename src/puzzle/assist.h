// SPDX-License-Identifier: MIT
// The hint and Solve in the game: the solver searches beside the game on a
// copy of the board, in a thread of its own, while the window goes on
// answering; GLUT timers look for its answer and play Solve's steps.
#ifndef TILORA_PUZZLE_ASSIST_H
#define TILORA_PUZZLE_ASSIST_H

#include "puzzle/assist_plan.h"
#include "shell/sizes.h"

// A key or a press came in: carries out what it means for the hint and
// Solve (assist_plan.h) and returns whether the key or press then goes on
// to do what it does.
bool ASSIST_INPUT(AssistInput input);

// Starts loading (or, with nothing cached, building) the solver's tables in
// a thread of low priority beside the game. Hints meanwhile answer without
// them (and are made shorter on them once they are had); the game's end
// does not wait for the build.
void ASSIST_PREPARE();

// The game ends: every search and the tables' preparing are cancelled and
// their threads joined, within moments. When one would not end in time
// (blocked writing its cache file, or not given the processor), the
// process ends at once with status 0, its output flushed, before any
// static object is destroyed under a running thread.
void ASSIST_END();

// A game was dealt (or resumed): the par of `deal`, the length of the way
// home that the solver's par search finds (SOLVER_PAR), is worked out in a
// thread of the lowest priority, and the par of the game before is
// forgotten (its search cancelled, not waited for). Null: no game, no par.
void ASSIST_PAR_DEAL(const int deal[kBoardCells]);

// The par of the game dealt last, -1 while it is not known (still being
// worked out, the tables missing, or no thread for it).
int ASSIST_PAR();

// Whether a game was dealt or resumed (ASSIST_PAR_DEAL with a deal) and
// not ended since.
bool ASSIST_DEALT();

// Whether a search runs, Solve plays, and the mark is shown.
bool ASSIST_SEARCHING();
bool ASSIST_SOLVING();
bool ASSIST_MARKED();
// The cell the mark outlines, -1 when none is shown.
int ASSIST_MARKED_CELL();
// The mark forgotten without giving its cell back (a game state set anew).
void ASSIST_FORGET_MARK();

// GLUT timer callbacks: value names the search or the Solve they belong
// to, so that those of an ended one do nothing.
void ASSIST_POLL(int value);
void ASSIST_SOLVE_STEP(int value);

#endif
