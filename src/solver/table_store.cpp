// SPDX-License-Identifier: MIT
#include "solver/table_store.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>

namespace solver_search {

namespace {

const int kPatternTiles[kPatterns][kMaxPatternTiles] = {
    {0, 1, 2, 5, 6}, {3, 4, 7, 8, 9}, {10, 11, 15, 16, 20}, {12, 13, 14, 17, 18}, {19, 21, 22, 23}};
const int kPatternCounts[kPatterns] = {5, 5, 5, 5, 4};

std::mutex tablesMutex;
// The tables once had, for the callers that do not wait for them.
std::atomic<const Tables*> ready(nullptr);
bool tablesTried = false;
const Tables* tables = nullptr;
// The tables being had: those with entries are whole. A stopped attempt
// leaves them here for the next one to go on from.
Tables* partial = nullptr;
// Callers that need the tables now, waiting for the lock; a holder that
// gives way stops when this is raised.
std::atomic<int> waiting(0);
std::atomic<bool> giveWay(false);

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
  // Another thread may be loading them: wait, but not past a cancel. One
  // that gives way is asked to stop, and goes on when this call is done.
  std::unique_lock<std::mutex> lock(tablesMutex, std::defer_lock);
  if (!givesWay) waiting.fetch_add(1);
  while (!lock.try_lock()) {
    if (!givesWay) giveWay = true;
    if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
      if (!givesWay) waiting.fetch_sub(1);
      *stopped = true;
      return nullptr;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (!givesWay) {
    waiting.fetch_sub(1);
  } else if (!tablesTried && waiting.load() > 0) {
    *stopped = true;  // one that needs them now goes first
    return nullptr;
  }
  if (!tablesTried) {
    giveWay = false;
    tables = makeTables(cancel, givesWay ? &giveWay : nullptr, stopped);
    if (tables != nullptr) ready.store(tables, std::memory_order_release);
    // A stopped attempt is taken up again by the next call.
    tablesTried = !*stopped;
  }
  return tables;
}

const Tables* readyTables() { return ready.load(std::memory_order_acquire); }

}  // namespace solver_search
