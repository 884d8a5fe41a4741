// SPDX-License-Identifier: MIT
// Reading picture files and the names of the working directory, without any
// drawing: the loader and the picture list call these and draw the outcome.
// The parsers accept any bytes at all; nothing is written outside the
// buffers given, and no read goes past the bytes a valid file can hold.
#ifndef TILORA_PICTURE_PICTURE_FILE_H
#define TILORA_PICTURE_PICTURE_FILE_H

#include <locale.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "shell/sizes.h"

// Outcomes of PICTURE_PARSE.
enum PictureOutcome {
  PICTURE_LOADED = 0,        // header accepted, samples stored
  PICTURE_NOT_OPENED = 1,    // no stream or file to read
  PICTURE_WRONG_SIZE = 2,    // width not 520 or height not 425 (or unreadable)
  PICTURE_NOT_P5_OR_P6 = 3,  // right size, but not P5 or P6 or no usable maximum value
};

// The largest maximum sample value: up to 255 a sample is one byte, from
// 256 on two bytes, the most significant first.
constexpr int kPictureMaxValueCap = 65535;

// The most a picture file is read for: a header of up to 4096 bytes (the
// magic, three numbers and any white space and comments around them; far
// more than any picture program writes) and a full set of colour samples
// of two bytes each. Only what a valid picture can use counts: the header
// and one-byte samples are taken from the first kPictureHeaderCap +
// kPictureBytes bytes, two-byte samples from the first kPictureFileCap, so
// a header longer than 4096 bytes leaves its last samples missing (255).
constexpr size_t kPictureHeaderCap = 4096;
constexpr size_t kPictureFileCap = kPictureHeaderCap + 2 * static_cast<size_t>(kPictureBytes);

// Parses a binary Netpbm file held in bytes[0 .. size - 1].
//
// The header is the first word (the magic; only "P5" and "P6" are taken,
// and a longer word is neither), then width, height and maximum sample
// value as decimal numbers, then exactly one separator byte. White space,
// and comments from a "#" to the end of its line, may stand before the
// magic and before each number. The size is checked before the magic.
//
// A P5 or P6 file whose maximum sample value is missing, 0 or above 65535
// is PICTURE_NOT_P5_OR_P6.
//
// On PICTURE_LOADED pixels (kPictureBytes, 425 rows of 520 RGB pixels, the
// file's first row first) holds the samples: P6 three a pixel, P5 one copied
// into red, green and blue. A sample is one byte when the maximum value is
// at most 255, else two bytes, the most significant first; a sample v is
// stored as (v * 255 + max / 2) / max, a sample above the maximum as 255,
// so that with the maximum 255 the bytes are stored as they are. Samples
// missing at the end of the bytes (also a two-byte sample with only its
// first byte there) are stored as 255.
// On any other outcome pixels is left untouched.
int PICTURE_PARSE(const unsigned char* bytes, size_t size, unsigned char* pixels);

// The same for a stream: reads at most kPictureFileCap bytes of it and
// parses them. PICTURE_NOT_OPENED when in is null.
int PICTURE_PARSE(FILE* in, unsigned char* pixels);

// Reads the picture file name into buffer (capacity bytes, at most
// kPictureFileCap are used) without ever waiting: the file is opened
// non-blocking and only a regular file is read, with one bounded read.
// Returns 0 with the number of bytes read in *size, or 1 when the file
// cannot be opened, is not a regular file (a folder, a FIFO, a device, a
// socket) or cannot be read.
int PICTURE_READ_FILE(const char* name, unsigned char* buffer, size_t capacity, size_t* size);

// From the names of a folder's entries, those that the shell pattern
// "*" + extension matches (ending in extension and not starting with a
// dot), sorted as `ls` sorts them: by strcoll in collation (byte order
// when collation is (locale_t) 0), ties in byte order.
std::vector<std::string> SCAN_SELECT_NAMES(std::vector<std::string> entries, const char* extension,
                                           locale_t collation);

// Writes a picture as a binary Netpbm file: the 15-byte header "P5" or
// "P6", "520 425" and "255", each ended by a line feed, then the samples,
// 425 rows of 520 pixels, the top row first, one byte a pixel when grey
// (P5), three (red, green, blue) otherwise (P6). Returns 0 when every
// write succeeded, 1 otherwise.
int PICTURE_WRITE(FILE* file, bool grey, const unsigned char* samples);

#endif
