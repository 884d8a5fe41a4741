// SPDX-License-Identifier: MIT
// Deterministic noise for test and benchmark data: no GL, no game, so the
// in-process tests, the end-to-end tests, the importer's tests and the
// benchmark program share it.
#ifndef TILORA_TESTS_SUPPORT_NOISE_H
#define TILORA_TESTS_SUPPORT_NOISE_H

#include <cstddef>
#include <vector>

// Deterministic noise (xorshift): every byte value occurs, zero included,
// and the same seed gives the same bytes.
std::vector<unsigned char> NoiseBytes(size_t count, unsigned int seed);

#endif
