// SPDX-License-Identifier: MIT
// Fuzz target: the reader of the resume pointer file, PUZZLE_READ_POINTER,
// which PUZZLE_LOAD runs on ".recoverData" into a name buffer of
// kPuzzleNameSize bytes. The input bytes are the whole pointer file.
//
// Invariants checked after each read:
// - the result is 0 exactly when the file's first line (every byte up to
//   the first line feed or the end) is at most kPuzzleNameSize - 1 bytes
//   long, holds no zero byte and no '/', ends in ".puz" and is longer than
//   that ending;
// - no more than kPuzzleNameSize bytes were read;
// - on 0 the buffer holds that line, terminated, and it is a name
//   PUZZLE_NAME_IS_PLAIN takes;
// - nothing is written outside the buffer (AddressSanitizer).
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "savegame/puzzle_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Exactly the game's buffer size, on the heap so that AddressSanitizer
  // sees a write one byte past its end.
  static char* const name = new char[kPuzzleNameSize];
  memset(name, 'u', kPuzzleNameSize);

  int result;
  long read;
  {
    MemoryStream in(data, size);
    result = PUZZLE_READ_POINTER(in.get(), name, kPuzzleNameSize);
    read = ftell(in.get());
  }
  FUZZ_CHECK(read >= 0 && read <= kPuzzleNameSize);

  size_t length = 0;
  while (length < size && data[length] != '\n') ++length;
  static const char kEnding[] = ".puz";
  const size_t ending = sizeof kEnding - 1;
  const bool plain = length > ending && length + 1 <= static_cast<size_t>(kPuzzleNameSize) &&
                     memchr(data, '\0', length) == nullptr &&
                     memchr(data, '/', length) == nullptr &&
                     memcmp(data + length - ending, kEnding, ending) == 0;

  FUZZ_CHECK(result == (plain ? 0 : 1));
  if (plain) {
    FUZZ_CHECK(memcmp(name, data, length) == 0);
    FUZZ_CHECK(name[length] == '\0');
    FUZZ_CHECK(PUZZLE_NAME_IS_PLAIN(name));
  } else {
    FUZZ_CHECK(name[0] == '\0');
  }
  return 0;
}
