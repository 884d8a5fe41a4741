// SPDX-License-Identifier: MIT
// What the controller's operations do to the game's state, apart from the
// drawing: the mode flags, the counters, the level and the picture's name.
// The controller calls these before the drawing routines. None of them
// draws or touches a file, so the whole state table can be tested without
// a window.
// What each operation does is in its comment below and in modes.cpp;
// tests/pure/modes_test.cpp holds the whole state table as cases.
#ifndef TILORA_SHELL_MODES_H
#define TILORA_SHELL_MODES_H

// New: the list opens. Returns true when the list opens over a screen without
// it, whose region must be recorded before the list covers it; false when the
// list is already shown.
bool MODE_NEW();

// The folder was listed, last the index of its last name: the list opens
// scrolled no further than its last full page, also when the folder holds
// fewer names than at the New before. The focus stands on the top row,
// without its outline.
void MODE_LISTED(int last);

// Level + (step 1) or Level - (step -1): the level within 0..10.
void MODE_LEVEL(int step);

// A name of the list was chosen: PuzzleName becomes entry's name.
void MODE_CHOOSE(int entry);

// The chosen picture was read (loaded 1) or not (0); the list is closed.
void MODE_CHOSEN(int loaded);

// Play: the picture is cut up and shuffled into a new game, whose move
// count and move record start at zero. Returns true when a game was in
// progress, whose tiles must be put back into their home cells before the
// cut-up, false when the play area shows the picture whole.
bool MODE_PLAY();

// Load resumed the game of the puzzle file puzzleFileName: the game goes on
// under its picture's name, the file's name without its ".puz" ending (a
// name without that ending, or one too long for PuzzleName, leaves it
// empty, and Save then refuses to save). The list closes and a win ends.
void MODE_LOADED(const char* puzzleFileName);

// Up (step 1) or Down (step -1) scroll the list one name at a time: Up
// while the last name lies below the bottom row, Down while scanStart is
// above 0. A larger step scrolls that many times as far as it can. Returns
// how many names the list moved (0: it stays as it is). The focus moves
// along onto the nearest row shown when it scrolls out of sight.
int MODE_SCROLL(int step);

// A key moved the list's focus to entry (kept within the names listed):
// the list scrolls as Up and Down would until the entry is shown, and the
// outline is shown from now on. Returns how many names the list moved.
int MODE_FOCUS(int entry);

// Cancel: the list closes over the recorded region; the game goes on as it
// was when the list opened.
void MODE_CANCEL();

#endif
