// SPDX-License-Identifier: MIT
#include "puzzle/pattern_table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "savegame/durable_file.h"

namespace {

// The 25 cells as bits; the cells of the first and last column.
constexpr uint32_t kAllCells = (1u << kBoardCells) - 1;
constexpr uint32_t kFirstColumn = 0x108421u;  // cells 0, 5, 10, 15, 20
constexpr uint32_t kLastColumn = kFirstColumn << (kBoardWidth - 1);

// The cells one step from any cell of `cells`, and the cells themselves.
uint32_t widen(uint32_t cells) {
  return (cells | (cells << kBoardWidth) | (cells >> kBoardWidth) | ((cells << 1) & ~kFirstColumn) |
          ((cells >> 1) & ~kLastColumn)) &
         kAllCells;
}

// The cells the blank reaches from `blank` without moving a pattern tile.
uint32_t blankRegion(int blank, uint32_t free) {
  uint32_t region = 1u << blank;
  for (;;) {
    const uint32_t wider = widen(region) & free;
    if (wider == region) return region;
    region = wider;
  }
}

// A search state packed in 30 bits: five bits for each tile's cell, then
// five for a cell of the blank.
uint32_t pack(const uint8_t* cells, int count, int blank) {
  uint32_t packed = static_cast<uint32_t>(blank);
  for (int i = 0; i < count; ++i) packed |= static_cast<uint32_t>(cells[i]) << (5 * (i + 1));
  return packed;
}

void unpack(uint32_t packed, int count, uint8_t* cells, int* blank) {
  *blank = static_cast<int>(packed & 31);
  for (int i = 0; i < count; ++i) cells[i] = static_cast<uint8_t>((packed >> (5 * (i + 1))) & 31);
}

bool raised(const std::atomic<bool>* cancel) {
  return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}

// FNV-1a, 64 bits.
uint64_t checksumOf(const std::vector<uint8_t>& bytes) {
  uint64_t hash = 0xCBF29CE484222325ULL;
  for (uint8_t b : bytes) {
    hash ^= b;
    hash *= 0x100000001B3ULL;
  }
  return hash;
}

void putWord(uint8_t* at, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// The header a file of the table has to start with.
void headerOf(const PatternTable& table, uint8_t header[kPatternFileHeader]) {
  memset(header, 0, kPatternFileHeader);
  memcpy(header, "tilora-patterns\n", 16);
  putWord(header + 16, kPatternFileVersion, 4);
  header[20] = static_cast<uint8_t>(table.count);
  for (int i = 0; i < kMaxPatternTiles; ++i) {
    header[21 + i] = i < table.count ? static_cast<uint8_t>(table.tiles[i]) : 0xFF;
  }
  putWord(header + 32, table.entries.size(), 8);
  putWord(header + 40, checksumOf(table.entries), 8);
}

int writeTable(FILE* file, const void* content) {
  const PatternTable& table = *static_cast<const PatternTable*>(content);
  uint8_t header[kPatternFileHeader];
  headerOf(table, header);
  if (fwrite(header, 1, sizeof header, file) != sizeof header) return 1;
  if (fwrite(table.entries.data(), 1, table.entries.size(), file) != table.entries.size()) {
    return 1;
  }
  return 0;
}

// Reads the table's file into its entries; false (entries cleared) unless
// the file is a regular file of exactly the right size whose header and
// checksum match.
bool readTable(const std::string& path, PatternTable* table) {
  const size_t size = PATTERN_SIZE(table->count);
  // O_NONBLOCK: a FIFO put in the cache's place never keeps the game waiting.
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            static_cast<uint64_t>(info.st_size) == kPatternFileHeader + size;
  uint8_t header[kPatternFileHeader];
  std::vector<uint8_t>& entries = table->entries;
  entries.assign(size, 0);
  size_t got = 0;
  while (ok && got < kPatternFileHeader + size) {
    uint8_t* into =
        got < kPatternFileHeader ? header + got : entries.data() + (got - kPatternFileHeader);
    const size_t want =
        got < kPatternFileHeader ? kPatternFileHeader - got : kPatternFileHeader + size - got;
    const ssize_t n = read(fd, into, want);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    got += static_cast<size_t>(n);
  }
  close(fd);
  if (ok) {
    uint8_t expected[kPatternFileHeader];
    headerOf(*table, expected);
    ok = memcmp(header, expected, kPatternFileHeader) == 0;
  }
  if (!ok) entries.clear();
  return ok;
}

// Makes the folder and the folders above it that are missing.
bool makeFolder(const std::string& folder) {
  for (size_t at = 1; at <= folder.size(); ++at) {
    if (at == folder.size() || folder[at] == '/') {
      const std::string part = folder.substr(0, at);
      if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
  }
  struct stat info;
  return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

size_t PATTERN_SIZE(int count) {
  size_t size = 1;
  for (int i = 0; i < count; ++i) size *= static_cast<size_t>(kBoardCells - i);
  return size;
}

bool PATTERN_BUILD(PatternTable* table, const std::atomic<bool>* cancel) {
  const int count = table->count;
  std::vector<uint8_t>& distance = table->entries;
  distance.assign(PATTERN_SIZE(count), 0xFF);
  // One bit for each placement and cell of the blank: that region of the
  // placement has been expanded.
  std::vector<uint64_t> seen((distance.size() * kBoardCells + 63) / 64, 0);
  auto wasSeen = [&](size_t index, int blank) {
    const size_t bit = index * kBoardCells + static_cast<size_t>(blank);
    return (seen[bit >> 6] >> (bit & 63)) & 1;
  };

  uint8_t cells[kMaxPatternTiles];
  for (int i = 0; i < count; ++i) cells[i] = static_cast<uint8_t>(table->tiles[i]);
  std::vector<uint32_t> layer = {pack(cells, count, kBoardCells - 1)};
  std::vector<uint32_t> next;
  // Breadth first over the pattern's steps: the blank's own steps cost
  // nothing, so each state stands for the whole region the blank reaches.
  for (int steps = 0; !layer.empty(); ++steps) {
    next.clear();
    size_t done = 0;
    for (uint32_t packed : layer) {
      if ((++done & 4095) == 0 && raised(cancel)) {
        distance.clear();
        return false;
      }
      int blank;
      unpack(packed, count, cells, &blank);
      const size_t index = PATTERN_INDEX(cells, count);
      if (wasSeen(index, blank)) continue;
      uint32_t occupied = 0;
      for (int i = 0; i < count; ++i) occupied |= 1u << cells[i];
      const uint32_t region = blankRegion(blank, kAllCells & ~occupied);
      for (uint32_t rest = region; rest != 0; rest &= rest - 1) {
        const size_t bit = index * kBoardCells + static_cast<size_t>(__builtin_ctz(rest));
        seen[bit >> 6] |= uint64_t{1} << (bit & 63);
      }
      if (distance[index] == 0xFF) distance[index] = static_cast<uint8_t>(steps);
      // A pattern tile beside the region slides into it.
      for (int i = 0; i < count; ++i) {
        const int from = cells[i];
        const uint32_t into = widen(1u << from) & region;
        for (uint32_t rest = into; rest != 0; rest &= rest - 1) {
          const int to = __builtin_ctz(rest);
          cells[i] = static_cast<uint8_t>(to);
          const size_t moved = PATTERN_INDEX(cells, count);
          if (!wasSeen(moved, from)) next.push_back(pack(cells, count, from));
          cells[i] = static_cast<uint8_t>(from);
        }
      }
    }
    layer.swap(next);
  }
  return true;
}

std::string PATTERN_FILE_NAME(const PatternTable& table) {
  std::string name = "pattern";
  for (int i = 0; i < table.count; ++i) name += "-" + std::to_string(table.tiles[i]);
  return name + ".table";
}

PatternSource PATTERN_LOAD(const std::string& folder, PatternTable* table,
                           const std::atomic<bool>* cancel) {
  const std::string path = folder.empty() ? "" : folder + "/" + PATTERN_FILE_NAME(*table);
  if (!path.empty() && readTable(path, table)) {
    return PatternSource::kLoaded;
  }
  if (!PATTERN_BUILD(table, cancel)) {
    return PatternSource::kCancelled;
  }
  if (path.empty() || !makeFolder(folder)) {
    return PatternSource::kBuiltNotSaved;
  }
  const DurableFile file{path.c_str(), writeTable, table};
  return DURABLE_WRITE(file, DurableExisting::kReplace, nullptr) == 0
             ? PatternSource::kBuiltAndSaved
             : PatternSource::kBuiltNotSaved;
}

std::string PATTERN_CACHE_FOLDER() {
  const char* cache = getenv("XDG_CACHE_HOME");
  if (cache != nullptr && cache[0] == '/') {
    return std::string(cache) + "/tilora";
  }
  const char* home = getenv("HOME");
  if (home != nullptr && home[0] == '/') {
    return std::string(home) + "/.cache/tilora";
  }
  return "";
}
