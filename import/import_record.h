// SPDX-License-Identifier: MIT
// The importer's record of what it made in a picture folder: for each photo
// it was given, the picture it made of it (or that the photo could not be
// imported), and both files as they were then. It lets --update replace
// only pictures the importer made itself, from that photo, and leave a
// photo that failed alone until it changes. The record is the folder's
// hidden file ".tilora-imports", one line a photo.
#ifndef TILORA_IMPORT_IMPORT_RECORD_H
#define TILORA_IMPORT_IMPORT_RECORD_H

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

constexpr char kImportRecordName[] = ".tilora-imports";

// The largest record read; a larger file is taken as no record.
constexpr size_t kImportRecordMax = 16u << 20;

// A file as it was: what tells a changed (or replaced) file from the same.
struct FileStamp {
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t seconds = 0;      // modification time
  int64_t nanoseconds = 0;  //
  bool operator==(const FileStamp& other) const;
  bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

FileStamp STAMP_OF(const struct stat& st);

// What became of a photo.
enum class ImportState {
  MADE,    // picture names the picture made of it, as stamped
  FAILED,  // it could not be imported
  FOUND,   // a picture of its name stood newer than it, made before the
           // record was kept: left as it is, and not the importer's
};

struct ImportEntry {
  std::string photo;  // the photo's name as the record keys it
  ImportState state = ImportState::MADE;
  FileStamp photoStamp;
  std::string picture;  // MADE: the picture's name in the folder
  FileStamp pictureStamp;
};

// The record's text for entries, and the entries of a text; lines that do
// not read as entries are skipped.
std::string RECORD_FORMAT(const std::vector<ImportEntry>& entries);
std::vector<ImportEntry> RECORD_PARSE(const std::string& text);

// The entry for photo, or null.
ImportEntry* RECORD_FIND(std::vector<ImportEntry>* entries, const std::string& photo);
const ImportEntry* RECORD_FIND(const std::vector<ImportEntry>& entries, const std::string& photo);

// Reads the record of folder ("" or ending in "/"): none when there is no
// file, or when it is no regular file or too large.
std::vector<ImportEntry> RECORD_LOAD(const std::string& folder);

// Writes the record of folder whole (durable_file). On failure returns
// false and sets reason to one line.
bool RECORD_SAVE(const std::string& folder, const std::vector<ImportEntry>& entries,
                 std::string* reason);

#endif
