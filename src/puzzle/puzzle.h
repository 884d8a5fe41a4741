// SPDX-License-Identifier: MIT
// Puzzle play on the screen: cut-up, shuffle, sliding moves, the win check
// and announcement, and the two hints. The tile images live in the screen
// (the game's own framebuffer, widgets/screen.h); PuzzleBoard only records
// which tile stands where.
#ifndef TILORA_PUZZLE_PUZZLE_H
#define TILORA_PUZZLE_PUZZLE_H

#include "puzzle/board.h"

// Bevels every cell of the shown picture, sets the solved board and paints
// the blank at the bottom right.
void NEW_CUTUP_IMAGE();

// Puts every tile shown in the play area back into its home cell, as
// PuzzleBoard says where each stands, so that the cut-up that follows finds
// the picture whole but for the blank's cell. Does nothing unless the board
// holds each tile once. Draws into the screen without presenting;
// PuzzleBoard is left as it is.
void NEW_RESTORE_IMAGE();

// Four random cell exchanges per level, seeded from the time in seconds
// modulo 42, and one more when the arrangement could not be solved.
void NEW_RANDOMIZE_IMAGE();

// The same shuffle with the random generator seeded from the given seed.
void NEW_RANDOMIZE_SEEDED(unsigned int seed);

// Slides the tiles between the pressed cell, given by its column and
// screen row (0 at the bottom), and the blank, one step at a time; a cell
// off the board moves nothing. With slideAnimation the tiles glide there
// together, as they do for each of the routines below.
void PLAY(int column, int screenRow);

// One new step of a slide: the tile of step.from moves into the blank at
// step.to on the screen and the board, the step is recorded and counted,
// the move display redrawn and the win checked. The steps undo took back
// can no longer be redone.
void PLAY_STEP(BoardStep step);

// Takes the last recorded step back: the tile slides back, the record
// loses its last entry, the count goes down by one, and the screen's play
// area and move display are what they were before that step. Undoing the
// winning step ends the announcement (the help panel cleared). Returns false
// and does nothing when there is nothing to undo.
bool PLAY_UNDO();

// Makes the step undo took back last again, as a step like any other
// (recorded, counted, the win checked). Returns false and does nothing when
// there is nothing to redo.
bool PLAY_REDO();

// Runs when the tiles of a slide stand in their final pixels: right after
// its steps when they are made at once, when the glide lands when they
// glide (glide.h), whatever landed it. The slide's state (board, record,
// counts, move display, win check) changed before; what is to be drawn
// over the tiles after a slide belongs here.
void PLAY_SLIDE_LANDED();

// Paints the 104 x 85 cell with lower-left corner (x, y) black and presents.
void REDRAW_BLANK_PIECE(int x, int y);

// Win check after each step; on a win sets winFlag and starts the
// announcement: the help panel is cleared at once, the words follow on
// timers.
void PLAY_ISWINNER(int column, int screenRow);

// One step of the win announcement, as a GLUT timer callback: while winFlag
// is 1 and value belongs to the latest announcement, clears the help panel
// or adds its next word, presents, and sets the timer of the next step.
// Steps come half a second apart ("You ", "are ", "a", "WINNER!"), and a
// second after "WINNER!" the cycle begins again, until Play, New or Load
// ends the win.
void PLAY_WINNER_STEP(int value);

// After the win announcement has ended (winFlag 0 again: Play, New): when
// the help panel still shows words of it, clears the panel.
void PLAY_WINNER_ENDED();

// The idle callback that main registers: the announcement runs on timers,
// so it removes itself and the event loop sleeps between events.
void PLAY_WINNER();

// Keeps the part of the picture that the blank's home cell covers, which
// the won game shows there: from PuzzleData, for a game dealt from the
// picture shown whole; from PuzzleView, for a game resumed by Load (the
// picture it was dealt from is not at hand then).
void NEW_BLANK_PART_FROM_PICTURE();
void NEW_BLANK_PART_FROM_VIEW();

// Shows the won game's whole picture: the blank's cell, recorded first,
// filled with its part of the picture and bevelled as the tiles are, and
// presented. Called when the last tile goes home; does nothing unless the
// board is solved and the part is kept, or while it is shown.
void PLAY_WIN_PICTURE();

// Whether the whole picture is shown, and the blank's cell given back as
// it was (black) and presented, before a key or press acts; nothing when
// it is not shown. Forgetting it draws nothing (the game's reset) and
// drops the part kept.
bool PLAY_WIN_PICTURE_SHOWN();
void PLAY_WIN_PICTURE_GIVE_BACK();
void PLAY_WIN_PICTURE_FORGET();

// Records the thumbnail of the picture now in the play area.
void NEW_HELPVIEW_RECORD();

// Labels every tile with its number.
void HELP_NUMBER();

#endif
