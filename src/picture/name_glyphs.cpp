// SPDX-License-Identifier: MIT
// Decoding file names for the picture list.
#include "picture/name_glyphs.h"

namespace {

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 character that starts at name[at],
// with its code point in *code; 0 when the byte there starts none.
size_t decodeAt(const std::string& name, size_t at, char32_t* code) {
  const auto byte = [&](size_t k) -> unsigned char {
    return at + k < name.size() ? static_cast<unsigned char>(name[at + k]) : 0;
  };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    *code = lead;
    return 1;
  }
  // The lead byte gives the length and the range the second byte must lie
  // in: that range rules out the overlong forms, the surrogates and what
  // lies above U+10FFFF.
  size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  char32_t value = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
    if (lead == 0xED) high = 0x9F;  // the surrogates U+D800 to U+DFFF
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // overlong below U+10000
    if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return 0;  // a continuation byte, an overlong lead (C0, C1) or F5 to FF
  }
  const unsigned char second = byte(1);
  if (second < low || second > high) return 0;
  value = (value << 6) | (second & 0x3F);
  for (size_t k = 2; k < length; ++k) {
    const unsigned char next = byte(k);
    if (!isContinuation(next)) return 0;
    value = (value << 6) | (next & 0x3F);
  }
  *code = value;
  return length;
}

}  // namespace

std::u32string SCAN_NAME_CHARACTERS(const std::string& name) {
  std::u32string characters;
  size_t at = 0;
  while (at < name.size()) {
    char32_t code = 0;
    const size_t length = decodeAt(name, at, &code);
    if (length == 0) {
      characters.push_back(kNameByteEscape + static_cast<unsigned char>(name[at]));
      ++at;
    } else {
      characters.push_back(code);
      at += length;
    }
  }
  return characters;
}

unsigned char SCAN_GLYPH(char32_t c) {
  if ((c >= 32 && c <= 126) || (c >= 160 && c <= 255)) return static_cast<unsigned char>(c);
  return '?';
}

std::string SCAN_NAME_GLYPHS(const std::string& name, size_t count) {
  const std::u32string characters = SCAN_NAME_CHARACTERS(name);
  std::string glyphs;
  for (size_t i = 0; i < characters.size() && i < count; ++i) {
    glyphs.push_back(static_cast<char>(SCAN_GLYPH(characters[i])));
  }
  return glyphs;
}
