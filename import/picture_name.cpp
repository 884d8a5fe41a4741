// SPDX-License-Identifier: MIT
// Picture names for photos: see picture_name.h.
#include "picture_name.h"

#include <glib.h>

namespace {

constexpr char kExtension[] = ".ppm";
constexpr char kFallbackStem[] = "picture";

bool KEEPS(unsigned char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
         ch == '_' || ch == '.' || ch == '-';
}

bool TRIMS(char ch) { return ch == '.' || ch == '-'; }

// The stem spelt in ASCII where it is valid UTF-8; other bytes stay as
// they are and are replaced below.
std::string ASCII_STEM(const std::string& stem) {
  if (!g_utf8_validate(stem.data(), static_cast<gssize>(stem.size()), nullptr)) return stem;
  gchar* ascii = g_str_to_ascii(stem.c_str(), "C");
  std::string result = ascii ? ascii : stem;
  g_free(ascii);
  return result;
}

}  // namespace

std::string PICTURE_NAME(const std::string& path) {
  std::string base = path;
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  const size_t slash = base.rfind('/');
  if (slash != std::string::npos) base.erase(0, slash + 1);
  const size_t dot = base.rfind('.');
  if (dot != std::string::npos && dot > 0) base.erase(dot);

  std::string stem;
  bool replacing = false;
  for (const char ch : ASCII_STEM(base)) {
    if (KEEPS(static_cast<unsigned char>(ch))) {
      stem += ch;
      replacing = false;
    } else if (!replacing) {
      stem += '-';
      replacing = true;
    }
  }

  const size_t room = kPictureNameMax - (sizeof kExtension - 1);
  size_t first = 0;
  while (first < stem.size() && TRIMS(stem[first])) ++first;
  stem.erase(0, first);
  if (stem.size() > room) stem.resize(room);
  while (!stem.empty() && TRIMS(stem.back())) stem.pop_back();
  if (stem.empty()) stem = kFallbackStem;
  return stem + kExtension;
}
