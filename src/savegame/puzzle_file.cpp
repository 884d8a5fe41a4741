// SPDX-License-Identifier: MIT
#include "savegame/puzzle_file.h"

#include <unistd.h>

#include <climits>
#include <cstring>

#include "puzzle/board.h"
#include "savegame/durable_file.h"

namespace {

// Reads one decimal number the way the conversion "%d" takes it: white
// space skipped, an optional sign, then digits up to the first other byte,
// which stays in the stream. Returns 0, or 1 when there are no digits, the
// number does not fit in an int, or it takes more than kPuzzleNumberChars
// characters, counting the white space before it and the byte that ends it.
int readNumber(FILE* file, int* value) {
  int read = 0;
  auto next = [file, &read]() {
    ++read;
    return getc(file);
  };
  int c = next();
  while (c != EOF && charIsBlank(c) && read < kPuzzleNumberChars) c = next();
  bool negative = false;
  if (c == '+' || c == '-') {
    if (read == kPuzzleNumberChars) return 1;
    negative = c == '-';
    c = next();
  }
  if (!charIsDigit(c)) return 1;
  const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  long long magnitude = 0;
  while (charIsDigit(c)) {
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > limit || read == kPuzzleNumberChars) return 1;
    c = next();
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

// Whether every pixel of the blank's cell in the picture block is black, as
// the cell the game paints black for the blank always is. The board holds
// one blank (checked before).
bool blankCellIsBlack(const PUZZLE_GAME* game) {
  const int blank = boardBlankCell(game->board);
  for (int row = 0; row < kCellHeight; ++row) {
    const unsigned char* pixel = game->picture + pictureCellRowStart(blank, row);
    for (size_t i = 0; i < static_cast<size_t>(kCellWidth) * 3; ++i) {
      if (pixel[i] != 0) return false;
    }
  }
  return true;
}

}  // namespace

bool PUZZLE_NAME_IS_PLAIN(const char* name) {
  if (name == nullptr) return false;
  constexpr char kEnding[] = ".puz";
  constexpr size_t kEndingLength = sizeof kEnding - 1;
  const size_t length = strlen(name);
  // "." and "..", the names that are not plain, do not end in ".puz".
  return length > kEndingLength && strcmp(name + length - kEndingLength, kEnding) == 0 &&
         strchr(name, '/') == nullptr && strchr(name, '\n') == nullptr;
}

int PUZZLE_FILE_NAME(const char* pictureName, char* name, size_t size) {
  if (size > 0) name[0] = '\0';
  if (pictureName == nullptr || size == 0) return 1;
  const int length = snprintf(name, size, "%s.puz", pictureName);
  if (length < 0 || static_cast<size_t>(length) >= size || !PUZZLE_NAME_IS_PLAIN(name)) {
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
  if (readNumber(file, &game->movesMade) != 0 || game->movesMade < 0) return 1;
  if (readNumber(file, &game->movesToSolve) != 0) return 1;
  const int count = game->movesToSolve;
  if (count < 0 || count > kRecordEntries) return 1;
  for (int column = 0; column < kRecordColumns; ++column) {
    for (int entry = 0; entry < count; ++entry) {
      if (readNumber(file, &game->moves[column][entry]) != 0) return 1;
    }
  }
  if (readNumber(file, &game->difficulty) != 0) return 1;
  if (game->difficulty < 0 || game->difficulty > kMaxLevel) return 1;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (readNumber(file, &game->board[cell]) != 0) return 1;
  }
  if (!BOARD_IS_ARRANGEMENT(game->board)) return 1;
  // Exactly one byte ends the number section; the picture block starts
  // with the next byte, whatever its value.
  if (getc(file) != '\n') return 1;
  if (readBlock(file, game->picture, sizeof game->picture) != 0) return 1;
  if (readBlock(file, game->view, sizeof game->view) != 0) return 1;
  // The file ends with the thumbnail block: a byte more means that the
  // blocks do not stand where the numbers put them.
  if (getc(file) != EOF || ferror(file)) return 1;
  return blankCellIsBlack(game) ? 0 : 1;
}

int PUZZLE_WRITE_POINTER(FILE* file, const char* name) {
  if (fprintf(file, "%s\n", name) < 0) return 1;
  if (fflush(file) != 0 || ferror(file)) return 1;
  return 0;
}

FILE* PUZZLE_OPEN(const char* name) {
  const int fd = DURABLE_OPEN_REGULAR(name, DurableLinks::kRefuse);
  if (fd < 0) return nullptr;
  FILE* file = fdopen(fd, "rb");
  if (file == nullptr) close(fd);
  return file;
}

int PUZZLE_READ_POINTER(FILE* file, char* name, size_t size) {
  if (size == 0) return 1;
  name[0] = '\0';
  size_t length = 0;
  for (int c = getc(file); c != EOF && c != '\n'; c = getc(file)) {
    if (c == '\0' || length + 1 >= size) {
      name[0] = '\0';
      return 1;
    }
    name[length++] = static_cast<char>(c);
  }
  name[length] = '\0';
  if (ferror(file) || !PUZZLE_NAME_IS_PLAIN(name)) {
    name[0] = '\0';
    return 1;
  }
  return 0;
}

size_t pictureCellRowStart(int cell, int row) {
  return (static_cast<size_t>(cell / kBoardWidth) * kCellHeight + row) * kPictureRowBytes +
         static_cast<size_t>(cell % kBoardWidth) * kCellWidth * 3;
}
