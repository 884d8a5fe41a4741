// SPDX-License-Identifier: MIT
// Fuzz target: the puzzle file reader, PUZZLE_READ, which PUZZLE_LOAD runs
// on the file that the resume pointer names: the number section and the
// picture and thumbnail blocks.
//
// Each input is read three times: once as the whole file, and twice
// followed by exactly enough filler bytes for both blocks, so that small
// inputs whose number section is complete reach the end of the reader too:
// once with filler of awkward bytes throughout, once with a black picture
// block, which any blank's cell finds black.
//
// Invariants checked after each read that succeeds:
// - 0 <= movesToSolve <= kRecordEntries (500), movesMade >= 0, the level
//   within 0..kMaxLevel and the board the tiles 0..23 once each and one
//   blank: a game the game itself could have saved;
// - the picture and thumbnail blocks are the bytes right after the line
//   feed that ends the number section, and the file ends with them;
// - every byte of the blank's cell in the picture block is 0;
// - writing the game with PUZZLE_WRITE succeeds, and reading that back
//   gives the same game.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "puzzle/board.h"
#include "savegame/puzzle_file.h"

namespace {

constexpr size_t kGameBlocksBytes = static_cast<size_t>(kPictureBytes) + kViewBytes;

// Larger inputs are read as they are only.
constexpr size_t kMaxPaddedInput = 64 * 1024;

void CheckSameGame(const PUZZLE_GAME& a, const PUZZLE_GAME& b) {
  FUZZ_CHECK(a.movesMade == b.movesMade);
  FUZZ_CHECK(a.movesToSolve == b.movesToSolve);
  for (int column = 0; column < kRecordColumns; ++column) {
    FUZZ_CHECK(memcmp(a.moves[column], b.moves[column], sizeof(int) * a.movesToSolve) == 0);
  }
  FUZZ_CHECK(a.difficulty == b.difficulty);
  FUZZ_CHECK(memcmp(a.board, b.board, sizeof a.board) == 0);
  FUZZ_CHECK(memcmp(a.picture, b.picture, sizeof a.picture) == 0);
  FUZZ_CHECK(memcmp(a.view, b.view, sizeof a.view) == 0);
}

// Reads bytes as a puzzle file and checks the invariants when it succeeds.
void ReadAndCheck(const uint8_t* bytes, size_t size) {
  // PUZZLE_LOAD reads into a PUZZLE_GAME on the heap, as here.
  static PUZZLE_GAME* const game = static_cast<PUZZLE_GAME*>(calloc(1, sizeof(PUZZLE_GAME)));
  static PUZZLE_GAME* const again = static_cast<PUZZLE_GAME*>(calloc(1, sizeof(PUZZLE_GAME)));

  int result;
  long end;
  {
    MemoryStream in(bytes, size);
    result = PUZZLE_READ(in.get(), game);
    end = ftell(in.get());
  }
  FUZZ_CHECK(result == 0 || result == 1);
  if (result != 0) return;

  FUZZ_CHECK(game->movesToSolve >= 0 && game->movesToSolve <= kRecordEntries);
  FUZZ_CHECK(game->movesMade >= 0);
  FUZZ_CHECK(game->difficulty >= 0 && game->difficulty <= kMaxLevel);
  int seen[kBoardCells] = {};
  for (int cell = 0; cell < kBoardCells; ++cell) {
    const int value = game->board[cell];
    FUZZ_CHECK(value >= -1 && value < kBoardCells - 1);
    FUZZ_CHECK(++seen[value + 1] == 1);
  }

  // 28 numbers of at least one digit each come before the blocks, and the
  // file ends with them.
  FUZZ_CHECK(end >= 0 && static_cast<size_t>(end) == size);
  FUZZ_CHECK(static_cast<size_t>(end) >= kGameBlocksBytes + 28);
  const uint8_t* picture = bytes + end - kGameBlocksBytes;
  FUZZ_CHECK(picture[-1] == '\n');
  FUZZ_CHECK(memcmp(game->picture, picture, kPictureBytes) == 0);
  FUZZ_CHECK(memcmp(game->view, picture + kPictureBytes, kViewBytes) == 0);
  const int blank = boardBlankCell(game->board);
  for (int row = 0; row < kCellHeight; ++row) {
    const size_t start = pictureCellRowStart(blank, row);
    for (size_t i = 0; i < static_cast<size_t>(kCellWidth) * 3; ++i) {
      FUZZ_CHECK(game->picture[start + i] == 0);
    }
  }

  // What the game would save of this game reads back the same.
  char* written = nullptr;
  size_t writtenSize = 0;
  FILE* out = open_memstream(&written, &writtenSize);
  FUZZ_CHECK(out != nullptr);
  const int writeResult = PUZZLE_WRITE(out, game);
  fclose(out);
  FUZZ_CHECK(writeResult == 0);
  {
    MemoryStream back(reinterpret_cast<const uint8_t*>(written), writtenSize);
    FUZZ_CHECK(PUZZLE_READ(back.get(), again) == 0);
    FUZZ_CHECK(ftell(back.get()) == static_cast<long>(writtenSize));
  }
  free(written);
  CheckSameGame(*game, *again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadAndCheck(data, size);

  if (size <= kMaxPaddedInput) {
    // The filler repeats bytes that a text reader would stop at or take
    // for digits, so that the blocks are seen to be read as raw bytes; the
    // second one has a black picture block.
    static const std::vector<uint8_t> awkward = [] {
      static const uint8_t kAwkward[] = {'\n', ' ', '\t', '\r', 0, '\v', '\f', 255, '-', '5'};
      std::vector<uint8_t> bytes(kGameBlocksBytes);
      for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = i % 3 == 0 ? kAwkward[(i / 3) % sizeof kAwkward] : static_cast<uint8_t>(i * 31);
      }
      return bytes;
    }();
    static const std::vector<uint8_t> black = [] {
      std::vector<uint8_t> bytes = awkward;
      std::fill(bytes.begin(), bytes.begin() + kPictureBytes, 0);
      return bytes;
    }();
    static std::vector<uint8_t> padded;
    for (const std::vector<uint8_t>* filler : {&awkward, &black}) {
      padded.assign(data, data + size);
      padded.insert(padded.end(), filler->begin(), filler->end());
      ReadAndCheck(padded.data(), padded.size());
    }
  }
  return 0;
}
