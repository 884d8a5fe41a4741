// SPDX-License-Identifier: MIT
// The puzzle file and the resume pointer file as byte streams, apart from
// the window: these functions read and write a PUZZLE_GAME through a stdio
// stream and touch no global state and no GL, so the format can be tested
// and fuzzed on memory streams (fmemopen, open_memstream). PUZZLE_OPEN
// opens the files they read. The readers are bounded: none reads past the
// bytes a valid file of its kind can hold, but for the one byte that tells
// whether a puzzle file goes on after its thumbnail block.
//
// Puzzle file layout, with nothing between the sections and nothing after
// the last:
//   1. number section: movesMade, movesToSolve (N), the first N entries of
//      record column 0, then of column 1, ... column 5, the level, and the
//      25 board cells in board order; each number "%d" and a line feed
//      (28 + 6 * N lines);
//   2. picture block: kPictureBytes raw bytes, 425 rows of 520 RGB pixels,
//      the top row of the play area first;
//   3. thumbnail block: kViewBytes raw bytes, the thumbnail in its memory
//      order.
// Resume pointer file: the puzzle file name and a line feed. The name is
// the whole line, blanks and all, and a plain name of the working
// directory ending in ".puz" (see PUZZLE_NAME_IS_PLAIN).
#ifndef TILORA_SAVEGAME_PUZZLE_FILE_H
#define TILORA_SAVEGAME_PUZZLE_FILE_H

#include <cstddef>
#include <cstdio>

#include "shell/sizes.h"

// The most characters one number of the number section may take, with the
// white space before it and its sign: Save writes at most 12 ("\n" and
// "-2147483648"); a longer number makes the file unreadable.
constexpr int kPuzzleNumberChars = 32;

// Name of the resume pointer file in the working directory.
constexpr const char* kPuzzlePointerName = ".recoverData";

// Everything a puzzle file holds. About 700 kB: allocate it on the heap.
struct PUZZLE_GAME {
  int movesMade;
  int movesToSolve;                           // entries of each record column in use
  int moves[kRecordColumns][kRecordEntries];  // moves[column][entry]
  int difficulty;
  int board[kBoardCells];                // board order, row 0 at the top
  unsigned char picture[kPictureBytes];  // rows of kPictureRowBytes, top row first
  unsigned char view[kViewBytes];        // the thumbnail in memory order
};

// Whether name is one the game reads and writes puzzle files under: a
// plain file name of the working directory (no '/', no line feed, which
// the one-line resume pointer could not hold) that ends in ".puz" and is
// longer than that ending.
bool PUZZLE_NAME_IS_PLAIN(const char* name);

// Builds the puzzle file name, pictureName followed by ".puz", into name.
// Returns 0, or 1 when pictureName is null, the result does not fit in
// size bytes or is not a plain puzzle file name (an empty picture name, or
// one with a '/' or a line feed); name then holds an empty string when
// size > 0.
int PUZZLE_FILE_NAME(const char* pictureName, char* name, size_t size);

// Writes the whole puzzle file for game to file and flushes it. Returns 0
// when every write succeeded, 1 otherwise; also 1, with nothing written,
// when game->movesToSolve lies outside 0..kRecordEntries.
int PUZZLE_WRITE(FILE* file, const PUZZLE_GAME* game);

// Opens name for reading when it is a regular file of its own, through
// DURABLE_OPEN_REGULAR: never waiting (a FIFO or a device is refused before
// anything could block) and never following a symbolic link, so that only
// files of the working directory are read. Returns the stream, or nullptr
// when name cannot be opened or is a folder, a FIFO, a device, a socket or
// a symbolic link.
FILE* PUZZLE_OPEN(const char* name);

// Reads a whole puzzle file from file into game. Returns 0 when the file is
// complete and holds a game the game itself could have saved: every number
// of the number section readable as an int within kPuzzleNumberChars
// characters (white space before it and the byte after it counted),
// movesMade not negative, movesToSolve within 0..kRecordEntries, the level
// within 0..kMaxLevel, the board the tiles 0..23 once each and one blank, a
// line feed right after the 25th board cell, both blocks in full and
// nothing after them, and the cell of the picture block where the board has
// the blank black in every pixel (the game paints the blank's cell black
// and keeps it so). Returns 1 otherwise; game may then hold part of the
// file and must be thrown away. The move record's entries are taken as
// they come. Reads at most one byte past the thumbnail block.
int PUZZLE_READ(FILE* file, PUZZLE_GAME* game);

// Writes the resume pointer line, name and a line feed, and flushes it.
// Returns 0 on success, 1 when a write failed.
int PUZZLE_WRITE_POINTER(FILE* file, const char* name);

// Reads the first line of a resume pointer file, every byte up to the
// first line feed or the end, into name. Returns 0, or 1 when the line
// does not fit in size bytes with its terminator, holds a zero byte, or is
// not a plain puzzle file name (PUZZLE_NAME_IS_PLAIN). Reads at most size
// bytes.
int PUZZLE_READ_POINTER(FILE* file, char* name, size_t size);

// Where row `row` (0 the top) of a cell's block starts in the picture
// block (rows of kPictureRowBytes bytes, top row first); the cell's
// kCellWidth pixels of that row follow as RGB bytes. The blank's cell of a
// saved game is black there.
size_t pictureCellRowStart(int cell, int row);

#endif
