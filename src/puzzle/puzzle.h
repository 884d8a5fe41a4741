// Puzzle play on the screen: cut-up, shuffle, sliding moves, the win check
// and announcement, and the two hints. The tile images live in the window's
// colour buffers; PuzzleBoard only records which tile stands where.
#ifndef TILORA_PUZZLE_PUZZLE_H
#define TILORA_PUZZLE_PUZZLE_H

// Bevels every cell of the shown picture, sets the solved board and paints
// the blank at the bottom right.
void NEW_CUTUP_IMAGE();

// Four random cell exchanges per level, seeded from the time in seconds
// modulo 42, and one more when the arrangement could not be solved.
void NEW_RANDOMIZE_IMAGE();

// The same shuffle with the random generator seeded from the given seed.
void NEW_RANDOMIZE_SEEDED(unsigned int seed);

// Slides the tiles between the pressed cell and the blank, one step at a time.
void PLAY(int x, int y);

// Paints the 104 x 85 cell with lower-left corner (x, y) black and presents.
void REDRAW_BLANK_PIECE(int x, int y);

// Win check after each step; on a win sets winFlag and announces.
void PLAY_ISWINNER(int column, int screenRow);

// The idle callback: one three-second announcement while winFlag is 1;
// while it is 0 it removes itself as idle callback (PLAY_ISWINNER puts it
// back on a win), so that the event loop sleeps between events.
void PLAY_WINNER();

// Records the thumbnail of the picture now in the play area.
void NEW_HELPVIEW_RECORD();

// Draws the thumbnail into the help panel.
void HELP_VIEW();

// Labels every tile with its number.
void HELP_NUMBER();

#endif
