// SPDX-License-Identifier: MIT
// Shared pieces of the fuzz targets: a read-only stdio stream over the
// fuzzer's bytes (the game's readers take a FILE*), and a check that stops
// the run as a crash, so that libFuzzer keeps the input.
#ifndef TILORA_FUZZ_FUZZ_SUPPORT_H
#define TILORA_FUZZ_FUZZ_SUPPORT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Stops the run, naming the broken invariant, when cond is false.
#define FUZZ_CHECK(cond)                                                           \
  do {                                                                             \
    if (!(cond)) {                                                                 \
      fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #cond); \
      abort();                                                                     \
    }                                                                              \
  } while (0)

// A read-only memory stream over size bytes, as fopen gives the game a file
// (mode "rb"); the bytes are not copied and not written. Closed on scope exit.
class MemoryStream {
 public:
  MemoryStream(const uint8_t* data, size_t size) {
    static uint8_t empty[1];
    // fmemopen never writes in read mode; an empty input still needs a buffer.
    uint8_t* buffer = size == 0 ? empty : const_cast<uint8_t*>(data);
    stream_ = fmemopen(buffer, size, "rb");
    FUZZ_CHECK(stream_ != nullptr);
  }
  ~MemoryStream() { fclose(stream_); }
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;

  FILE* get() const { return stream_; }

 private:
  FILE* stream_ = nullptr;
};

// The white space of the C locale, which ends a word for the readers.
inline bool IsCLocaleSpace(uint8_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

#endif
