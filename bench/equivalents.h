// Faster routines that put exactly the same bytes into memory or the same
// pixels on the screen as some of the game's routines, and the checks that
// compare the two results byte for byte and pixel for pixel. They exist to
// measure what the game's way of doing things costs; the game does not use
// them.
#ifndef TILORA_BENCH_EQUIVALENTS_H
#define TILORA_BENCH_EQUIVALENTS_H

#include <string>
#include <vector>

#include "bench_support.h"

namespace bench {

// Reads a binary Netpbm picture with one fread of the whole file and parses
// it in memory, by the rules of the game's loader, into picture (kPictureBytes,
// top row first). Returns 0 when the picture counts as loaded, 1 otherwise.
int FastLoad(const char* fileName, unsigned char* picture);

// Image of a region of w x h pixels drawn by the game as points of size 2
// from `rgb` (rows from the bottom), as one (w + 1) x (h + 1) image whose
// lower-left pixel lies one pixel left of and below the region: each point
// of size 2 at (x, y) covers the pixels x - 1 .. x and y - 1 .. y, and the
// point drawn last over a pixel is the one up and to the right of it.
Bytes PointsAsImage(const unsigned char* rgb, int w, int h);

// NEW_DRAW's result on screen from one glDrawPixels of the picture in
// PuzzleData, the same outline and the same present.
void FastPictureDraw();

// RECOVER_DRAW's result on screen from one glDrawPixels of RecoverData and
// the same present.
void FastRecoverDraw();

// PUZZLE_SAVE's files with the play area read by one glReadPixels instead of
// one per row. Returns 0 on success.
int FastSave(const char* pictureName);

// PUZZLE_LOAD's result with the play area drawn by one glDrawPixels instead
// of one per row.
void FastLoadGame();

// The names that SCAN_FOR_IMAGES("ppm") lists, read in this process: the
// working directory's entries whose names end in "ppm" (hidden ones left
// out, as the shell's * leaves them out), sorted by their bytes.
std::vector<std::string> ListPictures();

// One finding of a check.
struct CheckResult {
  std::string what;    // what was compared with what
  std::string result;  // what the comparison found
  bool identical;
  bool claimed = true;  // false for comparisons that only inform (expected to differ)
};

// Runs every comparison and returns the findings. Leaves the screen and the
// game's globals changed: callers set up what they need afterwards.
std::vector<CheckResult> RunEquivalenceChecks();

}  // namespace bench

#endif
