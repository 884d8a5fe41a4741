// SPDX-License-Identifier: MIT
#include "forged_tables.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "solver/pattern_table.h"

// Makes a cache folder in which four tables are plain copies and the fifth keeps its genuine
// header but has invented entries. The checksum is worked out again over those entries, so a
// loader can't reject the file by its checksum and has to judge the entries themselves.
const char kForgedTableName[] = "pattern-19-21-22-23.table";

std::vector<Forgery> Forgeries() {
  return {
      {"every entry 0", [](size_t) { return 0; }},
      {"every entry 255", [](size_t) { return 255; }},
      {"random entries", [](size_t i) { return static_cast<uint8_t>((i * 2654435761u) >> 11); }},
  };
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string CopyWithForgedTable(const std::string& from, const std::string& to,
                                const Forgery& forgery) {
  const std::vector<std::string> names = {"pattern-0-1-2-5-6.table", "pattern-3-4-7-8-9.table",
                                          "pattern-10-11-15-16-20.table",
                                          "pattern-12-13-14-17-18.table", kForgedTableName};
  // Fails when the folder exists already, so `to` must be there without a tilora folder in it.
  if (mkdir((to + "/tilora").c_str(), 0700) != 0) return "";
  for (const std::string& name : names) {
    const std::string bytes = FileBytes(from + "/tilora/" + name);
    // An unreadable file comes back empty and stops the copy here too.
    if (bytes.size() <= kPatternFileHeader) return "";
    std::ofstream(to + "/tilora/" + name, std::ios::binary) << bytes;
  }
  const std::string genuine = FileBytes(from + "/tilora/" + kForgedTableName);
  std::string bytes = genuine.substr(0, kPatternFileHeader);
  uint64_t checksum = 0xCBF29CE484222325ULL;  // FNV-1a, as the header keeps it
  for (size_t i = 0; i + kPatternFileHeader < genuine.size(); ++i) {
    const uint8_t e = forgery.entry(i);
    bytes += static_cast<char>(e);
    checksum = (checksum ^ e) * 0x100000001B3ULL;
  }
  // The checksum sits in header bytes 40 to 47, lowest byte first: 0x0102 would begin 02 01.
  for (int k = 0; k < 8; ++k) bytes[40 + k] = static_cast<char>(checksum >> (8 * k));
  // Replaces the genuine copy that the loop above wrote under this name.
  std::ofstream(to + "/tilora/" + kForgedTableName, std::ios::binary | std::ios::trunc) << bytes;
  return genuine;
}
