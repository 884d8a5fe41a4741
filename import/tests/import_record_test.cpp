// SPDX-License-Identifier: MIT
// The record of what the importer made in a folder, and --update, which
// the launcher runs at every start, by it: a player's picture is never
// replaced, the importer's own picture is made again when its photo
// changes, and a photo that failed is left alone until it changes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "import_record.h"
#include "import_support.h"
#include "picture/picture_file.h"

namespace {

TEST(ImportRecordTest, EntriesReadBackAsWritten) {
  std::vector<ImportEntry> entries(4);
  entries[0] = {"beach.jpg",
                ImportState::MADE,
                {12, 3456, 1700000000, 5},
                "beach-2.ppm",
                {13, 663015, 1700000001, 999999999}};
  entries[1] = {"two\nlines\tand \\ back.png", ImportState::FAILED, {1, 2, 3, 4}, "", {}};
  entries[2] = {"/elsewhere/old.jpg", ImportState::FOUND, {9, 8, 7, 6}, "", {}};
  entries[3] = {"x", ImportState::MADE, {0, 0, 0, 0}, "x.ppm", {0, 0, 0, 0}};
  const std::string text = RECORD_FORMAT(entries);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5) << text;
  const std::vector<ImportEntry> read = RECORD_PARSE(text);
  ASSERT_EQ(read.size(), entries.size()) << text;
  for (size_t i = 0; i < read.size(); ++i) {
    SCOPED_TRACE(entries[i].photo);
    EXPECT_EQ(read[i].photo, entries[i].photo);
    EXPECT_EQ(read[i].state, entries[i].state);
    EXPECT_TRUE(read[i].photoStamp == entries[i].photoStamp);
    EXPECT_EQ(read[i].picture, entries[i].picture);
    EXPECT_TRUE(read[i].pictureStamp == entries[i].pictureStamp);
  }
}

// Lines that are not entries, or would lead out of the folder, are no
// entries; a later line for the same photo holds.
TEST(ImportRecordTest, OnlyWholeEntriesAreRead) {
  const char* const kNoEntries[] = {
      "made a.ppm\t1 2 3.4\ta.jpg",              // no picture stamp
      "made ../a.ppm\t1 2 3.4\t5 6 7.8\ta.jpg",  // not in the folder
      "made .tilora-imports\t1 2 3.4\t5 6 7.8\ta.jpg",
      "made \t1 2 3.4\t5 6 7.8\ta.jpg",
      "failed\t1 2 3.4\t",  // no photo
      "failed\tx 2 3.4\ta.jpg",
      "failed\t1 2 3.4\tbad\\q.jpg",  // an unknown escape
      "lost\t1 2 3.4\ta.jpg",
      "# failed\t1 2 3.4\ta.jpg",
      "",
  };
  for (const char* line : kNoEntries) {
    SCOPED_TRACE(line);
    EXPECT_TRUE(RECORD_PARSE(line).empty());
  }
  const std::vector<ImportEntry> read =
      RECORD_PARSE("failed\t1 2 3.4\ta.jpg\nmade a.ppm\t1 2 3.4\t5 6 7.8\ta.jpg\n");
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].state, ImportState::MADE);
  EXPECT_EQ(read[0].picture, "a.ppm");
}

struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
  return st;
}

// Sets the file's modification time seconds after that of other.
void MakeNewer(const std::string& path, const std::string& other, int seconds) {
  const struct stat st = StatOf(other);
  timespec times[2] = {st.st_mtim, st.st_mtim};
  times[0].tv_sec += seconds;
  times[1].tv_sec += seconds;
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

int GreenAtTheMiddle(const std::string& path) {
  const Picture picture = LoadPicture(path);
  EXPECT_EQ(picture.outcome, PICTURE_LOADED) << path;
  return picture.outcome == PICTURE_LOADED ? picture.At(260, 212).g : -1;
}

// The player's own beach.ppm, older than a beach.jpg dropped beside it.
TEST(ImportUpdateTest, PlayersPictureIsNeverReplaced) {
  Scratch scratch;
  const std::string own = "the player's own beach\n";
  WriteBytes(scratch.Path("beach.ppm"), own);
  MakePhoto(scratch, "beach.jpg", {"-size", "640x480", "xc:rgb(0,0,200)"});
  MakeNewer(scratch.Path("beach.jpg"), scratch.Path("beach.ppm"), 10);

  const ProgramResult first = RunImport(scratch, {"--update", "beach.jpg"});
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, "beach.jpg -> beach-2.ppm\n");
  EXPECT_EQ(ReadBytes(scratch.Path("beach.ppm")), own);
  EXPECT_LT(GreenAtTheMiddle(scratch.Path("beach-2.ppm")), 60);

  const ProgramResult again = RunImport(scratch, {"--update", "beach.jpg"});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, "");

  // A new photo of the same name: the importer's own picture is made again.
  MakePhoto(scratch, "beach.jpg", {"-size", "640x480", "xc:rgb(0,200,0)"});
  MakeNewer(scratch.Path("beach.jpg"), scratch.Path("beach-2.ppm"), 10);
  const ProgramResult changed = RunImport(scratch, {"--update", "beach.jpg"});
  ASSERT_EQ(changed.status, 0) << changed.err;
  EXPECT_EQ(changed.out, "beach.jpg -> beach-2.ppm\n");
  EXPECT_GT(GreenAtTheMiddle(scratch.Path("beach-2.ppm")), 150);
  EXPECT_EQ(ReadBytes(scratch.Path("beach.ppm")), own);

  // The player writes over the importer's picture: it is theirs now.
  const std::string edited = "edited by the player\n";
  WriteBytes(scratch.Path("beach-2.ppm"), edited);
  MakePhoto(scratch, "beach.jpg", {"-size", "640x480", "xc:rgb(200,0,0)"});
  MakeNewer(scratch.Path("beach.jpg"), scratch.Path("beach-2.ppm"), 10);
  const ProgramResult edit = RunImport(scratch, {"--update", "beach.jpg"});
  ASSERT_EQ(edit.status, 0) << edit.err;
  EXPECT_EQ(edit.out, "beach.jpg -> beach-3.ppm\n");
  EXPECT_EQ(ReadBytes(scratch.Path("beach-2.ppm")), edited);
  EXPECT_EQ(ReadBytes(scratch.Path("beach.ppm")), own);
  EXPECT_EQ(scratch.Names(), (std::vector<std::string>{".tilora-imports", "beach-2.ppm",
                                                       "beach-3.ppm", "beach.jpg", "beach.ppm"}));
}

// A photo that cannot be imported is reported once, and tried again only
// when it has changed.
TEST(ImportUpdateTest, FailedPhotoIsLeftAloneUntilItChanges) {
  Scratch scratch;
  WriteBytes(scratch.Path("bad.jpg"), "not a photo");
  const ProgramResult first = RunImport(scratch, {"--update", "bad.jpg"});
  EXPECT_EQ(first.status, 1);
  EXPECT_EQ(first.err.rfind("tilora-import: bad.jpg: cannot be read", 0), 0u) << first.err;

  const ProgramResult again = RunImport(scratch, {"--update", "bad.jpg"});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.err, "");
  EXPECT_EQ(again.out, "");

  WriteBytes(scratch.Path("bad.jpg"), "still not a photo");
  const ProgramResult changed = RunImport(scratch, {"--update", "bad.jpg"});
  EXPECT_EQ(changed.status, 1);
  EXPECT_NE(changed.err.find("cannot be read"), std::string::npos) << changed.err;

  ASSERT_EQ(unlink(scratch.Path("bad.jpg").c_str()), 0);
  MakePhoto(scratch, "bad.jpg", {"-size", "640x480", "xc:rgb(0,200,0)"});
  const ProgramResult mended = RunImport(scratch, {"--update", "bad.jpg"});
  ASSERT_EQ(mended.status, 0) << mended.err;
  EXPECT_EQ(mended.out, "bad.jpg -> bad.ppm\n");
  EXPECT_EQ(scratch.Names(), (std::vector<std::string>{".tilora-imports", "bad.jpg", "bad.ppm"}));
}

// A folder the launcher filled before the record was kept: a picture of
// the photo's name (or of its longer name then) that is newer than the
// photo is taken as made already, and left as it is; once the photo
// changes, its new picture goes to a free name.
TEST(ImportUpdateTest, PicturesFromBeforeTheRecord) {
  Scratch scratch;
  const std::string photo = "A long name for a photo of the summer holiday.jpg";
  const std::string before = "A-long-name-for-a-photo-of-the-summer-holiday.ppm";
  MakePhoto(scratch, photo, {"-size", "640x480", "xc:rgb(0,0,200)"});
  WriteBytes(scratch.Path(before), "an earlier importer's picture\n");
  MakeNewer(scratch.Path(before), scratch.Path(photo), 10);

  const ProgramResult first = RunImport(scratch, {"--update", photo});
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, "");
  EXPECT_EQ(scratch.Names(), (std::vector<std::string>{".tilora-imports", photo, before}));

  MakeNewer(scratch.Path(photo), scratch.Path(before), 10);
  const ProgramResult changed = RunImport(scratch, {"--update", photo});
  ASSERT_EQ(changed.status, 0) << changed.err;
  EXPECT_EQ(changed.out, photo + " -> A-long-holiday.ppm\n");
  EXPECT_EQ(ReadBytes(scratch.Path(before)), "an earlier importer's picture\n");
}

}  // namespace
