// SPDX-License-Identifier: MIT
// Fuzz target: the reader of the settings file, SETTINGS_PARSE, which the
// game runs on the bytes of $XDG_CONFIG_HOME/tilora/settings at its start.
// The input bytes are the whole file.
//
// Invariants checked after each read:
// - bytes that are not a settings file give false and the defaults;
// - bytes longer than kSettingsFileMaxBytes are never a settings file;
// - what is read is what the game writes for it: SETTINGS_TEXT of the
//   settings read parses back to the same settings;
// - nothing is read outside the bytes (AddressSanitizer).
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "savegame/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly the input's size, so that a read past it is seen.
  std::vector<char> bytes(data, data + size);
  Settings settings;
  settings.animation = false;
  const bool read = SETTINGS_PARSE(bytes.data(), bytes.size(), &settings);
  if (!read) FUZZ_CHECK(settings == Settings{});
  if (size > kSettingsFileMaxBytes) FUZZ_CHECK(!read);
  if (read) {
    const std::string text = SETTINGS_TEXT(settings);
    Settings again;
    FUZZ_CHECK(SETTINGS_PARSE(text.data(), text.size(), &again));
    FUZZ_CHECK(again == settings);
  }
  return 0;
}
