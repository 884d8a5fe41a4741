// The stream readers on their own: words of a listing, and picture headers
// of every shape, including malformed and random bytes.
#include <gtest/gtest.h>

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

const char kUntouched[] = "untouched";

struct NamesCase {
  const char* label;
  std::string input;
  int maxNames;
  std::vector<std::string> names;
};

std::vector<NamesCase> NamesCases() {
  const std::string w79(79, 'a');
  const std::string w80(80, 'b');
  return {
      {"one a line", "a.ppm\nb.ppm\n", 10, {"a.ppm", "b.ppm"}},
      {"any white space separates", "  x\t y \r\n\v z\f", 10, {"x", "y", "z"}},
      {"no final line feed", "last", 10, {"last"}},
      {"nothing", "", 10, {}},
      {"white space only", " \n\n\t ", 10, {}},
      {"79 characters kept, 80 skipped", w79 + "\n" + w80 + "\nend\n", 10, {w79, "end"}},
      {"an over-long word at the end", "ok " + std::string(5000, 'c'), 10, {"ok"}},
      {"only the first maxNames", "a b c d e f", 3, {"a", "b", "c"}},
      {"no slot at all", "a b", 0, {}},
      {"odd bytes are name characters",
       "\x01\x7f\xff \xc3\xa9.ppm",
       10,
       {"\x01\x7f\xff", "\xc3\xa9.ppm"}},
  };
}

}  // namespace

TEST(PictureFile, ReadsListingWords) {
  for (const NamesCase& c : NamesCases()) {
    SCOPED_TRACE(c.label);
    char names[12][kNameSize];
    for (auto& slot : names) snprintf(slot, sizeof slot, "%s", kUntouched);
    ByteStream in(c.input);
    ASSERT_NE(in.get(), nullptr);

    const int count = SCAN_READ_NAMES(in.get(), names, c.maxNames);

    ASSERT_EQ(count, static_cast<int>(c.names.size()));
    for (int i = 0; i < count; ++i) EXPECT_EQ(std::string(names[i]), c.names[i]) << "slot " << i;
    for (int i = count; i < 12; ++i) EXPECT_STREQ(names[i], kUntouched) << "slot " << i;
    // The whole stream is read, so a command writing into it can finish.
    EXPECT_EQ(fgetc(in.get()), EOF);
  }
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
