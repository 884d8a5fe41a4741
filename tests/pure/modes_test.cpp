// SPDX-License-Identifier: MIT
// The controller's state table: what each operation does to the mode flags,
// the flags kept for Cancel, the counters, the level and the picture name,
// checked on the transition functions alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "shell/modes.h"
#include "shell/shell.h"

namespace {

struct State {
  int load, play, scan, win;
  int listLoad, listPlay;
  int made, count, level;
  std::string name;

  bool operator==(const State& o) const {
    return load == o.load && play == o.play && scan == o.scan && win == o.win &&
           listLoad == o.listLoad && listPlay == o.listPlay && made == o.made && count == o.count &&
           level == o.level && name == o.name;
  }
};

std::ostream& operator<<(std::ostream& os, const State& s) {
  return os << "{load " << s.load << ", play " << s.play << ", scan " << s.scan << ", win " << s.win
            << ", list " << s.listLoad << "/" << s.listPlay << ", moves " << s.made << "/"
            << s.count << ", level " << s.level << ", name \"" << s.name << "\"}";
}

void Put(const State& s) {
  loadFlag = s.load;
  playFlag = s.play;
  scanFlag = s.scan;
  winFlag = s.win;
  listLoadFlag = s.listLoad;
  listPlayFlag = s.listPlay;
  movesMade = s.made;
  movesToSolve = s.count;
  difficulty = s.level;
  snprintf(PuzzleName, sizeof PuzzleName, "%s", s.name.c_str());
}

State Take() {
  return State{loadFlag,     playFlag,  scanFlag,     winFlag,    listLoadFlag,
               listPlayFlag, movesMade, movesToSolve, difficulty, PuzzleName};
}

enum class Event {
  kNew,
  kLevelUp,
  kLevelDown,
  kChooseLoaded,
  kChooseFailed,
  kPlay,
  kLoad,
  kCancel
};

// Runs the event's transitions as the controller does; returns what the
// transition answers (record the region, put the tiles home), or 0.
int RunEvent(Event e) {
  switch (e) {
    case Event::kNew:
      return MODE_NEW();
    case Event::kLevelUp:
      MODE_LEVEL(1);
      return 0;
    case Event::kLevelDown:
      MODE_LEVEL(-1);
      return 0;
    case Event::kChooseLoaded:
      MODE_CHOOSE(2);
      MODE_CHOSEN(1);
      return 0;
    case Event::kChooseFailed:
      MODE_CHOOSE(2);
      MODE_CHOSEN(0);
      return 0;
    case Event::kPlay:
      return MODE_PLAY();
    case Event::kLoad:
      MODE_LOADED("sunset.ppm.puz");
      return 0;
    case Event::kCancel:
      MODE_CANCEL();
      return 0;
  }
  return 0;
}

struct Row {
  const char* what;
  State before;
  Event event;
  State after;
  int answer;
};

// Names: "pic" is the picture being played, entry 2 of the list is "c.ppm".
const Row kTable[] = {
    // New: the list opens; the flags of the screen under it are kept.
    {"New at start",
     {0, 0, 0, 0, 0, 0, 0, 0, 1, ""},
     Event::kNew,
     {0, 0, 1, 0, 0, 0, 0, 0, 1, ""},
     1},
    {"New during a game",
     {1, 1, 0, 0, 0, 0, 5, 5, 3, "pic"},
     Event::kNew,
     {0, 0, 1, 0, 1, 1, 5, 5, 3, "pic"},
     1},
    {"New after a win",
     {1, 1, 0, 1, 0, 0, 9, 9, 2, "pic"},
     Event::kNew,
     {0, 0, 1, 0, 1, 1, 9, 9, 2, "pic"},
     1},
    {"New while the list is shown",
     {0, 0, 1, 0, 1, 1, 5, 5, 3, "pic"},
     Event::kNew,
     {0, 0, 1, 0, 1, 1, 5, 5, 3, "pic"},
     0},
    // Level.
    {"Level + ",
     {1, 0, 0, 0, 0, 0, 0, 0, 4, "pic"},
     Event::kLevelUp,
     {1, 0, 0, 0, 0, 0, 0, 0, 5, "pic"},
     0},
    {"Level + at 10",
     {1, 0, 0, 0, 0, 0, 0, 0, 10, "pic"},
     Event::kLevelUp,
     {1, 0, 0, 0, 0, 0, 0, 0, 10, "pic"},
     0},
    {"Level - at 0",
     {1, 0, 0, 0, 0, 0, 0, 0, 0, "pic"},
     Event::kLevelDown,
     {1, 0, 0, 0, 0, 0, 0, 0, 0, "pic"},
     0},
    {"Level - from a saved 42",
     {1, 0, 0, 0, 0, 0, 0, 0, 42, "pic"},
     Event::kLevelDown,
     {1, 0, 0, 0, 0, 0, 0, 0, 10, "pic"},
     0},
    // Choosing a name from the list.
    {"choice that loads",
     {0, 0, 1, 0, 1, 1, 5, 4, 7, "pic"},
     Event::kChooseLoaded,
     {1, 0, 0, 0, 1, 1, 0, 0, 1, "c.ppm"},
     0},
    {"choice that fails",
     {0, 0, 1, 0, 1, 1, 5, 4, 7, "pic"},
     Event::kChooseFailed,
     {0, 0, 0, 0, 1, 1, 5, 4, 7, "c.ppm"},
     0},
    // Play.
    {"Play on a loaded picture",
     {1, 0, 0, 0, 0, 0, 0, 0, 2, "pic"},
     Event::kPlay,
     {1, 1, 0, 0, 0, 0, 0, 0, 2, "pic"},
     0},
    // A new shuffle is a new game: the count and the record start at zero.
    {"Play during a game",
     {1, 1, 0, 0, 0, 0, 6, 6, 2, "pic"},
     Event::kPlay,
     {1, 1, 0, 0, 0, 0, 0, 0, 2, "pic"},
     1},
    {"Play after a win",
     {1, 1, 0, 1, 0, 0, 8, 8, 2, "pic"},
     Event::kPlay,
     {1, 1, 0, 0, 0, 0, 0, 0, 2, "pic"},
     1},
    // Load that loaded (a Load that fails calls no transition).
    {"Load at start",
     {0, 0, 0, 0, 0, 0, 3, 3, 4, ""},
     Event::kLoad,
     {0, 1, 0, 0, 0, 0, 3, 3, 4, "sunset.ppm"},
     0},
    {"Load over another picture",
     {1, 1, 0, 0, 0, 0, 3, 3, 4, "balloons.ppm"},
     Event::kLoad,
     {1, 1, 0, 0, 0, 0, 3, 3, 4, "sunset.ppm"},
     0},
    {"Load while the list is shown",
     {0, 0, 1, 0, 1, 1, 3, 3, 4, "pic"},
     Event::kLoad,
     {0, 1, 0, 0, 1, 1, 3, 3, 4, "sunset.ppm"},
     0},
    {"Load after a win",
     {1, 1, 0, 1, 0, 0, 3, 3, 4, "pic"},
     Event::kLoad,
     {1, 1, 0, 0, 0, 0, 3, 3, 4, "sunset.ppm"},
     0},
    // Cancel: back to the flags of before New.
    {"Cancel at start",
     {0, 0, 1, 0, 0, 0, 0, 0, 1, ""},
     Event::kCancel,
     {0, 0, 0, 0, 0, 0, 0, 0, 1, ""},
     0},
    {"Cancel during a game",
     {0, 0, 1, 0, 1, 1, 5, 5, 3, "pic"},
     Event::kCancel,
     {1, 1, 0, 0, 1, 1, 5, 5, 3, "pic"},
     0},
    {"Cancel before Play",
     {0, 0, 1, 0, 1, 0, 0, 0, 3, "pic"},
     Event::kCancel,
     {1, 0, 0, 0, 1, 0, 0, 0, 3, "pic"},
     0},
};

TEST(ModeTable, EveryRow) {
  PuzzleNames = {"a.ppm", "b.ppm", "c.ppm"};
  for (const Row& row : kTable) {
    SCOPED_TRACE(row.what);
    Put(row.before);
    const int answer = RunEvent(row.event);
    EXPECT_EQ(Take(), row.after);
    EXPECT_EQ(answer, row.answer);
  }
}

// Steps that undo took back can be redone only in the game they belong to:
// a new game, a new picture or a loaded game has none; the events that keep
// the game keep them.
TEST(ModeTable, RedoStepsBelongToTheirGame) {
  PuzzleNames = {"a.ppm", "b.ppm", "c.ppm"};
  struct Case {
    Event event;
    int redoAfter;
  };
  const Case cases[] = {{Event::kPlay, 0},        {Event::kChooseLoaded, 0}, {Event::kLoad, 0},
                        {Event::kNew, 3},         {Event::kCancel, 3},       {Event::kLevelUp, 3},
                        {Event::kChooseFailed, 3}};
  for (const Case& c : cases) {
    Put({1, 1, 0, 0, 1, 1, 4, 4, 2, "pic"});
    movesUndone = 3;
    RunEvent(c.event);
    EXPECT_EQ(movesUndone, c.redoAfter) << "event " << static_cast<int>(c.event);
  }
}

TEST(ModeTable, ListingOpensNoFurtherThanItsLastFullPage) {
  struct Case {
    int scanStartBefore;
    int last;  // index of the last name listed
    int scanStartAfter;
  };
  const Case cases[] = {
      {0, 0, 0},    {0, 40, 0},   {83, 18, 1},  {83, 17, 0}, {83, 0, 0},
      {10, 40, 10}, {23, 40, 23}, {24, 40, 23}, {5, 149, 5},
  };
  for (const Case& c : cases) {
    scanStart = c.scanStartBefore;
    MODE_LISTED(c.last);
    EXPECT_EQ(puzzles, c.last);
    EXPECT_EQ(scanStart, c.scanStartAfter) << "from " << c.scanStartBefore << ", last " << c.last;
  }
}

// Up and Down: one name at a time, Up while the last name lies below the
// bottom row, Down while the top row is not the first name; the flags stay.
TEST(ModeTable, ScrollRows) {
  struct Case {
    const char* what;
    int last;  // index of the last name listed
    int scanStartBefore;
    int step;
    int moved;
    int scanStartAfter;
  };
  const Case cases[] = {
      {"Up with 18 names", 17, 0, 1, 0, 0},
      {"Up with 19 names", 18, 0, 1, 1, 1},
      {"Up with 19 names, at the end", 18, 1, 1, 0, 1},
      {"Up in the middle", 40, 10, 1, 1, 11},
      {"Up with one name", 0, 0, 1, 0, 0},
      {"Down at the top", 40, 0, -1, 0, 0},
      {"Down in the middle", 40, 10, -1, 1, 9},
      {"Down from the last page", 40, 23, -1, 1, 22},
      {"Down beyond the listing", 5, 30, -1, 1, 29},
      {"Up beyond the listing", 5, 30, 1, 0, 30},
      {"five Ups", 40, 20, 5, 3, 23},
      {"five Downs", 40, 3, -5, 3, 0},
      {"no step", 40, 3, 0, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const State flags{0, 0, 1, 0, 1, 1, 5, 5, 3, "pic"};
    Put(flags);
    puzzles = c.last;
    scanStart = c.scanStartBefore;
    EXPECT_EQ(MODE_SCROLL(c.step), c.moved);
    EXPECT_EQ(scanStart, c.scanStartAfter);
    EXPECT_EQ(puzzles, c.last);
    EXPECT_EQ(Take(), flags);
  }
}

// The listing puts the focus on the top row without its outline.
TEST(ModeTable, ListingPutsTheFocusOnTheTopRow) {
  struct Case {
    int scanStartBefore, last, focusBefore, shownBefore, focusAfter;
  };
  const Case cases[] = {{0, 40, 12, 1, 0}, {30, 40, 2, 1, 23}, {5, 40, 5, 0, 5}, {9, 3, 9, 1, 0}};
  for (const Case& c : cases) {
    scanStart = c.scanStartBefore;
    listFocus = c.focusBefore;
    listFocusShown = c.shownBefore;
    MODE_LISTED(c.last);
    EXPECT_EQ(listFocus, c.focusAfter) << "from " << c.scanStartBefore << ", last " << c.last;
    EXPECT_EQ(listFocus, scanStart);
    EXPECT_EQ(listFocusShown, 0);
  }
}

// A focus key: the focus within the names listed, the list scrolled as Up
// and Down scroll it until the focus is shown, the outline shown; Up and
// Down take the focus along onto a row shown.
TEST(ModeTable, FocusRows) {
  struct Case {
    const char* what;
    int names;  // names held; the listing's last index is names - 1 unless `last` says
    int last;
    int scanStartBefore, focusBefore;
    bool scroll;  // MODE_SCROLL(step) instead of MODE_FOCUS(entry)
    int entryOrStep;
    int moved, scanStartAfter, focusAfter, shownAfter;
  };
  const Case cases[] = {
      {"a row shown", 40, 39, 10, 12, false, 15, 0, 10, 15, 1},
      {"the top row", 40, 39, 10, 12, false, 10, 0, 10, 10, 1},
      {"the bottom row", 40, 39, 10, 12, false, 27, 0, 10, 27, 1},
      {"one below the bottom row", 40, 39, 10, 27, false, 28, 1, 11, 28, 1},
      {"one above the top row", 40, 39, 10, 10, false, 9, 1, 9, 9, 1},
      {"a page down", 40, 39, 10, 20, false, 38, 11, 21, 38, 1},
      {"past the end", 40, 39, 10, 20, false, 58, 12, 22, 39, 1},
      {"before the first", 40, 39, 10, 20, false, -8, 10, 0, 0, 1},
      {"within the listing", 40, 20, 0, 5, false, 30, 3, 3, 20, 1},
      {"no names", 0, 0, 0, 0, false, 1, 0, 0, 0, 1},
      {"Up takes the focus off the top row", 40, 39, 10, 10, true, 1, 1, 11, 11, 0},
      {"Down takes it off the bottom row", 40, 39, 10, 27, true, -1, 1, 9, 26, 0},
      {"Up leaves a focus shown", 40, 39, 10, 15, true, 1, 1, 11, 15, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PuzzleNames.assign(static_cast<size_t>(c.names), "n.ppm");
    puzzles = c.last;
    scanStart = c.scanStartBefore;
    listFocus = c.focusBefore;
    listFocusShown = 0;
    const State flags{0, 0, 1, 0, 1, 1, 5, 5, 3, "pic"};
    Put(flags);
    EXPECT_EQ(c.scroll ? MODE_SCROLL(c.entryOrStep) : MODE_FOCUS(c.entryOrStep), c.moved);
    EXPECT_EQ(scanStart, c.scanStartAfter);
    EXPECT_EQ(listFocus, c.focusAfter);
    EXPECT_EQ(listFocusShown, c.shownAfter);
    EXPECT_EQ(Take(), flags);
  }
  PuzzleNames.clear();
}

TEST(ModeTable, LoadedNamesWithoutTheirEnding) {
  struct Case {
    const char* file;
    const char* name;
  };
  const std::string longest(kNameSize - 1, 'n');
  const std::string tooLong(kNameSize, 'n');
  const std::string longestFile = longest + ".puz";
  const std::string tooLongFile = tooLong + ".puz";
  const Case cases[] = {
      {"x.ppm.puz", "x.ppm"},
      {".puz", ""},
      {"puz", ""},
      {"game", ""},
      {"a.puz.puz", "a.puz"},
      {longestFile.c_str(), longest.c_str()},
      {tooLongFile.c_str(), ""},
  };
  for (const Case& c : cases) {
    snprintf(PuzzleName, sizeof PuzzleName, "%s", "before.ppm");
    MODE_LOADED(c.file);
    EXPECT_STREQ(PuzzleName, c.name) << c.file;
  }
}

// The game's state as the program starts it, from any state: every global
// back, and the win announcement's cycle moved on.
TEST(GameReset, PutsEveryGlobalBackAsAtStart) {
  drawFlag = 0;
  loadFlag = playFlag = scanFlag = winFlag = 1;
  listLoadFlag = listPlayFlag = 1;
  helpShows = HelpShows::kWinWords;
  const int cycle = winCycle;
  PuzzleNames = {"a.ppm", "b.ppm"};
  snprintf(PuzzleName, sizeof PuzzleName, "%s", "b.ppm");
  puzzles = 1;
  scanStart = 3;
  listFocus = 4;
  listFocusShown = 1;
  RecoverData[kRecoverBytes - 1] = 9;
  PuzzleData[kPictureBytes - 1] = 9;
  PuzzleBoard[kBoardCells - 1] = 9;
  difficulty = 7;
  PuzzleMoves[kRecordColumns - 1][kRecordEntries - 1] = 9;
  movesToSolve = 5;
  movesMade = 6;
  PuzzleView[kViewBytes - 1] = 9;

  GAME_RESET();

  EXPECT_EQ(drawFlag, 1);
  EXPECT_EQ(loadFlag + playFlag + scanFlag + winFlag + listLoadFlag + listPlayFlag, 0);
  EXPECT_EQ(helpShows, HelpShows::kNothing);
  EXPECT_NE(winCycle, cycle);
  EXPECT_TRUE(PuzzleNames.empty());
  EXPECT_STREQ(PuzzleName, "");
  EXPECT_EQ(puzzles + scanStart + listFocus + listFocusShown, 0);
  EXPECT_EQ(RecoverData[kRecoverBytes - 1] + PuzzleData[kPictureBytes - 1], 0);
  EXPECT_EQ(PuzzleBoard[kBoardCells - 1], 0);
  EXPECT_EQ(difficulty, 1);
  EXPECT_EQ(PuzzleMoves[kRecordColumns - 1][kRecordEntries - 1], 0);
  EXPECT_EQ(movesToSolve + movesMade, 0);
  EXPECT_EQ(PuzzleView[kViewBytes - 1], 0);
}

}  // namespace
