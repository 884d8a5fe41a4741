// SPDX-License-Identifier: MIT
// The importer as a player and the launcher use it: names, folders,
// existing pictures, --update, several photos at once, the progress bar on
// a terminal, and the command line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>
#include <vips/vips8>

#include "import_support.h"
#include "photo_import.h"
#include "picture/picture_file.h"
#include "picture_name.h"

namespace {

// A small photo: a 640 x 480 colour gradient.
void MakeSmallPhoto(const Scratch& scratch, const std::string& name) {
  MakePhoto(scratch, name, {"-size", "640x480", "gradient:orange-navy"});
}

struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st;
}

// Sets the file's modification time to that of other plus seconds.
void SetNewerThan(const std::string& path, const std::string& other, int seconds) {
  const struct stat st = StatOf(other);
  timespec times[2] = {st.st_atim, st.st_mtim};
  times[0].tv_sec += seconds;
  times[1].tv_sec += seconds;
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

void ExpectLoads(const std::string& path) {
  EXPECT_EQ(LoadPicture(path).outcome, PICTURE_LOADED) << path;
}

int Lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Blanks and brackets; a name that ends in "]" is read as it is, not as
// libvips' "file[options]".
TEST(ImportFilesTest, NamesWithBlanksAndBracketsGetDashes) {
  Scratch scratch;
  MakeSmallPhoto(scratch, "my summer photo (1).jpg");
  // ImageMagick reads "[2]" in a name as a frame number: the photo is
  // made under a plain name and renamed.
  MakeSmallPhoto(scratch, "draft.png");
  ASSERT_EQ(rename(scratch.Path("draft.png").c_str(), scratch.Path("draft [2]").c_str()), 0);
  const ProgramResult run = RunImport(scratch, {"my summer photo (1).jpg", "draft [2]"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "my summer photo (1).jpg -> my-summer-ph-1.ppm\n"
            "draft [2] -> draft-2.ppm\n");
  ExpectLoads(scratch.Path("my-summer-ph-1.ppm"));
  ExpectLoads(scratch.Path("draft-2.ppm"));
}

TEST(ImportFilesTest, OutputFolder) {
  Scratch scratch;
  MakeSmallPhoto(scratch, "a.png");
  ASSERT_EQ(mkdir(scratch.Path("pictures").c_str(), 0755), 0);
  const ProgramResult run = RunImport(scratch, {"a.png", "-o", "pictures"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "a.png -> pictures/a.ppm\n");
  ExpectLoads(scratch.Path("pictures/a.ppm"));
  EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"a.png", "pictures"}));
}

TEST(ImportFilesTest, ExistingPictureIsKeptUnlessForced) {
  Scratch scratch;
  MakeSmallPhoto(scratch, "a.png");
  WriteBytes(scratch.Path("a.ppm"), "the player's own file\n");

  const ProgramResult kept = RunImport(scratch, {"a.png"});
  EXPECT_EQ(kept.status, 1);
  EXPECT_EQ(kept.out, "");
  EXPECT_EQ(Lines(kept.err), 1) << kept.err;
  EXPECT_NE(kept.err.find("--force"), std::string::npos) << kept.err;
  EXPECT_EQ(ReadBytes(scratch.Path("a.ppm")), "the player's own file\n");

  const ProgramResult forced = RunImport(scratch, {"--force", "a.png"});
  ASSERT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(forced.out, "a.png -> a.ppm\n");
  ExpectLoads(scratch.Path("a.ppm"));
  EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"a.png", "a.ppm"}));
}

// A photo whose picture would be the photo itself is never written over.
TEST(ImportFilesTest, PictureIsNeverThePhotoItself) {
  Scratch scratch;
  MakePhoto(scratch, "ppm:own.ppm", {"-size", "520x425", "xc:rgb(10,20,30)"});
  const std::string before = ReadBytes(scratch.Path("own.ppm"));
  const ProgramResult run = RunImport(scratch, {"--force", "own.ppm"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Lines(run.err), 1) << run.err;
  EXPECT_EQ(ReadBytes(scratch.Path("own.ppm")), before);
}

// What the launcher runs on every start: a photo is imported once, left
// alone while its picture is at least as new, and again when it is newer.
TEST(ImportFilesTest, UpdateImportsOnlyMissingOrOlderPictures) {
  Scratch scratch;
  MakeSmallPhoto(scratch, "a.jpg");
  const std::string picture = scratch.Path("a.ppm");

  const ProgramResult first = RunImport(scratch, {"--update", "a.jpg"});
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, "a.jpg -> a.ppm\n");
  ExpectLoads(picture);
  const struct stat imported = StatOf(picture);

  const ProgramResult again = RunImport(scratch, {"--update", "a.jpg"});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, "");
  EXPECT_EQ(again.err, "");
  const struct stat untouched = StatOf(picture);
  EXPECT_EQ(untouched.st_ino, imported.st_ino);
  EXPECT_EQ(untouched.st_mtim.tv_sec, imported.st_mtim.tv_sec);
  EXPECT_EQ(untouched.st_mtim.tv_nsec, imported.st_mtim.tv_nsec);

  // The player puts a new photo of the same name in place.
  MakePhoto(scratch, "a.jpg", {"-size", "640x480", "xc:rgb(0,200,0)"});
  SetNewerThan(scratch.Path("a.jpg"), picture, 2);
  const ProgramResult newer = RunImport(scratch, {"--update", "a.jpg"});
  ASSERT_EQ(newer.status, 0) << newer.err;
  EXPECT_EQ(newer.out, "a.jpg -> a.ppm\n");
  const Picture loaded = LoadPicture(picture);
  ASSERT_EQ(loaded.outcome, PICTURE_LOADED);
  EXPECT_EQ(loaded.At(260, 212).g > 150 && loaded.At(260, 212).r < 60, true)
      << "the new photo's green is missing: " << loaded.At(260, 212);
  // Beside the photo and its picture, the record of what was made of it.
  EXPECT_EQ(scratch.Names(), (std::vector<std::string>{".tilora-imports", "a.jpg", "a.ppm"}));
}

// A record that cannot be written (a folder in its place): no photo is
// imported, one line says why, and every run leaves the folder as it was;
// a picture made without its record would be the player's at the next run
// and the photo imported again beside it.
TEST(ImportFilesTest, ARecordThatCannotBeWrittenImportsNothing) {
  Scratch scratch;
  MakeSmallPhoto(scratch, "a.jpg");
  MakeSmallPhoto(scratch, "b.jpg");
  ASSERT_EQ(mkdir(scratch.Path(".tilora-imports").c_str(), 0755), 0);
  for (int run = 0; run < 3; ++run) {
    const ProgramResult update = RunImport(scratch, {"--update", "a.jpg", "b.jpg"});
    EXPECT_EQ(update.status, 1);
    EXPECT_EQ(update.out, "");
    EXPECT_EQ(Lines(update.err), 1) << update.err;
    EXPECT_NE(update.err.find(".tilora-imports: Is a directory"), std::string::npos) << update.err;
    EXPECT_EQ(scratch.Names(), (std::vector<std::string>{".tilora-imports", "a.jpg", "b.jpg"}));
  }
}

// The record lost in the middle of a run (here a folder put in its place
// after the first photo; a disk that fills up does the same): the picture
// whose import cannot be recorded is taken away again.
TEST(ImportFilesTest, APictureWhoseImportCannotBeRecordedIsTakenAway) {
  Scratch scratch;
  MakeSmallPhoto(scratch, "a.jpg");
  MakeSmallPhoto(scratch, "b.jpg");
  ASSERT_EQ(VIPS_INIT("tilora_import_tests"), 0);  // a second start is none
  ImportOptions options;
  options.update = true;
  ImportRun run;
  IMPORT_BEGIN(&run, scratch.work() + "/", options);
  std::string picture;
  std::string reason;
  ASSERT_EQ(IMPORT_PHOTO(&run, scratch.Path("a.jpg"), &picture, &reason), ImportOutcome::WRITTEN)
      << reason;
  ASSERT_EQ(unlink(scratch.Path(".tilora-imports").c_str()), 0);
  ASSERT_EQ(mkdir(scratch.Path(".tilora-imports").c_str(), 0755), 0);
  EXPECT_EQ(IMPORT_PHOTO(&run, scratch.Path("b.jpg"), &picture, &reason), ImportOutcome::FAILED);
  EXPECT_NE(reason.find(".tilora-imports"), std::string::npos) << reason;
  EXPECT_EQ(scratch.Names(),
            (std::vector<std::string>{".tilora-imports", "a.jpg", "a.ppm", "b.jpg"}));
}

TEST(ImportFilesTest, SeveralPhotosOneBroken) {
  Scratch scratch;
  MakeSmallPhoto(scratch, "one.png");
  WriteBytes(scratch.Path("two.jpg"), "not a photo");
  MakeSmallPhoto(scratch, "three.webp");
  const ProgramResult run = RunImport(scratch, {"one.png", "two.jpg", "three.webp"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "one.png -> one.ppm\nthree.webp -> three.ppm\n");
  EXPECT_EQ(Lines(run.err), 1) << run.err;
  EXPECT_EQ(run.err.rfind("tilora-import: two.jpg: ", 0), 0u) << run.err;
  EXPECT_EQ(run.err.find('\r'), std::string::npos) << "a progress bar where no terminal is";
  ExpectLoads(scratch.Path("one.ppm"));
  ExpectLoads(scratch.Path("three.ppm"));
}

// With many photos and a terminal, a bar counts them on standard error; it
// is erased before each line and at the end.
TEST(ImportFilesTest, ProgressBarOnTerminal) {
  Scratch scratch;
  const std::vector<std::string> photos{"p1.png", "p2.png", "p3.png", "p4.png", "p5.png"};
  for (const std::string& photo : photos) MakeSmallPhoto(scratch, photo);

  int terminal = -1;
  const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (chdir(scratch.work().c_str()) != 0) _exit(126);
    std::vector<char*> argv{const_cast<char*>(TILORA_IMPORT_PROGRAM)};
    for (const std::string& photo : photos) argv.push_back(const_cast<char*>(photo.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  std::string screen;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(terminal, buffer, sizeof buffer);
    if (got > 0) {
      screen.append(buffer, static_cast<size_t>(got));
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EIO once the program has ended
    }
  }
  close(terminal);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << screen;

  const std::string full = "[" + std::string(30, '#') + "] 5/5";
  EXPECT_NE(screen.find("] 0/5"), std::string::npos) << screen;
  EXPECT_NE(screen.find(full), std::string::npos) << screen;
  for (const std::string& photo : photos) {
    const std::string line = "\r\033[K" + photo + " -> " + photo.substr(0, 2) + ".ppm\r\n";
    EXPECT_NE(screen.find(line), std::string::npos) << "no line for " << photo << ": " << screen;
  }
  const std::string ending = full + "\r\033[K";
  EXPECT_EQ(screen.size() >= ending.size() &&
                screen.compare(screen.size() - ending.size(), ending.size(), ending) == 0,
            true)
      << "the bar is not erased at the end: " << screen;
}

// Two photos whose names give one picture name: the second gets a number,
// also with --force, which never writes over a picture of the same run.
TEST(ImportFilesTest, PhotosOfOneNameGetNumbers) {
  Scratch scratch;
  MakeSmallPhoto(scratch, "Summer holiday 2024 - 001.jpg");
  MakePhoto(scratch, "Summer holiday 2025 - 001.png", {"-size", "640x480", "xc:rgb(0,200,0)"});
  for (const bool force : {false, true}) {
    SCOPED_TRACE(force ? "--force" : "plain");
    std::vector<std::string> args{"Summer holiday 2024 - 001.jpg", "Summer holiday 2025 - 001.png"};
    if (force) args.insert(args.begin(), "--force");
    const ProgramResult run = RunImport(scratch, args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Summer holiday 2024 - 001.jpg -> Summer-hol-001.ppm\n"
              "Summer holiday 2025 - 001.png -> Summer-hol-001-2.ppm\n");
    const Picture first = LoadPicture(scratch.Path("Summer-hol-001.ppm"));
    const Picture second = LoadPicture(scratch.Path("Summer-hol-001-2.ppm"));
    ASSERT_EQ(first.outcome, PICTURE_LOADED);
    ASSERT_EQ(second.outcome, PICTURE_LOADED);
    EXPECT_GT(second.At(260, 212).g, 150) << "the second photo's picture is not its own";
    EXPECT_LT(first.At(260, 212).g, 150) << "the first photo's picture was written over";
    for (const std::string& name : scratch.Names()) {
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".ppm") == 0) {
        EXPECT_LE(name.size(), kPictureNameMax) << name;
      }
    }
    if (!force) {
      // Again without --force: both pictures stand, and are kept.
      const ProgramResult again = RunImport(scratch, args);
      EXPECT_EQ(again.status, 1);
      EXPECT_EQ(Lines(again.err), 2) << again.err;
      EXPECT_EQ(again.out, "");
    }
  }
}

// A symbolic link where the picture goes: said as such, and --force
// replaces the link, never the file it leads to (or makes one where it
// leads nowhere).
TEST(ImportFilesTest, LinkAtThePicturesName) {
  struct LinkCase {
    const char* label;
    bool leads;  // the link leads to a player's file
    const char* says;
  };
  const LinkCase cases[] = {
      {"dangling", false,
       "a.ppm is a symbolic link to elsewhere.ppm, which does not exist (--force replaces the "
       "link)"},
      {"to a file", true, "a.ppm is a symbolic link to elsewhere.ppm (--force replaces the link)"},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.label);
    Scratch scratch;
    MakeSmallPhoto(scratch, "a.png");
    if (c.leads) WriteBytes(scratch.Path("elsewhere.ppm"), "the player's own file\n");
    ASSERT_EQ(symlink("elsewhere.ppm", scratch.Path("a.ppm").c_str()), 0);

    const ProgramResult kept = RunImport(scratch, {"a.png"});
    EXPECT_EQ(kept.status, 1);
    EXPECT_EQ(kept.err, std::string("tilora-import: a.png: ") + c.says + "\n");
    struct stat st {};
    ASSERT_EQ(lstat(scratch.Path("a.ppm").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced without --force";

    const ProgramResult forced = RunImport(scratch, {"--force", "a.png"});
    ASSERT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(forced.out, "a.png -> a.ppm\n");
    ASSERT_EQ(lstat(scratch.Path("a.ppm").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode)) << "the link is still there";
    ExpectLoads(scratch.Path("a.ppm"));
    if (c.leads) {
      EXPECT_EQ(ReadBytes(scratch.Path("elsewhere.ppm")), "the player's own file\n");
    } else {
      EXPECT_NE(lstat(scratch.Path("elsewhere.ppm").c_str(), &st), 0) << "written through the link";
    }
  }
}

// A name with a line feed (or another control character) keeps each
// report on one line: escaped as C does.
TEST(ImportFilesTest, ControlCharactersInNamesAreEscaped) {
  Scratch scratch;
  MakeSmallPhoto(scratch, "two.png");
  ASSERT_EQ(rename(scratch.Path("two.png").c_str(), scratch.Path("two\nlines\x1b.png").c_str()), 0);
  WriteBytes(scratch.Path("bad\nname\\.jpg"), "not a photo");
  const ProgramResult run = RunImport(scratch, {"two\nlines\x1b.png", "bad\nname\\.jpg"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "two\\nlines\\x1b.png -> two-lines.ppm\n");
  EXPECT_EQ(Lines(run.err), 1) << run.err;
  EXPECT_EQ(run.err.rfind("tilora-import: bad\\nname\\\\.jpg: cannot be read", 0), 0u) << run.err;
  ExpectLoads(scratch.Path("two-lines.ppm"));
}

struct CommandLineCase {
  const char* label;
  std::vector<std::string> args;
  int status;
  const char* out;  // a text the standard output holds
  const char* err;  // a text the standard error holds
};

void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.label; }

const CommandLineCase kCommandLineCases[] = {
    {"Help", {"--help"}, 0, "Usage: tilora-import PHOTO...", ""},
    {"NoPhoto", {}, 2, "", "no photo given"},
    {"UnknownCrop", {"--crop", "middle", "a.png"}, 2, "", "--crop takes attention or centre"},
    {"UnknownOption", {"--sharpen", "a.png"}, 2, "", "--help"},
    {"OutputNotAFolder", {"-o", "a.png", "a.png"}, 2, "", "a.png: not a folder"},
    {"MissingOutputFolder", {"-o", "nowhere", "a.png"}, 2, "", "nowhere: not a folder"},
};

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, StatusAndMessage) {
  const CommandLineCase& c = GetParam();
  Scratch scratch;
  MakeSmallPhoto(scratch, "a.png");
  const ProgramResult run = RunImport(scratch, c.args);
  EXPECT_EQ(run.status, c.status) << run.err;
  EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
  EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"a.png"}) << "a file was written";
}

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineTest, testing::ValuesIn(kCommandLineCases),
                         [](const testing::TestParamInfo<CommandLineCase>& info) {
                           return std::string(info.param.label);
                         });

}  // namespace
