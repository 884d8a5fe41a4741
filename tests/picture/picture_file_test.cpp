// SPDX-License-Identifier: MIT
// The readers on their own: the names of a folder, and picture headers of
// every shape, including malformed and random bytes.
#include <gtest/gtest.h>
#include <locale.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "picture/picture_file.h"
#include "shell/shell.h"
#include "support/test_support.h"

namespace {

// A read-only stream over bytes; closed when it goes out of scope.
class ByteStream {
 public:
  // The bytes are copied into bytes_ first and the stream then reads from that copy, so a
  // temporary string may be passed in. An empty string gets /dev/null instead, since fmemopen may
  // refuse a buffer of size zero; both give a stream that is at its end on the first read. Opening
  // can still fail, so callers check get() before parsing.
  explicit ByteStream(const std::string& bytes) : bytes_(bytes) {
    stream_ = bytes_.empty() ? fopen("/dev/null", "r") : fmemopen(&bytes_[0], bytes_.size(), "r");
  }
  // The stream is closed here, before the members are destroyed, because it reads from the buffer
  // inside bytes_.
  ~ByteStream() {
    if (stream_ != nullptr) fclose(stream_);
  }
  // A copy would hold the same FILE pointer, which would then be closed twice, and it would read
  // from the other object's buffer.
  ByteStream(const ByteStream&) = delete;
  ByteStream& operator=(const ByteStream&) = delete;
  FILE* get() const { return stream_; }

 private:
  std::string bytes_;
  FILE* stream_ = nullptr;
};

// One folder listing and the list expected from it. The names have to come out in exactly this
// order, so a row checks the selection and the sorting at once.
struct SelectCase {
  const char* label;
  std::vector<std::string> entries;  // a folder's names, in the folder's order
  const char* extension;
  std::vector<std::string> names;  // what the list holds, in order
};

// The "byte order" row follows from the character codes: '-' is 0x2d, 'C' 0x43 and 'a' 0x61, so
// "--help.ppm" comes before "-r.ppm", and "a.ppm" before the longer name it begins. In the row of
// odd bytes the name starting with 0xc3 comes last, which holds only if bytes compare as unsigned;
// as signed characters it would sort ahead of 0x01.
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
    // The null locale_t stands for no collation, and the rows expect plain byte order from it.
    EXPECT_EQ(SCAN_SELECT_NAMES(c.entries, c.extension, static_cast<locale_t>(0)), c.names);
  }
  // A null extension selects nothing, even from a folder that has a picture in it.
  EXPECT_TRUE(SCAN_SELECT_NAMES({"a.ppm"}, nullptr, static_cast<locale_t>(0)).empty());
}

TEST(PictureFile, SortsInTheCollationGiven) {
  // C.UTF-8 orders by code point, which for UTF-8 is byte order; the names
  // are given in the reverse order.
  const locale_t utf8 = newlocale(LC_COLLATE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  // The locale may not be installed on the machine running the tests. The skip returns from the
  // test at once, and there is nothing to free yet.
  if (utf8 == static_cast<locale_t>(0)) GTEST_SKIP() << "no C.UTF-8 locale";
  // The first bytes rise as 0x41, 0x5a, 0x61, 0xc3, 0xe2. A collation that puts upper and lower
  // case side by side would place "a.ppm" next to "A.ppm" and fail here.
  const std::vector<std::string> sorted = {"A.ppm", "Z.ppm", "a.ppm", "\xc3\xa9.ppm",
                                           "\xe2\x82\xac.ppm"};
  // With the input backwards, a selection that merely kept the folder's order could not pass.
  const std::vector<std::string> reversed(sorted.rbegin(), sorted.rend());
  EXPECT_EQ(SCAN_SELECT_NAMES(reversed, "ppm", utf8), sorted);
  // The check above is an EXPECT, which does not leave the test on failure, so the locale is freed
  // either way.
  freelocale(utf8);
}

namespace {

// A whole file and the outcome its header must give. For a rejected file the pixels must also stay
// as they were, which HeaderOutcomes checks.
struct HeaderCase {
  const char* label;
  std::string bytes;
  int outcome;
};

// Samples of 0x11 differ both from the 0x5a the tests fill the pixels with and from the 255 stored
// for missing samples, so a count of one value tells which of the three a byte is.
const std::string kBody(kPictureBytes, '\x11');

// The size is judged ahead of the rest: an empty file or a lone "P6" is PICTURE_WRONG_SIZE, while
// a good size with a bad magic or maximum is PICTURE_NOT_P5_OR_P6. The width 4294967816 is 2^32 +
// 520, which would pass as 520 if cut to 32 bits. The row with a NUL byte gives its length of 17
// because a string built from the bare literal would end after "P6".
std::vector<HeaderCase> HeaderCases() {
  return {
      {"P6", "P6\n520 425\n255\n" + kBody, PICTURE_LOADED},
      {"leading zeros and a plus sign", "P6 0520 +425 255 " + kBody, PICTURE_LOADED},
      {"negative width", "P6 -520 425 255 " + kBody, PICTURE_WRONG_SIZE},
      {"huge width", "P6 99999999999999999999999999 425 255 " + kBody, PICTURE_WRONG_SIZE},
      {"width 520 plus 2^32", "P6 4294967816 425 255 " + kBody, PICTURE_WRONG_SIZE},
      {"huge maximum value", "P6 520 425 99999999999999999999999 " + kBody, PICTURE_NOT_P5_OR_P6},
      {"no maximum value", "P6 520 425", PICTURE_NOT_P5_OR_P6},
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
    // The buffer is shared by the rows, so it is refilled with a marker each time; otherwise the
    // pixels of an accepted row would hide a write made by a rejected one.
    std::fill(pixels.begin(), pixels.end(), 0x5a);
    ByteStream in(c.bytes);
    ASSERT_NE(in.get(), nullptr);
    EXPECT_EQ(PICTURE_PARSE(in.get(), pixels.data()), c.outcome);
    if (c.outcome != PICTURE_LOADED) {
      EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0x5a), kPictureBytes) << "pixels changed";
    } else {
      // None of the marker may be left after a load. Neither the body's 0x11 nor the 255 of
      // missing samples equals 0x5a, so a remaining one is a byte that was not stored.
      EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0x5a), 0) << "pixels not all stored";
    }
    // The same bytes parsed in memory give the same outcome and pixels.
    std::vector<unsigned char> again(kPictureBytes, 0x5a);
    EXPECT_EQ(PICTURE_PARSE(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(),
                            again.data()),
              c.outcome);
    // Both buffers began with the same marker, so this comparison holds for rejected files too,
    // where neither may have changed.
    EXPECT_TRUE(again == pixels) << "the memory parse stored other pixels";
  }
  // A null stream has an outcome of its own, so a caller can pass on the result of a failed open
  // without checking it.
  EXPECT_EQ(PICTURE_PARSE(nullptr, pixels.data()), PICTURE_NOT_OPENED);
}

// Random and damaged headers: the outcome is always one of the known ones
// and the pixels are only written when the header was accepted.
TEST(PictureFile, SurvivesDamagedInput) {
  // The seed is fixed and the numbers are reduced with % instead of a standard distribution, whose
  // results may differ between libraries. The generator's own sequence is set by the C++ standard.
  std::mt19937 random(20240611u);
  const std::string good = "P6\n# comment\n520 425\n255\n";
  const std::string alphabet = "P56#0123456789 \t\r\n-+x";
  std::vector<unsigned char> pixels(kPictureBytes);
  int loaded = 0;
  for (int round = 0; round < 1500; ++round) {
    std::string bytes = good;
    // The three kinds of damage take turns, 500 rounds each.
    const int kind = round % 3;
    if (kind == 0) {
      // A few characters of the good header changed.
      for (int k = 0; k < 3; ++k)
        bytes[random() % bytes.size()] = alphabet[random() % alphabet.size()];
    } else if (kind == 1) {
      // The remainder is always less than the header's 25 bytes, so at least its last character is
      // lost, and a length of 0 leaves nothing of it.
      bytes.resize(random() % bytes.size());  // cut inside the header
    } else {
      bytes.clear();  // random header-like characters
      const size_t length = random() % 40;
      for (size_t k = 0; k < length; ++k) bytes += alphabet[random() % alphabet.size()];
    }
    // Between 0 and 63 sample bytes follow, far fewer than a picture needs. That is why the last
    // pixel byte must be 255 whenever such a file is accepted. With none added the input can be
    // empty, which takes the /dev/null path of ByteStream.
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
      // An ASSERT stops at the first bad round, and the round number is enough to find the input
      // again, as the sequence repeats on every run.
      ASSERT_EQ(std::count(pixels.begin(), pixels.end(), 0x5a), kPictureBytes) << "round " << round;
    }
  }
  // Without this, a parser that rejected everything would pass the loop above and the branch for
  // accepted pictures would never be tested. Damage confined to the comment's text, for example,
  // leaves a good header.
  EXPECT_GT(loaded, 0);  // some damaged headers are still good ones
}

// A picture is read for its header and its samples and no further; a
// header of any length, comments and all, leaves every sample in place.
TEST(PictureFile, ReadsNoFurtherThanAPictureCanUse) {
  const std::string header = "P6\n520 425\n255\n";
  std::vector<unsigned char> pixels(kPictureBytes);
  {
    SCOPED_TRACE("trailing bytes");
    // The tail is filled with 0x33, a value that is neither a sample nor the fill for missing
    // ones, so reading on into it would show in the count as well as in the position.
    ByteStream in(header + kBody + std::string(kPictureFileCap, '\x33'));
    ASSERT_EQ(PICTURE_PARSE(in.get(), pixels.data()), PICTURE_LOADED);
    // The position must be exactly one past the last sample: 15 header bytes plus kPictureBytes. A
    // reader that takes the stream in larger blocks would leave it further on.
    EXPECT_EQ(ftell(in.get()), static_cast<long>(header.size() + kPictureBytes));
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0x11), kPictureBytes);
  }
  for (const size_t length : {size_t{4096}, size_t{5000}, size_t{100000}}) {
    SCOPED_TRACE("a header of " + std::to_string(length) + " bytes is whole");
    // The padding makes comment and header together exactly length bytes: for 4096 it is '#', 4079
    // letters and a line feed, then the 15 bytes of the header. The comment stands before the
    // magic, so the whole header is pushed back by it.
    const std::string comment = "#" + std::string(length - header.size() - 2, 'c') + "\n";
    const std::string file = comment + header + kBody + std::string(1000, '\x33');
    ByteStream in(file);
    ASSERT_EQ(PICTURE_PARSE(in.get(), pixels.data()), PICTURE_LOADED);
    EXPECT_EQ(ftell(in.get()), static_cast<long>(length + kPictureBytes));
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0x11), kPictureBytes);
  }
}

// Two-byte samples: a picture is read for its header and its two-byte
// samples, whatever the header's length.
TEST(PictureFile, ReadsNoFurtherThanASixteenBitPictureCanUse) {
  const std::string header = "P6\n520 425\n65535\n";
  // 0x8080 is 32896, and 32896 * 255 / 65535 is exactly 128. Its two bytes are equal, so this body
  // cannot show a wrong byte order; the rows of MaxValueCases do that. What it shows is how many
  // bytes are read.
  const std::string body(2 * static_cast<size_t>(kPictureBytes), '\x80');  // 0x8080 each: 128
  std::vector<unsigned char> pixels(kPictureBytes);
  {
    SCOPED_TRACE("trailing bytes");
    ByteStream in(header + body + std::string(100000, '\x33'));
    ASSERT_EQ(PICTURE_PARSE(in.get(), pixels.data()), PICTURE_LOADED);
    // Twice kPictureBytes must have been taken after the header. Reading one byte per sample would
    // store the same 128s, so it is this position that tells the two apart.
    EXPECT_EQ(ftell(in.get()), static_cast<long>(header.size() + body.size()));
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 128), kPictureBytes);
  }
  for (const size_t length : {size_t{4096}, size_t{5000}, size_t{100000}}) {
    SCOPED_TRACE("a header of " + std::to_string(length) + " bytes is whole");
    // The header is 17 bytes here because of the longer maximum value, so a length of 4096 takes
    // 4077 letters.
    const std::string comment = "#" + std::string(length - header.size() - 2, 'c') + "\n";
    ByteStream in(comment + header + body + std::string(1000, '\x33'));
    ASSERT_EQ(PICTURE_PARSE(in.get(), pixels.data()), PICTURE_LOADED);
    EXPECT_EQ(ftell(in.get()), static_cast<long>(length + body.size()));
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 128), kPictureBytes);
  }
}

namespace {

// Samples that tell every position from its neighbours: a shift by one
// byte changes almost all of them.
std::string ShiftProofSamples(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 1560 * 3 + 1) & 0xff);
  return bytes;
}

// A header without its samples, which the test appends. The pixels expected at the start show
// where the reader took the header to end.
struct HeaderRow {
  const char* label;
  std::string header;  // everything before the samples
  int outcome;
  std::string first;  // on PICTURE_LOADED, the bytes the pixels start with
};

// The result is two bytes longer than length, for the '#' and the line feed that ends the comment.
std::string Comment(size_t length) { return "#" + std::string(length, 'c') + "\n"; }

// In the rows where a comment touches the maximum value, the character ending the comment also
// ends the header. So after "255#c\r\n" the line feed is already the first sample, and after
// "255\n#c\n" the comment's own three bytes are samples. The headers of a little over 700,000
// bytes must load, so kPictureHeaderCap cannot be lowered below them without breaking these rows.
std::vector<HeaderRow> HeaderRows() {
  const std::string samples = ShiftProofSamples(8);
  return {
      {"plain, as the game writes it", "P6\n520 425\n255\n", PICTURE_LOADED, samples},
      {"comment of 60,000 bytes", "P6\n" + Comment(60000) + "520 425\n255\n", PICTURE_LOADED,
       samples},
      {"comment of 700,000 bytes", "P6\n" + Comment(700000) + "520 425\n255\n", PICTURE_LOADED,
       samples},
      {"comment of 700,000 bytes after the maximum value", "P6\n520 425\n255" + Comment(700000),
       PICTURE_LOADED, samples},
      {"1000 comment lines",
       "P6\n" +
           [] {
             std::string lines;
             // Many short comments test the repeated skipping of comments, where the rows above
             // test the length of a single one.
             for (int i = 0; i < 1000; ++i) lines += "# line " + std::to_string(i) + "\n";
             return lines;
           }() +
           "520 425\n255\n",
       PICTURE_LOADED, samples},
      {"comment right after the magic", "P6#comment\n520 425\n255\n", PICTURE_LOADED, samples},
      {"comment right after a grey magic",
       "P5#comment\n520 425\n255\n",
       PICTURE_LOADED,
       {samples[0], samples[0], samples[0], samples[1]}},
      {"comment right after the width", "P6 520#w\n425 255\n", PICTURE_LOADED, samples},
      {"comment right after the maximum value", "P6\n520 425\n255#c\n", PICTURE_LOADED, samples},
      {"empty comment after the maximum value", "P6\n520 425\n255#\n", PICTURE_LOADED, samples},
      {"comment after the maximum value ended by a carriage return", "P6\n520 425\n255#c\r",
       PICTURE_LOADED, samples},
      {"comment after the maximum value ended by CR LF: the line feed is a sample",
       "P6\n520 425\n255#c\r\n", PICTURE_LOADED, "\n" + samples.substr(0, 7)},
      {"comment after the white space that ends the header is samples", "P6\n520 425\n255\n#c\n",
       PICTURE_LOADED, "#c\n" + samples.substr(0, 5)},
      {"comment ended by a carriage return before the width", "P6 #c\r520 425 255\n",
       PICTURE_LOADED, samples},
      {"comment before the magic", "#c\nP6 520 425 255\n", PICTURE_LOADED, samples},
      {"maximum value 15 after a long comment", "P6\n" + Comment(60000) + "520 425\n15\n",
       PICTURE_LOADED, "\x11\x88\xff\xff\xff\xff\xff\xff"},  // 1, 8 and 15 times 17, then over 15
      {"a longer magic is still neither", "P6x#c\n520 425\n255\n", PICTURE_NOT_P5_OR_P6, ""},
      {"comment hides the height", "P6 520 # 425 255\n", PICTURE_WRONG_SIZE, ""},
      {"comment right after the magic hides the width", "P6#c 520\n425 255\n", PICTURE_WRONG_SIZE,
       ""},
  };
}

}  // namespace

// Header rows as the format defines them: comments of any length wherever
// white space may stand, and the samples right after the single white
// space that ends the header. Each row is read from memory, from a stream
// and from a real file; all three store every sample, at its place.
TEST(PictureFile, HeaderRows) {
  ScratchDir dir;
  for (const HeaderRow& row : HeaderRows()) {
    SCOPED_TRACE(row.label);
    // The P5 rows take a third of these.
    const std::string samples = ShiftProofSamples(kPictureBytes);
    // The trailing text is there to be ignored. If a reader dropped a sample, the first letter of
    // this text would move into the last pixel byte instead of a 255.
    const std::string file = row.header + samples + "after the samples";
    std::vector<unsigned char> fromMemory(kPictureBytes, 0x5a);
    ASSERT_EQ(PICTURE_PARSE(reinterpret_cast<const unsigned char*>(file.data()), file.size(),
                            fromMemory.data()),
              row.outcome);
    std::vector<unsigned char> fromStream(kPictureBytes, 0x5a);
    {
      ByteStream in(file);
      ASSERT_EQ(PICTURE_PARSE(in.get(), fromStream.data()), row.outcome);
    }
    WriteFile("row.ppm", file);
    std::vector<unsigned char> fromFile(kPictureBytes, 0x5a);
    // This goes through the file's name instead of an open stream, so opening the file is covered
    // as well.
    ASSERT_EQ(PICTURE_LOAD_FILE("row.ppm", fromFile.data()), row.outcome);
    // Rejected rows are compared too: all three buffers began with the same marker and must still
    // hold nothing else.
    EXPECT_TRUE(fromStream == fromMemory);
    EXPECT_TRUE(fromFile == fromMemory);
    if (row.outcome != PICTURE_LOADED) {
      EXPECT_EQ(std::count(fromMemory.begin(), fromMemory.end(), 0x5a), kPictureBytes);
      // A rejected row has no pixels to compare, and its empty first would otherwise meet the
      // condition for the full comparison below.
      continue;
    }
    for (size_t i = 0; i < row.first.size(); ++i) {
      EXPECT_EQ(fromMemory[i], static_cast<unsigned char>(row.first[i])) << "byte " << i;
    }
    // No sample is missing at the end: the last pixel is the file's, not
    // the white of samples past the end.
    if (row.header.find("P6") != std::string::npos &&
        row.first == samples.substr(0, row.first.size())) {
      EXPECT_TRUE(std::equal(fromMemory.begin(), fromMemory.end(),
                             reinterpret_cast<const unsigned char*>(samples.data())))
          << "the samples are not all in place";
    }
  }
}

// A header that goes on past its cap, comments and all, is no picture's,
// and it is not read beyond the cap.
TEST(PictureFile, AHeaderPastItsCapIsNotSizedCorrectly) {
  // The comment's letters alone fill the cap, so the width lies beyond it and is never reached.
  // That is why the outcome is a wrong size, though the size written in the file is right.
  std::string file = "P6\n#" + std::string(kPictureHeaderCap, 'c') + "\n520 425\n255\n";
  file += ShiftProofSamples(kPictureBytes);
  std::vector<unsigned char> pixels(kPictureBytes, 0x5a);
  EXPECT_EQ(PICTURE_PARSE(reinterpret_cast<const unsigned char*>(file.data()), file.size(),
                          pixels.data()),
            PICTURE_WRONG_SIZE);
  FILE* in = fmemopen(&file[0], file.size(), "r");
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(PICTURE_PARSE(in, pixels.data()), PICTURE_WRONG_SIZE);
  // The stream may stop at the cap or before it. Samples follow in the file, so a reader that went
  // on looking for the end of the comment would be caught here.
  EXPECT_LE(ftell(in), static_cast<long>(kPictureHeaderCap));
  fclose(in);
  // Both parses wrote to the same buffer, so one count at the end covers the two of them.
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0x5a), kPictureBytes);
}

// The game's own pictures stay as they are, byte for byte, and read back.
TEST(PictureFile, WrittenPicturesReadBackByteForByte) {
  for (const bool grey : {false, true}) {
    SCOPED_TRACE(grey ? "grey" : "colour");
    // A grey picture has one sample per pixel, a third of the colour count.
    const std::string samples =
        ShiftProofSamples(static_cast<size_t>(kPictureWidth) * kPictureHeight * (grey ? 1 : 3));
    char* buffer = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&buffer, &size);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(PICTURE_WRITE(out, grey, reinterpret_cast<const unsigned char*>(samples.data())), 0);
    // Closing the stream flushes it and makes buffer and size final, so it has to come before they
    // are read. The memory stays allocated after that and belongs to the caller, hence the free
    // below.
    fclose(out);
    // The size is passed because the samples contain zero bytes, where a plain C string would end.
    const std::string file(buffer, size);
    free(buffer);
    EXPECT_EQ(file, std::string(grey ? "P5" : "P6") + "\n520 425\n255\n" + samples);
    std::vector<unsigned char> pixels(kPictureBytes);
    ASSERT_EQ(PICTURE_PARSE(reinterpret_cast<const unsigned char*>(file.data()), file.size(),
                            pixels.data()),
              PICTURE_LOADED);
    for (size_t i = 0; i < pixels.size(); ++i) {
      // Each grey sample fills three pixel bytes, so bytes 0, 1 and 2 come from sample 0 and byte
      // 3 from sample 1. The ASSERT ends the test at the first difference instead of reporting
      // every later byte.
      ASSERT_EQ(pixels[i], static_cast<unsigned char>(samples[grey ? i / 3 : i])) << i;
    }
  }
}

namespace {

// Samples as a file holds them: one byte each, or two with the most
// significant first.
std::string SampleBytes(const std::vector<int>& values, bool twoBytes) {
  std::string bytes;
  for (int v : values) {
    if (twoBytes) bytes += static_cast<char>(v >> 8);
    bytes += static_cast<char>(v & 0xFF);
  }
  return bytes;
}

// A header and a few samples, cut off long before the picture is complete, so every row that loads
// also tests the filling of missing samples.
struct MaxValueCase {
  const char* label;
  std::string header;
  std::string samples;  // what follows the header
  int outcome;
  // On PICTURE_LOADED, the first bytes of the pixels; every later byte is
  // 255 (the samples missing at the end).
  std::vector<int> stored;
};

// A sample v is stored as v * 255 / maximum, rounded to the nearest with halves going up, and as
// 255 when it is above the maximum. With 254, sample 127 gives 127.5 and is stored as 128. In the
// row cut inside a sample, the bytes 0x12 0x34 give 18 and the lone third byte counts as missing,
// so 255 follows. The maximum 4294967551 is 2^32 + 255 and must not be taken for 255.
std::vector<MaxValueCase> MaxValueCases() {
  const std::vector<int> bytes = {0, 1, 7, 8, 15, 16, 127, 128, 200, 254, 255};
  // Scaling from 65535 is a division by 257, and these values lie around its rounding points:
  // 0x0080 gives 0.498 and becomes 0, 0x00FF gives 0.99 and becomes 1, 0x8000 gives 127.502 and
  // becomes 128. Those with unequal bytes, such as 0x00FF and 0xFF00, would come out differently
  // if the bytes were swapped.
  const std::vector<int> wide = {0x0000,      0x0001, 0x0080, 0x00FF, 0x0101,
                                 0x00FF << 8, 0x8000, 0x8080, 0xFFFE, 0xFFFF};
  return {
      {"255: the bytes as they are", "P6 520 425 255\n", SampleBytes(bytes, false), PICTURE_LOADED,
       bytes},
      {"15: times 17, above 15 white",
       "P6 520 425 15\n",
       SampleBytes(bytes, false),
       PICTURE_LOADED,
       {0, 17, 119, 136, 255, 255, 255, 255, 255, 255, 255}},
      {"1: black and white",
       "P6 520 425 1\n",
       SampleBytes({0, 1, 2, 0}, false),
       PICTURE_LOADED,
       {0, 255, 255, 0}},
      {"254: rounded to the nearest",
       "P6 520 425 254\n",
       SampleBytes({1, 127, 253, 254, 255}, false),
       PICTURE_LOADED,
       {1, 128, 254, 255, 255}},
      {"100, grey",
       "P5 520 425 100\n",
       SampleBytes({0, 50, 99, 101}, false),
       PICTURE_LOADED,
       {0, 0, 0, 128, 128, 128, 252, 252, 252, 255, 255, 255}},
      {"256: two bytes a sample",
       "P6 520 425 256\n",
       SampleBytes({0, 128, 255, 256, 257}, true),
       PICTURE_LOADED,
       {0, 128, 254, 255, 255}},
      {"1000, grey",
       "P5 520 425 1000\n",
       SampleBytes({0, 2, 500, 998, 1000, 1001}, true),
       PICTURE_LOADED,
       {0, 0, 0, 1, 1, 1, 128, 128, 128, 254, 254, 254, 255, 255, 255, 255, 255, 255}},
      {"65535: the first byte the most significant",
       "P6 520 425 65535\n",
       SampleBytes(wide, true),
       PICTURE_LOADED,
       {0, 0, 0, 1, 1, 254, 128, 128, 255, 255}},
      {"65535, grey",
       "P5 520 425 65535\n",
       SampleBytes({0x0000, 0x7FFF, 0xFFFF}, true),
       PICTURE_LOADED,
       {0, 0, 0, 127, 127, 127, 255, 255, 255}},
      {"65535, cut inside a sample: that sample is missing",
       "P6 520 425 65535\n",
       SampleBytes({0x1234, 0x0000}, true).substr(0, 3),
       PICTURE_LOADED,
       {18, 255}},
      {"65535, no samples at all", "P6 520 425 65535\n", "", PICTURE_LOADED, {}},
      {"0", "P6 520 425 0\n", SampleBytes(bytes, false), PICTURE_NOT_P5_OR_P6, {}},
      {"65536", "P6 520 425 65536\n", SampleBytes(wide, true), PICTURE_NOT_P5_OR_P6, {}},
      {"0, grey", "P5 520 425 0\n", kBody, PICTURE_NOT_P5_OR_P6, {}},
      {"negative", "P6 520 425 -255\n", kBody, PICTURE_NOT_P5_OR_P6, {}},
      {"not a number", "P6 520 425 x255\n", kBody, PICTURE_NOT_P5_OR_P6, {}},
      {"2^32 + 255", "P6 520 425 4294967551\n", kBody, PICTURE_NOT_P5_OR_P6, {}},
      {"wrong size first", "P6 520 424 0\n", kBody, PICTURE_WRONG_SIZE, {}},
  };
}

}  // namespace

TEST(PictureFile, SamplesScaledByTheMaximumValue) {
  std::vector<unsigned char> pixels(kPictureBytes);
  for (const MaxValueCase& c : MaxValueCases()) {
    SCOPED_TRACE(c.label);
    const std::string file = c.header + c.samples;
    std::fill(pixels.begin(), pixels.end(), 0x5a);
    ASSERT_EQ(PICTURE_PARSE(reinterpret_cast<const unsigned char*>(file.data()), file.size(),
                            pixels.data()),
              c.outcome);
    if (c.outcome != PICTURE_LOADED) {
      EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0x5a), kPictureBytes) << "pixels changed";
      continue;
    }
    // Only the front of the buffer is compared here; the count that follows requires 255 in all
    // the rest.
    const std::vector<int> got(pixels.begin(), pixels.begin() + c.stored.size());
    EXPECT_EQ(got, c.stored);
    EXPECT_EQ(std::count(pixels.begin() + c.stored.size(), pixels.end(), 255),
              kPictureBytes - static_cast<long>(c.stored.size()))
        << "missing samples not white";
    // The stream parser reads the same.
    std::vector<unsigned char> streamed(kPictureBytes, 0x5a);
    ByteStream in(file);
    EXPECT_EQ(PICTURE_PARSE(in.get(), streamed.data()), c.outcome);
    EXPECT_TRUE(streamed == pixels);
  }
}

// Whole pictures of every sample value: each pixel as the scale gives it,
// the rounding worked out here in floating point.
TEST(PictureFile, WholePicturesOfAnyMaximumValue) {
  std::vector<unsigned char> pixels(kPictureBytes);
  // The list goes through 255 and 256 because the sample width changes there from one byte to two.
  for (int maxValue : {1, 3, 15, 100, 254, 255, 256, 1023, 4095, 65534, 65535}) {
    for (const char* magic : {"P6", "P5"}) {
      SCOPED_TRACE(std::string(magic) + " " + std::to_string(maxValue));
      const bool grey = magic[1] == '5';
      const size_t count = grey ? kPictureBytes / 3 : kPictureBytes;
      std::vector<int> values(count);
      // The remainder is taken by maxValue + 1 so that the maximum itself can occur and nothing
      // exceeds it; samples above the maximum are left to MaxValueCases. With a maximum of 15, the
      // second value is 7919 % 16 = 15.
      for (size_t i = 0; i < count; ++i)
        values[i] = static_cast<int>((i * 7919 + i / 520) % (maxValue + 1));
      const std::string file = std::string(magic) + "\n520 425\n" + std::to_string(maxValue) +
                               "\n" + SampleBytes(values, maxValue > 255);
      ASSERT_EQ(PICTURE_PARSE(reinterpret_cast<const unsigned char*>(file.data()), file.size(),
                              pixels.data()),
                PICTURE_LOADED);
      long wrong = 0;
      for (size_t i = 0; i < static_cast<size_t>(kPictureBytes); ++i) {
        const int v = values[grey ? i / 3 : i];
        // Adding 0.5 before floor rounds halves up: with a maximum of 3 the values 1 and 2 give 85
        // and 170, and with 254 the value 127 gives 127.5 and so 128.
        const int want = static_cast<int>(std::floor(v * 255.0 / maxValue + 0.5));
        // The count goes up for every wrong byte, but only the first three are reported, so a
        // systematic error does not flood the output.
        if (pixels[i] != want && ++wrong <= 3)
          ADD_FAILURE() << "byte " << i << ": " << int(pixels[i]) << " not " << want;
      }
      EXPECT_EQ(wrong, 0);
    }
  }
}
