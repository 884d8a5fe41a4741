// Reading picture files and directory listings from a stream, without any
// drawing: the loader and the picture list call these and draw the outcome.
// Both accept any bytes at all; nothing is written outside the buffers given.
#ifndef TILORA_PICTURE_PICTURE_FILE_H
#define TILORA_PICTURE_PICTURE_FILE_H

#include <cstdio>

#include "shell/sizes.h"

// Outcomes of PICTURE_PARSE.
enum PictureOutcome {
  PICTURE_LOADED = 0,        // header accepted, samples stored
  PICTURE_NOT_OPENED = 1,    // no stream to read
  PICTURE_WRONG_SIZE = 2,    // width not 520 or height not 425 (or unreadable)
  PICTURE_NOT_P5_OR_P6 = 3,  // right size, but the first word is neither P5 nor P6
};

// Reads a binary Netpbm header and its samples from in.
//
// The header is the first word (the magic; any length, only "P5" and "P6"
// are taken), then width, height and maximum sample value as decimal
// numbers, then exactly one separator byte. White space, and comments from
// a "#" to the end of its line, may stand before the magic and before each
// number. The size is checked before the magic.
//
// On PICTURE_LOADED pixels (kPictureBytes, 425 rows of 520 RGB pixels, the
// file's first row first) holds the samples: P6 three bytes a pixel, P5 one
// byte copied into red, green and blue. Samples missing at the end of the
// stream are stored as 255. The maximum sample value is not used.
// On any other outcome pixels is left untouched.
int PICTURE_PARSE(FILE* in, unsigned char* pixels);

// Reads white-space separated words from in until its end, storing them in
// names[0], names[1], ... . At most maxNames words are stored; a word longer
// than kNameSize - 1 characters is skipped whole and not counted; words
// after the first maxNames are read and dropped. Slots not stored keep their
// content. Returns the number of words stored.
int SCAN_READ_NAMES(FILE* in, char names[][kNameSize], int maxNames);

#endif
