// SPDX-License-Identifier: MIT
// The picture names the importer gives photos: a table of names as players
// have them, and for every one the rules the game's list and a shell need;
// numbered names, and the first free one.
#include <gtest/gtest.h>

#include <set>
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
    {"my summer  photo (1).png", "my-summer-ph-1.ppm"},
    {"tab\tand\nnewline.webp", "tab-and-newline.ppm"},
    {"quote's \"and\" $HOME `x` *?[];&|<>!#~%.jpg", "quote-s-and-x.ppm"},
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
    // Names the list would cut alike keep their start and their last word.
    {"Summer holiday 2024 - 001.jpg", "Summer-hol-001.ppm"},
    {"Summer holiday 2024 - 002.png", "Summer-hol-002.ppm"},
    {"Beach-Holiday-2024.ppm", "Beach-Hol-2024.ppm"},
    {"IMG_20240812_153012.jpg", "IMG_202-153012.ppm"},
    {"abcdefghijklmnop.jpg", "abcdefghijklmnop.ppm"},  // 20 with ".ppm": whole
    {"abcdefghijklmnopq.jpg", "abcdef-klmnopq.ppm"},
    {"abcdefghijklmnopqrstuvwxyz.png", "abcdef-tuvwxyz.ppm"},
    {"Holiday 2024 - the last wordthatgoeson.jpg", "Holida-tgoeson.ppm"},
    {"trip... -- __the end.jpg", "trip-end.ppm"},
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

// A long name is cut to what the list shows, whatever ends up at the cut,
// and no shorter than its start and last word need; the name earlier
// importers gave is cut to what the list's slots hold.
TEST(PictureNameTest, LongNamesAreCutToTheListsLength) {
  for (const std::string filler : {"a", "a b", "a.", "a-", "ab_"}) {
    std::string photo;
    while (photo.size() < 300) photo += filler;
    const std::string name = PICTURE_NAME(photo + ".jpg");
    SCOPED_TRACE("filler \"" + filler + "\": " + name);
    ExpectUsableName(name);
    EXPECT_GE(name.size(), kPictureNameMax - 4) << "cut more than needed";
    const std::string before = PICTURE_NAME_BEFORE(photo + ".jpg");
    EXPECT_LE(before.size(), kPictureNameMaxBefore) << before;
    EXPECT_GE(before.size(), kPictureNameMaxBefore - 1) << before;
  }
}

struct NumberedCase {
  const char* name;
  int number;
  const char* numbered;
};

const NumberedCase kNumberedCases[] = {
    {"a.ppm", 2, "a-2.ppm"},
    {"Summer-hol-001.ppm", 2, "Summer-hol-001-2.ppm"},
    {"Summer-hol-001.ppm", 10, "Summer-ho-001-10.ppm"},
    {"abcdefghijklmnop.ppm", 2, "abcdef-jklmnop-2.ppm"},
    {"abcdefghijklmnop.ppm", 999, "abcde-klmnop-999.ppm"},
    {"picture.ppm", 3, "picture-3.ppm"},
};

TEST(PictureNameTest, NumberedNamesFitAndKeepTheirNumber) {
  for (const NumberedCase& c : kNumberedCases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.number));
    const std::string numbered = PICTURE_NAME_NUMBERED(c.name, c.number);
    EXPECT_EQ(numbered, c.numbered);
    ExpectUsableName(numbered);
  }
}

struct FreeCase {
  const char* label;
  const char* name;
  std::set<std::string> taken;
  const char* free;  // "" for none
};

TEST(PictureNameTest, FirstFreeName) {
  std::set<std::string> all{"b.ppm"};
  for (int n = 2; n <= kPictureNumberMax; ++n) all.insert(PICTURE_NAME_NUMBERED("b.ppm", n));
  const FreeCase cases[] = {
      {"nothing taken", "a.ppm", {}, "a.ppm"},
      {"others taken", "a.ppm", {"b.ppm", "a-2.ppm"}, "a.ppm"},
      {"name taken", "a.ppm", {"a.ppm"}, "a-2.ppm"},
      {"name and 2 taken", "a.ppm", {"a.ppm", "a-2.ppm", "a-4.ppm"}, "a-3.ppm"},
      {"cut name taken", "Summer-hol-001.ppm", {"Summer-hol-001.ppm"}, "Summer-hol-001-2.ppm"},
      {"all taken", "b.ppm", all, ""},
  };
  for (const FreeCase& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string free = PICTURE_NAME_FREE(
        c.name, [&](const std::string& name) { return c.taken.count(name) != 0; });
    EXPECT_EQ(free, c.free);
    if (!free.empty()) ExpectUsableName(free);
  }
}

}  // namespace
