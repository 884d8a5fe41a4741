// SPDX-License-Identifier: MIT
// The picture names the importer gives photos: a table of names as players
// have them, and for every one the rules the game's list and a shell need.
#include <gtest/gtest.h>

#include <string>

#include "picture_name.h"

namespace {

struct NameCase {
  const char* photo;
  const char* picture;
};

const NameCase kNameCases[] = {
    {"photo.jpg", "photo.ppm"},
    {"holiday/2023/IMG_0042.JPG", "IMG_0042.ppm"},
    {"/abs/path/shot.heic", "shot.ppm"},
    {"my summer  photo (1).png", "my-summer-photo-1.ppm"},
    {"tab\tand\nnewline.webp", "tab-and-newline.ppm"},
    {"quote's \"and\" $HOME `x` *?[];&|<>!#~%.jpg", "quote-s-and-HOME-x.ppm"},
    {"-rf.jpg", "rf.ppm"},
    {".hidden.png", "hidden.ppm"},
    {"...---.jpg", "picture.ppm"},
    {"archive.tar.gz", "archive.tar.ppm"},
    {"no-extension", "no-extension.ppm"},
    {"already.ppm", "already.ppm"},
    {"\xc3\x9c"
     "bersee Stra\xc3\x9f"
     "e.jpg",
     "Ubersee-Strasse.ppm"},                          // "Übersee Straße"
    {"caf\xe9.jpg", "caf.ppm"},                       // Latin-1, not UTF-8
    {"\xe5\x86\x99\xe7\x9c\x9f.jpg", "picture.ppm"},  // "写真"
    {"trailing-.jpg", "trailing.ppm"},
    {"folder.d/", "folder.ppm"},
    {"", "picture.ppm"},
};

bool AllowedCharacter(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
         ch == '_' || ch == '.' || ch == '-';
}

// What the game's list and a shell need of any picture name.
void ExpectUsableName(const std::string& name) {
  ASSERT_GE(name.size(), 5u) << name;
  EXPECT_LE(name.size(), kPictureNameMax) << name;
  EXPECT_EQ(name.substr(name.size() - 4), ".ppm") << name;
  EXPECT_NE(name[0], '.') << name;
  EXPECT_NE(name[0], '-') << name;
  for (const char ch : name) EXPECT_TRUE(AllowedCharacter(ch)) << name;
}

TEST(PictureNameTest, NamesFromTable) {
  for (const NameCase& c : kNameCases) {
    SCOPED_TRACE(std::string("photo \"") + c.photo + "\"");
    const std::string name = PICTURE_NAME(c.photo);
    EXPECT_EQ(name, c.picture);
    ExpectUsableName(name);
  }
}

// A long name is cut to what the list holds, whatever ends up at the cut.
TEST(PictureNameTest, LongNamesAreCutToTheListsLength) {
  for (const std::string filler : {"a", "a b", "a.", "a-"}) {
    std::string photo;
    while (photo.size() < 300) photo += filler;
    const std::string name = PICTURE_NAME(photo + ".jpg");
    SCOPED_TRACE("filler \"" + filler + "\": " + name);
    ExpectUsableName(name);
    EXPECT_GE(name.size(), kPictureNameMax - 1) << "cut more than needed";
  }
}

}  // namespace
