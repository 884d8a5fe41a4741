// SPDX-License-Identifier: MIT
// Where the game keeps what lasts between runs beside the saved games: the
// player's choices (such as the slide animation) and their best counts.
// No GL, no game state.
#ifndef TILORA_SAVEGAME_SETTINGS_FOLDER_H
#define TILORA_SAVEGAME_SETTINGS_FOLDER_H

#include <string>

// $XDG_CONFIG_HOME/tilora, or ~/.config/tilora when XDG_CONFIG_HOME is
// unset, empty or not an absolute path; empty when neither gives an
// absolute path. The folder is not made here (DURABLE_MAKE_FOLDER makes it
// before a file is written into it).
std::string SETTINGS_FOLDER();

#endif
