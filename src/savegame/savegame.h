// SPDX-License-Identifier: MIT
// Saved games: the puzzle file "<picture>.puz" and the resume pointer
// ".recoverData" in the working directory.
#ifndef TILORA_SAVEGAME_SAVEGAME_H
#define TILORA_SAVEGAME_SAVEGAME_H

#include <cstddef>

#include "shell/sizes.h"

// Writes the game in progress to pictureName + ".puz" and points the resume
// pointer at it, all or nothing: when any step fails, or the name is not
// one the resume pointer can name (empty, or with a line feed), both files
// are left exactly as they were and "Not saved" is shown in the help panel.
// A Save that succeeds takes away a "Not saved" or "Not loaded" note the
// panel shows, and first removes the temporary files that interrupted
// writes left in the working directory.
void PUZZLE_SAVE(const char* pictureName);

// Resumes the game saved last: follows the resume pointer (a plain name
// of the working directory ending in ".puz"), reads and checks the whole
// puzzle file (a game the game could have saved), and only then sets the
// counters, the move record, the level, the board and the thumbnail and
// draws the play area. Returns 0 with the puzzle file's name in loadedName
// (size bytes; kPuzzleNameSize bytes hold any name) when a game was loaded.
// Otherwise returns 1, changes none of that, and shows "Not loaded" in the
// help panel.
int PUZZLE_LOAD(char* loadedName, size_t size);

#endif
