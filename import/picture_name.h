// SPDX-License-Identifier: MIT
// The name under which a photo's picture is written: one that the game's
// picture list shows whole, that tells photos of similar names apart, and
// that a shell passes as one word without quoting.
#ifndef TILORA_IMPORT_PICTURE_NAME_H
#define TILORA_IMPORT_PICTURE_NAME_H

#include <functional>
#include <string>

// The characters of a name that the game's picture list shows: a picture
// name, ".ppm" included, is never longer.
constexpr size_t kPictureNameMax = 20;

// The longest name earlier importers gave (the list's slots hold 79
// characters): pictures of that length may stand in a folder already.
constexpr size_t kPictureNameMaxBefore = 79;

// The picture name for the photo at path: the last component of the path
// without its extension (the part from its last dot), followed by ".ppm".
//
// A name in UTF-8 is first spelt in ASCII (letters lose their accents:
// "Übersee" gives "Ubersee"). Then every run of characters other than the
// ASCII letters, digits, "_", "." and "-" becomes one "-": blanks, which
// the list splits names at, and everything a shell would read as syntax
// ("'", "\"", "$", "*", "(" ...). Dots and dashes are then taken off both
// ends, so that the name is not hidden (".x") and not read as an option
// ("-x"); when nothing is left the name is "picture.ppm".
//
// A stem that does not fit kPictureNameMax with ".ppm" keeps its start and
// its last word (at most 7 characters of it), joined by "-", 14 characters
// in all: "Summer holiday 2024 - 001.jpg" gives "Summer-hol-001.ppm", and
// a numbered name (PICTURE_NAME_NUMBERED) of it still fits without cutting
// more.
std::string PICTURE_NAME(const std::string& path);

// The name PICTURE_NAME gave before names were cut to what the list shows:
// the same stem cut at kPictureNameMaxBefore characters with ".ppm".
std::string PICTURE_NAME_BEFORE(const std::string& path);

// The name with a number to tell it from others of the same start: "a.ppm"
// and 2 give "a-2.ppm". The stem is cut as PICTURE_NAME cuts it where the
// number would not fit otherwise; the number is always whole. number is
// at least 2.
std::string PICTURE_NAME_NUMBERED(const std::string& name, int number);

// The largest number PICTURE_NAME_FREE tries.
constexpr int kPictureNumberMax = 999;

// The first of name, its numbered names from 2 on, for which taken says
// no; an empty string when all of them up to kPictureNumberMax are taken.
std::string PICTURE_NAME_FREE(const std::string& name,
                              const std::function<bool(const std::string&)>& taken);

#endif
