// SPDX-License-Identifier: MIT
// The solver's store of pattern tables: read from the cache folder or
// built once for the whole program, shared by every thread. Pure: no
// drawing, no game state.
#ifndef TILORA_SOLVER_TABLE_STORE_H
#define TILORA_SOLVER_TABLE_STORE_H

#include <atomic>

#include "solver/heuristics.h"

namespace solver_search {

// The tables, read from the cache folder or built (and written there) by
// the first call; later calls return the same tables at once. Returns
// nullptr, with *stopped true, when `cancel` was raised during the build
// (or while another thread built them: see wakeWaiters), and nullptr with
// *stopped false when they cannot be had. Thread-safe; the tables live
// until the program ends. A caller that `givesWay` (one preparing them
// ahead of need) builds only while no other caller needs them: one that
// does stops its build and goes on from the tables already had, and the
// one that gave way takes the build up again when it is done (or dropped).
// Waiting threads sleep on a condition variable.
const Tables* loadTables(const std::atomic<bool>* cancel, bool* stopped, bool givesWay = false);

// Wakes the callers waiting in loadTables, so that one whose cancel flag
// was raised returns at once.
void wakeWaiters();

// Tables that gave an answer that does not bring the board home: their
// cache files are removed and the next loadTables builds them again (those
// in use stay valid until the program ends). Nothing when `bad` is not the
// tables had now.
void distrustTables(const Tables* bad);

// The tables when they are had already; else nullptr at once (it never
// loads, builds or waits).
const Tables* readyTables();

}  // namespace solver_search

#endif
