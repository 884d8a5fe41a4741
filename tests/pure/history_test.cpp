// SPDX-License-Identifier: MIT
// Undo and redo over the move record on their own: every step of a played
// game taken back to the start and made again, and the records that do not
// agree with their board.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <utility>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/history.h"
#include "support/boards.h"

namespace {

// A game's board and record, played with presses as the game plays them.
struct Game {
  Board board = SolvedBoard();
  int record[kRecordColumns][kRecordEntries] = {};
  int entries = 0;
  int redoable = 0;
  std::vector<Board> trail{SolvedBoard()};  // the board after each new step

  // One step as the game makes it: the exchange, then the entry from the
  // board after it; a new step drops what could be redone.
  void Step(BoardStep s) {
    std::swap(board[s.from], board[s.to]);
    int entry[kRecordColumns];
    ASSERT_EQ(BOARD_RECORD_ENTRY(board.data(), s, entry), 1);
    for (int c = 0; c < kRecordColumns; ++c) record[c][entries] = entry[c];
    ++entries;
  }
  void Press(int column, int screenRow) {
    BoardStep steps[kMaxPressSteps];
    const int n = BOARD_PRESS_STEPS(board.data(), column, screenRow, steps);
    for (int i = 0; i < n; ++i) {
      Step(steps[i]);
      trail.push_back(board);
    }
    if (n > 0) redoable = 0;
  }
  bool Undo() {
    BoardStep s{};
    if (!HISTORY_UNDO(board.data(), record, entries, &s)) return false;
    std::swap(board[s.from], board[s.to]);
    --entries;
    ++redoable;
    return true;
  }
  bool Redo() {
    BoardStep s{};
    if (!HISTORY_REDO(board.data(), record, entries, redoable, &s)) return false;
    const int kept = redoable - 1;
    Step(s);
    redoable = kept;
    return true;
  }
};

// Random presses from the solved board: every board on the way is given
// back by undo, in reverse, down to the solved board; redo then makes every
// step again, to the last board, and the record comes out the same.
TEST(History, UndoesEveryStepBackToTheStartAndRedoesThem) {
  for (unsigned seed : {1u, 7u, 42u, 2026u}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    Game g;
    while (g.entries < 120) g.Press(static_cast<int>(random() % 5), static_cast<int>(random() % 5));
    const std::vector<Board> boards = g.trail;
    const Board last = g.board;
    const int steps = g.entries;
    std::vector<std::array<int, kRecordColumns>> record;
    for (int e = 0; e < g.entries; ++e) {
      record.push_back({g.record[0][e], g.record[1][e], g.record[2][e], g.record[3][e],
                        g.record[4][e], g.record[5][e]});
    }
    for (int e = g.entries; e > 0; --e) {
      ASSERT_TRUE(g.Undo()) << "undo of entry " << e - 1;
      ASSERT_EQ(g.board, boards[e - 1]) << "after undoing entry " << e - 1;
    }
    EXPECT_FALSE(g.Undo()) << "nothing before the first step";
    EXPECT_EQ(g.board, SolvedBoard());
    EXPECT_EQ(g.redoable, steps);
    for (int e = 0; e < steps; ++e) {
      ASSERT_TRUE(g.Redo()) << "redo of entry " << e;
      ASSERT_EQ(g.board, boards[e + 1]);
    }
    EXPECT_FALSE(g.Redo()) << "nothing past the last step";
    EXPECT_EQ(g.board, last);
    for (int e = 0; e < g.entries; ++e) {
      for (int c = 0; c < kRecordColumns; ++c) ASSERT_EQ(g.record[c][e], record[e][c]);
    }
  }
}

// A new step after undo drops the steps that could be redone.
TEST(History, ANewStepDropsTheRedoSteps) {
  Game g;
  g.Press(3, 0);  // tile 23 right
  g.Press(3, 1);  // tile 18 down
  ASSERT_TRUE(g.Undo());
  ASSERT_TRUE(g.Undo());
  ASSERT_EQ(g.redoable, 2);
  g.Press(4, 1);  // tile 19 down: another way
  EXPECT_EQ(g.redoable, 0);
  EXPECT_FALSE(g.Redo());
  ASSERT_TRUE(g.Undo());
  EXPECT_EQ(g.board, SolvedBoard());
}

// Records that do not follow from their board, or name no step, give no
// step: undo and redo never move a tile the record does not name.
TEST(History, RecordsThatDisagreeWithTheBoardGiveNoStep) {
  struct Case {
    const char* what;
    std::array<int, kRecordColumns> entry;  // the last entry (undo) or the next (redo)
    Board board;
    bool undo;
  };
  const Board solved = SolvedBoard();
  const Board oneRight = Swapped(solved, 23, 24);  // tile 23 slid into cell 24
  const std::vector<Case> cases = {
      {"undo: the tile is elsewhere", {0, 4, 22, 0, 3, -1}, oneRight, true},
      {"undo: no blank where the tile came from", {0, 4, 23, 0, 3, -1}, solved, true},
      {"undo: cells not side by side", {0, 4, 23, 0, 1, -1}, oneRight, true},
      {"undo: a row out of the board", {5, 4, 23, 0, 3, -1}, oneRight, true},
      {"undo: a negative column", {0, -1, 23, 0, 3, -1}, oneRight, true},
      {"undo: a tile number out of range", {0, 4, 24, 0, 3, -1}, oneRight, true},
      {"redo: the tile has moved", {0, 4, 23, 0, 3, -1}, oneRight, false},
      {"redo: the blank is elsewhere", {0, 4, 19, 1, 4, -1}, Swapped(solved, 19, 18), false},
      {"redo: huge values", {2147483647, -2147483647 - 1, 23, 0, 3, -1}, solved, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int record[kRecordColumns][kRecordEntries] = {};
    for (int col = 0; col < kRecordColumns; ++col) record[col][0] = c.entry[col];
    BoardStep step{-7, -7};
    if (c.undo) {
      EXPECT_EQ(HISTORY_UNDO(c.board.data(), record, 1, &step), 0);
    } else {
      EXPECT_EQ(HISTORY_REDO(c.board.data(), record, 0, 1, &step), 0);
    }
    EXPECT_EQ(step.from, -7) << "a step was written";
  }
  // The same entries in order agree with their boards.
  int record[kRecordColumns][kRecordEntries] = {};
  const int entry[kRecordColumns] = {0, 4, 23, 0, 3, -1};
  for (int col = 0; col < kRecordColumns; ++col) record[col][0] = entry[col];
  BoardStep step{};
  ASSERT_EQ(HISTORY_UNDO(oneRight.data(), record, 1, &step), 1);
  EXPECT_EQ(step.from, 24);
  EXPECT_EQ(step.to, 23);
  ASSERT_EQ(HISTORY_REDO(solved.data(), record, 0, 1, &step), 1);
  EXPECT_EQ(step.from, 23);
  EXPECT_EQ(step.to, 24);
  // Nothing to undo or redo, and records at their ends.
  EXPECT_EQ(HISTORY_UNDO(oneRight.data(), record, 0, &step), 0);
  EXPECT_EQ(HISTORY_REDO(solved.data(), record, 0, 0, &step), 0);
  EXPECT_EQ(HISTORY_REDO(solved.data(), record, kRecordEntries, 1, &step), 0);
  EXPECT_EQ(HISTORY_UNDO(oneRight.data(), record, kRecordEntries + 1, &step), 0);
  EXPECT_EQ(HISTORY_UNDO(oneRight.data(), record, -3, &step), 0);
}

// Near the count's cap, with steps counted and recorded as the game does
// (a step is recorded only when it is counted): a step at the cap is made
// but not counted, and taking back every step the record holds brings the
// count back to where the record began, never below it.
TEST(HistoryCountTest, AtTheCapUndoTakesTheCountNoLowerThanTheRecordsStart) {
  EXPECT_TRUE(HISTORY_COUNTS_STEP(0));
  EXPECT_TRUE(HISTORY_COUNTS_STEP(INT_MAX - 1));
  EXPECT_FALSE(HISTORY_COUNTS_STEP(INT_MAX));
  struct Case {
    int start;    // the count before the first step
    int presses;  // the blank to the left and back again, in turn
  };
  // As many presses as bring the board back to where the record's last
  // entry left it: the steps at the cap walked back by the player.
  const Case cases[] = {{INT_MAX - 6, 12}, {INT_MAX - 2, 12}, {INT_MAX - 1, 13}, {INT_MAX, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Game game;
    int count = c.start;
    for (int i = 0; i < c.presses; ++i) {
      BoardStep steps[kMaxPressSteps];
      ASSERT_EQ(BOARD_PRESS_STEPS(game.board.data(), i % 2 == 0 ? 3 : 4, 0, steps), 1);
      if (HISTORY_COUNTS_STEP(count)) {
        game.Step(steps[0]);
      } else {
        std::swap(game.board[steps[0].from], game.board[steps[0].to]);
      }
      if (count < INT_MAX) ++count;
    }
    EXPECT_EQ(count, c.start + game.entries) << "every entry is a counted move";
    while (game.Undo()) --count;
    EXPECT_EQ(game.entries, 0);
    EXPECT_EQ(count, c.start);
    EXPECT_EQ(game.board, SolvedBoard());
  }
}

TEST(HistoryDeal, TakesBackEveryRecordedStep) {
  // A deal away from home, then presses from it: the deal comes back.
  Game game;
  game.board = PlannedShuffle(7, 3);
  const Board deal = game.board;
  game.trail = {deal};
  const int presses[][2] = {{0, 0}, {0, 4}, {4, 4}, {2, 4}, {2, 0}};
  for (const auto& p : presses) game.Press(p[0], p[1]);
  ASSERT_GT(game.entries, 4);
  int found[kBoardCells];
  ASSERT_TRUE(HISTORY_DEAL(game.board.data(), game.record, game.entries, game.entries, found));
  for (int cell = 0; cell < kBoardCells; ++cell) EXPECT_EQ(found[cell], deal[cell]) << cell;
  // After an undo the record is shorter and the count too: the same deal.
  ASSERT_TRUE(game.Undo());
  ASSERT_TRUE(HISTORY_DEAL(game.board.data(), game.record, game.entries, game.entries, found));
  for (int cell = 0; cell < kBoardCells; ++cell) EXPECT_EQ(found[cell], deal[cell]) << cell;
}

TEST(HistoryDeal, NoDealWhereTheRecordDoesNotReachIt) {
  Game game;
  game.Press(0, 0);
  game.Press(0, 4);
  int found[kBoardCells];
  struct Case {
    const char* name;
    int entries;
    int made;
    bool damaged;
  };
  const Case cases[] = {
      {"more moves counted than recorded", game.entries, game.entries + 1, false},
      {"a negative count", -1, -1, false},
      {"past the record's end", kRecordEntries + 1, kRecordEntries + 1, false},
      {"an entry that disagrees with the board", game.entries, game.entries, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board board = game.board;
    if (c.damaged) std::swap(board[0], board[1]);
    EXPECT_FALSE(HISTORY_DEAL(board.data(), game.record, c.entries, c.made, found));
  }
  EXPECT_TRUE(HISTORY_DEAL(game.board.data(), game.record, game.entries, game.entries, found));
}

}  // namespace
