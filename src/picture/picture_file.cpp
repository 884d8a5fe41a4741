// SPDX-License-Identifier: MIT
// Parsing for the picture loader and the picture list: a picture file's
// bytes in memory, and the names of a folder.
#include "picture/picture_file.h"

#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "savegame/durable_file.h"

namespace {

// Numbers from this size on are kept at this value: far beyond any valid
// size, and no int overflow however many digits follow.
constexpr int kNumberCap = 1000000000;

// The end of the bytes, as a get returns it.
constexpr int kEnd = -1;

// The most bytes a stream is read for in one go while the header is read.
// Fewer than the samples of any picture: what a chunk holds past the
// header is never more than its samples.
constexpr size_t kChunk = 64 * 1024;
static_assert(kChunk <= static_cast<size_t>(kPictureWidth) * kPictureHeight,
              "a chunk may hold more than the samples after a header");

// The bytes that end a word of the header: white space, and the "#" that
// starts a comment.
struct WordEnds {
  bool ends[256] = {};
  constexpr WordEnds() {
    for (int c = 0; c < 256; ++c) ends[c] = charIsBlank(c) || c == '#';
  }
  constexpr bool operator[](unsigned char c) const { return ends[c]; }
};
constexpr WordEnds kEndsWord;

// A picture file's bytes read one at a time the way a stream is, from
// memory or from a stream in chunks. A get at the end of the bytes, or at
// the limit set, gives kEnd and stays there.
class Input {
 public:
  // The bytes in memory.
  Input(const unsigned char* bytes, size_t size) : chunk_(bytes), total_(size) { cut(); }
  // A stream, read into buffer (kChunk bytes) a chunk at a time.
  Input(FILE* stream, unsigned char* buffer) : stream_(stream), buffer_(buffer), chunk_(buffer) {}

  int get() {
    if (at_ == size_ && !refill()) return kEnd;
    return chunk_[at_++];
  }
  // Gives back the byte the last get took.
  void unget(int ch) {
    if (ch != kEnd) --at_;
  }
  // How many bytes have been taken.
  size_t taken() const { return start_ + at_; }
  // No byte from position limit on is given; the limit only grows.
  void setLimit(size_t limit) {
    limit_ = limit;
    cut();
  }
  // Takes the bytes up to and including the next line feed or carriage
  // return, and returns that one (kEnd when neither comes).
  int skipLine() {
    for (;;) {
      if (at_ == size_ && !refill()) return kEnd;
      const unsigned char* from = chunk_ + at_;
      const size_t left = size_ - at_;
      // The first line feed, or a carriage return before it.
      const auto* lf = static_cast<const unsigned char*>(memchr(from, '\n', left));
      const auto* cr = static_cast<const unsigned char*>(
          memchr(from, '\r', lf != nullptr ? static_cast<size_t>(lf - from) : left));
      const unsigned char* stop = cr != nullptr ? cr : lf;
      if (stop != nullptr) {
        at_ += static_cast<size_t>(stop - from) + 1;
        return *stop;
      }
      at_ = size_;
    }
  }
  // Takes the bytes up to the next white space or "#", which stays unread.
  void skipWord() {
    for (;;) {
      if (at_ == size_ && !refill()) return;
      while (at_ < size_ && !kEndsWord[chunk_[at_]]) ++at_;
      if (at_ < size_) return;
    }
  }
  // Takes up to n bytes into out (a stream's straight from the stream);
  // returns how many there were.
  size_t take(unsigned char* out, size_t n) {
    n = std::min(n, limit_ - std::min(limit_, taken()));
    const size_t inChunk = std::min(n, size_ - at_);
    if (inChunk > 0) memcpy(out, chunk_ + at_, inChunk);
    at_ += inChunk;
    size_t got = inChunk;
    if (stream_ != nullptr && got < n) {
      const size_t more = fread(out + got, 1, n - got, stream_);
      got += more;
      start_ += size_ + more;
      at_ = size_ = 0;
    }
    return got;
  }
  // Where the bytes in memory stand from the current position on.
  const unsigned char* here() const { return chunk_ + at_; }
  size_t leftInMemory() const { return size_ - at_; }

 private:
  // Memory: the bytes up to the limit are the chunk.
  void cut() {
    if (stream_ == nullptr) size_ = std::min(total_, limit_);
  }
  // Reads the next chunk of a stream, up to the limit. Returns false at the
  // end, at the limit, or on a read error, which ends the bytes as the end
  // of the file does.
  bool refill() {
    if (stream_ == nullptr || taken() >= limit_) return false;
    start_ += size_;
    at_ = 0;
    size_ = fread(buffer_, 1, std::min(kChunk, limit_ - start_), stream_);
    return size_ > 0;
  }

  FILE* stream_ = nullptr;
  unsigned char* buffer_ = nullptr;
  const unsigned char* chunk_;  // the bytes from position start_ on
  size_t total_ = 0;            // memory: all the bytes there are
  size_t start_ = 0;
  size_t size_ = 0;
  size_t at_ = 0;
  size_t limit_ = kPictureHeaderCap;
};

// Skips white space and "#" comments (up to the end of their line).
// Returns the first other character, or kEnd; that character is consumed.
int skipBlanksAndComments(Input* in) {
  int ch = in->get();
  for (;;) {
    if (charIsBlank(ch)) {
      ch = in->get();
    } else if (ch == '#') {
      ch = in->skipLine();
    } else {
      return ch;
    }
  }
}

// Whether ch ends a word of the header: white space, or a comment's "#".
bool endsWord(int ch) { return ch == kEnd || kEndsWord[static_cast<unsigned char>(ch)]; }

// The magic is the first word; two characters are enough to tell "P5" and
// "P6" from everything else. A longer word is neither: its rest is passed
// over up to the white space or comment after it, which stays unread.
// Returns 5 for "P5", 6 for "P6", 0 for any other word.
int readMagic(Input* in) {
  char word[2] = {0, 0};
  size_t length = 0;
  int ch = skipBlanksAndComments(in);
  while (!endsWord(ch)) {
    if (length == sizeof word) {
      in->skipWord();
      return 0;
    }
    word[length++] = static_cast<char>(ch);
    ch = in->get();
  }
  in->unget(ch);
  if (length == 2 && word[0] == 'P' && (word[1] == '5' || word[1] == '6')) return word[1] - '0';
  return 0;
}

// Reads a decimal number with an optional sign after white space and
// comments. The character that ends it is left unread. Returns false when
// no digit follows.
bool readNumber(Input* in, int* value) {
  int ch = skipBlanksAndComments(in);
  bool negative = false;
  if (ch == '+' || ch == '-') {
    negative = (ch == '-');
    ch = in->get();
  }
  if (!charIsDigit(ch)) {
    in->unget(ch);
    return false;
  }
  int number = 0;
  while (charIsDigit(ch)) {
    number = (number < kNumberCap / 10) ? number * 10 + (ch - '0') : kNumberCap;
    ch = in->get();
  }
  in->unget(ch);
  *value = negative ? -number : number;
  return true;
}

// What the header says, and how many bytes of samples follow it.
struct Header {
  int magic;
  int maxValue;
  size_t sampleBytes;
};

// Reads the header up to and including the single white space that ends
// it. A comment may stand there too: its line's end is then that white
// space. Returns PICTURE_LOADED when the header is one of a picture.
int readHeader(Input* in, Header* header) {
  header->magic = readMagic(in);
  int width = 0;
  int height = 0;
  header->maxValue = 0;
  bool hasMaxValue = false;
  const bool sized = readNumber(in, &width) && readNumber(in, &height);
  if (sized) {
    hasMaxValue = readNumber(in, &header->maxValue);
    if (in->get() == '#') in->skipLine();  // the separator before the samples
  }

  if (!sized || width != kPictureWidth || height != kPictureHeight) return PICTURE_WRONG_SIZE;
  if (header->magic != 5 && header->magic != 6) return PICTURE_NOT_P5_OR_P6;
  if (!hasMaxValue || header->maxValue < 1 || header->maxValue > kPictureMaxValueCap) {
    return PICTURE_NOT_P5_OR_P6;
  }
  const size_t samples =
      static_cast<size_t>(kPictureWidth) * kPictureHeight * (header->magic == 6 ? 3 : 1);
  header->sampleBytes = samples * (header->maxValue > 255 ? 2 : 1);
  return PICTURE_LOADED;
}

// A sample v of a picture whose maximum value is max (1 to 65535) on the
// scale 0 to 255, rounded to the nearest; a sample above the maximum counts
// as the maximum. With max 255 every byte is itself.
unsigned char scaleSample(unsigned v, unsigned max) {
  if (v > max) v = max;
  return static_cast<unsigned char>((v * 255u + max / 2u) / max);
}

// Fills pixels with the samples sample(0), sample(1) ... of a P6 picture
// (three a pixel) or a P5 picture (one a pixel, copied into red, green and
// blue).
template <typename Sample>
void storeSamples(unsigned char* pixels, int magic, Sample sample) {
  if (magic == 6) {
    for (size_t i = 0; i < static_cast<size_t>(kPictureBytes); ++i) pixels[i] = sample(i);
    return;
  }
  for (size_t i = 0; i < static_cast<size_t>(kPictureWidth * kPictureHeight); ++i) {
    const unsigned char v = sample(i);
    pixels[3 * i] = v;
    pixels[3 * i + 1] = v;
    pixels[3 * i + 2] = v;
  }
}

// Stores the samples of a picture with header, available bytes of them
// given; samples past them are 255, as a get at the end of a stream gives
// them.
void storePicture(const Header& header, const unsigned char* samples, size_t available,
                  unsigned char* pixels) {
  const int magic = header.magic;
  const unsigned max = static_cast<unsigned>(header.maxValue);
  if (max == 255) {
    // Stored as they are, byte for byte.
    if (magic == 6) {
      const size_t stored = std::min(available, static_cast<size_t>(kPictureBytes));
      if (stored > 0) memcpy(pixels, samples, stored);
      memset(pixels + stored, 255, kPictureBytes - stored);
    } else {
      storeSamples(pixels, magic,
                   [&](size_t i) -> unsigned char { return i < available ? samples[i] : 255; });
    }
  } else if (max < 256) {
    // One byte each, scaled through a table of the 256 byte values.
    unsigned char scaled[256];
    for (unsigned v = 0; v < 256; ++v) scaled[v] = scaleSample(v, max);
    storeSamples(pixels, magic, [&](size_t i) -> unsigned char {
      return i < available ? scaled[samples[i]] : 255;
    });
  } else {
    // Two bytes each, the most significant first; a sample needs both.
    const size_t whole = available / 2;
    storeSamples(pixels, magic, [&](size_t i) -> unsigned char {
      if (i >= whole) return 255;
      return scaleSample((static_cast<unsigned>(samples[2 * i]) << 8) | samples[2 * i + 1], max);
    });
  }
}

}  // namespace

int PICTURE_PARSE(const unsigned char* bytes, size_t size, unsigned char* pixels) {
  if (pixels == nullptr || (bytes == nullptr && size > 0)) return PICTURE_NOT_OPENED;
  Input in(bytes, size);
  Header header{};
  const int outcome = readHeader(&in, &header);
  if (outcome != PICTURE_LOADED) return outcome;
  in.setLimit(in.taken() + header.sampleBytes);
  storePicture(header, in.here(), in.leftInMemory(), pixels);
  return PICTURE_LOADED;
}

int PICTURE_PARSE(FILE* stream, unsigned char* pixels) {
  if (stream == nullptr || pixels == nullptr) return PICTURE_NOT_OPENED;
  // The header's chunk, then the samples.
  auto* buffer =
      static_cast<unsigned char*>(malloc(kChunk + 2 * static_cast<size_t>(kPictureBytes)));
  if (buffer == nullptr) return PICTURE_NOT_OPENED;
  Input in(stream, buffer);
  Header header{};
  const int outcome = readHeader(&in, &header);
  if (outcome == PICTURE_LOADED) {
    in.setLimit(in.taken() + header.sampleBytes);
    unsigned char* samples = buffer + kChunk;
    const size_t available = in.take(samples, header.sampleBytes);
    storePicture(header, samples, available, pixels);
  }
  free(buffer);
  return outcome;
}

int PICTURE_LOAD_FILE(const char* name, unsigned char* pixels) {
  if (name == nullptr || pixels == nullptr) return PICTURE_NOT_OPENED;
  const int fd = DURABLE_OPEN_REGULAR(name, DurableLinks::kFollow);
  if (fd < 0) return PICTURE_NOT_OPENED;
  FILE* stream = fdopen(fd, "rb");
  if (stream == nullptr) {
    close(fd);
    return PICTURE_NOT_OPENED;
  }
  const int outcome = PICTURE_PARSE(stream, pixels);
  fclose(stream);
  return outcome;
}

std::vector<std::string> SCAN_SELECT_NAMES(std::vector<std::string> entries, const char* extension,
                                           locale_t collation) {
  std::vector<std::string> names;
  if (extension == nullptr) return names;
  const size_t ending = strlen(extension);
  for (std::string& entry : entries) {
    if (entry.empty() || entry[0] == '.' || entry.size() < ending ||
        entry.compare(entry.size() - ending, ending, extension) != 0) {
      continue;
    }
    names.push_back(std::move(entry));
  }
  std::sort(names.begin(), names.end(), [collation](const std::string& a, const std::string& b) {
    if (collation != static_cast<locale_t>(0)) {
      const int order = strcoll_l(a.c_str(), b.c_str(), collation);
      if (order != 0) return order < 0;
    }
    return a < b;  // byte order, as strcmp
  });
  return names;
}

int PICTURE_WRITE(FILE* file, bool grey, const unsigned char* samples) {
  const size_t size = static_cast<size_t>(kPictureWidth) * kPictureHeight * (grey ? 1 : 3);
  const int header =
      fprintf(file, "P%c\n%d %d\n255\n", grey ? '5' : '6', kPictureWidth, kPictureHeight);
  if (header < 0) return 1;
  return fwrite(samples, 1, size, file) == size ? 0 : 1;
}
