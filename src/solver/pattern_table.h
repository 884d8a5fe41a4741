// SPDX-License-Identifier: MIT
// Pattern tables for the solver's heuristic: for a few tiles (a pattern),
// the fewest steps of those tiles that bring them home from any cells they
// may stand in, the other tiles taken as indistinct. Tables of disjoint
// patterns add up to a lower bound of the steps home. A table is built by
// a breadth-first search over the pattern's placements, one table at a
// time in about five times the table's memory, and kept in a cache
// folder, each file with a version and a checksum that are verified before
// the file is used. Loading and building both stop within moments of a
// stop flag being raised. Pure: no drawing, no game state.
#ifndef TILORA_SOLVER_PATTERN_TABLE_H
#define TILORA_SOLVER_PATTERN_TABLE_H

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/sizes.h"

// The most tiles in one pattern.
constexpr int kMaxPatternTiles = 5;

// The cache file layout's version: a file of another version is rebuilt.
constexpr uint32_t kPatternFileVersion = 1;

// Bytes before the entries in a cache file.
constexpr size_t kPatternFileHeader = 48;

struct PatternTable {
  int count = 0;                     // tiles in the pattern, 1..kMaxPatternTiles
  int tiles[kMaxPatternTiles] = {};  // the tiles (each home in the cell of its number)
  std::vector<uint8_t> entries;      // the fewest steps, by PATTERN_INDEX
};

// The most an entry may be: the deepest entry of the game's patterns is 30;
// a file with a larger one was not made by PATTERN_BUILD.
constexpr int kPatternEntryMost = 80;

// Whether the entries can be those of the table's pattern, by the checks
// that cost little (a pass over the entries, about 30 ms for five tiles):
// as many as PATTERN_SIZE, the home placement's entry 0, and every entry no
// smaller than the sum of its tiles' distances from their home cells (each
// step moves one tile by one cell) and no larger than kPatternEntryMost.
// Then a search's estimate is 0 at home only, and bounded.
bool PATTERN_PLAUSIBLE(const PatternTable& table);

// Entries of a table of `count` tiles: 25 * 24 * ... (count factors).
size_t PATTERN_SIZE(int count);

// The entry of the pattern's tiles standing in cells[0..count-1] (distinct
// cells 0..24, in the order of the pattern's tiles): each cell ranked among
// the cells the earlier tiles left free.
inline size_t PATTERN_INDEX(const uint8_t* cells, int count) {
  size_t index = 0;
  for (int i = 0; i < count; ++i) {
    int rank = cells[i];
    for (int j = 0; j < i; ++j) rank -= cells[j] < cells[i];
    index = index * static_cast<size_t>(kBoardCells - i) + static_cast<size_t>(rank);
  }
  return index;
}

// Builds the entries of table (count and tiles set). The blank starts home
// in cell 24 for the search backwards from home, so the entries are the
// fewest steps of the pattern's tiles on the way to the solved board.
// Besides the entries the build takes a word for each placement (25.5 MB
// for five tiles, given back before the entries are copied out) and its
// queue of states. Returns false, with
// the entries cleared, when `cancel` or `alsoStop` (either may be null) was
// raised (it is looked at every few milliseconds), or when there was no
// memory for the build.
bool PATTERN_BUILD(PatternTable* table, const std::atomic<bool>* cancel,
                   const std::atomic<bool>* alsoStop = nullptr);

// Where PATTERN_LOAD found the entries.
enum class PatternSource {
  kLoaded,         // a cache file that passed every check
  kBuiltAndSaved,  // built, and written into the cache folder
  kBuiltNotSaved,  // built; the folder could not be written (or there is none)
  kCancelled,      // a stop flag was raised during the load or the build
  kFailed,         // no memory for the build
};

// The cache file's name for the table's pattern, e.g. "pattern-0-1-2-5-6.table".
std::string PATTERN_FILE_NAME(const PatternTable& table);

// The table's entries from its file in `folder` when the file is whole,
// of this version and pattern, its checksum matches and PATTERN_PLAUSIBLE
// holds; else builds them
// and writes the file (replacing a damaged one). `folder` (created when
// missing) may be empty: then nothing is read or written. Stopped by
// `cancel` or `alsoStop` (either may be null) within a few milliseconds,
// with the entries cleared and nothing written.
PatternSource PATTERN_LOAD(const std::string& folder, PatternTable* table,
                           const std::atomic<bool>* cancel,
                           const std::atomic<bool>* alsoStop = nullptr);

// The solver's cache folder: $XDG_CACHE_HOME/tilora, or ~/.cache/tilora
// when XDG_CACHE_HOME is unset, empty or not an absolute path; empty when
// neither gives an absolute path.
std::string PATTERN_CACHE_FOLDER();

#endif
