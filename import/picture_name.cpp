// SPDX-License-Identifier: MIT
// Picture names for photos: see picture_name.h.
#include "picture_name.h"

#include <glib.h>

namespace {

constexpr char kExtension[] = ".ppm";
constexpr size_t kExtensionSize = sizeof kExtension - 1;
constexpr char kFallbackStem[] = "picture";
// A cut stem: its start, "-" and at most this much of its last word, in
// kCutStem characters, which leaves room for a number ("-2" ... "-9").
constexpr size_t kLastWordMax = 7;
constexpr size_t kCutStem = kPictureNameMax - kExtensionSize - 2;

bool KEEPS(unsigned char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
         ch == '_' || ch == '.' || ch == '-';
}

bool TRIMS(char ch) { return ch == '.' || ch == '-'; }

bool SEPARATES(char ch) { return ch == '.' || ch == '-' || ch == '_'; }

void trimEnd(std::string* text) {
  while (!text->empty() && TRIMS(text->back())) text->pop_back();
}

// The stem spelt in ASCII where it is valid UTF-8; other bytes stay as
// they are and are replaced below.
std::string asciiStem(const std::string& stem) {
  if (!g_utf8_validate(stem.data(), static_cast<gssize>(stem.size()), nullptr)) return stem;
  gchar* ascii = g_str_to_ascii(stem.c_str(), "C");
  std::string result = ascii ? ascii : stem;
  g_free(ascii);
  return result;
}

// The photo's stem with only the characters kept, trimmed, uncut; empty
// when nothing is left.
std::string photoStem(const std::string& path) {
  std::string base = path;
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  const size_t slash = base.rfind('/');
  if (slash != std::string::npos) base.erase(0, slash + 1);
  const size_t dot = base.rfind('.');
  if (dot != std::string::npos && dot > 0) base.erase(dot);

  std::string stem;
  bool replacing = false;
  for (const char ch : asciiStem(base)) {
    if (KEEPS(static_cast<unsigned char>(ch))) {
      stem += ch;
      replacing = false;
    } else if (!replacing) {
      stem += '-';
      replacing = true;
    }
  }
  size_t first = 0;
  while (first < stem.size() && TRIMS(stem[first])) ++first;
  stem.erase(0, first);
  trimEnd(&stem);
  return stem;
}

// The stem cut to room characters: its start, "-" and the end of its last
// word. A stem that fits is kept whole.
std::string fitStem(const std::string& stem, size_t room) {
  if (stem.size() <= room) return stem;
  size_t wordStart = stem.size();
  while (wordStart > 0 && !SEPARATES(stem[wordStart - 1])) --wordStart;
  size_t wordSize = stem.size() - wordStart;
  const size_t wordMax = std::min(kLastWordMax, room / 2);
  if (wordSize > wordMax) wordSize = wordMax;
  std::string head = stem.substr(0, room - 1 - wordSize);
  trimEnd(&head);
  if (head.empty()) return stem.substr(0, room);
  return head + "-" + stem.substr(stem.size() - wordSize);
}

}  // namespace

std::string PICTURE_NAME(const std::string& path) {
  const std::string stem = photoStem(path);
  if (stem.empty()) return std::string(kFallbackStem) + kExtension;
  const size_t room = kPictureNameMax - kExtensionSize;
  return (stem.size() <= room ? stem : fitStem(stem, kCutStem)) + kExtension;
}

std::string PICTURE_NAME_BEFORE(const std::string& path) {
  std::string stem = photoStem(path);
  const size_t room = kPictureNameMaxBefore - kExtensionSize;
  if (stem.size() > room) stem.resize(room);
  trimEnd(&stem);
  if (stem.empty()) stem = kFallbackStem;
  return stem + kExtension;
}

std::string PICTURE_NAME_NUMBERED(const std::string& name, int number) {
  std::string stem = name;
  if (stem.size() >= kExtensionSize &&
      stem.compare(stem.size() - kExtensionSize, kExtensionSize, kExtension) == 0) {
    stem.erase(stem.size() - kExtensionSize);
  }
  const std::string suffix = "-" + std::to_string(number);
  const size_t room = kPictureNameMax - kExtensionSize - suffix.size();
  return fitStem(stem, room) + suffix + kExtension;
}

std::string PICTURE_NAME_FREE(const std::string& name,
                              const std::function<bool(const std::string&)>& taken) {
  if (!taken(name)) return name;
  for (int number = 2; number <= kPictureNumberMax; ++number) {
    const std::string numbered = PICTURE_NAME_NUMBERED(name, number);
    if (!taken(numbered)) return numbered;
  }
  return std::string();
}
