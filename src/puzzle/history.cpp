// SPDX-License-Identifier: MIT
#include "puzzle/history.h"

#include <climits>

namespace {

// The two cells of a record entry: the one that received the tile and the
// one it left; false when the entry names no such pair of neighbours.
bool entryCells(const int record[kRecordColumns][kRecordEntries], int index, int* received,
                int* left, int* tile) {
  // Undo passes `entries - 1` and redo passes `entries`, so this check also turns away a redo at a
  // full record.
  if (index < 0 || index >= kRecordEntries) return false;
  *received = boardCell(record[1][index], record[0][index]);
  *left = boardCell(record[4][index], record[3][index]);
  *tile = record[2][index];
  // With 25 cells the tile must lie in 0 to 23.
  return boardNeighbours(*received, *left) && *tile >= 0 && *tile < kBoardCells - 1;
}

}  // namespace

bool HISTORY_COUNTS_STEP(int movesMade) { return movesMade < INT_MAX; }

int HISTORY_UNDO(const int board[kBoardCells], const int record[kRecordColumns][kRecordEntries],
                 int entries, BoardStep* step) {
  int received = 0;
  int left = 0;
  int tile = 0;
  if (entries < 1 || !entryCells(record, entries - 1, &received, &left, &tile)) return 0;
  // The step can only be reversed while its tile still stands where it landed and the blank where
  // it started.
  if (board[received] != tile || board[left] != kBoardBlank) return 0;
  *step = BoardStep{received, left};
  return 1;
}

int HISTORY_REDO(const int board[kBoardCells], const int record[kRecordColumns][kRecordEntries],
                 int entries, int redoable, BoardStep* step) {
  int received = 0;
  int left = 0;
  int tile = 0;
  if (redoable < 1 || entries < 0 || !entryCells(record, entries, &received, &left, &tile)) {
    return 0;
  }
  // The mirror of undo's check: the board must look as it did before the step.
  if (board[left] != tile || board[received] != kBoardBlank) return 0;
  *step = BoardStep{left, received};
  return 1;
}

bool HISTORY_DEAL(const int board[kBoardCells], const int record[kRecordColumns][kRecordEntries],
                  int entries, int movesMade, int deal[kBoardCells]) {
  // Steps made past a full record are counted but not recorded, so the two numbers then differ.
  if (entries < 0 || entries > kRecordEntries || entries != movesMade) return false;
  for (int cell = 0; cell < kBoardCells; ++cell) deal[cell] = board[cell];
  // Newest first, because each undo is checked against the board its step left: three entries are
  // read at indices 2, 1, 0. A failure midway leaves `deal` partly rolled back.
  for (int left = entries; left > 0; --left) {
    BoardStep step{};
    if (!HISTORY_UNDO(deal, record, left, &step)) return false;
    boardSwap(deal, step.from, step.to);
  }
  return true;
}
