// SPDX-License-Identifier: MIT
// The best counts kept per picture and level: the file's content read and
// written without a window, and the file in a settings folder of its own.
#include "savegame/best_counts.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/scoped_env.h"
#include "support/scratch.h"

namespace {

// Checks the text form of the best counts in memory first, then the same rules through the real
// file. Content is put together from the header line and lines of level, count and picture name,
// parsed into a list, and looked up by picture and level, where 0 stands for no count. The last
// test points XDG_CONFIG_HOME at a scratch folder before it asks for the path, and its steps build
// on what the earlier ones left in the file.
std::string Header() { return std::string(kBestHeader) + "\n"; }

// The length is passed along, so a NUL inside the content reaches the parser instead of ending the
// text.
std::vector<BestCount> Parse(const std::string& text) {
  return BEST_PARSE(text.data(), text.size());
}

TEST(BestCounts, ReadsEntriesAndLeavesOutWhatIsNotOne) {
  struct Case {
    const char* name;
    std::string content;
    int sunsetAt3;  // the count read for sunset.ppm at level 3, 0 when none
    // Tells a refused line from one kept under another name: "my sunset.ppm" gives one entry, yet
    // 0 for sunset.ppm.
    size_t entries;
  };
  // The name is all that follows the second blank, up to the line's end. A last line without its
  // newline is left out, so the 50 there does not replace 102. 2147483648 is INT_MAX + 1. The
  // explicit length 8 keeps the bytes after the NUL in the string.
  const Case cases[] = {
      {"one entry", Header() + "3 102 sunset.ppm\n", 102, 1},
      {"a name with blanks", Header() + "3 7 my sunset.ppm\n", 0, 1},
      {"two levels", Header() + "3 102 sunset.ppm\n4 90 sunset.ppm\n", 102, 2},
      {"the smaller of two", Header() + "3 102 sunset.ppm\n3 96 sunset.ppm\n", 96, 1},
      {"no header", "3 102 sunset.ppm\n", 0, 0},
      {"another header", "tilora best counts 2\n3 102 sunset.ppm\n", 0, 0},
      {"settings, not counts", "animation off\n", 0, 0},
      {"empty", "", 0, 0},
      {"a level above 10", Header() + "11 102 sunset.ppm\n", 0, 0},
      {"a count of 0", Header() + "3 0 sunset.ppm\n", 0, 0},
      {"a negative count", Header() + "3 -5 sunset.ppm\n", 0, 0},
      {"a count past INT_MAX", Header() + "3 2147483648 sunset.ppm\n", 0, 0},
      {"no name", Header() + "3 102 \n", 0, 0},
      {"two blanks", Header() + "3  102 sunset.ppm\n", 0, 0},
      {"a last line cut short", Header() + "3 102 sunset.ppm\n3 50 sunset.ppm", 102, 1},
      {"a bad line among good ones", Header() + "x\n3 102 sunset.ppm\n\n4 1 a.ppm\n", 102, 2},
      {"a NUL in the name", Header() + std::string("3 5 a\0b\n", 8) + "3 9 sunset.ppm\n", 9, 1},
      {"a name too long", Header() + "3 5 " + std::string(kBestMaxName + 1, 'a') + "\n", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<BestCount> counts = Parse(c.content);
    EXPECT_EQ(counts.size(), c.entries);
    EXPECT_EQ(BEST_OF(counts, "sunset.ppm", 3), c.sunsetAt3);
  }
}

TEST(BestCounts, HugeContentIsNotOurs) {
  std::string content = Header();
  while (content.size() <= kBestMaxBytes) content += "3 102 sunset.ppm\n";
  // Each line is good by itself; the size alone makes the whole text count as empty.
  EXPECT_TRUE(Parse(content).empty());
  // As many entries as are kept, and one more that is left out.
  std::string many = Header();
  for (size_t k = 0; k <= kBestMaxEntries; ++k) many += "1 5 p" + std::to_string(k) + ".ppm\n";
  // Above the byte limit the list would be empty for the wrong reason, and the entry limit would
  // go untested.
  ASSERT_LE(many.size(), kBestMaxBytes);
  const std::vector<BestCount> counts = Parse(many);
  EXPECT_EQ(counts.size(), kBestMaxEntries);
  EXPECT_EQ(BEST_OF(counts, "p0.ppm", 1), 5);
  // Entries are kept in file order, so the last one is the one left out.
  EXPECT_EQ(BEST_OF(counts, "p" + std::to_string(kBestMaxEntries) + ".ppm", 1), 0);
}

TEST(BestCounts, KeepsTheSmallerCountAndReadsBackWhatItWrites) {
  std::vector<BestCount> counts;
  struct Step {
    const char* picture;
    int level;
    int count;
    bool taken;
    int best;
  };
  // The steps share one list, so their order matters. An equal count is not taken (120 after 120),
  // and a refused one leaves the best as it was: the final 0 still finds 96. A newline in a name
  // would split its line in the file.
  const Step steps[] = {
      {"sunset.ppm", 3, 120, true, 120},  {"sunset.ppm", 3, 130, false, 120},
      {"sunset.ppm", 3, 120, false, 120}, {"sunset.ppm", 3, 96, true, 96},
      {"sunset.ppm", 4, 200, true, 200},  {"my photo.ppm", 3, 50, true, 50},
      {"bad\nname.ppm", 3, 5, false, 0},  {"sunset.ppm", 11, 5, false, 0},
      {"sunset.ppm", 3, 0, false, 96},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.picture) + " " + std::to_string(s.count));
    EXPECT_EQ(BEST_TAKE(&counts, s.picture, s.level, s.count), s.taken);
    EXPECT_EQ(BEST_OF(counts, s.picture, s.level), s.best);
  }
  const std::string text = BEST_FORMAT(counts);
  // An improved count stays in its entry's place: 96 came fourth but is written first.
  EXPECT_EQ(text, Header() + "3 96 sunset.ppm\n4 200 sunset.ppm\n3 50 my photo.ppm\n");
  const std::vector<BestCount> back = Parse(text);
  ASSERT_EQ(back.size(), counts.size());
  for (size_t k = 0; k < back.size(); ++k) {
    EXPECT_EQ(back[k].picture, counts[k].picture);
    EXPECT_EQ(back[k].level, counts[k].level);
    EXPECT_EQ(back[k].count, counts[k].count);
  }
}

// A file that cannot be opened gives an empty string, which then fails the comparison with the
// expected text.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(BestCounts, TheFileKeepsTheSmallerCountAndADamagedOneIsIgnored) {
  ScratchFolder scratch;
  ASSERT_FALSE(scratch.path().empty());
  ScopedEnv config("XDG_CONFIG_HOME", scratch.path().c_str());
  const std::string path = scratch.path() + "/tilora/best";
  EXPECT_EQ(BEST_FILE_PATH(), path);
  // No call should report -1, so the 0 below shows that the earlier count was really written.
  int before = -1;
  // The folder is made with the first count.
  EXPECT_TRUE(BEST_RECORD("sunset.ppm", 3, 120, &before));
  EXPECT_EQ(before, 0);
  EXPECT_TRUE(BEST_RECORD("sunset.ppm", 3, 96, &before));
  EXPECT_EQ(before, 120);
  EXPECT_FALSE(BEST_RECORD("sunset.ppm", 3, 100, &before));
  // The earlier count is reported even when the new one is refused.
  EXPECT_EQ(before, 96);
  EXPECT_EQ(FileText(path), Header() + "3 96 sunset.ppm\n");

  struct Damage {
    const char* name;
    std::string content;
  };
  const Damage damages[] = {
      {"garbage",
       "\x7f"
       "ELF\x01\x02 not ours at all\n"},
      {"a foreign header", "[settings]\nbest=1\n"},
      {"too large", Header() + std::string(kBestMaxBytes, '9')},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    {
      // The inner block closes the stream, so the damage is on disk before the file is read.
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << d.content;
    }
    EXPECT_TRUE(BEST_READ(path.c_str()).empty());
    // 150 is worse than the 96 recorded before, yet it is taken: a damaged file counts as having
    // no entries and is replaced whole.
    EXPECT_TRUE(BEST_RECORD("sunset.ppm", 3, 150, &before));
    EXPECT_EQ(before, 0);
    EXPECT_EQ(FileText(path), Header() + "3 150 sunset.ppm\n");
  }
  // A folder where the file would be: nothing recorded, nothing fatal.
  ASSERT_EQ(remove(path.c_str()), 0);
  ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
  EXPECT_TRUE(BEST_READ(path.c_str()).empty());
  EXPECT_FALSE(BEST_RECORD("sunset.ppm", 3, 10, &before));
  EXPECT_EQ(before, 0);
}

}  // namespace
