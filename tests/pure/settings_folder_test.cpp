// SPDX-License-Identifier: MIT
// The folder kept between runs for the player's choices and best counts,
// and the making of a folder with the folders above it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "savegame/durable_file.h"
#include "savegame/settings_folder.h"
#include "support/scoped_env.h"

namespace {

// Checks where the settings path comes from, then makes folders on the real file system. The first
// test puts each row's two values into the environment through ScopedEnv and compares the path
// that comes back: an unset, empty or relative XDG_CONFIG_HOME gives way to HOME, and with no
// absolute path in either the result is empty. The second test works under a temporary root of its
// own and takes it apart again at the end.
TEST(SettingsFolder, FollowsXdgConfigHomeOrHome) {
  struct FolderCase {
    const char* config;
    const char* home;
    const char* folder;
  };
  const FolderCase cases[] = {
      {"/etc/me", "/home/me", "/etc/me/tilora"},
      {nullptr, "/home/me", "/home/me/.config/tilora"},
      {"", "/home/me", "/home/me/.config/tilora"},
      {"relative/config", "/home/me", "/home/me/.config/tilora"},
      {nullptr, nullptr, ""},
      {nullptr, "relative", ""},
      {"/c", nullptr, "/c/tilora"},
  };
  for (const FolderCase& c : cases) {
    ScopedEnv config("XDG_CONFIG_HOME", c.config);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(SETTINGS_FOLDER(), c.folder)
        << (c.config ? c.config : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

TEST(SettingsFolder, MadeWithTheFoldersAboveItUnlessAFileStandsInTheWay) {
  // A writable array, since mkdtemp puts the name it picked in place of the X's.
  char base[] = "/tmp/tilora-folder-XXXXXX";
  ASSERT_NE(mkdtemp(base), nullptr);
  const std::string root = base;
  const std::string deep = root + "/a/b/tilora";
  EXPECT_TRUE(DURABLE_MAKE_FOLDER(deep.c_str()));
  struct stat info;
  ASSERT_EQ(stat(deep.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  // The mask drops the file type bits from st_mode; 0700 leaves the folder to its owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_TRUE(DURABLE_MAKE_FOLDER(deep.c_str())) << "an existing folder is fine";

  const std::string file = root + "/file";
  FILE* made = fopen(file.c_str(), "w");
  ASSERT_NE(made, nullptr);
  fclose(made);
  EXPECT_FALSE(DURABLE_MAKE_FOLDER(file.c_str()));
  EXPECT_FALSE(DURABLE_MAKE_FOLDER((file + "/tilora").c_str()));
  EXPECT_FALSE(DURABLE_MAKE_FOLDER(""));

  // rmdir takes only empty folders, so the deepest goes first and the root last, after the file in
  // it.
  rmdir(deep.c_str());
  rmdir((root + "/a/b").c_str());
  rmdir((root + "/a").c_str());
  unlink(file.c_str());
  rmdir(root.c_str());
}

}  // namespace
