// SPDX-License-Identifier: MIT
// Writes the seed files that are too large to keep in the repository:
// complete P6 and P5 pictures (one and two bytes a sample, long comments in
// their headers), complete puzzle files as the game's own writer,
// PUZZLE_WRITE, makes them, and complete puzzle files that do not agree
// with themselves. fuzz/run.sh calls it before fuzzing.
//
// usage: make_fuzz_seeds FOLDER   (writes FOLDER/picture_file/*, FOLDER/puzzle_file/*)
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "puzzle/board.h"
#include "savegame/puzzle_file.h"

namespace {

bool MakeFolder(const std::string& path) {
  return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

// One sample of value v (0 .. maxValue): one byte, or two with the most
// significant first when maxValue is above 255.
void PutSample(int v, int maxValue, FILE* file) {
  if (maxValue > 255) fputc(v >> 8, file);
  fputc(v & 0xFF, file);
}

// A picture; comment, when not empty, stands in the header at the place
// marked by where: 0 right after the magic, 1 before the width, 2 right
// after the maximum value (its line's end then ends the header).
bool WritePicture(const std::string& path, bool grey, int maxValue = 255,
                  const std::string& comment = "", int where = 0) {
  FILE* file = fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const std::string note = comment.empty() ? "" : "#" + comment + "\n";
  fprintf(file, "%s%s\n%s%d %d\n%d%s", grey ? "P5" : "P6", where == 0 ? note.c_str() : "",
          where == 1 ? note.c_str() : "", kPictureWidth, kPictureHeight, maxValue,
          where == 2 && !note.empty() ? note.c_str() : "\n");
  for (int row = 0; row < kPictureHeight; ++row) {
    for (int column = 0; column < kPictureWidth; ++column) {
      const int red = column * maxValue / (kPictureWidth - 1);
      const int green = row * maxValue / (kPictureHeight - 1);
      if (grey) {
        PutSample((red + green) / 2, maxValue, file);
      } else {
        PutSample(red, maxValue, file);
        PutSample(green, maxValue, file);
        PutSample(((row / 85 + column / 104) % 2 == 0 ? 40 : 200) * maxValue / 255, maxValue, file);
      }
    }
  }
  return fclose(file) == 0;
}

// How a puzzle file disagrees with itself, if it does.
enum class Flaw {
  kNone,
  kLineFeedAfterBoard,
  kByteAfterThumbnail,
  kBlankCellNotBlack,
  kSolvedBoard
};

bool WritePuzzle(const std::string& path, int moves, Flaw flaw = Flaw::kNone) {
  auto* game = static_cast<PUZZLE_GAME*>(calloc(1, sizeof(PUZZLE_GAME)));
  if (game == nullptr) return false;
  game->movesMade = moves + 7;
  game->movesToSolve = moves;
  for (int column = 0; column < kRecordColumns; ++column) {
    for (int entry = 0; entry < moves; ++entry) {
      game->moves[column][entry] = column == 5 ? -1 : (entry * 7 + column) % 24;
    }
  }
  game->difficulty = 3;
  for (int cell = 0; cell < kBoardCells; ++cell)
    game->board[cell] = (cell * 7 + 3) % kBoardCells - 1;
  for (int i = 0; i < kPictureBytes; ++i)
    game->picture[i] = static_cast<unsigned char>(i * 31 + i / 1560);
  for (int i = 0; i < kViewBytes; ++i) game->view[i] = static_cast<unsigned char>(i * 17);
  // The blocks open with bytes that a text reader would take for white
  // space, a terminator or digits.
  const unsigned char awkward[] = {'\n', ' ', '\t', '\r', 0, '5', '-'};
  for (size_t i = 0; i < sizeof awkward; ++i) game->picture[i] = game->view[i] = awkward[i];
  // The blank's cell is black, as the game keeps it.
  const int blank = boardBlankCell(game->board);
  for (int row = 0; row < kCellHeight; ++row) {
    const size_t start = pictureCellRowStart(blank, row);
    for (size_t i = 0; i < static_cast<size_t>(kCellWidth) * 3; ++i) {
      game->picture[start + i] = flaw == Flaw::kBlankCellNotBlack && i == 5 ? 1 : 0;
    }
  }
  if (flaw == Flaw::kSolvedBoard) {
    for (int cell = 0; cell < kBoardCells; ++cell) game->board[cell] = cell < 24 ? cell : -1;
  }

  char* written = nullptr;
  size_t size = 0;
  FILE* memory = open_memstream(&written, &size);
  bool ok = memory != nullptr && PUZZLE_WRITE(memory, game) == 0;
  if (memory != nullptr) fclose(memory);
  std::string bytes = ok ? std::string(written, size) : std::string();
  free(written);
  if (flaw == Flaw::kLineFeedAfterBoard) {
    // A line feed more after the board's last line: the blocks one byte late.
    size_t numbers = 0;
    for (int lines = 0; lines < 28 + 6 * moves && numbers < bytes.size(); ++numbers) {
      lines += bytes[numbers] == '\n';
    }
    bytes.insert(numbers, "\n");
  }
  if (flaw == Flaw::kByteAfterThumbnail) bytes += '\n';
  FILE* file = ok ? fopen(path.c_str(), "wb") : nullptr;
  ok = file != nullptr && fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (file != nullptr && fclose(file) != 0) ok = false;
  free(game);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  const std::string pictures = folder + "/picture_file";
  const std::string puzzles = folder + "/puzzle_file";
  const bool ok =
      MakeFolder(folder) && MakeFolder(pictures) && MakeFolder(puzzles) &&
      WritePicture(pictures + "/valid-p6.ppm", false) &&
      WritePicture(pictures + "/valid-p5.ppm", true) &&
      WritePicture(pictures + "/valid-p6-maximum-15.ppm", false, 15) &&
      WritePicture(pictures + "/valid-p6-16-bit.ppm", false, 65535) &&
      WritePicture(pictures + "/valid-p5-maximum-1000.ppm", true, 1000) &&
      WritePuzzle(puzzles + "/valid-no-moves.puz", 0) &&
      WritePuzzle(puzzles + "/valid-3-moves.puz", 3) &&
      WritePuzzle(puzzles + "/valid-full-record.puz", kRecordEntries) &&
      WritePicture(pictures + "/comment-60000-after-magic.ppm", false, 255, std::string(60000, 'c'),
                   0) &&
      WritePicture(pictures + "/comment-700000-before-width.ppm", true, 255,
                   std::string(700000, 'c'), 1) &&
      WritePicture(pictures + "/comment-after-maximum-value.ppm", false, 255, "c", 2) &&
      WritePuzzle(puzzles + "/line-feed-after-board.puz", 3, Flaw::kLineFeedAfterBoard) &&
      WritePuzzle(puzzles + "/byte-after-thumbnail.puz", 3, Flaw::kByteAfterThumbnail) &&
      WritePuzzle(puzzles + "/blank-cell-not-black.puz", 3, Flaw::kBlankCellNotBlack) &&
      WritePuzzle(puzzles + "/solved-board-over-shuffled-picture.puz", 3, Flaw::kSolvedBoard);
  if (!ok) {
    perror("make_fuzz_seeds");
    return 1;
  }
  return 0;
}
