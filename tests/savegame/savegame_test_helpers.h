// SPDX-License-Identifier: MIT
// Shared helpers of the saved-game tests: sample games and an independent
// builder of the bytes a puzzle file must hold.
#ifndef TILORA_TESTS_SAVEGAME_SAVEGAME_TEST_HELPERS_H
#define TILORA_TESTS_SAVEGAME_SAVEGAME_TEST_HELPERS_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "savegame/puzzle_file.h"

// Bytes that a text reader would take for white space or an end: they must
// pass through the blocks untouched.
constexpr unsigned char kAwkwardBytes[] = {10, 32, 9, 13, 0, 11, 12, 255, '-', '5'};

// A block of size bytes that starts with every awkward byte and repeats
// them throughout, mixed with a pattern that depends on seed.
inline std::string PatternBytes(size_t size, int seed) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) {
    if (i < sizeof kAwkwardBytes) {
      bytes[i] = static_cast<char>(kAwkwardBytes[i]);
    } else if (i % 7 == 3) {
      bytes[i] = static_cast<char>(kAwkwardBytes[(i / 7 + seed) % sizeof kAwkwardBytes]);
    } else {
      bytes[i] = static_cast<char>((i * 31 + i / 1560 * 7 + seed * 53) & 0xff);
    }
  }
  return bytes;
}

inline std::unique_ptr<PUZZLE_GAME> NewGame() { return std::make_unique<PUZZLE_GAME>(); }

// The offset in a picture block of the pixel in row y, column x of board
// cell `cell` (y from the cell's top row, x from its left column).
inline size_t CellPixel(int cell, int x, int y) {
  return (static_cast<size_t>(cell / kBoardWidth) * kCellHeight + y) * kPictureRowBytes +
         (static_cast<size_t>(cell % kBoardWidth) * kCellWidth + x) * 3;
}

// Paints board cell `cell` of a picture block black, as the game keeps
// the blank's cell.
inline void BlackenCell(unsigned char* picture, int cell) {
  for (int y = 0; y < kCellHeight; ++y) {
    std::fill(picture + CellPixel(cell, 0, y), picture + CellPixel(cell, 0, y) + 3 * kCellWidth, 0);
  }
}

inline void BlackenCell(std::string* picture, int cell) {
  BlackenCell(reinterpret_cast<unsigned char*>(&(*picture)[0]), cell);
}

// The cell where a board has the blank.
inline int BlankCell(const int* board) {
  return static_cast<int>(std::find(board, board + kBoardCells, kBoardBlank) - board);
}

// A game with count record entries per column and recognisable values
// everywhere but in the blank's cell of the picture, which is black as in
// every game the game saves; entries from count on hold 9999 (never
// written).
inline std::unique_ptr<PUZZLE_GAME> SampleGame(int count, int seed) {
  auto game = NewGame();
  game->movesMade = count + 100 * seed;
  game->movesToSolve = count;
  for (int c = 0; c < kRecordColumns; ++c) {
    for (int e = 0; e < kRecordEntries; ++e) {
      game->moves[c][e] = e < count ? (c == 5 ? -1 : (e * 7 + c + seed) % 24) : 9999;
    }
  }
  game->difficulty = (seed + 3) % 11;
  for (int k = 0; k < kBoardCells; ++k) game->board[k] = (k * 7 + seed) % kBoardCells - 1;
  const std::string picture = PatternBytes(kPictureBytes, seed);
  const std::string view = PatternBytes(kViewBytes, seed + 1);
  std::copy(picture.begin(), picture.end(), game->picture);
  std::copy(view.begin(), view.end(), game->view);
  BlackenCell(game->picture, BlankCell(game->board));
  return game;
}

// The number section as decimal lines, built without the game's writer.
inline std::string NumberSection(const PUZZLE_GAME& game) {
  std::string text;
  auto line = [&text](int v) { text += std::to_string(v) + "\n"; };
  line(game.movesMade);
  line(game.movesToSolve);
  for (int c = 0; c < kRecordColumns; ++c) {
    for (int e = 0; e < game.movesToSolve; ++e) line(game.moves[c][e]);
  }
  line(game.difficulty);
  for (int k = 0; k < kBoardCells; ++k) line(game.board[k]);
  return text;
}

inline std::string PictureBytes(const PUZZLE_GAME& game) {
  return std::string(reinterpret_cast<const char*>(game.picture), kPictureBytes);
}

inline std::string ViewBytes(const PUZZLE_GAME& game) {
  return std::string(reinterpret_cast<const char*>(game.view), kViewBytes);
}

inline std::string FileBytes(const PUZZLE_GAME& game) {
  return NumberSection(game) + PictureBytes(game) + ViewBytes(game);
}

// A number section for count entries per column, whatever count is, with
// every line a small number: a complete layout that only the count spoils.
inline std::string NumberSectionWithCount(int count) {
  std::string text = "1\n" + std::to_string(count) + "\n";
  for (long i = 0; i < 6L * count; ++i) text += std::to_string(i % 5) + "\n";
  text += "1\n";
  for (int k = 0; k < kBoardCells; ++k) text += std::to_string(k - 1) + "\n";
  return text;
}

// Compares two byte strings and names the first difference instead of
// printing them whole.
inline testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
  const size_t common = std::min(actual.size(), expected.size());
  for (size_t i = 0; i < common; ++i) {
    if (actual[i] != expected[i]) {
      return testing::AssertionFailure()
             << "first difference at byte " << i << ": "
             << static_cast<int>(static_cast<unsigned char>(actual[i])) << " instead of "
             << static_cast<int>(static_cast<unsigned char>(expected[i]));
    }
  }
  if (actual.size() != expected.size()) {
    return testing::AssertionFailure() << actual.size() << " bytes instead of " << expected.size();
  }
  return testing::AssertionSuccess();
}

inline size_t CountLines(const std::string& text) {
  size_t n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

#endif
