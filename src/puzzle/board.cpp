// SPDX-License-Identifier: MIT
#include "puzzle/board.h"

#include <cstring>

namespace {

// The four scans of a press, in the order they run, as steps in board rows
// and columns: right, left, down (toward board row 4), up (toward row 0).
struct ScanDirection {
  int rowStep;
  int columnStep;
};
constexpr ScanDirection kScans[4] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};

bool inBoard(int row, int column) {
  return row >= 0 && row < kBoardWidth && column >= 0 && column < kBoardWidth;
}

bool isCell(int cell) { return cell >= 0 && cell < kBoardCells; }

}  // namespace

int boardCell(int column, int screenRow) {
  if (!inBoard(screenRow, column)) {
    return -1;
  }
  return kBoardWidth * (kBoardWidth - 1 - screenRow) + column;
}

int boardScreenRow(int cell) { return kBoardWidth - 1 - cell / kBoardWidth; }

int boardColumn(int cell) { return cell % kBoardWidth; }

int boardBlankCell(const int board[kBoardCells]) {
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (board[cell] == kBoardBlank) return cell;
  }
  return -1;
}

bool boardNeighbours(int cellA, int cellB) {
  if (cellA < 0 || cellA >= kBoardCells || cellB < 0 || cellB >= kBoardCells) return false;
  const int rows = boardScreenRow(cellA) - boardScreenRow(cellB);
  const int columns = boardColumn(cellA) - boardColumn(cellB);
  return rows * rows + columns * columns == 1;
}

void boardSwap(int board[kBoardCells], int cellA, int cellB) {
  if (!isCell(cellA) || !isCell(cellB)) {
    return;
  }
  const int value = board[cellA];
  board[cellA] = board[cellB];
  board[cellB] = value;
}

bool BOARD_IS_SOLVED(const int board[kBoardCells]) {
  for (int column = 0; column < kBoardWidth; ++column) {
    for (int row = 0; row < kBoardWidth; ++row) {
      const int cell = kBoardWidth * row + column;
      if (cell == kBoardCells - 1) {
        continue;  // only the blank can stand there when the rest is in place
      }
      if (board[cell] != cell) {
        return false;
      }
    }
  }
  return true;
}

int BOARD_PRESS_STEPS(const int board[kBoardCells], int column, int screenRow,
                      BoardStep steps[kMaxPressSteps]) {
  const int pressed = boardCell(column, screenRow);
  if (pressed < 0) {
    return 0;
  }
  // The scans run one after the other on the board as the earlier ones left
  // it, so they work on a copy.
  int work[kBoardCells];
  memcpy(work, board, sizeof work);
  const int row = pressed / kBoardWidth;
  int count = 0;
  for (const ScanDirection& scan : kScans) {
    int distance = 0;
    if (work[pressed] != kBoardBlank) {
      for (int d = 1; inBoard(row + d * scan.rowStep, column + d * scan.columnStep); ++d) {
        const int cell = kBoardWidth * (row + d * scan.rowStep) + column + d * scan.columnStep;
        if (work[cell] == kBoardBlank) {
          distance = d;  // the farthest blank counts
        }
      }
    }
    // Each step moves the blank one cell toward the pressed cell.
    for (int d = distance; d >= 1 && count < kMaxPressSteps; --d) {
      const int blank = kBoardWidth * (row + d * scan.rowStep) + column + d * scan.columnStep;
      const int tile =
          kBoardWidth * (row + (d - 1) * scan.rowStep) + column + (d - 1) * scan.columnStep;
      boardSwap(work, tile, blank);
      steps[count].from = tile;
      steps[count].to = blank;
      ++count;
    }
  }
  return count;
}

bool BOARD_RECORD_ENTRY(const int board[kBoardCells], BoardStep step, int entry[6]) {
  if (!isCell(step.from) || !isCell(step.to)) {
    return false;
  }
  entry[0] = boardScreenRow(step.to);
  entry[1] = boardColumn(step.to);
  entry[2] = board[step.to];
  entry[3] = boardScreenRow(step.from);
  entry[4] = boardColumn(step.from);
  entry[5] = board[step.from];
  return true;
}

bool BOARD_IS_ARRANGEMENT(const int board[kBoardCells]) {
  // seen[v + 1] counts the value v for v = -1..23.
  int seen[kBoardCells] = {};
  for (int cell = 0; cell < kBoardCells; ++cell) {
    const int value = board[cell];
    if (value < kBoardBlank || value > kBoardCells - 2) {
      return false;
    }
    if (seen[value + 1]++ != 0) {
      return false;
    }
  }
  return true;  // 25 distinct values out of 25 possible ones
}

int boardInversions(const int board[kBoardCells]) {
  int inversions = 0;
  for (int i = 0; i < kBoardCells; ++i) {
    if (board[i] == kBoardBlank) {
      continue;
    }
    for (int j = i + 1; j < kBoardCells; ++j) {
      if (board[j] != kBoardBlank && board[i] > board[j]) {
        ++inversions;
      }
    }
  }
  return inversions;
}

bool BOARD_IS_SOLVABLE(const int board[kBoardCells]) {
  // On a board of odd width a slide within a row keeps the order of the
  // tiles, and a slide within a column moves one tile past four others, so
  // no slide changes whether the number of inversions is even.
  return BOARD_IS_ARRANGEMENT(board) && boardInversions(board) % 2 == 0;
}

int boardPick(int randomValue) {
  if (randomValue < 0) {
    return 0;
  }
  return static_cast<int>(randomValue * 5.0 / 2147483648.0);
}

int boardRepairCells(const int board[kBoardCells], int* cellA, int* cellB) {
  if (!BOARD_IS_ARRANGEMENT(board) || BOARD_IS_SOLVABLE(board)) {
    return 0;
  }
  // Exchanging two tiles changes the number of inversions by an odd number.
  int found[2] = {-1, -1};
  int count = 0;
  for (int cell = 0; cell < kBoardCells && count < 2; ++cell) {
    if (board[cell] != kBoardBlank) {
      found[count++] = cell;
    }
  }
  *cellA = found[0];
  *cellB = found[1];
  return 1;
}

int BOARD_SHUFFLE_PLAN(const int board[kBoardCells], int level, int (*source)(),
                       BoardExchange plan[kMaxShuffleExchanges]) {
  if (level > kMaxLevel) level = kMaxLevel;
  int work[kBoardCells];
  memcpy(work, board, sizeof work);
  int count = 0;
  for (int i = 0; i < 4 * level; ++i) {
    // The four values in the order column 1, row 1, column 2, row 2.
    const int column1 = boardPick(source());
    const int screenRow1 = boardPick(source());
    const int column2 = boardPick(source());
    const int screenRow2 = boardPick(source());
    const BoardExchange exchange{boardCell(column1, screenRow1), boardCell(column2, screenRow2)};
    boardSwap(work, exchange.cellA, exchange.cellB);
    plan[count++] = exchange;
  }
  BoardExchange repair{0, 0};
  if (boardRepairCells(work, &repair.cellA, &repair.cellB)) {
    plan[count++] = repair;
  }
  return count;
}
