// SPDX-License-Identifier: MIT
// The settings file: its bytes as the player's choices (anything that is
// not a settings file gives the defaults), the file read from the settings
// folder whatever stands there, the file written and read back, and the
// command line's word for one run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "savegame/settings_file.h"
#include "support/scratch.h"

namespace {

// The one non-default value these tests use. Settings{} has animation on, so a result equal to
// Off() shows the choice was really read, and a result equal to Settings{} shows the defaults were
// given.
Settings Off() {
  Settings s;
  s.animation = false;
  return s;
}

// read is the expected return value and animation the expected choice afterwards. Refused bytes
// have an expected choice too: the default, true. bytes is a std::string so that it can hold a
// zero byte in the middle.
struct ParseCase {
  const char* what;
  std::string bytes;
  bool read;
  bool animation;
};

TEST(SettingsFile, BytesAsSettings) {
  const std::string first = "tilora-settings 1\n";
  // The last two cases sit on either side of the size limit. The first line takes 18 bytes and
  // "animation off\n" 14, so 4063 '#' and a newline make exactly 4096, which is read; one '#' more
  // makes 4097, which is refused.
  const ParseCase cases[] = {
      {"animation off", first + "animation off\n", true, false},
      {"animation on", first + "animation on\n", true, true},
      {"no choice: the default", first, true, true},
      {"comments and empty lines", first + "# kept by Tilora\n\nanimation off\n\n", true, false},
      {"a later game's choice passed over", first + "speed 7\nanimation off\n", true, false},
      {"the last of two", first + "animation on\nanimation off\n", true, false},
      {"empty", "", false, true},
      {"another first line", "tilora-settings 2\nanimation off\n", false, true},
      {"no first line", "animation off\n", false, true},
      {"first line cut short", "tilora-settings 1", false, true},
      {"last line cut short", first + "animation off", false, true},
      {"a value neither on nor off", first + "animation maybe\n", false, true},
      {"upper case", first + "animation OFF\n", false, true},
      {"two blanks", first + "animation  off\n", false, true},
      {"no value", first + "animation\n", false, true},
      {"carriage returns", "tilora-settings 1\r\nanimation off\r\n", false, true},
      {"a tab", first + "animation\toff\n", false, true},
      {"a zero byte", first + std::string("animation o\0f\n", 14), false, true},
      {"a byte above ASCII", first + "animation \xc3\xb6\n", false, true},
      {"a control character in a comment", first + "# \x01\nanimation off\n", false, true},
      {"longest file", first + "animation off\n" + std::string(4096 - 33, '#') + "\n", true, false},
      {"one byte too long", first + "animation off\n" + std::string(4096 - 32, '#') + "\n", false,
       true},
  };
  for (const ParseCase& c : cases) {
    Settings s = c.animation ? Off() : Settings{};  // the opposite of what must come out
    // Starting from the opposite value catches a parser that returns the right answer but leaves
    // the settings as they were. With "animation maybe", s goes in with animation off and must
    // come out with it on, though the call returns false.
    EXPECT_EQ(SETTINGS_PARSE(c.bytes.data(), c.bytes.size(), &s), c.read) << c.what;
    EXPECT_EQ(s.animation, c.animation) << c.what;
  }
  // Ties the literal 4096 in the table to the constant: 18 + 14 + 4063 + 1. If the limit changes,
  // this fails and the two size cases have to be changed with it.
  EXPECT_EQ(first.size() + 14 + 4096 - 33 + 1, kSettingsFileMaxBytes);
}

TEST(SettingsFile, TextReadsBackAsItsSettings) {
  for (const Settings& s : {Settings{}, Off()}) {
    const std::string text = SETTINGS_TEXT(s);
    Settings back = s.animation ? Off() : Settings{};
    EXPECT_TRUE(SETTINGS_PARSE(text.data(), text.size(), &back)) << text;
    EXPECT_EQ(back, s) << text;
  }
  // The round trip alone would still pass if writer and parser changed their format together; this
  // pins the exact bytes.
  EXPECT_EQ(SETTINGS_TEXT(Off()), "tilora-settings 1\nanimation off\n");
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  // Binary mode keeps the bytes as given. The stream closes when the function returns, so the file
  // is complete before a test loads it.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Stream buffer iterators don't skip white space, so newlines are kept. A file that can't be
  // opened gives an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SettingsFile, StoredAndLoadedIntoAFolderMadeForThem) {
  ScratchFolder scratch;
  ASSERT_FALSE(scratch.path().empty());
  // Two levels, neither of which exists yet, so storing has to make both.
  const std::string folder = scratch.path() + "/config/tilora";
  EXPECT_EQ(SETTINGS_LOAD(folder), Settings{}) << "no folder yet";
  ASSERT_TRUE(SETTINGS_STORE(folder, Off()));
  EXPECT_EQ(ReadBytes(folder + "/settings"), "tilora-settings 1\nanimation off\n");
  EXPECT_EQ(SETTINGS_LOAD(folder), Off());
  // This second store meets the file left by the first and must replace what it says.
  ASSERT_TRUE(SETTINGS_STORE(folder, Settings{}));
  EXPECT_EQ(SETTINGS_LOAD(folder), Settings{});
  EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"config"});
  EXPECT_FALSE(SETTINGS_STORE("", Off())) << "no folder to keep them in";
  EXPECT_EQ(SETTINGS_LOAD(""), Settings{});
}

// Whatever stands at the settings file's place, the game starts with the
// defaults and never waits.
TEST(SettingsFile, AnythingButASettingsFileGivesTheDefaults) {
  struct PlaceCase {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing. They return void, as
    // ASSERT_EQ requires; a failed one leaves only the lambda, and the loop goes on.
    void (*make)(const std::string& path);
  };
  const PlaceCase cases[] = {
      {"a folder", [](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0700), 0); }},
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
      {"damaged", [](const std::string& p) { WriteBytes(p, "tilora-settings 1\nanimation of"); }},
      {"foreign", [](const std::string& p) { WriteBytes(p, "[General]\nanimation=off\n"); }},
      {"huge",
       [](const std::string& p) {
         // Empty lines are allowed, so only the size, 32 bytes plus 1048576 newlines, is a reason
         // to refuse this one.
         WriteBytes(p, "tilora-settings 1\nanimation off\n" + std::string(1 << 20, '\n'));
       }},
      {"unreadable",
       [](const std::string& p) {
         WriteBytes(p, "tilora-settings 1\nanimation off\n");
         chmod(p.c_str(), 0);
       }},
      {"a link to nothing",
       [](const std::string& p) { ASSERT_EQ(symlink((p + "-gone").c_str(), p.c_str()), 0); }},
  };
  for (const PlaceCase& c : cases) {
    // A new folder for each case, since mkdir, mkfifo and symlink fail where something already
    // stands.
    ScratchFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string path = folder.path() + "/settings";
    c.make(path);
    if (geteuid() == 0 && std::string(c.what) == "unreadable") continue;  // root reads it
    EXPECT_EQ(SETTINGS_LOAD(folder.path()), Settings{}) << c.what;
    chmod(path.c_str(), 0600);
  }
}

TEST(SettingsFile, TheWordOfOneRunTakenOutOfTheCommandLine) {
  struct WordCase {
    std::vector<std::string> args;
    bool given;
    std::vector<std::string> left;
  };
  const WordCase cases[] = {
      {{"tilora"}, false, {"tilora"}},
      {{"tilora", "--no-animation"}, true, {"tilora"}},
      {{"tilora", "--scale", "2", "--no-animation", "-display", ":1"},
       true,
       {"tilora", "--scale", "2", "-display", ":1"}},
      {{"tilora", "--no-animation", "--no-animation"}, true, {"tilora"}},
      {{"tilora", "--no-animations", "-no-animation"},
       false,
       {"tilora", "--no-animations", "-no-animation"}},
  };
  for (const WordCase& c : cases) {
    // argv needs writable strings and the case is const, hence the copy. storage must not grow or
    // shrink afterwards, because argv points into its strings.
    std::vector<std::string> storage = c.args;
    std::vector<char*> argv;
    for (std::string& a : storage) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    int argc = static_cast<int>(storage.size());
    EXPECT_EQ(SETTINGS_TAKE_WORD(&argc, argv.data(), "--no-animation"), c.given);
    // Must stop the test on a mismatch, because the loop below indexes left up to argc.
    ASSERT_EQ(argc, static_cast<int>(c.left.size()));
    for (int i = 0; i < argc; ++i) EXPECT_EQ(argv[i], c.left[i]);
    // The closing null has to move down with the arguments: when six become five, it belongs at
    // argv[5].
    EXPECT_EQ(argv[argc], nullptr);
  }
}

}  // namespace
