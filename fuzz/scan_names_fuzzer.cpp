// SPDX-License-Identifier: MIT
// Fuzz target: the choice and order of a folder's names for the picture
// list, SCAN_SELECT_NAMES, which SCAN_FOR_IMAGES runs on the names that
// readdir gives it, and the characters the list shows for each name. The
// input bytes after the first are the folder's names, each ended by a NUL
// or a "/" byte (neither can stand in a name); the first byte picks the
// collation: even, byte order; odd, C.UTF-8.
//
// Invariants checked after each call:
// - exactly the names that end in "ppm" and do not start with a dot are
//   kept, each as often as it was given, nothing else;
// - they are sorted: by strcoll in the collation, ties in byte order.
//
// And for every name, the characters the list shows for it
// (SCAN_NAME_CHARACTERS, SCAN_NAME_GLYPHS):
// - encoded back (each character in its shortest UTF-8 form, each escaped
//   byte as itself) they give the name's bytes again, so no overlong form
//   and no surrogate is taken for a character;
// - every character is a code point up to U+10FFFF and no surrogate, or an
//   escaped byte of 0x80 and above;
// - the glyphs are the first 20 characters' glyphs, each printable Latin-1
//   or '?'.
#include <locale.h>
#include <string.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "picture/name_glyphs.h"
#include "picture/picture_file.h"

namespace {

bool Matches(const std::string& name) {
  return !name.empty() && name[0] != '.' && name.size() >= 3 &&
         name.compare(name.size() - 3, 3, "ppm") == 0;
}

// Whether a may stand before b in the list.
bool InOrder(const std::string& a, const std::string& b, locale_t collation) {
  if (collation != static_cast<locale_t>(0)) {
    const int order = strcoll_l(a.c_str(), b.c_str(), collation);
    if (order != 0) return order < 0;
  }
  return a <= b;
}

// The bytes the characters stand for: UTF-8 of each code point, the byte
// itself for an escaped byte.
std::string Encode(const std::u32string& characters) {
  std::string bytes;
  for (char32_t c : characters) {
    if (c >= kNameByteEscape + 0x80 && c <= kNameByteEscape + 0xFF) {
      bytes += static_cast<char>(c - kNameByteEscape);
    } else if (c < 0x80) {
      bytes += static_cast<char>(c);
    } else if (c < 0x800) {
      bytes += static_cast<char>(0xC0 | (c >> 6));
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      bytes += static_cast<char>(0xE0 | (c >> 12));
      bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      bytes += static_cast<char>(0xF0 | (c >> 18));
      bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return bytes;
}

void CheckCharacters(const std::string& name) {
  const std::u32string characters = SCAN_NAME_CHARACTERS(name);
  FUZZ_CHECK(Encode(characters) == name);
  for (char32_t c : characters) {
    const bool escaped = c >= kNameByteEscape + 0x80 && c <= kNameByteEscape + 0xFF;
    FUZZ_CHECK(escaped || (c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF)));
  }
  const std::string glyphs = SCAN_NAME_GLYPHS(name, 20);
  FUZZ_CHECK(glyphs.size() == std::min<size_t>(20, characters.size()));
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const unsigned char g = static_cast<unsigned char>(glyphs[i]);
    FUZZ_CHECK(g == SCAN_GLYPH(characters[i]));
    FUZZ_CHECK((g >= 32 && g <= 126) || g >= 160);
    FUZZ_CHECK(g == '?' || g == characters[i]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const locale_t utf8 = newlocale(LC_COLLATE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  if (size == 0) return 0;
  const locale_t collation = (data[0] & 1) != 0 ? utf8 : static_cast<locale_t>(0);

  std::vector<std::string> entries;
  std::string name;
  for (size_t i = 1; i < size; ++i) {
    if (data[i] == 0 || data[i] == '/') {
      if (!name.empty()) entries.push_back(name);
      name.clear();
    } else {
      name += static_cast<char>(data[i]);
    }
  }
  if (!name.empty()) entries.push_back(name);

  const std::vector<std::string> names = SCAN_SELECT_NAMES(entries, "ppm", collation);
  for (const std::string& entry : entries) CheckCharacters(entry);

  std::vector<std::string> expected;
  for (const std::string& entry : entries) {
    if (Matches(entry)) expected.push_back(entry);
  }
  std::vector<std::string> got = names;
  std::sort(expected.begin(), expected.end());
  std::sort(got.begin(), got.end());
  FUZZ_CHECK(got == expected);
  for (size_t i = 1; i < names.size(); ++i) FUZZ_CHECK(InOrder(names[i - 1], names[i], collation));
  return 0;
}
