// SPDX-License-Identifier: MIT
#include "solver/pattern_table.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>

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

// Memory of the build's own, zeroed, taken from the system and given back
// whole when the build ends (never kept by the allocator for later).
class Pages {
 public:
  explicit Pages(size_t bytes) : bytes_(bytes) {
    void* at = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    data_ = at == MAP_FAILED ? nullptr : at;
  }
  ~Pages() {
    if (data_ != nullptr) munmap(data_, bytes_);
  }
  Pages(const Pages&) = delete;
  Pages& operator=(const Pages&) = delete;
  bool ok() const { return data_ != nullptr; }
  void* data() const { return data_; }

 private:
  size_t bytes_;
  void* data_;
};

// A first-in first-out queue of packed states (each with its blank's
// region in the upper half, found when it was queued) in blocks of pages: a block
// is given back as soon as its states are taken, so the queue holds about
// the states of two layers of the search and no more.
class StateQueue {
 public:
  StateQueue() = default;
  StateQueue(const StateQueue&) = delete;
  StateQueue& operator=(const StateQueue&) = delete;

  bool empty() const { return size_ == 0; }
  size_t size() const { return size_; }

  // False when there was no memory for another block.
  bool push(uint64_t state) {
    if (blocks_.empty() || tail_ == kBlock) {
      blocks_.push_back(std::make_unique<Pages>(kBlock * sizeof(uint64_t)));
      if (!blocks_.back()->ok()) {
        blocks_.pop_back();
        return false;
      }
      tail_ = 0;
    }
    static_cast<uint64_t*>(blocks_.back()->data())[tail_++] = state;
    ++size_;
    return true;
  }

  uint64_t pop() {
    const uint64_t state = static_cast<const uint64_t*>(blocks_.front()->data())[head_++];
    --size_;
    if (head_ == kBlock || size_ == 0) {
      // The front block is spent (or the queue empty): give it back.
      if (size_ == 0) tail_ = kBlock;
      blocks_.pop_front();
      head_ = 0;
    }
    return state;
  }

 private:
  static constexpr size_t kBlock = size_t{1} << 16;  // states in a block (512 KB)
  std::deque<std::unique_ptr<Pages>> blocks_;
  size_t head_ = 0;  // the next state to take, in the front block
  size_t tail_ = 0;  // the next free place, in the back block
  size_t size_ = 0;
};

// FNV-1a, 64 bits, over bytes that may come in pieces.
constexpr uint64_t kChecksumStart = 0xCBF29CE484222325ULL;

uint64_t checksumOn(uint64_t hash, const uint8_t* bytes, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 0x100000001B3ULL;
  }
  return hash;
}

void putWord(uint8_t* at, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// The header a file of the table has to start with, for entries of the
// given checksum.
void headerOf(const PatternTable& table, uint64_t checksum, uint8_t header[kPatternFileHeader]) {
  memset(header, 0, kPatternFileHeader);
  memcpy(header, "tilora-patterns\n", 16);
  putWord(header + 16, kPatternFileVersion, 4);
  header[20] = static_cast<uint8_t>(table.count);
  for (int i = 0; i < kMaxPatternTiles; ++i) {
    header[21 + i] = i < table.count ? static_cast<uint8_t>(table.tiles[i]) : 0xFF;
  }
  putWord(header + 32, PATTERN_SIZE(table.count), 8);
  putWord(header + 40, checksum, 8);
}

int writeTable(FILE* file, const void* content) {
  const PatternTable& table = *static_cast<const PatternTable*>(content);
  uint8_t header[kPatternFileHeader];
  headerOf(table, checksumOn(kChecksumStart, table.entries.data(), table.entries.size()), header);
  if (fwrite(header, 1, sizeof header, file) != sizeof header) return 1;
  if (fwrite(table.entries.data(), 1, table.entries.size(), file) != table.entries.size()) {
    return 1;
  }
  return 0;
}

enum class ReadResult { kRead, kRefused, kStopped };

// Reads the table's file into its entries, a piece at a time, looking at
// the stop flags between pieces. kRead only for a regular file of exactly
// the right size whose header and checksum match; else the entries are
// cleared.
ReadResult readTable(const std::string& path, PatternTable* table, const std::atomic<bool>* cancel,
                     const std::atomic<bool>* alsoStop) {
  constexpr size_t kPiece = size_t{1} << 20;
  const size_t size = PATTERN_SIZE(table->count);
  std::vector<uint8_t>& entries = table->entries;
  entries.clear();
  entries.shrink_to_fit();
  // O_NONBLOCK: a FIFO put in the cache's place never keeps the game waiting.
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return ReadResult::kRefused;
  struct stat info;
  ReadResult result = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                              static_cast<uint64_t>(info.st_size) == kPatternFileHeader + size
                          ? ReadResult::kRead
                          : ReadResult::kRefused;
  uint8_t header[kPatternFileHeader];
  if (result == ReadResult::kRead) entries.assign(size, 0);
  uint64_t checksum = kChecksumStart;
  size_t got = 0;
  while (result == ReadResult::kRead && got < kPatternFileHeader + size) {
    if (raised(cancel) || raised(alsoStop)) {
      result = ReadResult::kStopped;
      break;
    }
    uint8_t* into =
        got < kPatternFileHeader ? header + got : entries.data() + (got - kPatternFileHeader);
    const size_t want = got < kPatternFileHeader
                            ? kPatternFileHeader - got
                            : std::min(kPiece, kPatternFileHeader + size - got);
    const ssize_t n = read(fd, into, want);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      result = ReadResult::kRefused;
      break;
    }
    if (got >= kPatternFileHeader) checksum = checksumOn(checksum, into, static_cast<size_t>(n));
    got += static_cast<size_t>(n);
  }
  close(fd);
  if (result == ReadResult::kRead) {
    uint8_t expected[kPatternFileHeader];
    headerOf(*table, checksum, expected);
    if (memcmp(header, expected, kPatternFileHeader) != 0) result = ReadResult::kRefused;
  }
  if (result != ReadResult::kRead) {
    entries.clear();
    entries.shrink_to_fit();
  }
  return result;
}

// Walks every placement of the pattern's tiles in the order of their
// entries, with the sum of the tiles' distances from their home cells.
class EntryCheck {
 public:
  explicit EntryCheck(const PatternTable& table) : table_(table) {
    for (int i = 0; i < table.count; ++i) {
      const int home = table.tiles[i];
      for (int cell = 0; cell < kBoardCells; ++cell) {
        distance_[i][cell] =
            static_cast<uint8_t>(std::abs(cell / kBoardWidth - home / kBoardWidth) +
                                 std::abs(cell % kBoardWidth - home % kBoardWidth));
      }
    }
  }

  bool run() {
    walk(0, 0, 0);
    return ok_ && next_ == table_.entries.size();
  }

 private:
  void walk(int i, uint32_t used, int sum) {
    for (int cell = 0; cell < kBoardCells && ok_; ++cell) {
      if ((used >> cell) & 1u) continue;
      const int distance = sum + distance_[i][cell];
      if (i + 1 < table_.count) {
        walk(i + 1, used | (1u << cell), distance);
        continue;
      }
      const int entry = table_.entries[next_++];
      if (entry < distance || entry > kPatternEntryMost) ok_ = false;
    }
  }

  const PatternTable& table_;
  uint8_t distance_[kMaxPatternTiles][kBoardCells];
  size_t next_ = 0;
  bool ok_ = true;
};

// Makes the folder and the folders above it that are missing.
}  // namespace

bool PATTERN_PLAUSIBLE(const PatternTable& table) {
  if (table.count < 1 || table.count > kMaxPatternTiles ||
      table.entries.size() != PATTERN_SIZE(table.count)) {
    return false;
  }
  uint8_t home[kMaxPatternTiles];
  for (int i = 0; i < table.count; ++i) home[i] = static_cast<uint8_t>(table.tiles[i]);
  if (table.entries[PATTERN_INDEX(home, table.count)] != 0) return false;
  return EntryCheck(table).run();
}

size_t PATTERN_SIZE(int count) {
  size_t size = 1;
  for (int i = 0; i < count; ++i) size *= static_cast<size_t>(kBoardCells - i);
  return size;
}

bool PATTERN_BUILD(PatternTable* table, const std::atomic<bool>* cancel,
                   const std::atomic<bool>* alsoStop) {
  const int count = table->count;
  const size_t size = PATTERN_SIZE(count);
  std::vector<uint8_t>& distance = table->entries;
  distance.clear();
  distance.shrink_to_fit();
  // One word for each placement: the cells of the blank's regions reached
  // so far (bits 0..24), and the fewest steps of the first region reached
  // (bits 25..31). A child's check and mark touch this one word alone.
  Pages words(size * sizeof(uint32_t));
  StateQueue queue;
  if (!words.ok()) return false;
  uint32_t* const word = static_cast<uint32_t*>(words.data());

  uint8_t cells[kMaxPatternTiles];
  uint32_t occupied = 0;
  for (int i = 0; i < count; ++i) {
    cells[i] = static_cast<uint8_t>(table->tiles[i]);
    occupied |= 1u << cells[i];
  }
  const size_t home = PATTERN_INDEX(cells, count);
  word[home] = blankRegion(kBoardCells - 1, kAllCells & ~occupied);
  bool ok = queue.push(pack(cells, count, kBoardCells - 1) | uint64_t{word[home]} << 32);

  // The children of a batch of states are found first and their words
  // fetched ahead, then looked at in turn: the words lie far apart, and the
  // fetches overlap instead of waiting one after another.
  constexpr size_t kBatch = 32;
  constexpr size_t kMostChildren = kMaxPatternTiles * 4;
  struct Child {
    uint32_t packed;  // the child state, its blank in the cell the tile left
    uint32_t free;    // the cells the child's pattern leaves free
    size_t index;     // the child's placement
  };
  Child children[kBatch * kMostChildren];
  // What one step of each tile's rank adds to the entry's index.
  long weight[kMaxPatternTiles];
  for (int i = count - 1; i >= 0; --i) {
    weight[i] = i == count - 1 ? 1 : weight[i + 1] * (kBoardCells - i - 1);
  }

  // Breadth first over the pattern's steps, a layer at a time: the blank's
  // own steps cost nothing, so each state stands for the whole region the
  // blank reaches, and is queued once, when its region is first reached.
  size_t done = 0;
  for (uint32_t steps = 1; ok && !queue.empty(); ++steps) {
    for (size_t left = queue.size(); ok && left > 0;) {
      const size_t batch = std::min(left, kBatch);
      left -= batch;
      size_t found = 0;
      for (size_t k = 0; k < batch; ++k) {
        const uint64_t state = queue.pop();
        const uint32_t packed = static_cast<uint32_t>(state);
        const uint32_t region = static_cast<uint32_t>(state >> 32);
        int blank;
        unpack(packed, count, cells, &blank);
        occupied = 0;
        for (int i = 0; i < count; ++i) occupied |= 1u << cells[i];
        const uint32_t free = kAllCells & ~occupied;
        const size_t index = PATTERN_INDEX(cells, count);
        // A pattern tile beside the region slides into it; the blank takes
        // its cell. The child's entry differs from this one's in the moved
        // tile's rank and in the ranks of the later tiles whose cells lie
        // between the two cells the tile stood in.
        for (int i = 0; i < count; ++i) {
          const int from = cells[i];
          const uint32_t tileBits = 31u << (5 * (i + 1));
          for (uint32_t rest = widen(1u << from) & region; rest != 0; rest &= rest - 1) {
            const int to = __builtin_ctz(rest);
            long change = to - from;
            for (int j = 0; j < i; ++j) change -= (cells[j] < to) - (cells[j] < from);
            change *= weight[i];
            for (int j = i + 1; j < count; ++j) {
              change -= ((to < cells[j]) - (from < cells[j])) * weight[j];
            }
            Child& child = children[found++];
            child.index = index + static_cast<size_t>(change);
            child.free = free ^ (1u << from) ^ (1u << to);
            child.packed = (packed & ~tileBits & ~31u) |
                           (static_cast<uint32_t>(to) << (5 * (i + 1))) |
                           static_cast<uint32_t>(from);
            __builtin_prefetch(word + child.index, 1);
          }
        }
      }
      for (size_t k = 0; ok && k < found; ++k) {
        const Child& child = children[k];
        const int from = static_cast<int>(child.packed & 31);
        const uint32_t seen = word[child.index];
        if ((seen >> from) & 1u) continue;
        const uint32_t reached = blankRegion(from, child.free);
        word[child.index] = (seen == 0 ? steps << kBoardCells : seen) | reached;
        ok = queue.push(child.packed | uint64_t{reached} << 32);
      }
      done += batch;
      if ((done & ~size_t{1023}) != ((done - batch) & ~size_t{1023}) &&
          (raised(cancel) || raised(alsoStop))) {
        ok = false;
      }
    }
  }
  if (!ok) return false;
  // The entries, from the words' top bits, written over the words' first
  // quarter (entry i lies in word i / 4, already read); the rest of the
  // words is given back before the entries are copied out.
  uint8_t* const bytes = static_cast<uint8_t*>(words.data());
  for (size_t i = 0; i < size; ++i) {
    const uint32_t seen = word[i];
    bytes[i] = seen == 0 ? 0xFF : static_cast<uint8_t>(seen >> kBoardCells);
  }
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t kept = (size + page - 1) / page * page;
  if (kept < size * sizeof(uint32_t)) {
    madvise(bytes + kept, size * sizeof(uint32_t) - kept, MADV_DONTNEED);
  }
  distance.assign(bytes, bytes + size);
  return true;
}

std::string PATTERN_FILE_NAME(const PatternTable& table) {
  std::string name = "pattern";
  for (int i = 0; i < table.count; ++i) name += "-" + std::to_string(table.tiles[i]);
  return name + ".table";
}

PatternSource PATTERN_LOAD(const std::string& folder, PatternTable* table,
                           const std::atomic<bool>* cancel, const std::atomic<bool>* alsoStop) {
  if (raised(cancel) || raised(alsoStop)) {
    table->entries.clear();
    return PatternSource::kCancelled;
  }
  const std::string path = folder.empty() ? "" : folder + "/" + PATTERN_FILE_NAME(*table);
  if (!path.empty()) {
    switch (readTable(path, table, cancel, alsoStop)) {
      case ReadResult::kRead:
        // A file whose checksum matches but whose entries cannot be a
        // table's (made by hand) is built again and replaced.
        if (PATTERN_PLAUSIBLE(*table)) return PatternSource::kLoaded;
        table->entries.clear();
        table->entries.shrink_to_fit();
        break;
      case ReadResult::kStopped:
        return PatternSource::kCancelled;
      case ReadResult::kRefused:
        break;
    }
  }
  if (!PATTERN_BUILD(table, cancel, alsoStop)) {
    return raised(cancel) || raised(alsoStop) ? PatternSource::kCancelled : PatternSource::kFailed;
  }
  if (path.empty() || !DURABLE_MAKE_FOLDER(folder.c_str())) {
    return PatternSource::kBuiltNotSaved;
  }
  // A game that ended while it wrote a table leaves the writer's temporary
  // file behind: gone before this one is written.
  DURABLE_REMOVE_STALE(folder.c_str());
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
