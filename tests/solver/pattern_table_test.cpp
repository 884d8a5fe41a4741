// SPDX-License-Identifier: MIT
// The solver's pattern tables: the breadth-first build against a plain
// search of its own, and the cache folder: a file is used only when it is
// whole, of this version and pattern and its checksum matches; anything else
// is rebuilt (and replaced where the folder can be written).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "solver/pattern_table.h"
#include "support/scoped_env.h"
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

// FNV-1a over the entries, as the cache file's header keeps it.
uint64_t Checksum(const std::vector<uint8_t>& bytes) {
  uint64_t hash = 0xCBF29CE484222325ULL;
  for (uint8_t b : bytes) {
    hash ^= b;
    hash *= 0x100000001B3ULL;
  }
  return hash;
}

// The game's five tables and the checksums of their entries, as the first
// builder (two tables at a time, with a state queue of its own) made them:
// a build of today has to give the very same bytes.
struct KnownTable {
  std::vector<int> tiles;
  uint64_t checksum;
};
const KnownTable kKnownTables[] = {
    {{0, 1, 2, 5, 6}, 0xd186bf63aeddf68bULL},      {{3, 4, 7, 8, 9}, 0xc6de48e69c822ca1ULL},
    {{10, 11, 15, 16, 20}, 0xa9df7dcfadd6c225ULL}, {{12, 13, 14, 17, 18}, 0x82e487f524e89c55ULL},
    {{19, 21, 22, 23}, 0x8ecd678299c5be59ULL},
};

// One four-tile table and one of five built here; the other three are
// checked in the cache that a full build (PatternBuild.WholeSetInBoundedMemory) writes.
TEST(PatternTable, BuildGivesTheKnownEntries) {
  for (const KnownTable* known : {&kKnownTables[4], &kKnownTables[0]}) {
    PatternTable table = Pattern(known->tiles);
    ASSERT_TRUE(PATTERN_BUILD(&table, nullptr));
    ASSERT_EQ(table.entries.size(), PATTERN_SIZE(table.count));
    EXPECT_EQ(Checksum(table.entries), known->checksum) << PATTERN_FILE_NAME(table);
    size_t unreached = 0;
    for (uint8_t e : table.entries) unreached += e == 0xFF;
    EXPECT_EQ(unreached, 0u) << "every placement is reached";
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

// CPU time of a thread, in milliseconds.
long ThreadCpuMillis(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// A load or build stopped from another thread by either of its flags
// returns soon after, with no entries and nothing written: the folder holds
// only what it held before (no half-written table, no temporary file).
TEST(PatternTable, StoppedWhileRunning) {
  struct StopCase {
    const char* name;
    bool byAlsoStop;  // the second flag, else the first
    int afterMillis;  // the flag is raised this long after the start
  };
  const StopCase cases[] = {
      {"cancel, early in the build", false, 5},
      {"cancel, well into the build", false, 400},
      {"the second flag, well into the build", true, 400},
  };
  using Clock = std::chrono::steady_clock;
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder scratch("tilora-patterns");
    PatternTable table = Pattern({0, 1, 2, 5, 6});
    std::atomic<bool> cancel(false);
    std::atomic<bool> alsoStop(false);
    PatternSource source = PatternSource::kLoaded;
    Clock::time_point returned;
    long returnedCpu = 0;
    std::thread worker([&] {
      source = PATTERN_LOAD(scratch.path(), &table, &cancel, &alsoStop);
      returned = Clock::now();
      returnedCpu = ThreadCpuMillis(CLOCK_THREAD_CPUTIME_ID);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(c.afterMillis));
    const Clock::time_point raised = Clock::now();
    clockid_t workerClock = CLOCK_THREAD_CPUTIME_ID;
    ASSERT_EQ(pthread_getcpuclockid(worker.native_handle(), &workerClock), 0);
    const long raisedCpu = ThreadCpuMillis(workerClock);
    (c.byAlsoStop ? alsoStop : cancel) = true;
    worker.join();
    EXPECT_EQ(static_cast<int>(source), static_cast<int>(PatternSource::kCancelled));
    EXPECT_TRUE(table.entries.empty());
    EXPECT_TRUE(scratch.Entries().empty()) << "nothing written";
    // The promise is ~10 ms: little CPU time after the flag (a build that
    // never looked would spend seconds), and a return soon after, with room
    // for a busy machine that does not give the thread the processor at once.
    EXPECT_LT(returnedCpu - raisedCpu, 50);
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(returned - raised).count(),
              1000);
  }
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
  // The good file's header with other entries and their checksum, as a
  // file made by hand would be: only the entries' own checks find it.
  auto forged = [&good](const std::function<uint8_t(size_t index, uint8_t entry)>& entryOf) {
    std::vector<uint8_t> entries(good.begin() + kPatternFileHeader, good.end());
    for (size_t i = 0; i < entries.size(); ++i) entries[i] = entryOf(i, entries[i]);
    std::string bytes = good.substr(0, kPatternFileHeader);
    const uint64_t checksum = Checksum(entries);
    for (int k = 0; k < 8; ++k) bytes[40 + k] = static_cast<char>(checksum >> (8 * k));
    return bytes + std::string(entries.begin(), entries.end());
  };
  uint8_t homeCells[] = {3, 4, 9};
  const size_t home = PATTERN_INDEX(homeCells, 3);
  // Cells 3 4 8 for tiles 3 4 9: one step of tile 9 from home.
  uint8_t nearCells[] = {3, 4, 8};
  const size_t near = PATTERN_INDEX(nearCells, 3);
  ASSERT_EQ(reference.entries[near], 1);
  auto forgedCase = [&](const char* name, std::function<uint8_t(size_t, uint8_t)> entryOf) {
    return CacheCase{name,
                     [forged, entryOf](const std::string& p, const std::string&, std::string*) {
                       WriteFile(p, forged(entryOf));
                     },
                     PatternSource::kBuiltAndSaved, true};
  };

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
      forgedCase("forged, a valid checksum: every entry 0", [](size_t, uint8_t) { return 0; }),
      forgedCase("forged, a valid checksum: every entry 255", [](size_t, uint8_t) { return 255; }),
      forgedCase("forged, a valid checksum: random entries",
                 [](size_t i, uint8_t) { return static_cast<uint8_t>((i * 2654435761u) >> 13); }),
      forgedCase("forged, a valid checksum: home not 0",
                 [home](size_t i, uint8_t e) { return i == home ? 2 : e; }),
      forgedCase("forged, a valid checksum: one entry below its tiles' distance",
                 [near](size_t i, uint8_t e) { return i == near ? 0 : e; }),
      forgedCase("forged, a valid checksum: one entry past the most",
                 [near](size_t i, uint8_t e) {
                   return i == near ? static_cast<uint8_t>(kPatternEntryMost + 1) : e;
                 }),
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

// The checks at load: a built table passes them, and each kind of entry a
// built table never has fails them.
TEST(PatternTable, PlausibleEntries) {
  PatternTable table = Pattern({19, 21, 22, 23});
  ASSERT_TRUE(PATTERN_BUILD(&table, nullptr));
  EXPECT_TRUE(PATTERN_PLAUSIBLE(table));
  uint8_t homeCells[] = {19, 21, 22, 23};
  uint8_t nearCells[] = {19, 21, 22, 24};  // tile 23 one step from home
  const size_t home = PATTERN_INDEX(homeCells, 4);
  const size_t near = PATTERN_INDEX(nearCells, 4);
  struct Change {
    const char* name;
    size_t index;
    uint8_t entry;
    bool plausible;
  };
  const std::vector<Change> changes = {
      {"the home entry 1", home, 1, false},
      {"an entry one below its distance", near, 0, false},
      {"an entry at the most", near, static_cast<uint8_t>(kPatternEntryMost), true},
      {"an entry past the most", near, static_cast<uint8_t>(kPatternEntryMost + 1), false},
      {"an entry too large but within the most", near, 5, true},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    PatternTable changed = table;
    changed.entries[c.index] = c.entry;
    EXPECT_EQ(PATTERN_PLAUSIBLE(changed), c.plausible);
  }
  PatternTable shorter = table;
  shorter.entries.pop_back();
  EXPECT_FALSE(PATTERN_PLAUSIBLE(shorter));
}

TEST(PatternCache, StoppedBeforeTheLoad) {
  const PatternTable pattern = Pattern({3, 4, 9});
  ScratchFolder scratch("tilora-patterns");
  PatternTable table = pattern;
  ASSERT_EQ(static_cast<int>(PATTERN_LOAD(scratch.path(), &table, nullptr)),
            static_cast<int>(PatternSource::kBuiltAndSaved));
  const std::string path = scratch.path() + "/" + PATTERN_FILE_NAME(pattern);
  const std::string good = ReadFile(path);
  for (int which = 0; which < 2; ++which) {
    std::atomic<bool> raised(true);
    PatternTable again = pattern;
    EXPECT_EQ(static_cast<int>(PATTERN_LOAD(scratch.path(), &again, which == 0 ? &raised : nullptr,
                                            which == 1 ? &raised : nullptr)),
              static_cast<int>(PatternSource::kCancelled));
    EXPECT_TRUE(again.entries.empty());
    EXPECT_EQ(ReadFile(path), good);
    EXPECT_EQ(scratch.Entries(), std::vector<std::string>{PATTERN_FILE_NAME(pattern)});
  }
}

// A game that ended while it wrote a table left the writer's temporary file
// in the cache folder: the next table written there takes it away, but not
// one that a running write holds, nor anything else.
TEST(PatternCache, LeftoverTemporaryFilesGoWithTheNextWrite) {
  const PatternTable pattern = Pattern({3, 4, 9});
  ScratchFolder scratch("tilora-patterns");
  const std::string folder = scratch.path();
  WriteFile(folder + "/.tilora-save-AbC123", std::string(4096, 'x'));
  WriteFile(folder + "/.tilora-save-Busy12", "a table being written");
  WriteFile(folder + "/.tilora-save-abc12", "not the writer's name");
  WriteFile(folder + "/notes.txt", "mine");
  ASSERT_EQ(symlink("notes.txt", (folder + "/.tilora-save-LINK12").c_str()), 0);
  const int busy = open((folder + "/.tilora-save-Busy12").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(busy, 0);
  ASSERT_EQ(flock(busy, LOCK_EX), 0);

  PatternTable table = pattern;
  EXPECT_EQ(static_cast<int>(PATTERN_LOAD(folder, &table, nullptr)),
            static_cast<int>(PatternSource::kBuiltAndSaved));
  close(busy);

  std::vector<std::string> expected = {".tilora-save-Busy12", ".tilora-save-LINK12",
                                       ".tilora-save-abc12", "notes.txt",
                                       PATTERN_FILE_NAME(pattern)};
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> now = scratch.Entries();
  std::sort(now.begin(), now.end());
  EXPECT_EQ(now, expected);
  EXPECT_EQ(ReadFile(folder + "/notes.txt"), "mine");
}

// The whole set, built as the game builds it (tilora-solve answering a board
// one step from home with an empty cache folder), in a process of its own:
// its peak memory beyond the same program answering without tables stays
// within 64 MB, the finished tables included, and the five files it leaves
// hold the known entries.
TEST(PatternBuild, WholeSetInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' own memory would be measured";
#endif
  ScratchFolder scratch("tilora-patterns");
  // Peak resident kilobytes of tilora-solve answering `board`; the cache
  // folder is scratch/cache, its output scratch/out.
  auto peakOf = [&](const std::string& board) -> long {
    const std::string in = scratch.path() + "/in";
    WriteFile(in, board + "\n");
    const std::string cache = "XDG_CACHE_HOME=" + scratch.path() + "/cache";
    const std::string binary = std::string(TILORA_BINARY_DIR) + "/tilora-solve";
    const pid_t child = fork();
    if (child == 0) {
      const int input = open(in.c_str(), O_RDONLY);
      const int output =
          open((scratch.path() + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (input < 0 || output < 0 || dup2(input, 0) < 0 || dup2(output, 1) < 0) _exit(120);
      char* const argv[] = {const_cast<char*>(binary.c_str()), nullptr};
      char* const envp[] = {const_cast<char*>(cache.c_str()), nullptr};
      execve(binary.c_str(), argv, envp);
      _exit(121);
    }
    if (child < 0) return -1;
    int status = 0;
    struct rusage usage;
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      return -1;
    }
    return usage.ru_maxrss;
  };
  const long own = peakOf("0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 -1");
  ASSERT_GT(own, 0);
  EXPECT_TRUE(FolderEntries(scratch.path() + "/cache").empty()) << "no tables for a solved board";
  const long building = peakOf("0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 -1 23");
  ASSERT_GT(building, 0);
  EXPECT_EQ(ReadFile(scratch.path() + "/out"), "23\n");
  const long tablesKb = static_cast<long>((4 * PATTERN_SIZE(5) + PATTERN_SIZE(4)) / 1024);
  EXPECT_GE(building - own, tablesKb) << "the tables themselves were counted";
  EXPECT_LE(building - own, 64L * 1024) << "kilobytes beyond the program's own";

  std::vector<std::string> names;
  for (const KnownTable& known : kKnownTables) {
    PatternTable table = Pattern(known.tiles);
    names.push_back(PATTERN_FILE_NAME(table));
    const std::string bytes = ReadFile(scratch.path() + "/cache/tilora/" + names.back());
    ASSERT_EQ(bytes.size(), kPatternFileHeader + PATTERN_SIZE(table.count)) << names.back();
    EXPECT_EQ(Checksum(std::vector<uint8_t>(bytes.begin() + kPatternFileHeader, bytes.end())),
              known.checksum)
        << names.back();
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(FolderEntries(scratch.path() + "/cache/tilora"), names) << "nothing else left";
}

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
