// SPDX-License-Identifier: MIT
#include "solver/table_store.h"

#include <unistd.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <string>

namespace solver_search {

namespace {

const int kPatternTiles[kPatterns][kMaxPatternTiles] = {
    {0, 1, 2, 5, 6}, {3, 4, 7, 8, 9}, {10, 11, 15, 16, 20}, {12, 13, 14, 17, 18}, {19, 21, 22, 23}};
const int kPatternCounts[kPatterns] = {5, 5, 5, 5, 4};

// The store's state, under its lock; `changed` is notified whenever a
// build ends, a caller stops needing the tables, or a flag is raised.
std::mutex tablesMutex;
std::condition_variable changed;
bool tablesTried = false;
bool building = false;
const Tables* tables = nullptr;
// The tables once had, for the callers that do not wait for them.
std::atomic<const Tables*> ready(nullptr);
// The tables being had: those with entries are whole. A stopped attempt
// leaves them here for the next one to go on from.
Tables* partial = nullptr;
// Callers that need the tables now; a build by a caller that gives way
// stops when giveWay is raised.
int needing = 0;
std::atomic<bool> giveWay(false);

bool raised(const std::atomic<bool>* flag) {
  return flag != nullptr && flag->load(std::memory_order_relaxed);
}

// Reads or builds the tables one at a time (a table's build takes little
// more memory than the table); nullptr when stopped (*stopped) or when
// there is no memory for them.
Tables* makeTables(const std::atomic<bool>* cancel, const std::atomic<bool>* alsoStop,
                   bool* stopped) {
  if (partial == nullptr) {
    partial = new (std::nothrow) Tables;
    if (partial == nullptr) return nullptr;
    for (int k = 0; k < kPatterns; ++k) {
      PatternTable& table = partial->patterns[k];
      table.count = kPatternCounts[k];
      for (int i = 0; i < table.count; ++i) {
        table.tiles[i] = kPatternTiles[k][i];
        partial->patternOf[table.tiles[i]] = static_cast<uint8_t>(k);
      }
    }
  }
  const std::string folder = PATTERN_CACHE_FOLDER();
  for (PatternTable& table : partial->patterns) {
    if (!table.entries.empty()) continue;
    if (PATTERN_LOAD(folder, &table, cancel, alsoStop) == PatternSource::kCancelled) {
      *stopped = true;
      return nullptr;
    }
  }
  std::unique_ptr<Tables> made(partial);
  partial = nullptr;
  for (const PatternTable& table : made->patterns) {
    if (table.entries.size() != PATTERN_SIZE(table.count)) return nullptr;
  }
  return made.release();
}

}  // namespace

const Tables* loadTables(const std::atomic<bool>* cancel, bool* stopped, bool givesWay) {
  *stopped = false;
  std::unique_lock<std::mutex> lock(tablesMutex);
  if (!givesWay) {
    ++needing;
    giveWay = true;  // a build that gives way stops for this caller
  }
  for (;;) {
    if (tablesTried) break;
    if (raised(cancel)) {
      *stopped = true;
      break;
    }
    // One that gives way builds only while nobody needs the tables now.
    if (building || (givesWay && needing > 0)) {
      changed.wait(lock);
      continue;
    }
    building = true;
    if (givesWay) giveWay = false;
    bool stop = false;
    lock.unlock();
    const Tables* made = makeTables(cancel, givesWay ? &giveWay : nullptr, &stop);
    lock.lock();
    building = false;
    if (!stop) {
      // Whole, or not to be had (no memory): either way tried.
      tables = made;
      tablesTried = true;
      if (made != nullptr) ready.store(made, std::memory_order_release);
    }
    changed.notify_all();
    // A build stopped for one that needs the tables now is taken up again
    // (by that caller, then by this one when still needed).
  }
  if (!givesWay) {
    --needing;
    changed.notify_all();
  }
  return *stopped ? nullptr : tables;
}

void distrustTables(const Tables* bad) {
  std::lock_guard<std::mutex> lock(tablesMutex);
  if (bad == nullptr || bad != tables) return;
  const std::string folder = PATTERN_CACHE_FOLDER();
  for (const PatternTable& table : bad->patterns) {
    if (!folder.empty()) unlink((folder + "/" + PATTERN_FILE_NAME(table)).c_str());
  }
  tables = nullptr;
  tablesTried = false;
  ready.store(nullptr, std::memory_order_release);
}

void wakeWaiters() {
  std::lock_guard<std::mutex> lock(tablesMutex);
  changed.notify_all();
}

const Tables* readyTables() { return ready.load(std::memory_order_acquire); }

}  // namespace solver_search
