// SPDX-License-Identifier: MIT
// The part of the picture that the blank's home cell (the bottom right)
// covers, which the won game shows there: taken from the picture as it was
// loaded, or, for a game resumed from its file, enlarged from the thumbnail
// kept with it. Takes and returns data; nothing here draws.
#ifndef TILORA_PUZZLE_BLANK_PART_H
#define TILORA_PUZZLE_BLANK_PART_H

#include "shell/sizes.h"

// The blank's home cell of `picture` (kPictureBytes, top row first) as a
// block of kBlockBytes, bottom row first: the pixels the picture showed
// there before the cut-up.
void blankPartFromPicture(const unsigned char* picture, unsigned char* part);

// The same part enlarged from the thumbnail `view` (kViewBytes, bottom row
// first), each pixel between the four thumbnail pixels nearest to where it
// lies in the picture.
void blankPartFromView(const unsigned char* view, unsigned char* part);

#endif
