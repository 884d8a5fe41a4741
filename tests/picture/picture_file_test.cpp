// The readers on their own: the names of a folder, and picture headers of
// every shape, including malformed and random bytes.
#include <gtest/gtest.h>
#include <locale.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "picture/picture_file.h"
#include "shell/shell.h"

namespace {

// A read-only stream over bytes; closed when it goes out of scope.
class ByteStream {
 public:
  explicit ByteStream(const std::string& bytes) : bytes_(bytes) {
    stream_ = bytes_.empty() ? fopen("/dev/null", "r") : fmemopen(&bytes_[0], bytes_.size(), "r");
  }
  ~ByteStream() {
    if (stream_ != nullptr) fclose(stream_);
  }
  ByteStream(const ByteStream&) = delete;
  ByteStream& operator=(const ByteStream&) = delete;
  FILE* get() const { return stream_; }

 private:
  std::string bytes_;
  FILE* stream_ = nullptr;
};

struct SelectCase {
  const char* label;
  std::vector<std::string> entries;  // a folder's names, in the folder's order
  const char* extension;
  std::vector<std::string> names;  // what the list holds, in order
};

std::vector<SelectCase> SelectCases() {
  const std::string longest = std::string(252, 'l') + "ppm";  // 255, the most a name can be
  return {
      {"ending in ppm, with or without a dot",
       {"a.ppm", "notes.txt", "photoppm", "ppm.txt", "ppm"},
       "ppm",
       {"a.ppm", "photoppm", "ppm"}},
      {"names starting with a dot are left out",
       {".hidden.ppm", ".ppm", "..ppm", ".", "..", "shown.ppm"},
       "ppm",
       {"shown.ppm"}},
      {"byte order",
       {"b.ppm", "a.ppm", "C.ppm", "-r.ppm", "--help.ppm", "a.ppm.ppm"},
       "ppm",
       {"--help.ppm", "-r.ppm", "C.ppm", "a.ppm", "a.ppm.ppm", "b.ppm"}},
      {"a blank is part of the name", {"z.ppm", "my cat.ppm"}, "ppm", {"my cat.ppm", "z.ppm"}},
      {"any length", {longest, "m.ppm"}, "ppm", {longest, "m.ppm"}},
      {"odd bytes are name characters",
       {"\xc3\xa9.ppm", "\x01\x7f\xff.ppm", "line\nfeed.ppm"},
       "ppm",
       {"\x01\x7f\xff.ppm", "line\nfeed.ppm", "\xc3\xa9.ppm"}},
      {"the extension matches only itself", {"a.ppm", "x*ppm", "y?ppm"}, "*ppm", {"x*ppm"}},
      {"another extension", {"a.ppm", "b.png", "it's.png"}, "png", {"b.png", "it's.png"}},
      {"no match", {"a.txt", "ppm.gif"}, "ppm", {}},
      {"nothing", {}, "ppm", {}},
  };
}

}  // namespace

TEST(PictureFile, SelectsAndSortsTheNamesOfAFolder) {
  for (const SelectCase& c : SelectCases()) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(SCAN_SELECT_NAMES(c.entries, c.extension, static_cast<locale_t>(0)), c.names);
  }
  EXPECT_TRUE(SCAN_SELECT_NAMES({"a.ppm"}, nullptr, static_cast<locale_t>(0)).empty());
}

TEST(PictureFile, SortsInTheCollationGiven) {
  // C.UTF-8 orders by code point, which for UTF-8 is byte order; the names
  // are given in the reverse order.
  const locale_t utf8 = newlocale(LC_COLLATE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  if (utf8 == static_cast<locale_t>(0)) GTEST_SKIP() << "no C.UTF-8 locale";
  const std::vector<std::string> sorted = {"A.ppm", "Z.ppm", "a.ppm", "\xc3\xa9.ppm",
                                           "\xe2\x82\xac.ppm"};
  const std::vector<std::string> reversed(sorted.rbegin(), sorted.rend());
  EXPECT_EQ(SCAN_SELECT_NAMES(reversed, "ppm", utf8), sorted);
  freelocale(utf8);
}

namespace {

struct HeaderCase {
  const char* label;
  std::string bytes;
  int outcome;
};

const std::string kBody(kPictureBytes, '\x11');

std::vector<HeaderCase> HeaderCases() {
  return {
      {"P6", "P6\n520 425\n255\n" + kBody, PICTURE_LOADED},
      {"leading zeros and a plus sign", "P6 0520 +425 255 " + kBody, PICTURE_LOADED},
      {"negative width", "P6 -520 425 255 " + kBody, PICTURE_WRONG_SIZE},
      {"huge width", "P6 99999999999999999999999999 425 255 " + kBody, PICTURE_WRONG_SIZE},
      {"width 520 plus 2^32", "P6 4294967816 425 255 " + kBody, PICTURE_WRONG_SIZE},
      {"huge maximum value", "P6 520 425 99999999999999999999999 " + kBody, PICTURE_LOADED},
      {"no maximum value", "P6 520 425", PICTURE_LOADED},
      {"sign without digits", "P6 - 520 425 255 " + kBody, PICTURE_WRONG_SIZE},
      {"comment never ended", "P6 # no end", PICTURE_WRONG_SIZE},
      {"comment hides the height", "P6 520 # 425 255\n", PICTURE_WRONG_SIZE},
      {"magic only", "P6", PICTURE_WRONG_SIZE},
      {"nothing", "", PICTURE_WRONG_SIZE},
      {"magic of one character", "P 520 425 255 " + kBody, PICTURE_NOT_P5_OR_P6},
      {"magic with a NUL byte", std::string("P6\0x 520 425 255 ", 17) + kBody,
       PICTURE_NOT_P5_OR_P6},
      {"lower case magic", "p6 520 425 255 " + kBody, PICTURE_NOT_P5_OR_P6},
  };
}

}  // namespace

TEST(PictureFile, HeaderOutcomes) {
  std::vector<unsigned char> pixels(kPictureBytes);
  for (const HeaderCase& c : HeaderCases()) {
    SCOPED_TRACE(c.label);
    std::fill(pixels.begin(), pixels.end(), 0x5a);
    ByteStream in(c.bytes);
    ASSERT_NE(in.get(), nullptr);
    EXPECT_EQ(PICTURE_PARSE(in.get(), pixels.data()), c.outcome);
    if (c.outcome != PICTURE_LOADED) {
      EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0x5a), kPictureBytes) << "pixels changed";
    } else {
      EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0x5a), 0) << "pixels not all stored";
    }
    // The same bytes parsed in memory give the same outcome and pixels.
    std::vector<unsigned char> again(kPictureBytes, 0x5a);
    EXPECT_EQ(PICTURE_PARSE(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(),
                            again.data()),
              c.outcome);
    EXPECT_TRUE(again == pixels) << "the memory parse stored other pixels";
  }
  EXPECT_EQ(PICTURE_PARSE(nullptr, pixels.data()), PICTURE_NOT_OPENED);
}

// Random and damaged headers: the outcome is always one of the known ones
// and the pixels are only written when the header was accepted.
TEST(PictureFile, SurvivesDamagedInput) {
  std::mt19937 random(20240611u);
  const std::string good = "P6\n# comment\n520 425\n255\n";
  const std::string alphabet = "P56#0123456789 \t\r\n-+x";
  std::vector<unsigned char> pixels(kPictureBytes);
  int loaded = 0;
  for (int round = 0; round < 1500; ++round) {
    std::string bytes = good;
    const int kind = round % 3;
    if (kind == 0) {
      // A few characters of the good header changed.
      for (int k = 0; k < 3; ++k)
        bytes[random() % bytes.size()] = alphabet[random() % alphabet.size()];
    } else if (kind == 1) {
      bytes.resize(random() % bytes.size());  // cut inside the header
    } else {
      bytes.clear();  // random header-like characters
      const size_t length = random() % 40;
      for (size_t k = 0; k < length; ++k) bytes += alphabet[random() % alphabet.size()];
    }
    bytes += std::string(random() % 64, '\x22');

    std::fill(pixels.begin(), pixels.end(), 0x5a);
    ByteStream in(bytes);
    ASSERT_NE(in.get(), nullptr);
    const int outcome = PICTURE_PARSE(in.get(), pixels.data());
    ASSERT_TRUE(outcome == PICTURE_LOADED || outcome == PICTURE_WRONG_SIZE ||
                outcome == PICTURE_NOT_P5_OR_P6)
        << outcome;
    if (outcome == PICTURE_LOADED) {
      ++loaded;
      // Samples beyond the stream's end are 255.
      EXPECT_EQ(pixels[kPictureBytes - 1], 255);
    } else {
      ASSERT_EQ(std::count(pixels.begin(), pixels.end(), 0x5a), kPictureBytes) << "round " << round;
    }
  }
  EXPECT_GT(loaded, 0);  // some damaged headers are still good ones
}

// A picture is read for at most its header cap and its samples; bytes after
// that are never read, and a header longer than the cap loses the samples
// that lie past it (they are 255, as at the end of a short file).
TEST(PictureFile, ReadsNoFurtherThanAPictureCanUse) {
  const std::string header = "P6\n520 425\n255\n";
  std::vector<unsigned char> pixels(kPictureBytes);
  {
    SCOPED_TRACE("trailing bytes");
    ByteStream in(header + kBody + std::string(100000, '\x33'));
    ASSERT_EQ(PICTURE_PARSE(in.get(), pixels.data()), PICTURE_LOADED);
    EXPECT_EQ(ftell(in.get()), static_cast<long>(kPictureFileCap));
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0x11), kPictureBytes);
  }
  {
    SCOPED_TRACE("a header of 4096 bytes is whole");
    const std::string comment = "#" + std::string(kPictureHeaderCap - header.size() - 2, 'c') + "\n";
    const std::string file = comment + header + kBody;
    ASSERT_EQ(file.size(), kPictureFileCap);
    ByteStream in(file);
    ASSERT_EQ(PICTURE_PARSE(in.get(), pixels.data()), PICTURE_LOADED);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0x11), kPictureBytes);
  }
  {
    SCOPED_TRACE("a header of 5000 bytes loses 904 samples");
    const std::string comment = "#" + std::string(5000 - header.size() - 2, 'c') + "\n";
    ByteStream in(comment + header + kBody);
    ASSERT_EQ(PICTURE_PARSE(in.get(), pixels.data()), PICTURE_LOADED);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0x11), kPictureBytes - 904);
    EXPECT_EQ(std::count(pixels.end() - 904, pixels.end(), 255), 904);
  }
}
