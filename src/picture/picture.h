// SPDX-License-Identifier: MIT
// Picture selection: the picture list drawn over the play area, the screen
// region it covers, and the picture file loader.
#ifndef TILORA_PICTURE_PICTURE_H
#define TILORA_PICTURE_PICTURE_H

// Lists the entries of the working directory whose names end in extension
// (and do not start with a dot) into PuzzleNames, replacing the listing
// before: every such name, a folder or a name with blanks as one entry,
// sorted as `ls` sorts in the player's locale. Returns the index of the
// last name (0 when none).
int SCAN_FOR_IMAGES(const char* extension);

// Draws the list frame, the list panel and the Up, Down and Cancel buttons.
void SCAN_WINDOW();

// Clears the list panel and shows up to 18 entries of PuzzleNames from
// first, stopping after the entry last or the list's end. A name shows its
// characters decoded as UTF-8 (Latin-1 ones in their glyph, any other as
// '?'), cut to the characters that fit inside the panel.
void SCAN_FILE_DISPLAY(int first, int last);

// Draws the keyboard focus outline around the row of listFocus, once
// listFocusShown, and takes it from every other row; presents. Does
// nothing before the first key while the list is shown.
void SCAN_FOCUS_DRAW();

// Copies the screen region under the list into RecoverData with one read /
// draws it back with one draw, pixel for pixel where it came from, and
// presents.
void RECOVER_RECORD();
void RECOVER_DRAW();

// Reads a 520 x 425 P6 or P5 file into PuzzleData: 0 loaded, 1 not (the
// error lines are then drawn in the play area and presented).
int NEW_LOAD(const char* fileName);

// Draws PuzzleData into the play area and presents: pixel for pixel what
// points of size 2 at the vertices (left + 1 + column, bottom + 1 + 424 - row)
// of PLAY_WINDOW would leave, one pixel left of and below those vertices,
// and the black outline of the play area over it.
void NEW_DRAW();

#endif
