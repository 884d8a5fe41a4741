// SPDX-License-Identifier: MIT
// Parsing for the picture loader and the picture list: a picture file's
// bytes in memory, and the names of a folder.
#include "picture/picture_file.h"

#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Numbers from this size on are kept at this value: far beyond any valid
// size, and no int overflow however many digits follow.
constexpr int kNumberCap = 1000000000;

// The end of the bytes, as a get returns it.
constexpr int kEnd = -1;

// A read position in a file's bytes, read one byte at a time the way a
// stream is: a get at the end gives kEnd and stays there.
struct Cursor {
  const unsigned char* bytes;
  size_t size;
  size_t at;

  int get() { return at < size ? bytes[at++] : kEnd; }
  void unget(int ch) {
    if (ch != kEnd) --at;
  }
};

// Skips white space and "#" comments (up to the end of their line).
// Returns the first other character, or kEnd; that character is consumed.
int skipBlanksAndComments(Cursor* in) {
  int ch = in->get();
  for (;;) {
    if (charIsBlank(ch)) {
      ch = in->get();
    } else if (ch == '#') {
      do {
        ch = in->get();
      } while (ch != kEnd && ch != '\n' && ch != '\r');
    } else {
      return ch;
    }
  }
}

// The magic is the first word; only its first three characters are kept,
// enough to tell "P5" and "P6" from everything else. The rest of a longer
// word is passed over up to the white space after it, which stays unread.
// Returns 5 for "P5", 6 for "P6", 0 for any other word.
int readMagic(Cursor* in) {
  char word[3] = {0, 0, 0};
  size_t length = 0;
  int ch = skipBlanksAndComments(in);
  while (ch != kEnd && !charIsBlank(ch)) {
    if (length < sizeof word) word[length] = static_cast<char>(ch);
    ++length;
    if (length > sizeof word - 1) {
      // Neither magic already: find the word's end without looking.
      while (in->at < in->size && !charIsBlank(in->bytes[in->at])) ++in->at;
      return 0;
    }
    ch = in->get();
  }
  in->unget(ch);
  if (length == 2 && word[0] == 'P' && (word[1] == '5' || word[1] == '6')) return word[1] - '0';
  return 0;
}

// Reads a decimal number with an optional sign after white space and
// comments. The character that ends it is left unread. Returns false when
// no digit follows.
bool readNumber(Cursor* in, int* value) {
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

}  // namespace

int PICTURE_PARSE(const unsigned char* bytes, size_t size, unsigned char* pixels) {
  if (pixels == nullptr || (bytes == nullptr && size > 0)) return PICTURE_NOT_OPENED;

  // The header and one-byte samples are read from no further than the
  // header cap and a set of one-byte colour samples; two-byte samples from
  // no further than the header cap and a set of two-byte colour samples.
  const size_t oneByteEnd = std::min(size, kPictureHeaderCap + static_cast<size_t>(kPictureBytes));
  Cursor in{bytes, oneByteEnd, 0};
  const int magic = readMagic(&in);
  int width = 0;
  int height = 0;
  int maxValue = 0;
  bool hasMaxValue = false;
  const bool sized = readNumber(&in, &width) && readNumber(&in, &height);
  if (sized) {
    hasMaxValue = readNumber(&in, &maxValue);
    in.get();  // the separator before the samples
  }

  if (!sized || width != kPictureWidth || height != kPictureHeight) return PICTURE_WRONG_SIZE;
  if (magic != 5 && magic != 6) return PICTURE_NOT_P5_OR_P6;
  if (!hasMaxValue || maxValue < 1 || maxValue > kPictureMaxValueCap) return PICTURE_NOT_P5_OR_P6;

  // Samples past the end of the bytes are 255, as a get at the end of a
  // stream gives them.
  const unsigned char* samples = bytes + in.at;
  if (maxValue == 255) {
    // Stored as they are, byte for byte.
    const size_t available = oneByteEnd - in.at;
    if (magic == 6) {
      const size_t stored = std::min(available, static_cast<size_t>(kPictureBytes));
      if (stored > 0) memcpy(pixels, samples, stored);
      memset(pixels + stored, 255, kPictureBytes - stored);
    } else {
      storeSamples(pixels, magic,
                   [&](size_t i) -> unsigned char { return i < available ? samples[i] : 255; });
    }
  } else if (maxValue < 256) {
    // One byte each, scaled through a table of the 256 byte values.
    const unsigned max = static_cast<unsigned>(maxValue);
    unsigned char scaled[256];
    for (unsigned v = 0; v < 256; ++v) scaled[v] = scaleSample(v, max);
    const size_t available = oneByteEnd - in.at;
    storeSamples(pixels, magic, [&](size_t i) -> unsigned char {
      return i < available ? scaled[samples[i]] : 255;
    });
  } else {
    // Two bytes each, the most significant first; a sample needs both.
    const unsigned max = static_cast<unsigned>(maxValue);
    const size_t twoByteEnd =
        std::min(size, kPictureHeaderCap + 2 * static_cast<size_t>(kPictureBytes));
    const size_t whole = (twoByteEnd - in.at) / 2;
    storeSamples(pixels, magic, [&](size_t i) -> unsigned char {
      if (i >= whole) return 255;
      return scaleSample((static_cast<unsigned>(samples[2 * i]) << 8) | samples[2 * i + 1], max);
    });
  }
  return PICTURE_LOADED;
}

int PICTURE_PARSE(FILE* in, unsigned char* pixels) {
  if (in == nullptr || pixels == nullptr) return PICTURE_NOT_OPENED;
  auto* bytes = static_cast<unsigned char*>(malloc(kPictureFileCap));
  if (bytes == nullptr) return PICTURE_NOT_OPENED;
  const size_t size = fread(bytes, 1, kPictureFileCap, in);
  const int outcome = PICTURE_PARSE(bytes, size, pixels);
  free(bytes);
  return outcome;
}

int PICTURE_READ_FILE(const char* name, unsigned char* buffer, size_t capacity, size_t* size) {
  if (size != nullptr) *size = 0;
  if (name == nullptr || buffer == nullptr || size == nullptr) return 1;

  // Anything but a regular file is refused before it is opened, and again
  // after, in case the name changed in between. O_NONBLOCK keeps the open
  // itself from waiting (a FIFO would wait for a writer).
  struct stat st;
  if (stat(name, &st) != 0 || !S_ISREG(st.st_mode)) return 1;
  const int fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return 1;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return 1;
  }

  // One read of everything a picture can use; a read error ends it like
  // the end of the file does.
  const size_t limit = std::min(capacity, kPictureFileCap);
  size_t got = 0;
  while (got < limit) {
    const ssize_t n = read(fd, buffer + got, limit - got);
    if (n > 0) {
      got += static_cast<size_t>(n);
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(fd);
  *size = got;
  return 0;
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
