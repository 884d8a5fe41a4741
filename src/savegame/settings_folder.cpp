// SPDX-License-Identifier: MIT
#include "savegame/settings_folder.h"

#include <cstdlib>

// Builds the path from the environment, read anew at each call; a relative XDG_CONFIG_HOME counts
// as unset, not as an error.
std::string SETTINGS_FOLDER() {
  const char* config = getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') {
    return std::string(config) + "/tilora";
  }
  const char* home = getenv("HOME");
  if (home != nullptr && home[0] == '/') {
    return std::string(home) + "/.config/tilora";
  }
  return "";
}
