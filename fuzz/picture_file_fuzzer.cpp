// SPDX-License-Identifier: MIT
// Fuzz target: the picture file parser, PICTURE_PARSE, which NEW_LOAD runs on
// the bytes it read of the file the player picked. The input bytes are the
// file's bytes as read (at most kPictureFileCap of them).
//
// Invariants checked after each parse:
// - the outcome is one of loaded, wrong size, not P5 or P6 (bytes are
//   given, so never "not opened");
// - the stream parser, reading the same bytes from a stream, gives the same
//   outcome and the same pixels;
// - on any outcome but loaded, not one byte of the pixel buffer changed;
// - on loaded, a stream shorter than the samples of even a grey picture
//   leaves the last pixel white (samples past the end are 255).
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "picture/picture_file.h"

namespace {

constexpr unsigned char kUntouched = 0x5a;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The game's buffer is PuzzleData, exactly kPictureBytes long; a heap
  // buffer of that size lets AddressSanitizer see any write past its end.
  static unsigned char* const pixels = new unsigned char[kPictureBytes];
  static unsigned char* const untouched = [] {
    auto* bytes = new unsigned char[kPictureBytes];
    memset(bytes, kUntouched, kPictureBytes);
    return bytes;
  }();
  static unsigned char* const streamed = new unsigned char[kPictureBytes];
  if (size > kPictureFileCap) size = kPictureFileCap;  // never more is read
  memcpy(pixels, untouched, kPictureBytes);
  memcpy(streamed, untouched, kPictureBytes);

  const int outcome = PICTURE_PARSE(data, size, pixels);
  {
    MemoryStream in(data, size);
    FUZZ_CHECK(PICTURE_PARSE(in.get(), streamed) == outcome);
  }
  FUZZ_CHECK(memcmp(pixels, streamed, kPictureBytes) == 0);

  switch (outcome) {
    case PICTURE_LOADED:
      if (size < static_cast<size_t>(kPictureBytes / 3)) {
        FUZZ_CHECK(pixels[kPictureBytes - 3] == 255);
        FUZZ_CHECK(pixels[kPictureBytes - 2] == 255);
        FUZZ_CHECK(pixels[kPictureBytes - 1] == 255);
      }
      break;
    case PICTURE_WRONG_SIZE:
    case PICTURE_NOT_P5_OR_P6:
      FUZZ_CHECK(memcmp(pixels, untouched, kPictureBytes) == 0);
      break;
    default:
      FUZZ_CHECK(!"unknown outcome");
  }
  return 0;
}
