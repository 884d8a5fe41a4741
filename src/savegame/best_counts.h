// SPDX-License-Identifier: MIT
// The player's best count for each picture and level, kept in one small
// file of the settings folder ("best"): reading it, writing it and the
// count it holds. No GL, no game state. A file that is missing, damaged,
// too large or not one of ours counts as none; nothing about it is ever
// fatal.
#ifndef TILORA_SAVEGAME_BEST_COUNTS_H
#define TILORA_SAVEGAME_BEST_COUNTS_H

#include <cstddef>
#include <string>
#include <vector>

// One picture's best count at one level.
struct BestCount {
  std::string picture;
  int level;
  int count;
};

// The file's first line, which names what it holds and its version.
constexpr const char* kBestHeader = "tilora best counts 1";
// The most entries and bytes the file is read or written with, and the
// longest picture name kept (the saved games' limit).
constexpr size_t kBestMaxEntries = 1000;
constexpr size_t kBestMaxBytes = 64 * 1024;
constexpr size_t kBestMaxName = 255;

// The entries of a file's content: after the header line, one line each,
// "LEVEL COUNT NAME" (LEVEL 0..10, COUNT a positive decimal number, one
// blank between them, NAME the rest of the line). A content without the
// header, or larger than kBestMaxBytes, gives none; a line that is not an
// entry is left out; of two entries for one picture and level the smaller
// count is kept; entries past kBestMaxEntries are left out.
std::vector<BestCount> BEST_PARSE(const char* content, size_t length);

// The content that BEST_PARSE reads back as `counts`.
std::string BEST_FORMAT(const std::vector<BestCount>& counts);

// The best count for the picture and level, 0 when there is none.
int BEST_OF(const std::vector<BestCount>& counts, const std::string& picture, int level);

// Takes `count` for the picture and level when it beats the one kept (or
// none is kept, and there is room). Returns whether it was taken.
bool BEST_TAKE(std::vector<BestCount>* counts, const std::string& picture, int level, int count);

// Reads the file at `path`, length-limited and only when it is a regular
// file; none when it cannot be read.
std::vector<BestCount> BEST_READ(const char* path);

// The file of the settings folder ("" when there is none).
std::string BEST_FILE_PATH();

// A game of `picture` at `level` won in `count` moves: the best kept before
// (0 when none) goes to *before, and the file (its folder made when
// missing) is written when the count beats it. Returns whether the file
// now holds this count.
bool BEST_RECORD(const std::string& picture, int level, int count, int* before);

#endif
