// Fuzz target: the choice and order of a folder's names for the picture
// list, SCAN_SELECT_NAMES, which SCAN_FOR_IMAGES runs on the names that
// readdir gives it. The input bytes after the first are the folder's names,
// each ended by a NUL or a "/" byte (neither can stand in a name); the first
// byte picks the collation: even, byte order; odd, C.UTF-8.
//
// Invariants checked after each call:
// - exactly the names that end in "ppm" and do not start with a dot are
//   kept, each as often as it was given, nothing else;
// - they are sorted: by strcoll in the collation, ties in byte order.
#include <locale.h>
#include <string.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "picture/picture_file.h"

namespace {

bool Matches(const std::string& name) {
  return !name.empty() && name[0] != '.' && name.size() >= 3 &&
         name.compare(name.size() - 3, 3, "ppm") == 0;
}

// Whether a may stand before b in the list.
bool InOrder(const std::string& a, const std::string& b, locale_t collation) {
  if (collation != static_cast<locale_t>(0)) {
    const int order = strcoll_l(a.c_str(), b.c_str(), collation);
    if (order != 0) return order < 0;
  }
  return a <= b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const locale_t utf8 = newlocale(LC_COLLATE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  if (size == 0) return 0;
  const locale_t collation = (data[0] & 1) != 0 ? utf8 : static_cast<locale_t>(0);

  std::vector<std::string> entries;
  std::string name;
  for (size_t i = 1; i < size; ++i) {
    if (data[i] == 0 || data[i] == '/') {
      if (!name.empty()) entries.push_back(name);
      name.clear();
    } else {
      name += static_cast<char>(data[i]);
    }
  }
  if (!name.empty()) entries.push_back(name);

  const std::vector<std::string> names = SCAN_SELECT_NAMES(entries, "ppm", collation);

  std::vector<std::string> expected;
  for (const std::string& entry : entries) {
    if (Matches(entry)) expected.push_back(entry);
  }
  std::vector<std::string> got = names;
  std::sort(expected.begin(), expected.end());
  std::sort(got.begin(), got.end());
  FUZZ_CHECK(got == expected);
  for (size_t i = 1; i < names.size(); ++i) FUZZ_CHECK(InOrder(names[i - 1], names[i], collation));
  return 0;
}
