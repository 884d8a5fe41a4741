// SPDX-License-Identifier: MIT
// The help panel at the bottom left, with one owner: these routines alone
// draw into it, and each records in helpShows (shell.h) what the panel
// shows after it; the rest of the game only reads helpShows. Each one
// presents.
#ifndef TILORA_SHELL_HELP_PANEL_H
#define TILORA_SHELL_HELP_PANEL_H

#include "shell/layout.h"
#include "shell/shell.h"

// Clears the panel, whatever it shows: it shows nothing.
void HELP_CLEAR();

// Clears the panel and writes a one-line note in it ("Not saved").
void HELP_NOTE(const char* note);

// Clears the panel and writes a note of two lines in it ("Finding" / "a
// hint...").
void HELP_NOTE_LINES(const char* first, const char* second);

// What the panel shows, as pixels (its interior, bottom row first) and as
// helpShows: recorded before a note that lasts a while, given back after it.
struct HelpPanelShot {
  unsigned char pixels[kHelpPanel.width * kHelpPanel.height * 3];
  HelpShows shows;
};
void HELP_RECORD(HelpPanelShot* shot);
void HELP_GIVE_BACK(const HelpPanelShot& shot);

// Draws the thumbnail (PuzzleView) into the panel, over what it shows.
void HELP_VIEW();

// Adds a word of the win announcement: step 1 "You ", 2 "are ", 3 "a" on
// one line, 4 "WINNER!" under them; any other step draws nothing.
void HELP_WIN_WORD(int step);

// Clears the panel and writes the count of a game won against its par:
// "102 moves" ("102" alone for a count too wide for the panel), then "par
// 96" when par is 0 or more, then "new best" when `newBest`.
void HELP_WIN_SCORE(int count, int par, bool newBest);

#endif
