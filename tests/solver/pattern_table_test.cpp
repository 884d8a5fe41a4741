// SPDX-License-Identifier: MIT
// The solver's pattern tables: the breadth-first build against a plain
// search of its own, and the cache folder: a file is used only when it is
// whole, of this version and pattern and its checksum matches; anything else
// is rebuilt (and replaced where the folder can be written).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "puzzle/pattern_table.h"
#include "support/scratch.h"

namespace {

PatternTable Pattern(std::vector<int> tiles) {
  PatternTable table;
  table.count = static_cast<int>(tiles.size());
  for (int i = 0; i < table.count; ++i) table.tiles[i] = tiles[i];
  return table;
}

// The fewest pattern steps for every placement, by a plain 0-1 search over
// the pattern's cells and the blank's cell (a blank step costs nothing),
// from home with the blank in cell 24.
std::vector<int> PlainDistances(const PatternTable& pattern) {
  const int count = pattern.count;
  std::vector<int> best(PATTERN_SIZE(count), -1);
  std::vector<int> seen(PATTERN_SIZE(count) * 25, -1);
  struct State {
    std::vector<uint8_t> cells;
    int blank;
    int cost;
  };
  std::deque<State> queue;
  State home{{}, 24, 0};
  for (int i = 0; i < count; ++i) home.cells.push_back(static_cast<uint8_t>(pattern.tiles[i]));
  queue.push_back(home);
  while (!queue.empty()) {
    State s = queue.front();
    queue.pop_front();
    const size_t index = PATTERN_INDEX(s.cells.data(), count);
    int& mark = seen[index * 25 + static_cast<size_t>(s.blank)];
    if (mark >= 0) continue;
    mark = s.cost;
    if (best[index] < 0 || s.cost < best[index]) best[index] = s.cost;
    const int row = s.blank / 5;
    const int column = s.blank % 5;
    const int beside[4][2] = {
        {row - 1, column}, {row + 1, column}, {row, column - 1}, {row, column + 1}};
    for (const auto& b : beside) {
      if (b[0] < 0 || b[0] > 4 || b[1] < 0 || b[1] > 4) continue;
      const int cell = b[0] * 5 + b[1];
      State next = s;
      next.blank = cell;
      bool tile = false;
      for (int i = 0; i < count; ++i) {
        if (next.cells[i] == cell) {
          next.cells[i] = static_cast<uint8_t>(s.blank);
          tile = true;
        }
      }
      if (tile) {
        next.cost = s.cost + 1;
        queue.push_back(next);
      } else {
        queue.push_front(next);
      }
    }
  }
  return best;
}

TEST(PatternTable, IndexIsCompactAndOneToOne) {
  EXPECT_EQ(PATTERN_SIZE(5), 25u * 24 * 23 * 22 * 21);
  EXPECT_EQ(PATTERN_SIZE(4), 25u * 24 * 23 * 22);
  std::vector<bool> hit(PATTERN_SIZE(2), false);
  for (uint8_t a = 0; a < 25; ++a) {
    for (uint8_t b = 0; b < 25; ++b) {
      if (a == b) continue;
      const uint8_t cells[2] = {a, b};
      const size_t index = PATTERN_INDEX(cells, 2);
      ASSERT_LT(index, hit.size());
      EXPECT_FALSE(hit[index]) << int(a) << " " << int(b);
      hit[index] = true;
    }
  }
  const uint8_t last[5] = {24, 23, 22, 21, 20};
  EXPECT_EQ(PATTERN_INDEX(last, 5), PATTERN_SIZE(5) - 1);
}

TEST(PatternTable, BuildMatchesAPlainSearch) {
  for (const std::vector<int>& tiles :
       std::vector<std::vector<int>>{{0, 1}, {23, 19}, {12, 6, 18}, {4, 20, 24 - 1}}) {
    PatternTable table = Pattern(tiles);
    ASSERT_TRUE(PATTERN_BUILD(&table, nullptr));
    const std::vector<int> plain = PlainDistances(table);
    ASSERT_EQ(table.entries.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) {
      ASSERT_EQ(static_cast<int>(table.entries[i]), plain[i]) << "entry " << i;
    }
  }
}

TEST(PatternTable, CancelledBuild) {
  PatternTable table = Pattern({0, 1, 2, 5});
  std::atomic<bool> cancel(true);
  EXPECT_FALSE(PATTERN_BUILD(&table, &cancel));
  EXPECT_TRUE(table.entries.empty());
  ScratchFolder scratch("tilora-patterns");
  EXPECT_EQ(static_cast<int>(PATTERN_LOAD(scratch.path(), &table, &cancel)),
            static_cast<int>(PatternSource::kCancelled));
  EXPECT_TRUE(scratch.Entries().empty()) << "nothing written";
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

struct CacheCase {
  const char* name;
  // Puts something in the table's place (the path of a good file, its
  // bytes and the folder given); may change the folder given.
  std::function<void(const std::string& path, const std::string& good, std::string* folder)> setUp;
  PatternSource source;
  bool fileGoodAfter;
};

TEST(PatternCache, Table) {
  const PatternTable pattern = Pattern({3, 4, 9});
  PatternTable reference = pattern;
  ASSERT_TRUE(PATTERN_BUILD(&reference, nullptr));
  // A good file, as the cache writes it.
  std::string good;
  {
    ScratchFolder scratch("tilora-patterns");
    PatternTable table = pattern;
    ASSERT_EQ(static_cast<int>(PATTERN_LOAD(scratch.path(), &table, nullptr)),
              static_cast<int>(PatternSource::kBuiltAndSaved));
    good = ReadFile(scratch.path() + "/" + PATTERN_FILE_NAME(pattern));
    ASSERT_EQ(good.size(), kPatternFileHeader + PATTERN_SIZE(3));
    EXPECT_EQ(good.compare(0, 16, "tilora-patterns\n"), 0);
    EXPECT_EQ(good.substr(kPatternFileHeader),
              std::string(reference.entries.begin(), reference.entries.end()));
  }
  auto changed = [](std::string bytes, size_t at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
    return bytes;
  };
  PatternTable other = Pattern({3, 4, 8});
  ASSERT_TRUE(PATTERN_BUILD(&other, nullptr));

  const std::vector<CacheCase> cases = {
      {"missing", [](const std::string&, const std::string&, std::string*) {},
       PatternSource::kBuiltAndSaved, true},
      {"good", [](const std::string& p, const std::string& g, std::string*) { WriteFile(p, g); },
       PatternSource::kLoaded, true},
      {"short by one byte",
       [](const std::string& p, const std::string& g, std::string*) {
         WriteFile(p, g.substr(0, g.size() - 1));
       },
       PatternSource::kBuiltAndSaved, true},
      {"header only",
       [](const std::string& p, const std::string& g, std::string*) {
         WriteFile(p, g.substr(0, kPatternFileHeader));
       },
       PatternSource::kBuiltAndSaved, true},
      {"empty", [](const std::string& p, const std::string&, std::string*) { WriteFile(p, ""); },
       PatternSource::kBuiltAndSaved, true},
      {"a byte too many",
       [](const std::string& p, const std::string& g, std::string*) { WriteFile(p, g + "x"); },
       PatternSource::kBuiltAndSaved, true},
      {"an entry damaged",
       [&](const std::string& p, const std::string& g, std::string*) {
         WriteFile(p, changed(g, g.size() - 100));
       },
       PatternSource::kBuiltAndSaved, true},
      {"the checksum damaged",
       [&](const std::string& p, const std::string& g, std::string*) {
         WriteFile(p, changed(g, 44));
       },
       PatternSource::kBuiltAndSaved, true},
      {"another version",
       [&](const std::string& p, const std::string& g, std::string*) {
         WriteFile(p, changed(g, 16));
       },
       PatternSource::kBuiltAndSaved, true},
      {"another file's magic",
       [&](const std::string& p, const std::string& g, std::string*) {
         WriteFile(p, changed(g, 0));
       },
       PatternSource::kBuiltAndSaved, true},
      {"another pattern's table under this name",
       [&](const std::string& p, const std::string&, std::string*) {
         PatternTable copy = other;
         ScratchFolder elsewhere("tilora-patterns");
         ASSERT_EQ(static_cast<int>(PATTERN_LOAD(elsewhere.path(), &copy, nullptr)),
                   static_cast<int>(PatternSource::kBuiltAndSaved));
         WriteFile(p, ReadFile(elsewhere.path() + "/" + PATTERN_FILE_NAME(other)));
       },
       PatternSource::kBuiltAndSaved, true},
      {"noise of the right size",
       [](const std::string& p, const std::string& g, std::string*) {
         std::string noise(g.size(), '\0');
         for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>(i * 131 + 7);
         WriteFile(p, noise);
       },
       PatternSource::kBuiltAndSaved, true},
      {"a link to a good file",
       [](const std::string& p, const std::string& g, std::string*) {
         WriteFile(p + ".real", g);
         ASSERT_EQ(symlink((p + ".real").c_str(), p.c_str()), 0);
       },
       PatternSource::kBuiltAndSaved, true},
      {"a FIFO",
       [](const std::string& p, const std::string&, std::string*) {
         ASSERT_EQ(mkfifo(p.c_str(), 0600), 0);
       },
       PatternSource::kBuiltAndSaved, true},
      {"a folder in its place",
       [](const std::string& p, const std::string&, std::string*) {
         ASSERT_EQ(mkdir(p.c_str(), 0700), 0);
       },
       PatternSource::kBuiltNotSaved, false},
      {"a folder that cannot be made (a file in the way)",
       [](const std::string&, const std::string&, std::string* folder) {
         WriteFile(*folder + "/file", "x");
         *folder += "/file/tilora";
       },
       PatternSource::kBuiltNotSaved, false},
      {"folders still to be made",
       [](const std::string&, const std::string&, std::string* folder) {
         *folder += "/cache/tilora";
       },
       PatternSource::kBuiltAndSaved, true},
      {"no folder at all",
       [](const std::string&, const std::string&, std::string* folder) { folder->clear(); },
       PatternSource::kBuiltNotSaved, false},
  };
  for (const CacheCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder scratch("tilora-patterns");
    std::string folder = scratch.path();
    c.setUp(folder + "/" + PATTERN_FILE_NAME(pattern), good, &folder);
    PatternTable table = pattern;
    EXPECT_EQ(static_cast<int>(PATTERN_LOAD(folder, &table, nullptr)), static_cast<int>(c.source));
    EXPECT_EQ(table.entries, reference.entries) << "the entries are right whatever was there";
    if (c.fileGoodAfter) {
      EXPECT_EQ(ReadFile(folder + "/" + PATTERN_FILE_NAME(pattern)), good);
      struct stat info;
      ASSERT_EQ(lstat((folder + "/" + PATTERN_FILE_NAME(pattern)).c_str(), &info), 0);
      EXPECT_TRUE(S_ISREG(info.st_mode));
      PatternTable again = pattern;
      EXPECT_EQ(static_cast<int>(PATTERN_LOAD(folder, &again, nullptr)),
                static_cast<int>(PatternSource::kLoaded));
      EXPECT_EQ(again.entries, reference.entries);
    }
  }
}

// Sets an environment variable (unset for nullptr) until the end of scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (had_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  bool had_;
  std::string old_;
};

TEST(PatternCache, Folder) {
  struct FolderCase {
    const char* cache;
    const char* home;
    const char* folder;
  };
  const FolderCase cases[] = {
      {"/var/cache/me", "/home/me", "/var/cache/me/tilora"},
      {nullptr, "/home/me", "/home/me/.cache/tilora"},
      {"", "/home/me", "/home/me/.cache/tilora"},
      {"relative/cache", "/home/me", "/home/me/.cache/tilora"},
      {nullptr, nullptr, ""},
      {nullptr, "relative", ""},
      {"/c", nullptr, "/c/tilora"},
  };
  for (const FolderCase& c : cases) {
    ScopedEnv cache("XDG_CACHE_HOME", c.cache);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(PATTERN_CACHE_FOLDER(), c.folder)
        << (c.cache ? c.cache : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

}  // namespace
