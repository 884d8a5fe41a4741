// SPDX-License-Identifier: MIT
// The solver: the tiles to slide that bring a board home, without drawing.
// Pure and thread-safe: the game calls it from a worker thread while the
// GLUT thread goes on.
#ifndef TILORA_SOLVER_SOLVER_H
#define TILORA_SOLVER_SOLVER_H

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "shell/sizes.h"

// What a search ended with.
enum class SolveStatus { kFound, kUnsolvable, kCancelled };

// The tiles to slide, in order (tile numbers 0..23, one step each: each named tile stands
// beside the blank when its turn comes), that bring `board` home (tile k in cell k, cell 24
// blank). kFound with an empty list for a solved board; kUnsolvable for a board that is not an
// arrangement of 0..23 and one -1, or whose parity cannot be solved. `cancel` (may be null) is
// polled often: once it reads true the call returns kCancelled within ~10 ms.
//
// With kWait the first call loads or builds the heuristic's tables (cached under
// $XDG_CACHE_HOME/tilora/) and answers on them. With kIfReady it takes them only when they
// are had already (SOLVER_TABLES_READY) and otherwise answers at once, within the same time,
// from a search that needs none (a longer way): a player never waits for the tables.
enum class SolveTables { kWait, kIfReady };
//
// `seconds` above SOLVER_ANSWER_SECONDS (the first answer's time) lets the answer go on
// getting shorter until that many seconds after the call: the first answer is made shorter
// still, never replaced by a longer way, so a longer time never gives a longer way.
SolveStatus SOLVER_SOLVE(const int board[kBoardCells], std::vector<int>* tiles,
                         const std::atomic<bool>* cancel, SolveTables tables = SolveTables::kWait,
                         double seconds = 0);

// The par of a board: a short way home found by a search that counts its nodes instead of
// the time, on one thread, so that the same board always gets the same way (of the same
// length, whatever the machine's load). It needs the tables (loading or building them as
// kWait does): without them, or once `cancel` (may be null) was raised, it gives
// kCancelled and no way. kFound with the way (empty for a solved board), or kUnsolvable.
// Takes a few seconds of one core on a far board.
SolveStatus SOLVER_PAR(const int board[kBoardCells], std::vector<int>* tiles,
                       const std::atomic<bool>* cancel);

// Makes `tiles`, a way home from `board`, shorter for up to `seconds` (the searches that make
// an answer given more time shorter, on the tables when they are had already; without them it
// changes nothing). The way is only ever replaced by a shorter one that brings the board home,
// so a longer time never gives a longer way. *shortest (may be null) tells a way that is as
// short as the tables prove any way can be: nothing more to gain. kCancelled, with `tiles`
// as they were, once `cancel` was raised; kUnsolvable for a board that cannot be solved, and
// kCancelled too for `tiles` that do not bring it home.
SolveStatus SOLVER_IMPROVE(const int board[kBoardCells], std::vector<int>* tiles,
                           const std::atomic<bool>* cancel, double seconds, bool* shortest);

// The time a first answer takes at most, in seconds (on a machine that gives the solver its
// processors).
double SOLVER_ANSWER_SECONDS();

// Whether the tables are had, so that an answer takes them without waiting.
bool SOLVER_TABLES_READY();

// The rest of an earlier answer: when `board` is what `start` becomes after the first k tiles
// of `tiles` (0 <= k <= size), writes tiles k.. into `rest` and returns true; otherwise false.
// Pure and fast (well under 1 ms): the hint follows the path already found without a new search.
bool SOLVER_PATH_REST(const int start[kBoardCells], const std::vector<int>& tiles,
                      const int board[kBoardCells], std::vector<int>* rest);

// The same way with every loop cut out: wherever a tile brings back a board met before on the
// way, the tiles since that board are left out, so that a board stands on the way once at most
// and following it from any of its boards leads home. A way whose tiles do not each stand
// beside the blank is given back as it is. Pure.
std::vector<int> SOLVER_PATH_WITHOUT_LOOPS(const int start[kBoardCells],
                                           const std::vector<int>& tiles);

// Loads or builds the tables ahead of the first hint (optional to call; SOLVER_SOLVE does it
// when needed), in the calling thread. An answer that needs them meanwhile does not wait for
// this call: it is given the tables had so far and goes on loading them itself, and this call
// waits for it. Returns false when they could not be had (the solver then still answers, more
// slowly / less well) or when `cancel` (may be null) was raised: it returns within ~10 ms of
// that (while it waits for an answer that has the work, once SOLVER_WAKE is called), and a
// table half built is neither kept nor cached.
bool SOLVER_PREPARE(const std::atomic<bool>* cancel = nullptr);

// Wakes the calls that wait for another thread's tables, so that those whose cancel flag
// was raised return at once. Call it after raising a flag.
void SOLVER_WAKE();

// The one place where the solver's threads, and the game's threads that run it, are
// started: `work` on a thread of its own. False, with nothing started, when the system
// gives no thread; the caller then does without (the work in its own thread, or not at all).
bool SOLVER_START_THREAD(std::thread* thread, std::function<void()> work);

#endif
