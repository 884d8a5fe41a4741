// SPDX-License-Identifier: MIT
// The name under which a photo's picture is written: one the game's picture
// list takes whole and that a shell passes as one word without quoting.
#ifndef TILORA_IMPORT_PICTURE_NAME_H
#define TILORA_IMPORT_PICTURE_NAME_H

#include <string>

// The longest picture name the game's list holds (its slots have room for
// 79 characters and a terminator).
constexpr size_t kPictureNameMax = 79;

// The picture name for the photo at path: the last component of the path
// without its extension (the part from its last dot), followed by ".ppm".
//
// A name in UTF-8 is first spelt in ASCII (letters lose their accents:
// "Übersee" gives "Ubersee"). Then every run of characters other than the
// ASCII letters, digits, "_", "." and "-" becomes one "-": blanks, which
// the list splits names at, and everything a shell would read as syntax
// ("'", "\"", "$", "*", "(" ...). Dots and dashes are then taken off both
// ends, so that the name is not hidden (".x") and not read as an option
// ("-x"). What is left is cut to fit kPictureNameMax with ".ppm"; when
// nothing is left the name is "picture.ppm".
std::string PICTURE_NAME(const std::string& path);

#endif
