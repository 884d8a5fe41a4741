// SPDX-License-Identifier: MIT
// The help panel at the bottom left, with one owner: these routines alone
// draw into it, and each records in helpShows (shell.h) what the panel
// shows after it; the rest of the game only reads helpShows. Each one
// presents.
#ifndef TILORA_SHELL_HELP_PANEL_H
#define TILORA_SHELL_HELP_PANEL_H

// Clears the panel, whatever it shows: it shows nothing.
void HELP_CLEAR();

// Clears the panel and writes a one-line note in it ("Not saved").
void HELP_NOTE(const char* note);

// Draws the thumbnail (PuzzleView) into the panel, over what it shows.
void HELP_VIEW();

// Adds a word of the win announcement: step 1 "You ", 2 "are ", 3 "a" on
// one line, 4 "WINNER!" under them; any other step draws nothing.
void HELP_WIN_WORD(int step);

#endif
