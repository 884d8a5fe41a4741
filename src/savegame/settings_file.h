// SPDX-License-Identifier: MIT
// The player's choices that last between runs, kept in the small file
// "settings" of the settings folder (settings_folder.h), and the command
// line's word on them for one run. No GL, no game state: the file's bytes
// become settings by a function of its own, tested and fuzzed apart from
// the game.
//
// The file is text: its first line "tilora-settings 1", then one line
// "name value" for each choice ("animation on" or "animation off"), each
// line ended by a line feed; empty lines and lines starting with '#' say
// nothing, and a line of a name this game does not know (a later game's
// choice) is passed over. Anything else (another first line, a value
// that is neither on nor off, a control character, a line cut short, more
// than kSettingsFileMaxBytes) makes the whole file count for nothing: the
// defaults hold.
#ifndef TILORA_SAVEGAME_SETTINGS_FILE_H
#define TILORA_SAVEGAME_SETTINGS_FILE_H

#include <cstddef>
#include <string>

// The longest settings file read; a longer one is not a settings file.
constexpr size_t kSettingsFileMaxBytes = 4096;

// The file's name in the settings folder.
constexpr const char* kSettingsFileName = "settings";

// The choices, with their defaults.
struct Settings {
  bool animation = true;  // a slide's tiles glide to their cells
  bool operator==(const Settings& o) const { return animation == o.animation; }
};

// The settings the bytes of a settings file hold: true and the settings
// read, or false and the defaults for bytes that are not such a file.
bool SETTINGS_PARSE(const char* bytes, size_t length, Settings* settings);

// The whole content of a settings file holding these settings, which
// SETTINGS_PARSE reads back as they are.
std::string SETTINGS_TEXT(const Settings& settings);

// The settings of the file "settings" in `folder` (an absolute path): the
// defaults when the folder is empty, the file is missing, not a regular
// file (a folder, a FIFO, a device: never waited on), unreadable, longer
// than kSettingsFileMaxBytes or not a settings file.
Settings SETTINGS_LOAD(const std::string& folder);

// Writes the settings into the file "settings" in `folder`, making the
// folder first when it is missing, whole or not at all (the durable
// writer). Returns whether the file now holds them.
bool SETTINGS_STORE(const std::string& folder, const Settings& settings);

// Takes every `word` ("--no-animation") out of argv, argc shortened and
// argv[argc] left nullptr; returns whether it was given.
bool SETTINGS_TAKE_WORD(int* argc, char** argv, const char* word);

#endif
