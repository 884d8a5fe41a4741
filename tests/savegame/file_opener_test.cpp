// SPDX-License-Identifier: MIT
// The one opener of the game's readers, DURABLE_OPEN_REGULAR, on every
// kind of name a folder can hold, and what the picture and puzzle readers
// that open through it make of each: only a regular file is opened, a
// symbolic link only where links are followed, and nothing ever waits.
#include <errno.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "picture/picture_file.h"
#include "savegame/durable_file.h"
#include "savegame/puzzle_file.h"
#include "support/test_support.h"

namespace {

// A complete grey picture: its bytes are also what a regular file holds.
std::string Picture() {
  return "P5\n520 425\n255\n" +
         std::string(static_cast<size_t>(kPictureWidth) * kPictureHeight, 'g');
}

// Makes a listening socket at name, left open (closed by the case).
int gSocket = -1;
void MakeSocket(const char* name) {
  gSocket = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  snprintf(address.sun_path, sizeof address.sun_path, "%s", name);
  bind(gSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

struct OpenerCase {
  const char* name;
  void (*make)();      // makes "x" in the scratch folder
  int followErrno;     // 0: opened with links followed; else the errno
  int refuseErrno;     // the same with links refused
  int pictureOutcome;  // PICTURE_LOAD_FILE's outcome
  bool puzzleOpened;   // whether PUZZLE_OPEN gives a stream
};

void PrintTo(const OpenerCase& c, std::ostream* os) { *os << c.name; }

class FileOpener : public testing::TestWithParam<OpenerCase> {
 protected:
  void TearDown() override {
    if (gSocket >= 0) close(gSocket);
    gSocket = -1;
  }
  ScratchDir dir_;
};

// Opens "x" and, when it opened, checks that it reads the picture's bytes.
void ExpectOpens(DurableLinks links, int expectedErrno) {
  errno = 0;
  const int fd = DURABLE_OPEN_REGULAR("x", links);
  if (expectedErrno != 0) {
    EXPECT_EQ(fd, -1);
    EXPECT_EQ(errno, expectedErrno) << strerror(errno);
    if (fd >= 0) close(fd);
    return;
  }
  ASSERT_GE(fd, 0) << strerror(errno);
  char start[4] = {};
  EXPECT_EQ(read(fd, start, 3), 3);
  EXPECT_STREQ(start, "P5\n");
  close(fd);
}

TEST_P(FileOpener, OpensOnlyARegularFileAndNeverWaits) {
  const OpenerCase& tc = GetParam();
  tc.make();
  const auto started = std::chrono::steady_clock::now();

  {
    SCOPED_TRACE("links followed");
    ExpectOpens(DurableLinks::kFollow, tc.followErrno);
  }
  {
    SCOPED_TRACE("links refused");
    ExpectOpens(DurableLinks::kRefuse, tc.refuseErrno);
  }

  std::vector<unsigned char> pixels(kPictureBytes, 0x5a);
  EXPECT_EQ(PICTURE_LOAD_FILE("x", pixels.data()), tc.pictureOutcome);
  EXPECT_EQ(pixels[0], tc.pictureOutcome == PICTURE_LOADED ? 'g' : 0x5a);

  FILE* puzzle = PUZZLE_OPEN("x");
  EXPECT_EQ(puzzle != nullptr, tc.puzzleOpened);
  if (puzzle != nullptr) fclose(puzzle);

  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2))
      << "an open waited";
}

void RegularFile() { WriteFile("x", Picture()); }

INSTANTIATE_TEST_SUITE_P(
    Kinds, FileOpener,
    testing::Values(
        OpenerCase{"RegularFile", RegularFile, 0, 0, PICTURE_LOADED, true},
        OpenerCase{"Folder", [] { mkdir("x", 0700); }, EISDIR, EISDIR, PICTURE_NOT_OPENED, false},
        OpenerCase{"Fifo", [] { mkfifo("x", 0600); }, EINVAL, EINVAL, PICTURE_NOT_OPENED, false},
        OpenerCase{"Missing", [] {}, ENOENT, ENOENT, PICTURE_NOT_OPENED, false},
        OpenerCase{"Socket", [] { MakeSocket("x"); }, EINVAL, EINVAL, PICTURE_NOT_OPENED, false},
        OpenerCase{"DeviceThroughALink", [] { symlink("/dev/zero", "x"); }, EINVAL, ELOOP,
                   PICTURE_NOT_OPENED, false},
        OpenerCase{"LinkToARegularFile",
                   [] {
                     WriteFile("target", Picture());
                     symlink("target", "x");
                   },
                   0, ELOOP, PICTURE_LOADED, false},
        OpenerCase{"LinkIntoAnotherFolder",
                   [] {
                     mkdir("elsewhere", 0700);
                     WriteFile("elsewhere/target", Picture());
                     symlink("elsewhere/target", "x");
                   },
                   0, ELOOP, PICTURE_LOADED, false},
        OpenerCase{"LinkToAFolder",
                   [] {
                     mkdir("folder", 0700);
                     symlink("folder", "x");
                   },
                   EISDIR, ELOOP, PICTURE_NOT_OPENED, false},
        OpenerCase{"LinkToAFifo",
                   [] {
                     mkfifo("fifo", 0600);
                     symlink("fifo", "x");
                   },
                   EINVAL, ELOOP, PICTURE_NOT_OPENED, false},
        OpenerCase{"DanglingLink", [] { symlink("nothing", "x"); }, ENOENT, ELOOP,
                   PICTURE_NOT_OPENED, false},
        OpenerCase{"LinkToItself", [] { symlink("x", "x"); }, ELOOP, ELOOP, PICTURE_NOT_OPENED,
                   false}),
    [](const testing::TestParamInfo<OpenerCase>& info) { return info.param.name; });

TEST(FileOpenerNames, NoNameAndAnUnreadableFile) {
  ScratchDir dir;
  errno = 0;
  EXPECT_EQ(DURABLE_OPEN_REGULAR(nullptr, DurableLinks::kFollow), -1);
  EXPECT_EQ(errno, EINVAL);
  // A file its owner may not read (root reads it all the same).
  WriteFile("locked", Picture());
  chmod("locked", 0);
  const int fd = DURABLE_OPEN_REGULAR("locked", DurableLinks::kRefuse);
  if (geteuid() == 0) {
    EXPECT_GE(fd, 0);
  } else {
    EXPECT_EQ(fd, -1);
    EXPECT_EQ(errno, EACCES);
  }
  if (fd >= 0) close(fd);
}

}  // namespace
