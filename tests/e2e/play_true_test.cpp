// SPDX-License-Identifier: MIT
// Board and screen stay true to each other whatever the player presses:
// Load resumes a game under its own name, blanks and all, says when it loads
// nothing, follows no pointer out of the working directory, closes the list
// and ends a win; Play during a game starts from the whole picture; New and
// Cancel give back exactly what was there; the window answers during the
// win announcement, and an announcement that ended leaves no word behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game_process.h"
#include "play_support.h"

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<unsigned char>;

constexpr int kPattern = 0;  // the picture played
constexpr int kOtherPattern = 1;

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// "Not loaded" in the help panel: white in its box, nowhere else.
std::string NotLoadedCheck(const Frame& f) {
  const Region box = TextBox(18, 50, 10);
  const int inBox = CountIn(f, box, kWhite);
  if (inBox < 30) return "\"Not loaded\" is not shown";
  if (CountIn(f, kHelpInterior, kWhite) != inBox) return "white outside the note";
  return "";
}

class PlayTrueTest : public PlayedGameTest {
 protected:
  // Waits until the file holds what `done` wants.
  testing::AssertionResult FileBecomes(const std::string& name,
                                       const std::function<bool(const std::string&)>& done) {
    std::string bytes;
    for (int i = 0; i < 500; ++i) {
      bytes = ReadWholeFile(InWork(name));
      if (done(bytes)) return testing::AssertionSuccess();
      std::this_thread::sleep_for(Millis(10));
    }
    return testing::AssertionFailure() << name << " holds " << bytes.size() << " bytes";
  }

  // A press on a cell that slides its tile into the blank next to it.
  void Slide(int row, int column, Board* board, int pattern) {
    int blank = -1;
    for (int cell = 0; cell < 25; ++cell) {
      if ((*board)[cell] == -1) blank = cell;
    }
    const int cell = 5 * row + column;
    (*board)[blank] = (*board)[cell];
    (*board)[cell] = -1;
    const Board expected = *board;
    Press(CellSpot(row, column));
    // The slide that wins shows the picture whole, the blank's cell filled.
    const bool won = expected == SolvedBoard();
    ASSERT_TRUE(Becomes([&](const Frame& f) {
      return won ? WonPictureCheck(f, pattern) : BoardCheck(f, expected, pattern);
    })) << "after the press on ("
        << row << ", " << column << ")";
  }

  // Save, then waits until the file holds what `done` wants.
  testing::AssertionResult SaveInto(const std::string& name,
                                    const std::function<bool(const std::string&)>& done) {
    Press(kSaveButton);
    return FileBecomes(name, done);
  }

  // Load resumes the game on `board`, saved one slide in; one more slide
  // at (row, column), and Save writes the game back into its own file
  // `name`, two moves in, with the board slid to.
  void LoadSlideSave(const std::string& name, int row, int column, Board* board, int pattern) {
    Press(kLoadButton);
    ASSERT_TRUE(Becomes([&](const Frame& f) { return BoardCheck(f, *board, pattern); }));
    Slide(row, column, board, pattern);
    ASSERT_TRUE(SaveInto(name, [](const std::string& b) { return b.rfind("2\n", 0) == 0; }))
        << "the second slide was not saved into " << name;
    Board saved{};
    ASSERT_TRUE(BoardOfFile(ReadWholeFile(InWork(name)), &saved));
    EXPECT_EQ(saved, *board);
  }

  // Milliseconds from a press until `check` holds.
  long long AnswerMillis(Spot press, const Check& check) {
    const auto start = Clock::now();
    Press(press);
    if (!Becomes(check)) return -1;
    return std::chrono::duration_cast<Millis>(Clock::now() - start).count();
  }
};

TEST_F(PlayTrueTest, SaveAfterLoadWritesTheLoadedGameBackToItsOwnFile) {
  ASSERT_TRUE(WritePicture(InWork("balloons.ppm"), kOtherPattern));
  ASSERT_TRUE(WritePicture(InWork("sunset.ppm"), kPattern));
  const std::string balloonsGame = "a balloons game saved earlier\n";
  WriteFile(InWork("balloons.ppm.puz"), balloonsGame);
  ASSERT_TRUE(Start());

  // A sunset game, saved: the pointer names it.
  PickFromList(1, kPattern);
  PlayAtLevelZero(kPattern);
  Board board = SolvedBoard();
  Slide(4, 3, &board, kPattern);
  ASSERT_TRUE(
      SaveInto(".recoverData", [](const std::string& b) { return b == "sunset.ppm.puz\n"; }));

  // Balloons chosen, then Load resumes the sunset game; a slide and Save.
  PickFromList(0, kOtherPattern);
  ASSERT_NO_FATAL_FAILURE(LoadSlideSave("sunset.ppm.puz", 3, 3, &board, kPattern));
  EXPECT_EQ(ReadWholeFile(InWork("balloons.ppm.puz")), balloonsGame) << "the balloons game is lost";
  EXPECT_EQ(ReadWholeFile(InWork(".recoverData")), "sunset.ppm.puz\n");
  EXPECT_EQ(work_.Entries(),
            (std::vector<std::string>{".recoverData", "balloons.ppm", "balloons.ppm.puz",
                                      "sunset.ppm", "sunset.ppm.puz"}));
  ASSERT_TRUE(ExitsWithZero());
}

TEST_F(PlayTrueTest, LoadWithNothingSavedSaysSoAndLeavesNothingToSave) {
  ASSERT_TRUE(Start());
  const Frame title = game().Capture();
  Press(kLoadButton);
  ASSERT_TRUE(Becomes(NotLoadedCheck));
  for (const Spot button : {kNumberButton, kViewButton, kSaveButton, kPlayButton}) Press(button);
  EXPECT_TRUE(Stays(
      [&](const Frame& f) {
        return SameIn(f, title, kPlayInterior) ? "" : "the title screen changed";
      },
      Millis(800)));
  EXPECT_TRUE(work_.Entries().empty()) << "Save wrote a file without a game";
  ASSERT_TRUE(ExitsWithZero());
}

TEST_F(PlayTrueTest, LoadWhileTheListIsShownClosesIt) {
  ASSERT_TRUE(WritePicture(InWork("b.ppm"), kOtherPattern));
  ASSERT_NO_FATAL_FAILURE(StartAtLevelZero("a.ppm", kPattern));
  Board board = SolvedBoard();
  Slide(4, 3, &board, kPattern);
  ASSERT_TRUE(SaveInto(".recoverData", [](const std::string& b) { return b == "a.ppm.puz\n"; }));

  Press(kNewButton);
  ASSERT_TRUE(Becomes(ListShownCheck));
  Press(kLoadButton);
  ASSERT_TRUE(Becomes([&](const Frame& f) { return BoardCheck(f, board, kPattern); }));

  // Where Cancel was, the press lands on cell (3, 3), above the blank: a
  // slide, not the old region drawn back.
  Press(kCancelButton);
  board[5 * 4 + 3] = board[5 * 3 + 3];
  board[5 * 3 + 3] = -1;
  ASSERT_TRUE(Becomes([&](const Frame& f) { return BoardCheck(f, board, kPattern); }));
  // Where row 1 (b.ppm) was: cell (0, 1), in no line with the blank.
  Press(ListRowSpot(1));
  EXPECT_TRUE(Stays([&](const Frame& f) { return BoardCheck(f, board, kPattern); }, Millis(800)))
      << "a hidden row of the list acted";
  ASSERT_TRUE(ExitsWithZero());
}

TEST_F(PlayTrueTest, PlayDuringAGameAndAfterAWinDealsAGameBoardAndScreenAgreeOn) {
  ASSERT_NO_FATAL_FAILURE(StartAtLevelZero("a.ppm", kPattern));
  Board board = SolvedBoard();
  Slide(4, 3, &board, kPattern);

  // Play again: the tiles go home first, so the new cut-up is whole.
  Press(kPlayButton);
  board = SolvedBoard();
  ASSERT_TRUE(Becomes([&](const Frame& f) { return BoardCheck(f, board, kPattern); }));
  Slide(4, 3, &board, kPattern);
  Slide(4, 4, &board, kPattern);  // whole again: a true win
  ASSERT_TRUE(Becomes([](const Frame& f) {
    return CountIn(f, kWinWords[0].box, kWhite) > 8 ? "" : "no announcement";
  }));

  // Play after the win: a new game that takes presses.
  Press(kPlayButton);
  ASSERT_TRUE(Becomes([&](const Frame& f) { return BoardCheck(f, board, kPattern); }));
  Slide(3, 4, &board, kPattern);
  ASSERT_TRUE(SaveInto("a.ppm.puz", [](const std::string& b) { return b.size() > 663000; }));
  Board saved{};
  ASSERT_TRUE(BoardOfFile(ReadWholeFile(InWork("a.ppm.puz")), &saved));
  EXPECT_EQ(saved, board);
  const Frame f = game().Capture();
  EXPECT_EQ(BoardCheck(f, saved, kPattern), "") << "the saved board and the screen disagree";
  ASSERT_TRUE(ExitsWithZero());
}

TEST_F(PlayTrueTest, NewAndCancelGiveBackExactlyWhatWasThere) {
  ASSERT_TRUE(WritePicture(InWork("a.ppm"), kPattern));
  ASSERT_TRUE(Start());

  // At the start: Cancel brings the title back and leaves nothing to play.
  const Frame title = game().Capture();
  Press(kNewButton);
  ASSERT_TRUE(Becomes(ListShownCheck));
  Press(kCancelButton);
  ASSERT_TRUE(Becomes([&](const Frame& f) {
    return SameIn(f, title, kPlayInterior) ? "" : "the title screen did not come back";
  }));
  for (const Spot button : {kPlayButton, kNumberButton, kViewButton, kSaveButton}) Press(button);
  EXPECT_TRUE(Stays(
      [&](const Frame& f) {
        return SameIn(f, title, kPlayInterior) && SameIn(f, title, kHelpInterior)
                   ? ""
                   : "a button acted without a picture";
      },
      Millis(800)));
  EXPECT_EQ(work_.Entries(), (std::vector<std::string>{"a.ppm"}));

  // During a game: twenty rounds leave the play area byte for byte.
  PickFromList(0, kPattern);
  Press(kPlayButton);
  ASSERT_TRUE(Becomes([](const Frame& f) { return ShuffledCheck(f, kPattern); }));
  const Frame before = game().Capture();
  for (int round = 0; round < 20; ++round) {
    Press(kNewButton);
    ASSERT_TRUE(Becomes(ListShownCheck)) << "round " << round;
    Press(kCancelButton);
    ASSERT_TRUE(Becomes([&](const Frame& f) {
      return SameIn(f, before, kPlayInterior) ? "" : "the play area is not as before New";
    })) << "round "
        << round;
  }
  ASSERT_TRUE(ExitsWithZero());
}

TEST_F(PlayTrueTest, NewAndExitAreAnsweredDuringTheAnnouncement) {
  ASSERT_NO_FATAL_FAILURE(StartAtLevelZero("a.ppm", kPattern));
  Board board = SolvedBoard();
  const auto win = [&] {
    Slide(4, 3, &board, kPattern);
    Slide(4, 4, &board, kPattern);
    ASSERT_TRUE(Becomes([](const Frame& f) {
      return CountIn(f, kWinWords[0].box, kWhite) > 8 ? "" : "no announcement";
    }));
  };
  win();
  ASSERT_FALSE(HasFatalFailure());

  const long long newMillis = AnswerMillis(kNewButton, ListShownCheck);
  ASSERT_GE(newMillis, 0) << "New was not answered";
  EXPECT_LT(newMillis, 500) << "New waited for the announcement";
  const Frame afterNew = game().Capture();
  EXPECT_TRUE(Stays(
      [&](const Frame& f) {
        return SameIn(f, afterNew, kHelpInterior) ? "" : "the announcement went on after New";
      },
      Millis(3200)));

  // Back to the game, won again; Exit ends the game at once.
  Press(kCancelButton);
  ASSERT_TRUE(Becomes([&](const Frame& f) { return BoardCheck(f, board, kPattern); }));
  win();
  ASSERT_FALSE(HasFatalFailure());
  const auto start = Clock::now();
  Press(kExitButton);
  int status = -1;
  ASSERT_TRUE(game().WaitForExit(Millis(3000), &status));
  EXPECT_LT(Clock::now() - start, Millis(500)) << "Exit waited for the announcement";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// Two pictures whose names differ only by a leading blank: each game is
// saved into its own file, and Load resumes the one saved last.
TEST_F(PlayTrueTest, GamesOfNamesWithBlanksComeBackFromTheirOwnFiles) {
  ASSERT_TRUE(WritePicture(InWork(" x.ppm"), kPattern));
  ASSERT_TRUE(WritePicture(InWork("x.ppm"), kOtherPattern));
  ASSERT_TRUE(Start());

  // The listing sorts " x.ppm" first. The game of x.ppm, saved untouched.
  PickFromList(1, kOtherPattern);
  PlayAtLevelZero(kOtherPattern);
  ASSERT_TRUE(SaveInto(".recoverData", [](const std::string& b) { return b == "x.ppm.puz\n"; }));
  const std::string otherGame = ReadWholeFile(InWork("x.ppm.puz"));

  // The game of " x.ppm", one slide in, saved.
  PickFromList(0, kPattern);
  PlayAtLevelZero(kPattern);
  Board board = SolvedBoard();
  Slide(4, 3, &board, kPattern);
  ASSERT_TRUE(SaveInto(".recoverData", [](const std::string& b) { return b == " x.ppm.puz\n"; }));
  ASSERT_TRUE(ExitsWithZero());

  // A new run: Load resumes the game of " x.ppm", and Save writes it back
  // there, with the other game left as it was.
  ASSERT_TRUE(Start());
  ASSERT_NO_FATAL_FAILURE(LoadSlideSave(" x.ppm.puz", 3, 3, &board, kPattern));
  EXPECT_EQ(ReadWholeFile(InWork("x.ppm.puz")), otherGame) << "the other game was written";
  EXPECT_EQ(ReadWholeFile(InWork(".recoverData")), " x.ppm.puz\n");
  ASSERT_TRUE(ExitsWithZero());
}

// A resume pointer that names a game outside the working directory is not
// followed: Load says "Not loaded", and Save has nothing to write there.
TEST_F(PlayTrueTest, LoadFollowsNoPointerOutOfTheWorkingDirectory) {
  // A game saved in the scratch folder: the victim.
  ASSERT_NO_FATAL_FAILURE(StartAtLevelZero("a.ppm", kPattern));
  ASSERT_TRUE(SaveInto("a.ppm.puz", [](const std::string& b) { return b.size() > 663000; }));
  ASSERT_TRUE(ExitsWithZero());
  const std::string victim = ReadWholeFile(InWork("a.ppm.puz"));

  // The game started in a folder inside it, whose pointer leads back out.
  const std::string inner = InWork("inner");
  ASSERT_EQ(mkdir(inner.c_str(), 0755), 0);
  const std::string pointers[] = {"../a.ppm.puz\n", InWork("a.ppm.puz") + "\n"};
  for (const std::string& pointer : pointers) {
    SCOPED_TRACE(pointer);
    WriteFile(inner + "/.recoverData", pointer);
    Launch launch = InScratch();
    launch.workdir = inner;
    game_ = std::make_unique<GameProcess>();
    ASSERT_TRUE(game().Start(launch)) << game().error();
    ASSERT_TRUE(game().WaitForMainScreen(kStartTimeout)) << game().error();
    const Frame title = game().Capture();
    Press(kLoadButton);
    ASSERT_TRUE(Becomes(NotLoadedCheck));
    Press(CellSpot(4, 3));
    Press(kSaveButton);
    EXPECT_TRUE(Stays(
        [&](const Frame& f) {
          return SameIn(f, title, kPlayInterior) ? "" : "a game was loaded from outside";
        },
        Millis(800)));
    EXPECT_EQ(ReadWholeFile(InWork("a.ppm.puz")), victim) << "the game outside was written";
    EXPECT_EQ(FolderEntries(inner), std::vector<std::string>{".recoverData"});
    EXPECT_EQ(ReadWholeFile(inner + "/.recoverData"), pointer);
    ASSERT_TRUE(ExitsWithZero());
  }
}

// When the win announcement ends, by Play or by New, its words leave the
// help panel; the game solved again is announced again.
TEST_F(PlayTrueTest, AnEndedAnnouncementLeavesNoWordAndASecondWinIsAnnounced) {
  ASSERT_NO_FATAL_FAILURE(StartAtLevelZero("a.ppm", kPattern));
  Board board = SolvedBoard();
  const auto win = [&] {
    Slide(4, 3, &board, kPattern);
    Slide(4, 4, &board, kPattern);
    ASSERT_TRUE(Becomes([](const Frame& f) {
      return CountIn(f, kWinWords[0].box, kWhite) > 8 ? "" : "no announcement";
    }));
  };
  const auto helpPanelStaysBlack = [&](const char* after) {
    const Check black = [](const Frame& f) {
      return AllIn(f, kHelpInterior, kBlack) ? "" : "the help panel is not black";
    };
    EXPECT_TRUE(Becomes(black)) << "after " << after;
    EXPECT_TRUE(Stays(
        [&](const Frame& f) {
          return AllIn(f, kHelpInterior, kBlack) ? ""
                                                 : std::string("a word is left after ") + after;
        },
        Millis(3200)));
  };

  // Play after the win: the tiles are dealt again at level 0, whole.
  win();
  ASSERT_FALSE(HasFatalFailure());
  // (The board is whole before Play too: the panel tells when Play acted.)
  Press(kPlayButton);
  helpPanelStaysBlack("Play");
  ASSERT_TRUE(Becomes([&](const Frame& f) { return BoardCheck(f, board, kPattern); }));

  // Solved again: announced again. New then Cancel.
  win();
  ASSERT_FALSE(HasFatalFailure());
  Press(kNewButton);
  ASSERT_TRUE(Becomes(ListShownCheck));
  Press(kCancelButton);
  ASSERT_TRUE(Becomes([&](const Frame& f) { return BoardCheck(f, board, kPattern); }));
  helpPanelStaysBlack("New and Cancel");

  // And once more.
  win();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(ExitsWithZero());
}

}  // namespace
}  // namespace e2e
