// SPDX-License-Identifier: MIT
// Tiles that glide: a slide's state changes at once, its frames move all
// its tiles together and show only what changed, and its end is the
// screen, board, record and counts of the same slide made at once; a key
// or a click during a glide lands it first and then acts; the animation's
// key turns it off and on and keeps the choice in the settings file.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "puzzle/glide.h"
#include "puzzle/glide_plan.h"
#include "puzzle/puzzle.h"
#include "puzzle_fixture.h"
#include "savegame/settings_file.h"
#include "shell/keys.h"
#include "shell/layout.h"
#include "shell/main_screen.h"
#include "shell/shell.h"
#include "support/scoped_env.h"
#include "widgets/draw.h"
#include "widgets/screen.h"

namespace {

// What a slide leaves: the whole screen and the game's state.
struct GameShot {
  Block screen;
  Board board;
  std::vector<int> record;
  int toSolve;
  int made;
  int undone;
  int won;

  bool operator==(const GameShot& o) const {
    return screen == o.screen && board == o.board && record == o.record && toSolve == o.toSolve &&
           made == o.made && undone == o.undone && won == o.won;
  }
};

GameShot TakeShot() {
  GameShot shot;
  shot.screen = ReadBlock(0, 0, 640, 480);
  shot.board = CurrentBoard();
  shot.record.assign(&PuzzleMoves[0][0], &PuzzleMoves[0][0] + kRecordColumns * kRecordEntries);
  shot.toSolve = movesToSolve;
  shot.made = movesMade;
  shot.undone = movesUndone;
  shot.won = winFlag;
  return shot;
}

void GiveShotBack(const GameShot& shot) {
  drawPixelBlock(0, 0, 640, 480, shot.screen.data());
  SetBoard(shot.board);
  memcpy(&PuzzleMoves[0][0], shot.record.data(), shot.record.size() * sizeof(int));
  movesToSolve = shot.toSolve;
  movesMade = shot.made;
  movesUndone = shot.undone;
  setWinFlag(shot.won);
  SCREEN_PRESENT_WHOLE();
}

// The rectangles the screen showed alone (the screen's call for it
// wrapped), in window pixels.
std::vector<ScreenRect> gShown;
CopySubBuffer gRealCopySubBuffer = nullptr;
void RecordedCopySubBuffer(_XDisplay* display, unsigned long drawable, int x, int y, int width,
                           int height) {
  gShown.push_back(ScreenRect{x, y, width, height});
  gRealCopySubBuffer(display, drawable, x, y, width, height);
}

// The pixels of a region of a whole-screen shot, RGB rows from the bottom.
Block Region(const Block& screen, int x, int y, int w, int h) {
  Block out;
  for (int row = y; row < y + h; ++row) {
    const auto* from = screen.data() + (static_cast<size_t>(row) * 640 + x) * 3;
    out.insert(out.end(), from, from + static_cast<size_t>(w) * 3);
  }
  return out;
}

class GlideTest : public PuzzleScreenTest {
 protected:
  void SetUp() override {
    PuzzleScreenTest::SetUp();
    playFlag = 1;
    loadFlag = 1;
    movesMade = movesToSolve = 0;
    TEXT_MOVE_COUNT();
    SCREEN_PRESENT_WHOLE();
  }
  void TearDown() override {
    GLIDE_FORGET();
    slideAnimation = false;
    if (gRealCopySubBuffer != nullptr) setScreenCopySubBuffer(gRealCopySubBuffer);
    gRealCopySubBuffer = nullptr;
  }

  // What `act` leaves made at once, and then from the same start with the
  // animation on: the shot right after it (tiles not yet moved), and the
  // shot once the glide has landed.
  struct Outcome {
    GameShot atOnce;
    GameShot started;
    GameShot between;  // the tiles 20 pixels on
    GameShot landed;
    bool glided;
  };
  Outcome BothWays(const std::function<void()>& act) {
    const GameShot start = TakeShot();
    Outcome o;
    slideAnimation = false;
    act();
    o.atOnce = TakeShot();
    GiveShotBack(start);
    slideAnimation = true;
    act();
    o.glided = GLIDE_MOVING();
    o.started = TakeShot();
    GLIDE_SHOW(20);
    o.between = TakeShot();
    GLIDE_FINISH();
    o.landed = TakeShot();
    EXPECT_FALSE(GLIDE_MOVING());
    return o;
  }
};

// A press on the far end of the bottom row: four tiles glide to the right
// together, frame by frame, and land in the pixels of the steps at once.
TEST_F(GlideTest, FourTilesGlideTogetherAndLandInThePixelsOfTheStepsAtOnce) {
  const GameShot start = TakeShot();
  slideAnimation = false;
  PLAY(0, 0);
  const GameShot atOnce = TakeShot();
  ASSERT_EQ(atOnce.made, 4);
  GiveShotBack(start);

  if (screenCopySubBuffer() != nullptr) {
    gRealCopySubBuffer = screenCopySubBuffer();
    setScreenCopySubBuffer(RecordedCopySubBuffer);
  }
  slideAnimation = true;
  PLAY(0, 0);
  ASSERT_TRUE(GLIDE_MOVING());
  // The state is the slide's at once; the row still shows the tiles where
  // they stood; everything else (the move display) is as at once.
  const GameShot started = TakeShot();
  EXPECT_EQ(started.board, atOnce.board);
  EXPECT_EQ(started.record, atOnce.record);
  EXPECT_EQ(started.made, 4);
  const int rowY = kGridBottom;
  const int rowX = kGridLeft;
  EXPECT_EQ(Region(started.screen, rowX, rowY, 520, 85), Region(start.screen, rowX, rowY, 520, 85));
  Block outsideRow = started.screen;
  Block outsideRowAtOnce = atOnce.screen;
  for (int y = rowY; y < rowY + 85; ++y) {
    memset(&outsideRow[(static_cast<size_t>(y) * 640 + rowX) * 3], 0, 520 * 3);
    memset(&outsideRowAtOnce[(static_cast<size_t>(y) * 640 + rowX) * 3], 0, 520 * 3);
  }
  EXPECT_TRUE(outsideRow == outsideRowAtOnce) << "outside the row, the screen is the slide's";

  // Frames: the four tiles 30, then 61 pixels on, black behind them.
  const Block tiles = Region(start.screen, rowX, rowY, 416, 85);
  int before = 0;
  for (int offset : {30, 61}) {
    gShown.clear();
    GLIDE_SHOW(offset);
    const GameShot frame = TakeShot();
    EXPECT_EQ(Region(frame.screen, rowX, rowY, offset, 85), Block(offset * 85 * 3, 0))
        << "behind the tiles at " << offset;
    EXPECT_EQ(Region(frame.screen, rowX + offset, rowY, 416, 85), tiles)
        << "the tiles together at " << offset;
    EXPECT_EQ(Region(frame.screen, rowX + 416 + offset, rowY, 104 - offset, 85),
              Block((104 - offset) * 85 * 3, 0))
        << "the rest of the blank at " << offset;
    if (gRealCopySubBuffer != nullptr) {
      EXPECT_TRUE(screenLastPresentPartial()) << offset;
      ASSERT_EQ(gShown.size(), 1u) << offset;
      // The tiles where they stood and where they stand, and nothing else.
      EXPECT_EQ(gShown[0].x, rowX + before) << offset;
      EXPECT_EQ(gShown[0].y, rowY) << offset;
      EXPECT_EQ(gShown[0].width, 416 + offset - before) << offset;
      EXPECT_EQ(gShown[0].height, 85) << offset;
    }
    before = offset;
  }
  gShown.clear();
  GLIDE_FINISH();
  EXPECT_FALSE(GLIDE_MOVING());
  EXPECT_TRUE(TakeShot() == atOnce) << "the landed glide is the slide at once";
  if (gRealCopySubBuffer != nullptr) {
    ASSERT_EQ(gShown.size(), 1u);
    EXPECT_EQ(gShown[0].x, rowX);
    EXPECT_EQ(gShown[0].width, 520);
  }
  GLIDE_FINISH();  // nothing in flight: nothing drawn
  EXPECT_TRUE(TakeShot() == atOnce);
}

// Every way a tile moves glides, and lands as it does at once.
TEST_F(GlideTest, EveryWayATileMovesGlidesAndLandsAsAtOnce) {
  struct Case {
    const char* what;
    std::function<void()> before;  // at once, not compared
    std::function<void()> act;
  };
  const Case cases[] = {
      {"four tiles down", [] {}, [] { PLAY(4, 4); }},
      {"one tile to the right", [] {}, [] { PLAY(3, 0); }},
      {"a step as the hint and Solve make it", [] {},
       [] {
         PLAY_STEP(BoardStep{19, 24});
       }},
      {"undo", [] { PLAY(2, 0); }, [] { PLAY_UNDO(); }},
      {"redo",
       [] {
         PLAY(2, 0);
         PLAY_UNDO();
         PLAY_UNDO();
       },
       [] { PLAY_REDO(); }},
      {"the winning step", [] { PLAY(3, 0); }, [] { PLAY(4, 0); }},
      {"undo of the winning step",
       [] {
         PLAY(3, 0);
         PLAY(4, 0);
       },
       [] { PLAY_UNDO(); }},
  };
  for (const Case& c : cases) {
    SetUp();
    slideAnimation = false;
    c.before();
    const Outcome o = BothWays(c.act);
    EXPECT_TRUE(o.glided) << c.what;
    EXPECT_EQ(o.started.board, o.atOnce.board) << c.what;
    EXPECT_EQ(o.started.made, o.atOnce.made) << c.what;
    EXPECT_EQ(o.started.won, o.atOnce.won) << c.what;
    EXPECT_FALSE(o.started.screen == o.atOnce.screen) << c.what << ": no glide to see";
    EXPECT_FALSE(o.between.screen == o.started.screen) << c.what << ": the tiles did not move";
    EXPECT_FALSE(o.between.screen == o.atOnce.screen) << c.what << ": the tiles jumped";
    EXPECT_TRUE(o.landed == o.atOnce) << c.what;
    TearDown();
  }
}

// A key or a click during a glide lands it, then acts: the same as when the
// glide had landed before it.
TEST_F(GlideTest, AKeyOrAClickDuringAGlideLandsItThenActs) {
  struct Case {
    const char* what;
    std::function<void()> input;
  };
  const Case cases[] = {
      {"U: undo",
       [] {
         KEYS_PRESS(Key{'u', KeySpecial::kNone, false, false});
       }},
      {"Left: the tile right of the blank",
       [] {
         KEYS_PRESS(Key{0, KeySpecial::kLeft, false, false});
       }},
      {"a click on the tile that slid last", [] { ClickCell(4, 1); }},
      {"a click on the blank", [] { ClickCell(4, 0); }},
      {"H: Number",
       [] {
         KEYS_PRESS(Key{'h', KeySpecial::kNone, false, false});
       }},
  };
  for (const Case& c : cases) {
    SetUp();
    const GameShot start = TakeShot();
    slideAnimation = false;
    PLAY(0, 0);
    c.input();
    const GameShot atOnce = TakeShot();
    GiveShotBack(start);
    slideAnimation = true;
    PLAY(0, 0);
    ASSERT_TRUE(GLIDE_MOVING()) << c.what;
    GLIDE_SHOW(40);
    c.input();
    GLIDE_FINISH();  // the input's own glide, if any
    EXPECT_TRUE(TakeShot() == atOnce) << c.what;
    TearDown();
  }
}

// A: the animation off and on again, each time kept in the settings file
// of the settings folder; slides made at once while it is off.
TEST_F(GlideTest, TheAnimationKeyTurnsItOffAndOnAndKeepsTheChoice) {
  ScratchFolder config;
  ASSERT_FALSE(config.path().empty());
  ScopedEnv home("XDG_CONFIG_HOME", config.path().c_str());
  const std::string folder = config.path() + "/tilora";
  slideAnimation = true;
  KEYS_PRESS(Key{'a', KeySpecial::kNone, false, false});
  EXPECT_FALSE(slideAnimation);
  EXPECT_EQ(ReadFile(folder + "/settings"), SETTINGS_TEXT(Settings{false}));
  PLAY(3, 0);
  EXPECT_FALSE(GLIDE_MOVING()) << "off: the tile jumps";
  KEYS_PRESS(Key{'A', KeySpecial::kNone, false, false});
  EXPECT_TRUE(slideAnimation);
  EXPECT_EQ(SETTINGS_LOAD(folder), Settings{});
  PLAY(4, 0);
  EXPECT_TRUE(GLIDE_MOVING()) << "on: the tile glides";
}

}  // namespace
