// SPDX-License-Identifier: MIT
#include "support/noise.h"

// Steps one xorshift state per byte and keeps bits 24 to 31; seed 0 would stay zero throughout.
std::vector<unsigned char> NoiseBytes(size_t count, unsigned int seed) {
  std::vector<unsigned char> out(count);
  unsigned int state = seed;
  for (unsigned char& b : out) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    b = static_cast<unsigned char>(state >> 24);
  }
  return out;
}
