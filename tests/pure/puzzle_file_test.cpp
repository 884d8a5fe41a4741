// SPDX-License-Identifier: MIT
// The puzzle file and resume pointer formats on memory streams, without
// the window.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "savegame/puzzle_file.h"
#include "savegame/savegame_test_helpers.h"

namespace {

struct Written {
  int result;
  std::string bytes;
};

// Runs PUZZLE_WRITE on a stream in memory and returns its answer together with the bytes that
// reached the stream, so a test can check that a refused write left nothing behind.
Written WriteGame(const PUZZLE_GAME& game) {
  char* buffer = nullptr;
  size_t size = 0;
  FILE* stream = open_memstream(&buffer, &size);
  EXPECT_NE(stream, nullptr);
  const int result = PUZZLE_WRITE(stream, &game);
  // open_memstream brings buffer and size up to date on a flush or close, so the stream must be
  // closed before they are read. The buffer then belongs to this function, which copies it by
  // length, zero bytes included, and frees it.
  fclose(stream);
  Written w{result, std::string(buffer, size)};
  free(buffer);
  return w;
}

// Answers what PUZZLE_READ answers, 0 for a game taken and 1 for one refused, or -1 if the stream
// could not be opened. The -1 matches neither, so a test expecting a refusal cannot pass by a
// failed open.
int ReadGame(const std::string& bytes, PUZZLE_GAME* game) {
  // fmemopen takes a pointer to writable memory, hence the copy of the const string. The stream
  // reads straight from it, so it must stay in place until fclose.
  std::string copy = bytes;
  FILE* stream = fmemopen(copy.empty() ? nullptr : &copy[0], copy.size(), "rb");
  EXPECT_NE(stream, nullptr);
  if (stream == nullptr) return -1;
  const int result = PUZZLE_READ(stream, game);
  fclose(stream);
  return result;
}

std::string Lines(std::initializer_list<int> values) {
  std::string text;
  for (int v : values) text += std::to_string(v) + "\n";
  return text;
}

void ExpectSameGame(const PUZZLE_GAME& a, const PUZZLE_GAME& b) {
  EXPECT_EQ(a.movesMade, b.movesMade);
  // An ASSERT because the count bounds the loop below: with different counts the entries would not
  // line up. Entries past the count are not compared, since the file does not carry them.
  ASSERT_EQ(a.movesToSolve, b.movesToSolve);
  for (int c = 0; c < kRecordColumns; ++c) {
    for (int e = 0; e < a.movesToSolve; ++e) {
      EXPECT_EQ(a.moves[c][e], b.moves[c][e]) << "column " << c << " entry " << e;
    }
  }
  EXPECT_EQ(a.difficulty, b.difficulty);
  for (int k = 0; k < kBoardCells; ++k) EXPECT_EQ(a.board[k], b.board[k]) << "cell " << k;
  EXPECT_EQ(0, memcmp(a.picture, b.picture, kPictureBytes));
  EXPECT_EQ(0, memcmp(a.view, b.view, kViewBytes));
}

// ---------------------------------------------------------------- writing

struct NumberSectionCase {
  const char* name;
  int movesMade;
  int count;
  std::vector<std::vector<int>> steps;  // one entry of the six columns per step
  int difficulty;
  std::string expected;  // the whole number section
  // A second count of the expected text: two lines for the counters, six for each step, one for
  // the level and 25 for the board. Three steps give 2 + 18 + 1 + 25 = 46.
  size_t lines;
};

// GoogleTest finds PrintTo by the type of its argument and uses it to show a parameter, so a
// failure names the case. The other parameter types here have one for the same reason.
void PrintTo(const NumberSectionCase& c, std::ostream* os) { *os << c.name; }

class WriteNumberSection : public testing::TestWithParam<NumberSectionCase> {};

TEST_P(WriteNumberSection, LinesInOrderRecordByColumn) {
  const NumberSectionCase& tc = GetParam();
  auto game = NewGame();
  game->movesMade = tc.movesMade;
  game->movesToSolve = tc.count;
  for (int c = 0; c < kRecordColumns; ++c) {
    // Fills the entire record first, so a writer that goes past the count puts 4242 into the file
    // and the comparison with the expected text fails.
    for (int e = 0; e < kRecordEntries; ++e) game->moves[c][e] = 4242;  // unused entries
  }
  for (size_t e = 0; e < tc.steps.size(); ++e) {
    // The cases list a step at a time while the game stores a column at a time, so the indexes
    // swap. The steps of ThreeSteps begin 2, 2, 2 in column 0 and 1, 2, 3 in column 1, and the
    // file has them in that column order.
    for (int c = 0; c < kRecordColumns; ++c) game->moves[c][e] = tc.steps[e][c];
  }
  game->difficulty = tc.difficulty;
  for (int k = 0; k < kBoardCells; ++k) game->board[k] = k == 24 ? -1 : 23 - k;
  const std::string picture = PatternBytes(kPictureBytes, 1);
  const std::string view = PatternBytes(kViewBytes, 2);
  memcpy(game->picture, picture.data(), kPictureBytes);
  memcpy(game->view, view.data(), kViewBytes);

  const Written w = WriteGame(*game);
  ASSERT_EQ(w.result, 0);
  EXPECT_EQ(CountLines(tc.expected), tc.lines);
  // Nothing may stand between the parts, so the sizes must add up exactly. It is an ASSERT because
  // the comparisons below take their offsets from these sizes.
  ASSERT_EQ(w.bytes.size(), tc.expected.size() + kPictureBytes + kViewBytes);
  EXPECT_EQ(w.bytes.substr(0, tc.expected.size()), tc.expected);
  EXPECT_TRUE(w.bytes.compare(tc.expected.size(), kPictureBytes, picture) == 0);
  EXPECT_TRUE(w.bytes.compare(tc.expected.size() + kPictureBytes, kViewBytes, view) == 0);
}

const std::string kBoardLines = Lines(
    {23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, -1});

// ExtremeValues shows that the writer puts down a moves count of INT_MIN and a level of -2 as they
// are; the reading tests refuse such values. The names at the end become part of the test names,
// so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteNumberSection,
    testing::Values(
        NumberSectionCase{"NoMoves", 0, 0, {}, 1, Lines({0, 0, 1}) + kBoardLines, 28},
        NumberSectionCase{"ThreeSteps",
                          3,
                          3,
                          {{2, 1, 12, 2, 2, -1}, {2, 2, 13, 2, 3, -1}, {2, 3, 14, 2, 4, -1}},
                          10,
                          Lines({3,  3,       //
                                 2,  2,  2,   // column 0
                                 1,  2,  3,   // column 1
                                 12, 13, 14,  // column 2
                                 2,  2,  2,   // column 3
                                 2,  3,  4,   // column 4
                                 -1, -1, -1,  // column 5
                                 10}) +
                              kBoardLines,
                          46},
        NumberSectionCase{"ExtremeValues",
                          INT_MIN,
                          1,
                          {{INT_MAX, -7, 0, 1, 2, 3}},
                          -2,
                          Lines({INT_MIN, 1, INT_MAX, -7, 0, 1, 2, 3, -2}) + kBoardLines,
                          34}),
    [](const testing::TestParamInfo<NumberSectionCase>& info) { return info.param.name; });

TEST(PuzzleWrite, RefusesCountsOutsideTheRecordAndWritesNothing) {
  // The nearest count outside the record on each side, and the ends of int. The empty output
  // asserted below means the count has to be checked before the first byte goes out, or a refused
  // Save would leave a partial file.
  for (int count : {-1, INT_MIN, kRecordEntries + 1, INT_MAX}) {
    auto game = SampleGame(0, 1);
    game->movesToSolve = count;
    const Written w = WriteGame(*game);
    EXPECT_EQ(w.result, 1) << count;
    EXPECT_EQ(w.bytes.size(), 0u) << count;
  }
}

TEST(PuzzleWrite, FullRecordIsWritten) {
  auto game = SampleGame(kRecordEntries, 2);
  const Written w = WriteGame(*game);
  ASSERT_EQ(w.result, 0);
  EXPECT_TRUE(SameBytes(w.bytes, FileBytes(*game)));
  EXPECT_EQ(CountLines(NumberSection(*game)), 28u + 6u * kRecordEntries);
}

TEST(PuzzleWrite, ReportsAStreamThatRunsOutOfRoom) {
  auto game = SampleGame(3, 1);
  const size_t full = FileBytes(*game).size();
  // Rooms of 1 and 20 end inside the numbers, which take 46 lines of at least two characters. 5000
  // ends inside the picture, full - kViewBytes leaves nothing for the thumbnail, and full - 1
  // lacks a single byte.
  for (size_t room : {size_t{1}, size_t{20}, size_t{5000}, full - kViewBytes, full - 1}) {
    std::vector<char> buffer(room);
    FILE* stream = fmemopen(buffer.data(), buffer.size(), "wb");
    ASSERT_NE(stream, nullptr);
    // The error must be in the answer before fclose runs, as the result of fclose is not looked
    // at. Bytes still waiting in the stream's buffer have not met the limit yet, so a writer has
    // to flush before it reports success.
    EXPECT_EQ(PUZZLE_WRITE(stream, game.get()), 1) << "room " << room;
    fclose(stream);
  }
}

// ---------------------------------------------------------------- reading

TEST(PuzzleRead, ReadsBackWhatWasWritten) {
  for (int count : {0, 1, 3, kRecordEntries}) {
    auto game = SampleGame(count, count);
    const Written w = WriteGame(*game);
    ASSERT_EQ(w.result, 0);
    auto back = NewGame();
    ASSERT_EQ(ReadGame(w.bytes, back.get()), 0) << count;
    ExpectSameGame(*game, *back);
  }
}

// Reading the last number must consume exactly one line feed. A reader that skips white space
// after it, as scanf does for a trailing blank in its format, would swallow the 10 and 32 that
// open this picture and shift both blocks. The ASSERTs make sure the sample still has those bytes.
TEST(PuzzleRead, BlocksStartRightAfterTheLineFeedWhateverTheirBytes) {
  auto game = SampleGame(2, 3);
  // The picture block opens with white space, a zero byte and digits.
  ASSERT_EQ(game->picture[0], 10);
  ASSERT_EQ(game->picture[1], 32);
  ASSERT_EQ(game->picture[4], 0);
  ASSERT_EQ(game->picture[9], '5');
  auto back = NewGame();
  ASSERT_EQ(ReadGame(FileBytes(*game), back.get()), 0);
  ExpectSameGame(*game, *back);
}

struct AcceptedCase {
  const char* name;
  std::string numbers;  // number section, followed by both blocks
  int movesMade;
  int count;
  int difficulty;
  int firstCell;
  int lastCell;
};

void PrintTo(const AcceptedCase& c, std::ostream* os) { *os << c.name; }

class PuzzleReadAccepts : public testing::TestWithParam<AcceptedCase> {};

// The 25 board lines: the given first and last cell, tiles 1..23 between.
std::string Cells(const std::string& first, const std::string& last) {
  // Tiles 1 to 23 are fixed, so a valid board needs 0 at one end and -1 at the other. They are
  // passed as text to let a case spell them differently, such as "-0001" for -1.
  std::string text = first + "\n";
  for (int k = 1; k < 24; ++k) text += std::to_string(k) + "\n";
  return text + last + "\n";
}

TEST_P(PuzzleReadAccepts, TakesTheValuesAsTheyCome) {
  const AcceptedCase& tc = GetParam();
  std::string picture = PatternBytes(kPictureBytes, 4);
  // The reader refuses a picture that is not black in the blank's cell, so the pattern gets a
  // black cell where the case has its blank: cell 0 if the first cell is -1, otherwise the last
  // cell.
  BlackenCell(&picture, tc.firstCell == kBoardBlank ? 0 : kBoardCells - 1);
  const std::string view = PatternBytes(kViewBytes, 5);
  auto game = NewGame();
  ASSERT_EQ(ReadGame(tc.numbers + picture + view, game.get()), 0);
  EXPECT_EQ(game->movesMade, tc.movesMade);
  EXPECT_EQ(game->movesToSolve, tc.count);
  EXPECT_EQ(game->difficulty, tc.difficulty);
  EXPECT_EQ(game->board[0], tc.firstCell);
  EXPECT_EQ(game->board[24], tc.lastCell);
  EXPECT_EQ(0, memcmp(game->picture, picture.data(), kPictureBytes));
  EXPECT_EQ(0, memcmp(game->view, view.data(), kViewBytes));
}

// ExtremeRecordEntries shows that steps in the record may hold any int, while the count, the
// level, the moves made and the board have limits. In LongestNumber the level has
// kPuzzleNumberChars - 3 zeros and a 2, which with the line feeds on both sides makes exactly
// kPuzzleNumberChars.
INSTANTIATE_TEST_SUITE_P(
    Cases, PuzzleReadAccepts,
    testing::Values(
        AcceptedCase{"Plain", "5\n0\n2\n" + Cells("0", "-1"), 5, 0, 2, 0, -1},
        AcceptedCase{"SignsAndLeadingZeros", "+5\n-0\n0002\n" + Cells("-0001", "+0"), 5, 0, 2, -1,
                     0},
        AcceptedCase{"ExtremeRecordEntries",
                     "2147483647\n1\n-2147483648\n2147483647\n0\n0\n0\n0\n3\n" + Cells("0", "-1"),
                     INT_MAX, 1, 3, 0, -1},
        // With the line feeds before and after it, the level takes all the
        // characters a number may take.
        AcceptedCase{"LongestNumber",
                     "5\n0\n" + std::string(kPuzzleNumberChars - 3, '0') + "2\n" + Cells("0", "-1"),
                     5, 0, 2, 0, -1},
        AcceptedCase{"OtherWhiteSpaceBetweenNumbers", " \t7\r\n\v0 \f 3\n\n" + Cells("-1", "0"), 7,
                     0, 3, -1, 0},
        AcceptedCase{"LowestLevel", "1\n0\n0\n" + Cells("0", "-1"), 1, 0, 0, 0, -1},
        AcceptedCase{"HighestLevel", "1\n0\n10\n" + Cells("0", "-1"), 1, 0, 10, 0, -1},
        AcceptedCase{"NumbersOnOneLine", "1 1 1 2 3 4 5 6 7 " + Cells("0", "-1"), 1, 1, 7, 0, -1}),
    [](const testing::TestParamInfo<AcceptedCase>& info) { return info.param.name; });

TEST(PuzzleRead, FullRecordLayoutIsAccepted) {
  auto game = NewGame();
  std::string picture = PatternBytes(kPictureBytes, 0);
  BlackenCell(&picture, 0);  // the layout's board has its blank in cell 0
  EXPECT_EQ(ReadGame(NumberSectionWithCount(kRecordEntries) + picture + PatternBytes(kViewBytes, 0),
                     game.get()),
            0);
  EXPECT_EQ(game->movesToSolve, kRecordEntries);
  // The expected value is the entry's place in the file modulo 5. The last entry of column 5 is
  // number 6 * kRecordEntries - 1 counted from 0, so finding it there shows that the whole record
  // was read in its order.
  EXPECT_EQ(game->moves[5][kRecordEntries - 1], (6 * kRecordEntries - 1) % 5);
}

TEST(PuzzleRead, RecordEntriesLandColumnByColumn) {
  auto game = NewGame();
  const std::string numbers = "2\n2\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n4\n" + Cells("0", "-1");
  std::string picture = PatternBytes(kPictureBytes, 0);
  BlackenCell(&picture, kBoardCells - 1);
  ASSERT_EQ(ReadGame(numbers + picture + PatternBytes(kViewBytes, 0), game.get()), 0);
  // The file's record is 1 to 12 with two entries to a column: 1 and 2 belong to column 0, 3 and 4
  // to column 1. A reader going step by step would put 2 in the first entry of column 1, where 3
  // is expected.
  int expected = 1;
  for (int c = 0; c < kRecordColumns; ++c) {
    for (int e = 0; e < 2; ++e) EXPECT_EQ(game->moves[c][e], expected++);
  }
  EXPECT_EQ(game->difficulty, 4);
}

struct RejectedCase {
  const char* name;
  // Gets the three parts of a valid file and returns the spoiled file. It is a plain function
  // pointer, so the lambdas in the cases cannot capture anything.
  std::string (*make)(const std::string& numbers, const std::string& picture,
                      const std::string& view);
};

void PrintTo(const RejectedCase& c, std::ostream* os) { *os << c.name; }

class PuzzleReadRejects : public testing::TestWithParam<RejectedCase> {};

// Replaces line `index` (from 0) of a number section.
std::string ReplaceLine(const std::string& numbers, int index, const std::string& text) {
  // Line `index` must exist: past the last line, find gives npos, and adding 1 wraps round to 0,
  // the start of the text. The old line feed stays, so `text` comes without one. In "3\n8\n2\n",
  // index 1 gives start 2 and end 3, which is the "8".
  size_t start = 0;
  for (int i = 0; i < index; ++i) start = numbers.find('\n', start) + 1;
  const size_t end = numbers.find('\n', start);
  return numbers.substr(0, start) + text + numbers.substr(end);
}

std::string WithoutLastByte(const std::string& s) { return s.substr(0, s.size() - 1); }

TEST_P(PuzzleReadRejects, IncompleteOrOutOfBounds) {
  auto game = SampleGame(3, 6);
  const std::string bytes =
      GetParam().make(NumberSection(*game), PictureBytes(*game), ViewBytes(*game));
  auto back = NewGame();
  EXPECT_EQ(ReadGame(bytes, back.get()), 1);
}

using S = const std::string&;
INSTANTIATE_TEST_SUITE_P(
    Cases, PuzzleReadRejects,
    testing::Values(
        RejectedCase{"Empty", [](S, S, S) { return std::string(); }},
        RejectedCase{"OnlyWhiteSpace", [](S, S, S) { return std::string(" \n\t\r\n"); }},
        RejectedCase{"CutAfterFirstLine", [](S n, S, S) { return n.substr(0, n.find('\n') + 1); }},
        RejectedCase{"CutInsideRecord", [](S n, S, S) { return n.substr(0, 12); }},
        RejectedCase{"CutBeforeLastLineFeed", [](S n, S, S) { return WithoutLastByte(n); }},
        RejectedCase{"CutAfterNumberSection", [](S n, S, S) { return n; }},
        RejectedCase{"CutInsidePicture", [](S n, S p, S) { return n + p.substr(0, p.size() / 2); }},
        RejectedCase{"PictureOneByteShort", [](S n, S p, S) { return n + WithoutLastByte(p); }},
        RejectedCase{"NoThumbnail", [](S n, S p, S) { return n + p; }},
        RejectedCase{"ThumbnailOneByteShort",
                     [](S n, S p, S v) { return n + p + WithoutLastByte(v); }},
        RejectedCase{"CountOverCapacity",
                     [](S n, S p, S v) { return ReplaceLine(n, 1, "501") + p + v; }},
        RejectedCase{
            "CountOverCapacityWithFullLayout",
            [](S, S p, S v) { return NumberSectionWithCount(kRecordEntries + 1) + p + v; }},
        RejectedCase{"CountFarOverCapacityWithFullLayout",
                     [](S, S p, S v) { return NumberSectionWithCount(4000) + p + v; }},
        RejectedCase{"CountNegativeWithFullLayout",
                     [](S, S p, S v) { return NumberSectionWithCount(-1) + p + v; }},
        RejectedCase{"CountNegative",
                     [](S n, S p, S v) { return ReplaceLine(n, 1, "-1") + p + v; }},
        RejectedCase{"CountPastInt",
                     [](S n, S p, S v) { return ReplaceLine(n, 1, "2147483648") + p + v; }},
        RejectedCase{
            "CountHuge",
            [](S n, S p, S v) { return ReplaceLine(n, 1, "99999999999999999999") + p + v; }},
        RejectedCase{"MovesPastInt",
                     [](S n, S p, S v) { return ReplaceLine(n, 0, "-2147483649") + p + v; }},
        // Numbers the game itself never saves. The sample's line 20 is the
        // level, lines 21 to 45 the board: 5, 12, ... with the blank on line 38.
        RejectedCase{"MovesMadeNegative",
                     [](S n, S p, S v) { return ReplaceLine(n, 0, "-1") + p + v; }},
        RejectedCase{"MovesMadeLowest",
                     [](S n, S p, S v) { return ReplaceLine(n, 0, "-2147483648") + p + v; }},
        RejectedCase{"LevelNegative",
                     [](S n, S p, S v) { return ReplaceLine(n, 20, "-1") + p + v; }},
        RejectedCase{"LevelLowest",
                     [](S n, S p, S v) { return ReplaceLine(n, 20, "-2147483648") + p + v; }},
        RejectedCase{"LevelEleven",
                     [](S n, S p, S v) { return ReplaceLine(n, 20, "11") + p + v; }},
        RejectedCase{"TileTooHigh",
                     [](S n, S p, S v) { return ReplaceLine(n, 21, "999") + p + v; }},
        RejectedCase{"TileNegative",
                     [](S n, S p, S v) { return ReplaceLine(n, 21, "-7") + p + v; }},
        RejectedCase{"TileTwice", [](S n, S p, S v) { return ReplaceLine(n, 21, "12") + p + v; }},
        RejectedCase{"TwoBlanks", [](S n, S p, S v) { return ReplaceLine(n, 21, "-1") + p + v; }},
        RejectedCase{"NoBlank", [](S n, S p, S v) { return ReplaceLine(n, 38, "5") + p + v; }},
        RejectedCase{"LetterInBoard",
                     [](S n, S p, S v) { return ReplaceLine(n, 30, "x") + p + v; }},
        RejectedCase{"SignWithoutDigits",
                     [](S n, S p, S v) { return ReplaceLine(n, 2, "-") + p + v; }},
        RejectedCase{"SpaceInsteadOfLastLineFeed",
                     [](S n, S p, S v) { return WithoutLastByte(n) + " " + p + v; }},
        RejectedCase{"CarriageReturnBeforeLastLineFeed",
                     [](S n, S p, S v) { return WithoutLastByte(n) + "\r\n" + p + v; }},
        RejectedCase{"NumberOfTooManyCharacters",
                     [](S n, S p, S v) {
                       // With the line feed before it and after it, one character too many.
                       return ReplaceLine(n, 3, std::string(kPuzzleNumberChars - 2, '0') + "7") +
                              p + v;
                     }},
        RejectedCase{"TooMuchWhiteSpaceBeforeANumber",
                     [](S n, S p, S v) {
                       // White space before a number counts toward the same limit as its digits,
                       // so a long run of blanks ends the read instead of being skipped without
                       // bound.
                       return ReplaceLine(n, 3, std::string(kPuzzleNumberChars, ' ') + "7") + p + v;
                     }},
        RejectedCase{"LineMissing",
                     [](S n, S p, S v) { return n.substr(n.find('\n') + 1) + p + v; }}),
    [](const testing::TestParamInfo<RejectedCase>& info) { return info.param.name; });

TEST(PuzzleRead, EveryCutShortOfTheWholeFileIsRejected) {
  auto game = SampleGame(2, 7);
  const std::string bytes = FileBytes(*game);
  const size_t numbers = NumberSection(*game).size();
  std::vector<size_t> cuts;
  // Tries each length through the numbers and the first 64 bytes of the picture, then the lengths
  // near the end of each block. The blocks are hundreds of thousands of bytes, so cutting at each
  // of them would be slow. The second range stays short of the whole file because the thumbnail is
  // longer than 64 bytes.
  for (size_t n = 0; n <= numbers + 64; ++n) cuts.push_back(n);
  for (size_t n = numbers + kPictureBytes - 64; n <= numbers + kPictureBytes + 64; ++n) {
    cuts.push_back(n);
  }
  for (size_t n = bytes.size() - 64; n < bytes.size(); ++n) cuts.push_back(n);
  auto back = NewGame();
  for (size_t n : cuts) {
    ASSERT_EQ(ReadGame(bytes.substr(0, n), back.get()), 1) << "cut at " << n;
  }
  // The uncut file is read last and accepted, which shows that the refusals above come from the
  // cuts and not from the sample.
  EXPECT_EQ(ReadGame(bytes, back.get()), 0);
}

// ---------------------------------------------------------------- agreeing with itself

// A puzzle file must end where its numbers say its blocks end, and its
// picture block must be black in the cell where its board has the blank:
// anything else did not come from a Save, or came with its blocks moved.
struct DisagreeingCase {
  const char* name;
  // Takes the game rather than its three parts, because a case may have to change the board and
  // build the file anew.
  std::string (*make)(const PUZZLE_GAME& game);
};

void PrintTo(const DisagreeingCase& c, std::ostream* os) { *os << c.name; }

class PuzzleReadDisagrees : public testing::TestWithParam<DisagreeingCase> {};

TEST_P(PuzzleReadDisagrees, IsRefused) {
  auto game = SampleGame(3, 6);
  // Without this check a sample that is refused for some other reason would let each case pass.
  // The temporary game lives until the end of the full expression, long enough for the read.
  ASSERT_EQ(ReadGame(FileBytes(*game), NewGame().get()), 0) << "the game itself is accepted";
  const std::string bytes = GetParam().make(*game);
  auto back = NewGame();
  EXPECT_EQ(ReadGame(bytes, back.get()), 1);
}

// The file of game with one byte of its blank's cell, at (x, y) of the
// cell, not black.
std::string WithBlankPixel(const PUZZLE_GAME& game, int x, int y, int component) {
  std::string picture = PictureBytes(game);
  // 1 is the faintest value that is not black, so the reader has to test for exactly zero. The
  // component counts red, green, blue from 0.
  picture[CellPixel(BlankCell(game.board), x, y) + component] = 1;
  return NumberSection(game) + picture + ViewBytes(game);
}

// The file of game with its board in the solved order, its picture as it
// is: tiles shuffled, the blank's black cell elsewhere.
std::string SolvedBoardOverTheShuffledPicture(const PUZZLE_GAME& game) {
  auto solved = NewGame();
  *solved = game;
  // Moves the blank to cell 24, while the sample's black cell is cell 17. All numbers are valid
  // and the length is right, so comparing board and picture is what can refuse the file.
  for (int k = 0; k < kBoardCells; ++k) solved->board[k] = k < kBoardCells - 1 ? k : kBoardBlank;
  return FileBytes(*solved);
}

using G = const PUZZLE_GAME&;
// With an extra line feed and a thumbnail one byte short, the length is right but the picture is
// read one byte late: each row of the blank's cell then begins with the last byte of the pixel to
// its left, which is not black. The pixel cases touch the four corners and the middle, so checking
// just one edge or one color is not enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, PuzzleReadDisagrees,
    testing::Values(
        DisagreeingCase{
            "ExtraLineFeedAfterTheBoard",
            [](G g) { return NumberSection(g) + "\n" + PictureBytes(g) + ViewBytes(g); }},
        DisagreeingCase{"ExtraLineFeedAfterTheBoardThumbnailOneByteShort",
                        [](G g) {
                          // The length is right, the picture block one byte late.
                          return NumberSection(g) + "\n" + PictureBytes(g) +
                                 WithoutLastByte(ViewBytes(g));
                        }},
        DisagreeingCase{"OneByteAfterTheThumbnail", [](G g) { return FileBytes(g) + "\n"; }},
        DisagreeingCase{"ZeroByteAfterTheThumbnail",
                        [](G g) { return FileBytes(g) + std::string(1, '\0'); }},
        DisagreeingCase{"ASecondGameAfterTheThumbnail",
                        [](G g) { return FileBytes(g) + FileBytes(g); }},
        DisagreeingCase{"SolvedBoardOverAShuffledPicture", SolvedBoardOverTheShuffledPicture},
        DisagreeingCase{"BlankCellTopLeftRed", [](G g) { return WithBlankPixel(g, 0, 0, 0); }},
        DisagreeingCase{"BlankCellTopRightBlue",
                        [](G g) { return WithBlankPixel(g, kCellWidth - 1, 0, 2); }},
        DisagreeingCase{"BlankCellBottomLeftGreen",
                        [](G g) { return WithBlankPixel(g, 0, kCellHeight - 1, 1); }},
        DisagreeingCase{"BlankCellBottomRightBlue",
                        [](G g) { return WithBlankPixel(g, kCellWidth - 1, kCellHeight - 1, 2); }},
        DisagreeingCase{"BlankCellMiddleRed",
                        [](G g) { return WithBlankPixel(g, kCellWidth / 2, kCellHeight / 2, 0); }}),
    [](const testing::TestParamInfo<DisagreeingCase>& info) { return info.param.name; });

// Only the blank's own cell must be black: the pixels all around it, and
// the blank in each cell of the board, are taken as they come.
TEST(PuzzleRead, BlackBlankCellInAnyPlaceWhateverSurroundsIt) {
  for (int blank = 0; blank < kBoardCells; ++blank) {
    SCOPED_TRACE(blank);
    auto game = SampleGame(1, 2);
    for (int k = 0, tile = 0; k < kBoardCells; ++k) {
      // The tile number advances only in cells other than the blank's, so the board is always
      // complete: blank 2 gives 0, 1, -1, 2 and so on up to 23.
      game->board[k] = k == blank ? kBoardBlank : tile++;
    }
    // All bytes around the blank are at their brightest, so a check that strays one pixel outside
    // the cell, or looks in the wrong cell, refuses the file and fails the test.
    memset(game->picture, 255, kPictureBytes);
    BlackenCell(game->picture, blank);
    auto back = NewGame();
    ASSERT_EQ(ReadGame(FileBytes(*game), back.get()), 0);
    ExpectSameGame(*game, *back);
  }
}

TEST(PuzzleRead, ArbitraryBytesNeverOverrunTheGame) {
  // Numbers that claim more than the record holds, random tails: the read
  // must stay inside the game (checked by the sanitizers when built with
  // them) and fail unless the whole layout is present.
  srand(12345);
  auto game = NewGame();
  for (int round = 0; round < 400; ++round) {
    std::string bytes;
    const int numbers = rand() % 40;
    for (int i = 0; i < numbers; ++i) bytes += std::to_string(rand() % 1200 - 100) + "\n";
    const int tail = rand() % 3000;
    for (int i = 0; i < tail; ++i) bytes += static_cast<char>(rand() & 0xff);
    // Refusal is certain whatever the numbers say: at most 39 lines of up to five characters and
    // 2999 more bytes are far fewer than the picture block alone needs.
    EXPECT_EQ(ReadGame(bytes, game.get()), 1) << "round " << round;
  }
}

// ---------------------------------------------------------------- pointer

TEST(PuzzlePointer, WritesTheNameAndALineFeed) {
  // The writer takes the name as it is given. ".puz" is written here, although the reading cases
  // below refuse it as an ending alone.
  for (const char* name : {"a.ppm.puz", ".puz", "with space.ppm.puz"}) {
    char* buffer = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&buffer, &size);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(PUZZLE_WRITE_POINTER(stream, name), 0);
    fclose(stream);
    EXPECT_EQ(std::string(buffer, size), std::string(name) + "\n");
    free(buffer);
  }
}

TEST(PuzzlePointer, ReportsAFullStream) {
  char buffer[4];
  FILE* stream = fmemopen(buffer, sizeof buffer, "w");
  ASSERT_NE(stream, nullptr);
  // The name and its line feed need 10 bytes and the stream has 4. So short a text fits in the
  // stream's own buffer, so the failure shows only if the function flushes before it answers.
  EXPECT_EQ(PUZZLE_WRITE_POINTER(stream, "a.ppm.puz"), 1);
  fclose(stream);
}

struct PointerCase {
  const char* name;
  std::string content;
  int result;
  // What the name buffer must hold afterwards; for a refused line that is the empty string, so the
  // caller never sees part of a name.
  std::string word;
};

void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.name; }

class PuzzlePointerRead : public testing::TestWithParam<PointerCase> {};

TEST_P(PuzzlePointerRead, WholeFirstLineWithinTheNameBuffer) {
  const PointerCase& tc = GetParam();
  std::string copy = tc.content;
  FILE* stream = fmemopen(copy.empty() ? nullptr : &copy[0], copy.size(), "r");
  ASSERT_NE(stream, nullptr);
  // Eight characters beyond the size passed on are filled with '#', and the loop at the end checks
  // that they are untouched. A write past the given size is caught even without sanitizers.
  char name[kPuzzleNameSize + 8];
  memset(name, '#', sizeof name);
  EXPECT_EQ(PUZZLE_READ_POINTER(stream, name, kPuzzleNameSize), tc.result);
  // The longest name has kPuzzleNameSize - 1 characters and a line feed follows it, so no more
  // than kPuzzleNameSize need be read. The cases with 5000 and 100000 bytes show that a bad file
  // is not read to its end.
  EXPECT_LE(ftell(stream), kPuzzleNameSize) << "read past the longest line";
  fclose(stream);
  EXPECT_EQ(std::string(name), tc.word);
  for (size_t i = kPuzzleNameSize; i < sizeof name; ++i) EXPECT_EQ(name[i], '#') << i;
}

// The longest name the buffer holds, and one character more.
const std::string kLongest = std::string(kPuzzleNameSize - 5, 'n') + ".puz";
// kLongest has kPuzzleNameSize - 5 + 4 characters, which with the closing zero fill the buffer
// exactly, so one more is too many. It must be defined after kLongest, as such strings are built
// in the order they stand in.
const std::string kOneTooLong = "n" + kLongest;

// A first line that is empty or blank is refused, not skipped in favor of the next one. Any slash
// is refused as well, so a pointer names a file but never a path. ZeroByte passes its length, 11,
// because a string built from the literal alone would end at the zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, PuzzlePointerRead,
    testing::Values(
        PointerCase{"Line", "a.ppm.puz\n", 0, "a.ppm.puz"},
        PointerCase{"NoLineFeed", "a.ppm.puz", 0, "a.ppm.puz"},
        PointerCase{"ShortestName", "x.puz\n", 0, "x.puz"},
        PointerCase{"SecondLineIgnored", "a.ppm.puz\nb.ppm.puz\n", 0, "a.ppm.puz"},
        PointerCase{"BlanksKept", " my pic .ppm.puz\n", 0, " my pic .ppm.puz"},
        PointerCase{"TabAndCarriageReturnInside", "a\tb\r.ppm.puz\n", 0, "a\tb\r.ppm.puz"},
        PointerCase{"NonAscii", "\xc3\xa9.ppm.puz\n", 0, "\xc3\xa9.ppm.puz"},
        PointerCase{"LongestName", kLongest + "\n", 0, kLongest},
        PointerCase{"LongestNameThenMore", kLongest + "\n tail", 0, kLongest},
        PointerCase{"OneTooLong", kOneTooLong + "\n", 1, ""},
        PointerCase{"FarTooLong", std::string(5000, 'q'), 1, ""}, PointerCase{"Empty", "", 1, ""},
        PointerCase{"EmptyLine", "\na.ppm.puz\n", 1, ""},
        PointerCase{"NothingButLineFeeds", std::string(100000, '\n'), 1, ""},
        PointerCase{"OnlyWhiteSpace", " \n\t\r\n", 1, ""},
        PointerCase{"FirstWordOfAnotherLine", " \t\na.ppm.puz b.ppm.puz\n", 1, ""},
        PointerCase{"CarriageReturnAtTheEnd", "a.ppm.puz\r\n", 1, ""},
        PointerCase{"NoEnding", "a.ppm\n", 1, ""},
        PointerCase{"EndingNotAtTheEnd", "a.puz.ppm\n", 1, ""},
        PointerCase{"EndingAlone", ".puz\n", 1, ""}, PointerCase{"Dot", ".\n", 1, ""},
        PointerCase{"DotDot", "..\n", 1, ""}, PointerCase{"Subfolder", "sub/a.ppm.puz\n", 1, ""},
        PointerCase{"ParentFolder", "../a.ppm.puz\n", 1, ""},
        PointerCase{"AbsolutePath", "/tmp/a.ppm.puz\n", 1, ""},
        PointerCase{"ZeroByte", std::string("a\0.ppm.puz\n", 11), 1, ""}),
    [](const testing::TestParamInfo<PointerCase>& info) { return info.param.name; });

// ---------------------------------------------------------------- file name

TEST(PuzzleFileName, PictureNameAndPuz) {
  char name[kPuzzleNameSize];
  for (const std::string picture : {"a.ppm", " my pic\t\r.ppm ", "\xc3\xa9.ppm", "x"}) {
    EXPECT_EQ(PUZZLE_FILE_NAME(picture.c_str(), name, sizeof name), 0) << picture;
    EXPECT_EQ(std::string(name), picture + ".puz");
  }
  // kNameSize - 1 characters, the four of ".puz" and the closing zero need kNameSize + 4 bytes, so
  // kPuzzleNameSize must be no smaller than that if either size is changed.
  const std::string longest(kNameSize - 1, 'p');
  EXPECT_EQ(PUZZLE_FILE_NAME(longest.c_str(), name, sizeof name), 0);
  EXPECT_EQ(std::string(name), longest + ".puz");
}

TEST(PuzzleFileName, RefusesNamesThatDoNotFitOrThatThePointerCannotName) {
  char name[kPuzzleNameSize];
  const std::string tooLong(kNameSize, 'p');
  // The pointer file holds one line naming a file without a folder, so a line feed or a slash in
  // the picture's name is refused here, before a game could be saved under a name the pointer
  // cannot give back.
  for (const std::string& picture : {tooLong, std::string(), std::string("a\nb.ppm"),
                                     std::string("a.ppm\n"), std::string("sub/a.ppm")}) {
    // Old text in the buffer shows that a refusal clears it; without that, a caller could go on
    // with the name of an earlier file.
    strcpy(name, "old");
    EXPECT_EQ(PUZZLE_FILE_NAME(picture.c_str(), name, sizeof name), 1) << picture;
    EXPECT_STREQ(name, "");
  }
  EXPECT_EQ(PUZZLE_FILE_NAME(nullptr, name, sizeof name), 1);
  EXPECT_STREQ(name, "");
}

// Where a cell's rows lie in the picture block: cell 0 at the top left,
// each row of the block 520 pixels of 3 bytes, each cell 104 x 85.
TEST(PuzzleFileBlocks, ACellsRowStartsWhereThePictureHasIt) {
  // A cell's column is cell % 5 and its row of cells is cell / 5. Cell 12, row 10 lies in column 2
  // of cell row 2, so it starts after 2 * 85 + 10 = 180 picture rows and 208 pixels: 180 * 1560 +
  // 624 = 281424.
  const struct {
    int cell, row;
    size_t start;
  } cases[] = {
      {0, 0, 0},
      {1, 0, 104 * 3},
      {4, 0, 416 * 3},
      {0, 1, 520 * 3},
      {5, 0, 85 * 520 * 3},
      {24, 84, (4 * 85 + 84) * 520 * 3 + 416 * 3},
      {12, 10, (2 * 85 + 10) * 520 * 3 + 208 * 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pictureCellRowStart(c.cell, c.row), c.start) << c.cell << ", row " << c.row;
  }
  // The last byte of the last cell's last row is the block's last.
  EXPECT_EQ(pictureCellRowStart(24, kCellHeight - 1) + kCellWidth * 3, kPictureBytes);
}

}  // namespace
