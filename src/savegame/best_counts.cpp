// SPDX-License-Identifier: MIT
#include "savegame/best_counts.h"

#include <climits>
#include <cstring>

#include "savegame/durable_file.h"
#include "savegame/settings_folder.h"
#include "shell/sizes.h"

namespace {

// Reading a line and accepting a count both test the level against this bound, so lowering it
// drops the higher levels of an existing file at the next write.
constexpr int kLevelMax = 10;

// A decimal number without a sign, at most `most`, from text[*at]; moves
// *at past it. False when there is none or it is larger.
bool readNumber(const std::string& text, size_t* at, long most, long* value) {
  const size_t first = *at;
  long number = 0;
  while (*at < text.size() && text[*at] >= '0' && text[*at] <= '9') {
    number = number * 10 + (text[*at] - '0');
    if (number > most) return false;
    ++*at;
  }
  *value = number;
  // Ten characters are enough for INT_MAX; leading zeros count too, so "0000000007" reads as 7 but
  // one more zero fails.
  return *at > first && *at - first <= 10;
}

// One line as an entry; false when it is not one.
bool readEntry(const std::string& line, BestCount* entry) {
  size_t at = 0;
  long level = 0;
  long count = 0;
  if (!readNumber(line, &at, kLevelMax, &level) || at >= line.size() || line[at] != ' ') {
    return false;
  }
  ++at;
  if (!readNumber(line, &at, INT_MAX, &count) || count < 1 || at >= line.size() ||
      line[at] != ' ') {
    return false;
  }
  ++at;
  // The name is all that remains, blanks included: in "3 57 my cat" it starts at index 5 and is
  // "my cat".
  const size_t nameLength = line.size() - at;
  if (nameLength == 0 || nameLength > kBestMaxName || line.find('\0', at) != std::string::npos) {
    return false;
  }
  entry->picture = line.substr(at);
  entry->level = static_cast<int>(level);
  entry->count = static_cast<int>(count);
  return true;
}

// Holds an entry to the rules readEntry applies, so that BEST_FORMAT writes no line that readEntry
// would reject.
bool fits(const std::string& picture, int level, int count) {
  // A newline in the name would split the entry into two lines. The explicit length 2 keeps the
  // zero byte in the searched set.
  return !picture.empty() && picture.size() <= kBestMaxName &&
         picture.find_first_of(std::string("\n\0", 2)) == std::string::npos && level >= 0 &&
         level <= kLevelMax && count >= 1;
}

// Returns 0 when every byte was written, else 1; `content` must point to a std::string.
int writeContent(FILE* file, const void* content) {
  const std::string& text = *static_cast<const std::string*>(content);
  return fwrite(text.data(), 1, text.size(), file) == text.size() ? 0 : 1;
}

}  // namespace

std::vector<BestCount> BEST_PARSE(const char* content, size_t length) {
  std::vector<BestCount> counts;
  if (content == nullptr || length > kBestMaxBytes) return counts;
  const std::string text(content, length);
  const std::string header = std::string(kBestHeader) + "\n";
  if (text.compare(0, header.size(), header) != 0) return counts;
  size_t at = header.size();
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    if (end == std::string::npos) break;  // a last line cut short
    BestCount entry;
    if (readEntry(text.substr(at, end - at), &entry)) {
      // Going through BEST_TAKE settles duplicates: "3 60 cat" followed by "3 57 cat" leaves one
      // entry with 57.
      BEST_TAKE(&counts, entry.picture, entry.level, entry.count);
    }
    at = end + 1;
  }
  return counts;
}

std::string BEST_FORMAT(const std::vector<BestCount>& counts) {
  std::string text = std::string(kBestHeader) + "\n";
  for (const BestCount& entry : counts) {
    if (!fits(entry.picture, entry.level, entry.count)) continue;
    text += std::to_string(entry.level) + " " + std::to_string(entry.count) + " " + entry.picture +
            "\n";
  }
  return text;
}

int BEST_OF(const std::vector<BestCount>& counts, const std::string& picture, int level) {
  for (const BestCount& entry : counts) {
    if (entry.level == level && entry.picture == picture) return entry.count;
  }
  // Zero cannot be mistaken for a kept count, since fits demands at least 1.
  return 0;
}

bool BEST_TAKE(std::vector<BestCount>* counts, const std::string& picture, int level, int count) {
  if (!fits(picture, level, count)) return false;
  for (BestCount& entry : *counts) {
    if (entry.level == level && entry.picture == picture) {
      // An equal count is not taken either, so BEST_RECORD then leaves the file alone.
      if (count >= entry.count) return false;
      entry.count = count;
      return true;
    }
  }
  // Tested only after the search, so a full list still takes better counts for entries it has.
  if (counts->size() >= kBestMaxEntries) return false;
  counts->push_back(BestCount{picture, level, count});
  return true;
}

std::vector<BestCount> BEST_READ(const char* path) {
  std::string content;
  if (!DURABLE_READ_SMALL(path, DurableLinks::kRefuse, kBestMaxBytes, &content)) return {};
  return BEST_PARSE(content.data(), content.size());
}

std::string BEST_FILE_PATH() {
  const std::string folder = SETTINGS_FOLDER();
  return folder.empty() ? "" : folder + "/best";
}

bool BEST_RECORD(const std::string& picture, int level, int count, int* before) {
  *before = 0;
  const std::string path = BEST_FILE_PATH();
  if (path.empty()) return false;
  std::vector<BestCount> counts = BEST_READ(path.c_str());
  *before = BEST_OF(counts, picture, level);
  // Comes before the folder is made, so a count that is no better changes nothing on disk.
  if (!BEST_TAKE(&counts, picture, level, count)) return false;
  if (!DURABLE_MAKE_FOLDER(SETTINGS_FOLDER().c_str())) return false;
  const std::string content = BEST_FORMAT(counts);
  // Points into `path` and `content`, which must stay unchanged until the write returns.
  const DurableFile file{path.c_str(), writeContent, &content};
  return DURABLE_WRITE(file, DurableExisting::kReplace, nullptr) == 0;
}
