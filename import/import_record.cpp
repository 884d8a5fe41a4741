// SPDX-License-Identifier: MIT
// The importer's record of a picture folder: see import_record.h.
#include "import_record.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "savegame/durable_file.h"

namespace {

// Converts the importer's record between a list of entries and tab-separated text, and moves that
// text to and from the folder's record file. Loading reads the file into one string and parses it
// line by line; saving formats the whole list and hands the text to the durable writer. The
// formatter and the line parser must change together, since each line is read back by field order
// and by the tabs between fields. Text that cannot be read as an entry is dropped without an
// error, so a damaged line costs only its own photo's entry.
constexpr char kHeader[] = "# tilora-import: pictures made here, and of which photos\n";

// A key in the record: backslash, tab, line feed and carriage return
// escaped, so that any name stays on its line.
std::string ESCAPE_KEY(const std::string& key) {
  std::string out;
  for (const char ch : key) {
    switch (ch) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += ch;
    }
  }
  return out;
}

// Undoes ESCAPE_KEY. Returns false on a backslash at the end or before any other letter, and key
// then holds only the part decoded so far.
bool UNESCAPE_KEY(const std::string& text, std::string* key) {
  key->clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      *key += text[i];
      continue;
    }
    if (++i == text.size()) return false;
    switch (text[i]) {
      case '\\':
        *key += '\\';
        break;
      case 't':
        *key += '\t';
        break;
      case 'n':
        *key += '\n';
        break;
      case 'r':
        *key += '\r';
        break;
      default:
        return false;
    }
  }
  return true;
}

std::string STAMP_TEXT(const FileStamp& stamp) {
  // Room for the longest stamp: four numbers of at most 20 characters, three separators and the
  // terminator make 84 bytes.
  char text[96];
  std::snprintf(text, sizeof text, "%" PRIu64 " %" PRId64 " %" PRId64 ".%09" PRId64, stamp.inode,
                stamp.size, stamp.seconds, stamp.nanoseconds);
  return text;
}

bool STAMP_READ(const char* text, FileStamp* stamp, int* used) {
  uint64_t inode = 0;
  int64_t size = 0, seconds = 0, nanoseconds = 0;
  int end = 0;
  // %n stores how many characters were consumed and is not counted in the result, so a full match
  // gives 4. The caller moves on by that number.
  if (std::sscanf(text, "%" SCNu64 " %" SCNd64 " %" SCNd64 ".%9" SCNd64 "%n", &inode, &size,
                  &seconds, &nanoseconds, &end) != 4) {
    return false;
  }
  *stamp = FileStamp{inode, size, seconds, nanoseconds};
  *used = end;
  return true;
}

// The name is joined to the folder's path later, so a slash or a leading dot (which covers ".."
// and the record file itself) is refused. RECORD_FORMAT writes it unescaped, hence no tab, line
// feed or backslash.
bool PICTURE_NAME_OK(const std::string& name) {
  if (name.empty() || name[0] == '.' || name.find('/') != std::string::npos) return false;
  for (const char ch : name) {
    if (ch == '\t' || ch == '\n' || ch == '\\') return false;
  }
  return true;
}

// One entry: "made NAME", "failed" or "found", then the photo's stamp, the
// picture's stamp (made only) and the photo's key, tab-separated.
bool PARSE_LINE(const std::string& line, ImportEntry* entry) {
  const size_t firstTab = line.find('\t');
  if (firstTab == std::string::npos) return false;
  const std::string what = line.substr(0, firstTab);
  size_t at = firstTab + 1;
  // The name runs to the first tab, so it may hold spaces: "made my cat.ppm" gives "my cat.ppm".
  if (what.rfind("made ", 0) == 0) {
    entry->state = ImportState::MADE;
    entry->picture = what.substr(5);
    if (!PICTURE_NAME_OK(entry->picture)) return false;
  } else if (what == "failed") {
    entry->state = ImportState::FAILED;
  } else if (what == "found") {
    entry->state = ImportState::FOUND;
  } else {
    return false;
  }
  int used = 0;
  if (!STAMP_READ(line.c_str() + at, &entry->photoStamp, &used)) return false;
  at += static_cast<size_t>(used);
  // A stamp must end exactly at a tab; the length test comes first so that a line cut off here is
  // rejected.
  if (at >= line.size() || line[at] != '\t') return false;
  ++at;
  if (entry->state == ImportState::MADE) {
    if (!STAMP_READ(line.c_str() + at, &entry->pictureStamp, &used)) return false;
    at += static_cast<size_t>(used);
    if (at >= line.size() || line[at] != '\t') return false;
    ++at;
  }
  // The key is the rest of the line. On false the entry may be half filled, so callers must
  // discard it.
  return UNESCAPE_KEY(line.substr(at), &entry->photo) && !entry->photo.empty();
}

// Callback for DURABLE_WRITE: content must point to a std::string, and a short write returns 1.
int writeRecord(FILE* file, const void* content) {
  const std::string* text = static_cast<const std::string*>(content);
  return std::fwrite(text->data(), 1, text->size(), file) == text->size() ? 0 : 1;
}

}  // namespace

bool FileStamp::operator==(const FileStamp& other) const {
  return inode == other.inode && size == other.size && seconds == other.seconds &&
         nanoseconds == other.nanoseconds;
}

FileStamp STAMP_OF(const struct stat& st) {
  return FileStamp{static_cast<uint64_t>(st.st_ino), static_cast<int64_t>(st.st_size),
                   static_cast<int64_t>(st.st_mtim.tv_sec),
                   static_cast<int64_t>(st.st_mtim.tv_nsec)};
}

std::string RECORD_FORMAT(const std::vector<ImportEntry>& entries) {
  std::string text = kHeader;
  for (const ImportEntry& entry : entries) {
    switch (entry.state) {
      case ImportState::MADE:
        text += "made " + entry.picture + "\t" + STAMP_TEXT(entry.photoStamp) + "\t" +
                STAMP_TEXT(entry.pictureStamp);
        break;
      case ImportState::FAILED:
        text += "failed\t" + STAMP_TEXT(entry.photoStamp);
        break;
      case ImportState::FOUND:
        text += "found\t" + STAMP_TEXT(entry.photoStamp);
        break;
    }
    // The key comes last on all three kinds of line, escaped so that its own tabs and line feeds
    // cannot split the entry.
    text += "\t" + ESCAPE_KEY(entry.photo) + "\n";
  }
  return text;
}

std::vector<ImportEntry> RECORD_PARSE(const std::string& text) {
  std::vector<ImportEntry> entries;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // A last line without a line feed still counts; start then passes the end and the loop stops.
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    ImportEntry entry;
    if (line.empty() || line[0] == '#' || !PARSE_LINE(line, &entry)) continue;
    if (ImportEntry* same = RECORD_FIND(&entries, entry.photo)) {
      *same = entry;  // the later line holds
    } else {
      entries.push_back(entry);
    }
  }
  return entries;
}

// The pointer goes into the vector, so it holds only until an entry is added or removed.
ImportEntry* RECORD_FIND(std::vector<ImportEntry>* entries, const std::string& photo) {
  for (ImportEntry& entry : *entries) {
    if (entry.photo == photo) return &entry;
  }
  return nullptr;
}

const ImportEntry* RECORD_FIND(const std::vector<ImportEntry>& entries, const std::string& photo) {
  for (const ImportEntry& entry : entries) {
    if (entry.photo == photo) return &entry;
  }
  return nullptr;
}

std::vector<ImportEntry> RECORD_LOAD(const std::string& folder) {
  const std::string path = folder + kImportRecordName;
  // Non-blocking and without following a link: a FIFO or a device in its
  // place is no record, and opening it never waits.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat st;
  std::string text;
  // Checked on the open descriptor, so the file tested is the one read.
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<uint64_t>(st.st_size) <= kImportRecordMax) {
    char buffer[65536];
    for (;;) {
      const ssize_t got = read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      text.append(buffer, static_cast<size_t>(got));
      // The file may grow after fstat, so the limit is tested again; passing it drops everything
      // read, not just the excess.
      if (text.size() > kImportRecordMax) {
        text.clear();
        break;
      }
    }
  }
  close(fd);
  return RECORD_PARSE(text);
}

bool RECORD_SAVE(const std::string& folder, const std::vector<ImportEntry>& entries,
                 std::string* reason) {
  const std::string path = folder + kImportRecordName;
  const std::string text = RECORD_FORMAT(entries);
  DurableFailure failure;
  // Holds pointers to path and text, so both must outlive the write.
  const DurableFile file{path.c_str(), writeRecord, &text};
  if (DURABLE_WRITE(file, DurableExisting::kReplace, &failure) == 0) return true;
  *reason = "cannot write " + path + ": " + std::strerror(failure.error);
  return false;
}
