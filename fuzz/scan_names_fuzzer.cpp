// Fuzz target: the reader of the listing's words, SCAN_READ_NAMES, which
// SCAN_FOR_IMAGES runs on the output of `ls` into PuzzleNames (kMaxNames
// slots of kNameSize characters). The input bytes are the whole listing.
//
// Invariants checked after each read:
// - the count lies in 0..kMaxNames;
// - every stored name is terminated within its slot (at most 79
//   characters) and holds no white space;
// - slots from the count on are untouched;
// - the names are exactly those of a plain re-reading of the bytes: words
//   split at white space, over-long words skipped, the first kMaxNames kept;
// - the whole stream was read.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "picture/picture_file.h"

namespace {

constexpr char kUntouched = 'u';

// The words the listing holds, as the game must store them.
std::vector<std::string> ExpectedNames(const uint8_t* data, size_t size) {
  std::vector<std::string> names;
  size_t i = 0;
  while (i < size) {
    while (i < size && IsCLocaleSpace(data[i])) ++i;
    const size_t start = i;
    while (i < size && !IsCLocaleSpace(data[i])) ++i;
    const size_t length = i - start;
    if (length == 0 || length > static_cast<size_t>(kNameSize - 1)) continue;
    if (names.size() < static_cast<size_t>(kMaxNames)) {
      names.emplace_back(reinterpret_cast<const char*>(data + start), length);
    }
  }
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The same shape as PuzzleNames, on the heap so that AddressSanitizer sees
  // a write past the last slot.
  static auto* const names = new char[kMaxNames][kNameSize];
  memset(names, kUntouched, sizeof(char[kMaxNames][kNameSize]));

  int count;
  bool wholeStreamRead;
  {
    MemoryStream in(data, size);
    count = SCAN_READ_NAMES(in.get(), names, kMaxNames);
    wholeStreamRead = getc(in.get()) == EOF;
  }

  FUZZ_CHECK(count >= 0 && count <= kMaxNames);
  FUZZ_CHECK(wholeStreamRead);
  const std::vector<std::string> expected = ExpectedNames(data, size);
  FUZZ_CHECK(static_cast<size_t>(count) == expected.size());
  for (int i = 0; i < count; ++i) {
    const char* slot = names[i];
    const std::string& word = expected[i];
    FUZZ_CHECK(memchr(slot, '\0', kNameSize) != nullptr);  // terminated, at most 79 characters
    FUZZ_CHECK(slot[word.size()] == '\0');
    FUZZ_CHECK(memcmp(slot, word.data(), word.size()) == 0);
    for (size_t k = 0; k < word.size(); ++k) FUZZ_CHECK(!IsCLocaleSpace(slot[k]));
  }
  for (int i = count; i < kMaxNames; ++i) {
    for (int k = 0; k < kNameSize; ++k) FUZZ_CHECK(names[i][k] == kUntouched);
  }
  return 0;
}
