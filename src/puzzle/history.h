// SPDX-License-Identifier: MIT
// Undo and redo over the move record, without drawing. The record's entries
// 0 .. entries - 1 are the steps of the game so far, each written from the
// board after its exchange (board.h, BOARD_RECORD_ENTRY); the `redoable`
// entries after them are steps that undo took back, kept in the record until
// a new step overwrites them.
//
// Both functions check the entry against the board and answer no step when
// they disagree (a board that does not follow from the record, a record
// entry out of range, steps made past a full record): undo and redo never
// move a tile that the record does not name.
#ifndef TILORA_PUZZLE_HISTORY_H
#define TILORA_PUZZLE_HISTORY_H

#include "puzzle/board.h"
#include "shell/sizes.h"

// Whether a step made at the count movesMade is counted, and so may be
// recorded: below the count's cap (INT_MAX). A step made at the cap is
// made but neither counted nor recorded, so that every entry of the record
// is a counted move: undo, which takes one move off the count for each
// entry it takes back, never takes the count below what it was when the
// record began.
bool HISTORY_COUNTS_STEP(int movesMade);

// The step that takes the last recorded step back: the tile goes from the
// cell it was moved into back to the cell it left, where the blank now
// stands. Returns 1 and writes it, or 0 when there is nothing to undo.
int HISTORY_UNDO(const int board[kBoardCells], const int record[kRecordColumns][kRecordEntries],
                 int entries, BoardStep* step);

// The step that makes entry `entries` of the record again, when `redoable`
// entries past the record's end wait to be redone. Returns 1 and writes it,
// or 0 when there is nothing to redo.
int HISTORY_REDO(const int board[kBoardCells], const int record[kRecordColumns][kRecordEntries],
                 int entries, int redoable, BoardStep* step);

// The board the game was dealt: `board` with every step of the record
// taken back. False when the record does not reach back to the deal (it
// holds fewer entries than the count of moves made, or undo stops on an
// entry that disagrees with the board).
bool HISTORY_DEAL(const int board[kBoardCells], const int record[kRecordColumns][kRecordEntries],
                  int entries, int movesMade, int deal[kBoardCells]);

#endif
