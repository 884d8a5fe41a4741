#include "savegame/puzzle_file.h"

#include <climits>
#include <cstring>

namespace {

// Reads one decimal number the way the conversion "%d" takes it: white
// space skipped, an optional sign, then digits up to the first other byte,
// which stays in the stream. Returns 0, or 1 when there are no digits or
// the number does not fit in an int.
int readNumber(FILE* file, int* value) {
  int c = getc(file);
  while (c != EOF && CHAR_IS_BLANK(c)) c = getc(file);
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    c = getc(file);
  }
  if (!CHAR_IS_DIGIT(c)) return 1;
  const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  long long magnitude = 0;
  while (CHAR_IS_DIGIT(c)) {
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > limit) return 1;
    c = getc(file);
  }
  if (c != EOF) ungetc(c, file);
  *value = static_cast<int>(negative ? -magnitude : magnitude);
  return 0;
}

int writeNumber(FILE* file, int value) { return fprintf(file, "%d\n", value) < 0 ? 1 : 0; }

int writeBlock(FILE* file, const unsigned char* bytes, size_t size) {
  return fwrite(bytes, 1, size, file) == size ? 0 : 1;
}

int readBlock(FILE* file, unsigned char* bytes, size_t size) {
  return fread(bytes, 1, size, file) == size ? 0 : 1;
}

}  // namespace

int PUZZLE_FILE_NAME(const char* pictureName, char* name, size_t size) {
  if (size > 0) name[0] = '\0';
  if (pictureName == nullptr || size == 0) return 1;
  const int length = snprintf(name, size, "%s.puz", pictureName);
  if (length < 0 || static_cast<size_t>(length) >= size) {
    name[0] = '\0';
    return 1;
  }
  return 0;
}

int PUZZLE_WRITE(FILE* file, const PUZZLE_GAME* game) {
  const int count = game->movesToSolve;
  if (count < 0 || count > kRecordEntries) return 1;
  int failed = 0;
  failed |= writeNumber(file, game->movesMade);
  failed |= writeNumber(file, count);
  for (int column = 0; column < kRecordColumns; ++column) {
    for (int entry = 0; entry < count; ++entry) {
      failed |= writeNumber(file, game->moves[column][entry]);
    }
  }
  failed |= writeNumber(file, game->difficulty);
  for (int cell = 0; cell < kBoardCells; ++cell) failed |= writeNumber(file, game->board[cell]);
  failed |= writeBlock(file, game->picture, sizeof game->picture);
  failed |= writeBlock(file, game->view, sizeof game->view);
  if (fflush(file) != 0 || ferror(file)) failed = 1;
  return failed;
}

int PUZZLE_READ(FILE* file, PUZZLE_GAME* game) {
  if (readNumber(file, &game->movesMade) != 0) return 1;
  if (readNumber(file, &game->movesToSolve) != 0) return 1;
  const int count = game->movesToSolve;
  if (count < 0 || count > kRecordEntries) return 1;
  for (int column = 0; column < kRecordColumns; ++column) {
    for (int entry = 0; entry < count; ++entry) {
      if (readNumber(file, &game->moves[column][entry]) != 0) return 1;
    }
  }
  if (readNumber(file, &game->difficulty) != 0) return 1;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (readNumber(file, &game->board[cell]) != 0) return 1;
  }
  // Exactly one byte ends the number section; the picture block starts
  // with the next byte, whatever its value.
  if (getc(file) != '\n') return 1;
  if (readBlock(file, game->picture, sizeof game->picture) != 0) return 1;
  if (readBlock(file, game->view, sizeof game->view) != 0) return 1;
  return 0;
}

int PUZZLE_WRITE_POINTER(FILE* file, const char* name) {
  if (fprintf(file, "%s\n", name) < 0) return 1;
  if (fflush(file) != 0 || ferror(file)) return 1;
  return 0;
}

int PUZZLE_READ_POINTER(FILE* file, char* name, size_t size) {
  if (size == 0) return 1;
  name[0] = '\0';
  int c = getc(file);
  while (c != EOF && CHAR_IS_BLANK(c)) c = getc(file);
  size_t length = 0;
  while (c != EOF && !CHAR_IS_BLANK(c)) {
    if (length + 1 >= size) {
      name[0] = '\0';
      return 1;
    }
    name[length++] = static_cast<char>(c);
    c = getc(file);
  }
  name[length] = '\0';
  if (length == 0 || ferror(file)) {
    name[0] = '\0';
    return 1;
  }
  return 0;
}
