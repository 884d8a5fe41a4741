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

// The most bytes a picture's header may take: the magic, three numbers,
// the white space and comments around them and the white space that ends
// it, 16 MiB. Comments of any length a picture program writes fit many
// times over; a header that goes on past this, whatever it holds, is not
// one of a picture (not sized correctly), so that no file, however large,
// keeps the game reading (16 MiB take some 50 ms). The samples never count
// against it: the most a picture file is read for is kPictureFileCap.
constexpr size_t kPictureHeaderCap = static_cast<size_t>(16) << 20;
constexpr size_t kPictureFileCap = kPictureHeaderCap + 2 * static_cast<size_t>(kPictureBytes);

// Parses a binary Netpbm file held in bytes[0 .. size - 1].
//
// The header is the first word (the magic; only "P5" and "P6" are taken,
// and a longer word is neither), then width, height and maximum sample
// value as decimal numbers, then exactly one separator byte, after which
// the samples start. White space, and comments from a "#" to the end of
// their line (a line feed or a carriage return), may stand before the
// magic, after it and before each number, and may be of any length up to
// kPictureHeaderCap for the whole header. A comment also ends a word or a
// number; right after the maximum value it ends the header, its line's
// end being the separator. Any other byte after the maximum value is the
// separator itself. The size is checked before the magic.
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
// first byte there) are stored as 255. Nothing after the samples is read.
// On any other outcome pixels is left untouched.
int PICTURE_PARSE(const unsigned char* bytes, size_t size, unsigned char* pixels);

// The same for a stream: reads the header and then no more than its
// samples (at most kPictureFileCap bytes in all), and parses them.
// PICTURE_NOT_OPENED when in is null or no memory is left.
int PICTURE_PARSE(FILE* in, unsigned char* pixels);

// Reads the picture file name into pixels as PICTURE_PARSE does, without
// ever waiting: the file is opened with DURABLE_OPEN_REGULAR, so only a
// regular file is read (a symbolic link to one too). PICTURE_NOT_OPENED
// when the file cannot be opened or is not a regular file (a folder, a
// FIFO, a device, a socket).
int PICTURE_LOAD_FILE(const char* name, unsigned char* pixels);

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
