// SPDX-License-Identifier: MIT
// Fuzz target: the best counts file's reader, BEST_PARSE, on any bytes.
//
// Invariants checked:
// - no more entries than kept, each with a level of 0..10, a count of at
//   least 1 and a name of 1..kBestMaxName bytes without a line feed, and
//   no two for one picture and level;
// - what BEST_FORMAT writes of them reads back the same, within the size
//   the reader takes;
// - a content that does not start with the header line gives none.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "savegame/best_counts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly size bytes, so that a read past the end is caught.
  char* text = new char[size > 0 ? size : 1];
  if (size > 0) memcpy(text, data, size);
  const std::vector<BestCount> counts = BEST_PARSE(text, size);
  FUZZ_CHECK(counts.size() <= kBestMaxEntries);
  for (size_t i = 0; i < counts.size(); ++i) {
    const BestCount& entry = counts[i];
    FUZZ_CHECK(entry.level >= 0 && entry.level <= 10 && entry.count >= 1);
    FUZZ_CHECK(!entry.picture.empty() && entry.picture.size() <= kBestMaxName);
    FUZZ_CHECK(entry.picture.find('\n') == std::string::npos);
    for (size_t j = 0; j < i; ++j) {
      FUZZ_CHECK(counts[j].level != entry.level || counts[j].picture != entry.picture);
    }
  }
  const std::string header = std::string(kBestHeader) + "\n";
  if (size < header.size() || memcmp(data, header.data(), header.size()) != 0) {
    FUZZ_CHECK(counts.empty());
  }
  const std::string again = BEST_FORMAT(counts);
  if (again.size() <= kBestMaxBytes) {
    const std::vector<BestCount> back = BEST_PARSE(again.data(), again.size());
    FUZZ_CHECK(back.size() == counts.size());
    for (size_t i = 0; i < back.size() && i < counts.size(); ++i) {
      FUZZ_CHECK(back[i].picture == counts[i].picture && back[i].level == counts[i].level &&
                 back[i].count == counts[i].count);
    }
  }
  delete[] text;
  return 0;
}
