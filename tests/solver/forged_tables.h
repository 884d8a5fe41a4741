// SPDX-License-Identifier: MIT
// Tables made by hand for the solver's tests: a copy of a cache folder
// whose smallest table has other entries under a valid checksum, as only a
// deliberate forgery would have.
#ifndef TILORA_TESTS_SOLVER_FORGED_TABLES_H
#define TILORA_TESTS_SOLVER_FORGED_TABLES_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The forgeries the tests try: every entry 0, every entry 255, random.
struct Forgery {
  const char* name;
  std::function<uint8_t(size_t index)> entry;
};
std::vector<Forgery> Forgeries();

// The file name of the table forged (the 4-tile pattern, quick to make again).
extern const char kForgedTableName[];

// Copies the tables of cache folder `from` (a $XDG_CACHE_HOME) into `to`
// (made as $XDG_CACHE_HOME/tilora), forging the one named kForgedTableName.
// Returns the genuine bytes of that table, empty when the copy failed.
std::string CopyWithForgedTable(const std::string& from, const std::string& to,
                                const Forgery& forgery);

// The whole content of a file (empty when it cannot be read).
std::string FileBytes(const std::string& path);

#endif
