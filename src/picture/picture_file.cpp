// Stream parsing for the picture loader and the picture list.
#include "picture/picture_file.h"

#include <cstring>

namespace {

// Numbers from this size on are kept at this value: far beyond any valid
// size, and no int overflow however many digits follow.
constexpr int kNumberCap = 1000000000;

// Skips white space and "#" comments (up to the end of their line).
// Returns the first other character, or EOF; that character is consumed.
int skipBlanksAndComments(FILE* in) {
  int ch = getc(in);
  for (;;) {
    if (CHAR_IS_BLANK(ch)) {
      ch = getc(in);
    } else if (ch == '#') {
      do {
        ch = getc(in);
      } while (ch != EOF && ch != '\n' && ch != '\r');
    } else {
      return ch;
    }
  }
}

// Reads the first word whole, keeping at most its first size - 1
// characters in word. Returns the full length of the word.
size_t readMagic(FILE* in, char* word, size_t size) {
  size_t length = 0;
  int ch = skipBlanksAndComments(in);
  while (ch != EOF && !CHAR_IS_BLANK(ch)) {
    if (length + 1 < size) word[length] = static_cast<char>(ch);
    ++length;
    ch = getc(in);
  }
  if (ch != EOF) ungetc(ch, in);  // the white space after it stays unread
  word[length + 1 < size ? length : size - 1] = '\0';
  return length;
}

// Reads a decimal number with an optional sign after white space and
// comments. The character that ends it is left unread. Returns false when
// no digit follows.
bool readNumber(FILE* in, int* value) {
  int ch = skipBlanksAndComments(in);
  bool negative = false;
  if (ch == '+' || ch == '-') {
    negative = (ch == '-');
    ch = getc(in);
  }
  if (!CHAR_IS_DIGIT(ch)) {
    if (ch != EOF) ungetc(ch, in);
    return false;
  }
  int number = 0;
  while (CHAR_IS_DIGIT(ch)) {
    number = (number < kNumberCap / 10) ? number * 10 + (ch - '0') : kNumberCap;
    ch = getc(in);
  }
  if (ch != EOF) ungetc(ch, in);
  *value = negative ? -number : number;
  return true;
}

// One sample: the low 8 bits of the get, so 255 at the end of the stream.
unsigned char readSample(FILE* in) { return static_cast<unsigned char>(getc(in) & 0xFF); }

}  // namespace

int PICTURE_PARSE(FILE* in, unsigned char* pixels) {
  if (in == nullptr || pixels == nullptr) return PICTURE_NOT_OPENED;

  char magic[3];
  const size_t magicLength = readMagic(in, magic, sizeof magic);
  int width = 0;
  int height = 0;
  int maxValue = 0;
  const bool sized = readNumber(in, &width) && readNumber(in, &height);
  if (sized) {
    readNumber(in, &maxValue);  // read and not used
    getc(in);                   // the separator before the samples
  }

  if (!sized || width != kPictureWidth || height != kPictureHeight) return PICTURE_WRONG_SIZE;

  const bool grey = magicLength == 2 && strcmp(magic, "P5") == 0;
  const bool colour = magicLength == 2 && strcmp(magic, "P6") == 0;
  if (!grey && !colour) return PICTURE_NOT_P5_OR_P6;

  for (int i = 0; i < kPictureBytes; i += 3) {
    if (grey) {
      const unsigned char v = readSample(in);
      pixels[i] = v;
      pixels[i + 1] = v;
      pixels[i + 2] = v;
    } else {
      pixels[i] = readSample(in);
      pixels[i + 1] = readSample(in);
      pixels[i + 2] = readSample(in);
    }
  }
  return PICTURE_LOADED;
}

int SCAN_READ_NAMES(FILE* in, char names[][kNameSize], int maxNames) {
  if (in == nullptr || names == nullptr) return 0;

  int count = 0;
  char word[kNameSize];
  int ch = getc(in);
  for (;;) {
    while (CHAR_IS_BLANK(ch)) ch = getc(in);
    if (ch == EOF) break;

    size_t length = 0;
    while (ch != EOF && !CHAR_IS_BLANK(ch)) {
      if (length < sizeof word - 1) word[length] = static_cast<char>(ch);
      ++length;
      ch = getc(in);
    }
    if (length > sizeof word - 1 || count >= maxNames) continue;  // too long, or no slot left
    word[length] = '\0';
    memcpy(names[count], word, length + 1);
    ++count;
  }
  return count;
}
