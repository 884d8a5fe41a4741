// SPDX-License-Identifier: MIT
#include "savegame/settings_file.h"

#include <cstring>

#include "savegame/durable_file.h"

namespace {

// Turns the settings into text and back, and carries that text to and from the settings file. A
// load hands the bytes of a size-limited read to the parser; a store builds the whole text first,
// and the durable writer gets it together with writeText. Parsing fills a local copy, so a bad
// line anywhere leaves the caller with the defaults, never with half of the file's choices.
constexpr const char kFirstLine[] = "tilora-settings 1";

// One line's name and value, split at its one blank; false unless both are
// there and every byte is printable ASCII.
bool splitLine(const char* line, size_t length, std::string* name, std::string* value) {
  // length, which no index reaches, stands for "no blank yet". "animation on" has its blank at 9,
  // which gives a 9-byte name and a 2-byte value.
  size_t blank = length;
  for (size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (c < 0x20 || c > 0x7e) return false;
    if (c == ' ') {
      if (blank != length) return false;  // a second blank
      blank = i;
    }
  }
  // Refuses an empty name, an empty value and, as blank then still equals length, a line without a
  // blank.
  if (blank == 0 || blank + 1 >= length) return false;
  name->assign(line, blank);
  value->assign(line + blank + 1, length - blank - 1);
  return true;
}

bool onOrOff(const std::string& value, bool* on) {
  if (value == "on") {
    *on = true;
  } else if (value == "off") {
    *on = false;
  } else {
    return false;
  }
  return true;
}

int writeText(FILE* file, const void* content) {
  const std::string& text = *static_cast<const std::string*>(content);
  return fwrite(text.data(), 1, text.size(), file) == text.size() ? 0 : 1;
}

std::string filePath(const std::string& folder) { return folder + "/" + kSettingsFileName; }

}  // namespace

bool SETTINGS_PARSE(const char* bytes, size_t length, Settings* settings) {
  *settings = Settings{};
  if (bytes == nullptr || length > kSettingsFileMaxBytes) return false;
  Settings read;
  size_t at = 0;
  bool first = true;
  while (at < length) {
    const void* end = memchr(bytes + at, '\n', length - at);
    if (end == nullptr) return false;  // a line cut short
    const size_t lineLength = static_cast<size_t>(static_cast<const char*>(end) - (bytes + at));
    const char* line = bytes + at;
    at += lineLength + 1;
    if (first) {
      // sizeof counts the closing zero byte, hence the - 1. The length is compared first, which
      // keeps memcmp within the line.
      if (lineLength != sizeof kFirstLine - 1 || memcmp(line, kFirstLine, lineLength) != 0) {
        return false;
      }
      first = false;
      continue;
    }
    if (lineLength == 0) continue;
    if (line[0] == '#') {
      // Remarks are looser than choices: tabs and bytes above 0x7e pass, so UTF-8 text may stand
      // in them.
      for (size_t i = 0; i < lineLength; ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c < 0x20 && c != '\t') return false;
      }
      continue;
    }
    std::string name;
    std::string value;
    if (!splitLine(line, lineLength, &name, &value)) return false;
    // An unknown name skips the on/off check, though its line must still split. Of repeated lines
    // the last one wins.
    if (name == "animation" && !onOrOff(value, &read.animation)) return false;
  }
  if (first) return false;  // not even the first line
  *settings = read;
  return true;
}

std::string SETTINGS_TEXT(const Settings& settings) {
  std::string text = kFirstLine;
  text += "\nanimation ";
  text += settings.animation ? "on" : "off";
  text += "\n";
  return text;
}

Settings SETTINGS_LOAD(const std::string& folder) {
  Settings settings;
  if (folder.empty()) return settings;
  std::string bytes;
  if (!DURABLE_READ_SMALL(filePath(folder).c_str(), DurableLinks::kFollow, kSettingsFileMaxBytes,
                          &bytes)) {
    return settings;
  }
  // The result can be dropped: on failure the parser has already put the defaults into settings.
  SETTINGS_PARSE(bytes.data(), bytes.size(), &settings);
  return settings;
}

bool SETTINGS_STORE(const std::string& folder, const Settings& settings) {
  if (folder.empty() || !DURABLE_MAKE_FOLDER(folder.c_str())) return false;
  const std::string path = filePath(folder);
  const std::string text = SETTINGS_TEXT(settings);
  // Holds pointers into path and text, so both must stay alive until DURABLE_WRITE returns.
  const DurableFile file{path.c_str(), writeText, &text};
  return DURABLE_WRITE(file, DurableExisting::kReplace, nullptr) == 0;
}

bool SETTINGS_TAKE_WORD(int* argc, char** argv, const char* word) {
  bool given = false;
  // Starts at 1 to keep the program's name. kept never passes i, so shifting the words down in
  // place overwrites none still to be looked at.
  int kept = 1;
  for (int i = 1; i < *argc; ++i) {
    if (argv[i] != nullptr && strcmp(argv[i], word) == 0) {
      given = true;
    } else {
      argv[kept++] = argv[i];
    }
  }
  if (*argc > 0) {
    *argc = kept;
    argv[kept] = nullptr;
  }
  return given;
}
