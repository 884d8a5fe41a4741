// SPDX-License-Identifier: MIT
// The characters of a file name as the picture list shows them, without any
// drawing: names are decoded as UTF-8, and each character becomes the byte
// of its glyph in the 8 x 13 font (Latin-1), or '?' when the font has none.
// Any bytes at all are taken; the file itself is still opened by its bytes.
#ifndef TILORA_PICTURE_NAME_GLYPHS_H
#define TILORA_PICTURE_NAME_GLYPHS_H

#include <cstddef>
#include <string>

// A byte b that is not part of a well-formed UTF-8 character stands in the
// decoded name as the code point kNameByteEscape + b (U+DC80 to U+DCFF, low
// surrogates, which no well-formed UTF-8 character can be).
constexpr char32_t kNameByteEscape = 0xDC00;

// The characters of name, in order: each well-formed UTF-8 character (the
// shortest form only, no surrogates, nothing above U+10FFFF) as its code
// point, each other byte on its own as kNameByteEscape + the byte. Encoding
// the characters back gives name again, byte for byte.
std::u32string SCAN_NAME_CHARACTERS(const std::string& name);

// The glyph that shows code point c in the 8 x 13 font: c itself for the
// printable Latin-1 characters (32 to 126 and 160 to 255), '?' for any
// other character, a control character or a byte escaped as above.
unsigned char SCAN_GLYPH(char32_t c);

// The first count characters of name as glyph bytes, one byte a character:
// what the picture list draws for it.
std::string SCAN_NAME_GLYPHS(const std::string& name, size_t count);

#endif
