// Saved games: the puzzle file "<picture>.puz" and the resume pointer
// ".recoverData" in the working directory.
#ifndef TILORA_SAVEGAME_SAVEGAME_H
#define TILORA_SAVEGAME_SAVEGAME_H

// Writes the game in progress to pictureName + ".puz" and points the resume
// pointer at it.
void PUZZLE_SAVE(const char* pictureName);

// Resumes the game saved last; changes nothing when it cannot.
void PUZZLE_LOAD();

#endif
