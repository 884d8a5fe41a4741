// Fuzz target: the reader of the resume pointer file, PUZZLE_READ_POINTER,
// which PUZZLE_LOAD runs on ".recoverData" into a name buffer of
// kPuzzleNameSize bytes. The input bytes are the whole pointer file.
//
// Invariants checked after each read:
// - the result is 0 exactly when the file holds a first word (after any
//   white space) of at most kPuzzleNameSize - 1 bytes that ends before the
//   kPuzzlePointerChars-th byte, so that the byte after it is within the
//   bytes looked at;
// - no more than kPuzzlePointerChars bytes were read;
// - on 0 the buffer holds that word, terminated;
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
  FUZZ_CHECK(read >= 0 && read <= kPuzzlePointerChars);

  size_t start = 0;
  while (start < size && IsCLocaleSpace(data[start])) ++start;
  size_t end = start;
  while (end < size && !IsCLocaleSpace(data[end])) ++end;
  const size_t length = end - start;
  const bool fits = length > 0 && length + 1 <= static_cast<size_t>(kPuzzleNameSize) &&
                    end < static_cast<size_t>(kPuzzlePointerChars);

  FUZZ_CHECK(result == (fits ? 0 : 1));
  if (fits) {
    FUZZ_CHECK(memcmp(name, data + start, length) == 0);
    FUZZ_CHECK(name[length] == '\0');
  }
  return 0;
}
