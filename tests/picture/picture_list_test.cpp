// SPDX-License-Identifier: MIT
// The picture list: listing the working directory, drawing the list, and
// recording and drawing back the screen region under it.
#include <GL/glut.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "picture/name_glyphs.h"
#include "picture/picture.h"
#include "shell/shell.h"
#include "support/bevel_probes.h"
#include "support/pixel_checks.h"
#include "support/test_support.h"
#include "widgets/screen.h"

namespace {

const char kOldEntry[] = "left-from-before.ppm";

// Sorted names of the current directory, to see that listing adds nothing.
std::vector<std::string> DirectoryEntries() {
  std::vector<std::string> names;
  if (DIR* dir = opendir(".")) {
    while (dirent* e = readdir(dir)) {
      if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Listing in byte order, whatever the locale of the machine running tests.
class PictureListing : public testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    const char* old = getenv("LC_ALL");
    hadLcAll_ = old != nullptr;
    if (hadLcAll_) oldLcAll_ = old;
    setenv("LC_ALL", "C", 1);
    PuzzleNames.assign(150, kOldEntry);
  }
  void TearDown() override {
    if (hadLcAll_) {
      setenv("LC_ALL", oldLcAll_.c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
  }

 private:
  bool hadLcAll_ = false;
  std::string oldLcAll_;
};

struct ListCase {
  const char* label;
  std::vector<std::string> files;
  std::vector<std::string> entries;       // the list expected, in order
  std::vector<std::string> folders = {};  // made beside the files, with files in them
};

std::vector<ListCase> ListCases() {
  const std::string name79 = std::string(76, 'm') + "ppm";
  const std::string name80 = std::string(77, 'n') + "ppm";
  const std::string name255 = std::string(252, 'o') + "ppm";
  return {
      {"sorted by name in byte order", {"b.ppm", "a.ppm", "C.ppm"}, {"C.ppm", "a.ppm", "b.ppm"}},
      {"one file", {"only.ppm"}, {"only.ppm"}},
      {"ending in ppm without a dot",
       {"photoppm", "a.ppm", "notes.txt", "ppm.txt"},
       {"a.ppm", "photoppm"}},
      {"a blank is part of the name", {"my cat.ppm", "z.ppm"}, {"my cat.ppm", "z.ppm"}},
      {"a name starting with a dash is a name",
       {"-r.ppm", "b.ppm", "a.ppm"},
       {"-r.ppm", "a.ppm", "b.ppm"}},
      {"a name starting with two dashes", {"--help.ppm", "a.ppm"}, {"--help.ppm", "a.ppm"}},
      {"names of any length",
       {"a.ppm", name79, name80, name255, "z.ppm"},
       {"a.ppm", name79, name80, name255, "z.ppm"}},
      {"names starting with a dot are left out", {".hidden.ppm", ".ppm", "a.ppm"}, {"a.ppm"}},
      {"a folder is one entry, not its contents", {"a.ppm"}, {"a.ppm", "x.ppm"}, {"x.ppm"}},
      {"no match", {"a.txt", "ppm.gif"}, {}},
      {"empty folder", {}, {}},
  };
}

}  // namespace

TEST_F(PictureListing, NamesAndResult) {
  for (const ListCase& c : ListCases()) {
    SCOPED_TRACE(c.label);
    PuzzleNames.assign(150, kOldEntry);
    ScratchDir dir;
    for (const std::string& f : c.files) WriteFile(f, "x");
    for (const std::string& d : c.folders) {
      ASSERT_EQ(mkdir(d.c_str(), 0700), 0);
      WriteFile(d + "/inner.ppm", "x");
      WriteFile(d + "/notes.txt", "x");
    }
    const std::vector<std::string> before = DirectoryEntries();

    const int last = SCAN_FOR_IMAGES("ppm");

    EXPECT_EQ(last, c.entries.empty() ? 0 : static_cast<int>(c.entries.size()) - 1);
    // The list holds this listing and nothing of the one before.
    EXPECT_EQ(PuzzleNames, c.entries);
    // Nothing is created in the folder: no temporary list file.
    EXPECT_EQ(DirectoryEntries(), before);
  }
}

TEST_F(PictureListing, ListsEveryName) {
  ScratchDir dir;
  std::vector<std::string> names;
  for (int i = 0; i < 150; ++i) {
    char name[32];
    snprintf(name, sizeof name, "p%03d.ppm", i);
    names.push_back(name);
    WriteFile(name, "x");
  }
  snprintf(PuzzleName, sizeof PuzzleName, "%s", "current.ppm");

  EXPECT_EQ(SCAN_FOR_IMAGES("ppm"), 149);
  EXPECT_EQ(PuzzleNames, names);
  EXPECT_STREQ(PuzzleName, "current.ppm");
}

// The list holds the names, in the order, that `ls -d -- *ppm` prints in the
// player's locale.
TEST_F(PictureListing, SameNamesAndOrderAsLs) {
  ScratchDir dir;
  for (const char* name : {"b.ppm", "B.ppm", "a b.ppm", "_u.ppm", "-d.ppm", "10.ppm", "9.ppm",
                           "\xc3\xa9t\xc3\xa9.ppm", "e.ppm", "Zppm", "x.ppm.ppm", "\x01.ppm"}) {
    WriteFile(name, "x");
  }
  ASSERT_EQ(mkdir("dir.ppm", 0700), 0);
  WriteFile("dir.ppm/in.ppm", "x");
  ASSERT_EQ(symlink("nowhere", "dangling.ppm"), 0);

  for (const char* locale : {"C", "C.UTF-8", "POSIX"}) {
    SCOPED_TRACE(locale);
    setenv("LC_ALL", locale, 1);
    std::vector<std::string> listed;
    FILE* ls = popen("ls -d -- *ppm", "r");
    ASSERT_NE(ls, nullptr);
    char line[512];
    while (fgets(line, sizeof line, ls) != nullptr) {
      std::string name = line;
      if (!name.empty() && name.back() == '\n') name.pop_back();
      listed.push_back(name);
    }
    ASSERT_EQ(pclose(ls), 0);
    ASSERT_EQ(listed.size(), 14u);

    EXPECT_EQ(SCAN_FOR_IMAGES("ppm"), 13);
    EXPECT_EQ(PuzzleNames, listed);
  }
}

TEST_F(PictureListing, APlayersFileNamedPuzzleListSurvives) {
  ScratchDir dir;
  WriteFile("a.ppm", "x");
  WriteFile("puzzleList", "my own notes\n");
  const std::vector<std::string> before = DirectoryEntries();

  EXPECT_EQ(SCAN_FOR_IMAGES("ppm"), 0);

  EXPECT_EQ(PuzzleNames, std::vector<std::string>{"a.ppm"});
  EXPECT_EQ(ReadFile("puzzleList"), "my own notes\n");
  EXPECT_EQ(DirectoryEntries(), before);
}

TEST_F(PictureListing, TheExtensionIsTakenLiterally) {
  ScratchDir dir;
  WriteFile("a.ppm", "x");
  WriteFile("b.png", "x");
  WriteFile("it's.png", "x");
  EXPECT_EQ(SCAN_FOR_IMAGES("png"), 1);
  EXPECT_EQ(PuzzleNames, (std::vector<std::string>{"b.png", "it's.png"}));
  // Quotes and shell words in the extension match only themselves.
  EXPECT_EQ(SCAN_FOR_IMAGES("'; touch hacked; echo '"), 0);
  EXPECT_TRUE(PuzzleNames.empty());
  EXPECT_FALSE(FileExists("hacked"));
}

// ---------------------------------------------------------------------------
// Drawing the list.

namespace {

constexpr int kRows = 18;

// Entry i has a length of its own, so each row shows which entry it holds.
int EntryLength(int i) { return 2 + i % 17; }

constexpr int kEntries = 100;

void FillEntries() {
  PuzzleNames.clear();
  for (int i = 0; i < kEntries; ++i) {
    PuzzleNames.push_back(std::string(static_cast<size_t>(EntryLength(i)), 'W'));
  }
}

bool RowInked(int k) { return AnyWhite(236, 385 - 20 * k - 3, 409, 385 - 20 * k + 11); }

struct DisplayCase {
  int first;
  int last;
  int rows;  // rows expected on the list
};

}  // namespace

TEST(PictureListDisplay, RowsFromFirstUntilLast) {
  const DisplayCase cases[] = {
      {0, 4, 5},  {0, 0, 1},   {0, 17, 18},  {0, 30, 18},  {5, 24, 18}, {10, 12, 3},
      {3, 1, 18}, {40, 0, 18}, {82, 99, 18}, {95, 120, 5}, {90, 0, 10},
  };
  for (const DisplayCase& c : cases) {
    SCOPED_TRACE("first " + std::to_string(c.first) + ", last " + std::to_string(c.last));
    ResetGameState();
    FillEntries();
    FillScreen(kWhite);
    SCAN_WINDOW();
    // Leftovers in the panel are cleared away.
    TEXT_8_X_13_WHITE(245, 385 - 20 * 17, "WWWWWWWWWWWWWWWWWWWW");

    SCAN_FILE_DISPLAY(c.first, c.last);

    for (int k = 0; k < kRows; ++k) {
      SCOPED_TRACE("row " + std::to_string(k));
      if (k >= c.rows) {
        EXPECT_FALSE(RowInked(k));
        continue;
      }
      // Row k holds entry first + k: ink up to its last character only.
      const int length = EntryLength(c.first + k);
      EXPECT_TRUE(CellInked(245, 385 - 20 * k, length - 1));
      EXPECT_FALSE(CellInked(245, 385 - 20 * k, length));
      EXPECT_FALSE(AnyWhite(236, 385 - 20 * k - 3, 244, 385 - 20 * k + 11)) << "ink left of x 245";
    }
    // Nothing above the top row or below the bottom row.
    EXPECT_FALSE(AnyWhite(236, 385 + 12, 409, 409));
    EXPECT_FALSE(AnyWhite(236, 30, 409, 385 - 20 * 17 - 4));
    // And exactly the entries at their baselines, y 385 - 20 k.
    std::vector<TextLine> lines;
    for (int k = 0; k < c.rows; ++k)
      lines.push_back(TextLine{245, 385 - 20 * k, PuzzleNames[c.first + k]});
    ExpectExactlyTheseLines(235, 30, 409, 409, lines);
  }
}

// A name is cut to the 20 characters that fit between x 245 and the list
// panel's right edge; nothing is drawn outside the panel.
TEST(PictureListDisplay, LongNamesAreCutInsideThePanel) {
  ResetGameState();
  PuzzleNames = {std::string(20, 'A'), std::string(21, 'B'), std::string(255, 'C'), "short",
                 "ab" + std::string(80, 'D') + ".ppm"};
  FillScreen(Rgb{255, 0, 0});
  SCAN_WINDOW();
  const std::vector<unsigned char> before = ReadBlock(0, 0, 640, 480);

  SCAN_FILE_DISPLAY(0, 4);

  ExpectExactlyTheseLines(
      235, 30, 409, 409,
      {TextLine{245, 385, std::string(20, 'A')}, TextLine{245, 365, std::string(20, 'B')},
       TextLine{245, 345, std::string(20, 'C')}, TextLine{245, 325, "short"},
       TextLine{245, 305, "ab" + std::string(18, 'D')}});
  const std::vector<unsigned char> after = ReadBlock(0, 0, 640, 480);
  int changed = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (x >= 235 && x <= 409 && y >= 30 && y <= 409) continue;
      const size_t i = (static_cast<size_t>(y) * 640 + x) * 3;
      if (memcmp(&before[i], &after[i], 3) != 0 && ++changed <= 3)
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") outside the list panel changed";
    }
  }
  EXPECT_EQ(changed, 0);
}

namespace {

// A name as the list holds it (its bytes) and the glyphs the list draws for
// it, as bytes of the 8 x 13 font (Latin-1).
struct DrawnNameCase {
  const char* label;
  std::string name;
  std::string drawn;
};

std::vector<DrawnNameCase> DrawnNameCases() {
  std::string eAcute25;
  for (int i = 0; i < 25; ++i) eAcute25 += "\xc3\xa9";
  return {
      {"plain ASCII", "sunset-2 (copy).ppm", "sunset-2 (copy).ppm"},
      {"\u00e9 as UTF-8", "caf\xc3\xa9.ppm", "caf\xe9.ppm"},
      {"\u00fc as UTF-8", "gr\xc3\xbcn.ppm", "gr\xfcn.ppm"},
      {"the top of Latin-1", "\xc3\xbf\xc2\xa1\xc2\xbf.ppm", "\xff\xa1\xbf.ppm"},
      {"a CJK character", "\xe5\xb1\xb1.ppm", "?.ppm"},
      {"an emoji", "\xf0\x9f\x98\x80.ppm", "?.ppm"},
      {"the euro sign, outside Latin-1", "5\xe2\x82\xac.ppm", "5?.ppm"},
      {"control characters",
       "a\x01"
       "b\tc\nd\x7f.ppm",
       "a?b?c?d?.ppm"},
      {"a C1 control character as UTF-8", "x\xc2\x85y.ppm", "x?y.ppm"},
      {"a stray 0xff byte", "\xff.ppm", "?.ppm"},
      {"a Latin-1 byte on its own", "caf\xe9.ppm", "caf?.ppm"},
      {"an overlong slash",
       "a\xc0\xaf"
       "b.ppm",
       "a??b.ppm"},
      {"an overlong three-byte form", "\xe0\x80\xaf.ppm", "???.ppm"},
      {"a surrogate", "\xed\xa0\x80.ppm", "???.ppm"},
      {"above U+10FFFF", "\xf4\x90\x80\x80.ppm", "????.ppm"},
      {"a character cut short", "\xe2\x82.ppm", "??.ppm"},
      {"25 non-ASCII characters cut at 20", eAcute25, std::string(20, '\xe9')},
      {"20 characters of 1 to 4 bytes cut at 20",
       "\xc3\xa9\xe5\xb1\xb1\xf0\x9f\x98\x80" + std::string(17, 'k') + "\xc3\xbc",
       "\xe9??" + std::string(17, 'k')},
  };
}

}  // namespace

// Names are shown as the player wrote them: UTF-8 decoded, each character
// in its glyph of the font, '?' where the font has none or the bytes are no
// character; a long name is cut after 20 characters, not bytes.
TEST(PictureListDisplay, NamesDrawnAsTheirCharacters) {
  for (const DrawnNameCase& c : DrawnNameCases()) {
    SCOPED_TRACE(c.label);
    ResetGameState();
    PuzzleNames = {c.name, "after.ppm"};
    FillScreen(Rgb{255, 0, 0});
    SCAN_WINDOW();

    SCAN_FILE_DISPLAY(0, 1);

    ExpectExactlyTheseLines(235, 30, 409, 409,
                            {TextLine{245, 385, c.drawn}, TextLine{245, 365, "after.ppm"}});
    // The list still holds the name's bytes, to open the file by.
    EXPECT_EQ(PuzzleNames[0], c.name);
  }
}

// The glyphs the list hands to the font: the font draws each of the
// printable Latin-1 characters (all but the two blanks with ink) and each
// differently from '?'.
TEST(PictureListDisplay, TheFontHasEveryGlyphTheListDraws) {
  ResetGameState();
  FillScreen(kBlack);
  TEXT_8_X_13_WHITE(245, 385, "?");
  const std::vector<unsigned char> question = ReadBlock(245, 382, 8, 14);
  int drawn = 0;
  for (char32_t c = 0; c < 0x140; ++c) {
    const unsigned char glyph = SCAN_GLYPH(c);
    if (glyph == '?' && c != '?') continue;
    ++drawn;
    SCOPED_TRACE("code point " + std::to_string(static_cast<unsigned>(c)));
    EXPECT_EQ(static_cast<unsigned>(glyph), static_cast<unsigned>(c));
    FillScreen(kBlack);
    const char text[2] = {static_cast<char>(glyph), '\0'};
    TEXT_8_X_13_WHITE(245, 385, text);
    const std::vector<unsigned char> shown = ReadBlock(245, 382, 8, 14);
    const bool blank = c == 0x20 || c == 0xa0;
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 255) == 0, blank);
    if (c != '?') {
      EXPECT_NE(shown, question);
    }
  }
  EXPECT_EQ(drawn, 95 + 96);  // 32 .. 126 and 160 .. 255
}

TEST(PictureListDisplay, FrameListPanelAndButtons) {
  ResetGameState();
  const Rgb red{255, 0, 0};
  FillScreen(red);
  SCAN_WINDOW();

  struct Probe {
    const char* what;
    int x;
    int y;
    Rgb colour;
  };
  // The frame's strips, and the face just inside them.
  for (const BevelProbe& p : RaisedBevelProbes(225, 20, 300, 400, 2)) {
    const Rgb expected = p.shows == BevelShows::kLight  ? kLightGrey
                         : p.shows == BevelShows::kDark ? kShadowGrey
                                                        : kFaceGrey;
    EXPECT_EQ(PixelAt(p.x, p.y), expected) << "frame, " << p.where;
  }
  const Probe probes[] = {
      {"face left of the panel", 229, 200, kFaceGrey},
      {"face right of the panel", 500, 300, kFaceGrey},
      {"face under the panel", 375, 25, kFaceGrey},
      {"panel", 300, 200, kBlack},
      {"panel frame top", 300, 411, kShadowGrey},
      {"panel frame bottom", 300, 28, kLightGrey},
      {"left of the frame", 224, 200, red},
      {"right of the frame", 525, 200, red},
      {"above the frame", 375, 420, red},
      {"below the frame", 375, 19, red},
  };
  for (const Probe& p : probes) EXPECT_EQ(PixelAt(p.x, p.y), p.colour) << p.what;

  for (BUTTON* b : {&UP___BUTTON, &DOWN_BUTTON, &CNCL_BUTTON}) {
    SCOPED_TRACE(b->label);
    EXPECT_EQ(PixelAt(b->x + 4, b->y + 10), kFaceGrey);
    EXPECT_TRUE(AnyWhite(b->x + 10, b->y + 3, b->x + 60, b->y + 17)) << "label";
  }
  GLint mode[2] = {0, 0};
  glGetIntegerv(GL_POLYGON_MODE, mode);
  EXPECT_EQ(mode[0], GL_FILL);
}

// ---------------------------------------------------------------------------
// Recording the region under the list and drawing it back.

namespace {

Rgb Pattern(int x, int y) { return Rgb{x & 0xFF, y & 0xFF, 32 * (x >> 8) + 8 * (y >> 8) + 3}; }

void DrawPatternScreen() {
  std::vector<unsigned char> screen(640 * 480 * 3);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const Rgb c = Pattern(x, y);
      unsigned char* p = &screen[(y * 640 + x) * 3];
      p[0] = static_cast<unsigned char>(c.r);
      p[1] = static_cast<unsigned char>(c.g);
      p[2] = static_cast<unsigned char>(c.b);
    }
  }
  SCREEN_DRAW();
  glPixelTransferi(GL_MAP_COLOR, 0);
  glRasterPos2i(0, 0);
  glDrawPixels(640, 480, GL_RGB, GL_UNSIGNED_BYTE, screen.data());
}

// Pixels of the region under the list (x 225..524, y 20..419) on screen
// that do not show the pattern.
int RegionPixelsNotPattern() {
  const std::vector<unsigned char> shown = ReadBlock(225, 20, 300, 400);
  int wrong = 0;
  for (int i = 0; i < 400; ++i) {
    for (int j = 0; j < 300; ++j) {
      const unsigned char* p = &shown[(i * 300 + j) * 3];
      wrong += (Rgb{p[0], p[1], p[2]}) != Pattern(225 + j, 20 + i);
    }
  }
  return wrong;
}

}  // namespace

TEST(PictureRecover, RecordsTheRegionUnderTheList) {
  ResetGameState();
  DrawPatternScreen();
  RECOVER_RECORD();
  int wrong = 0;
  for (int i = 0; i < kRecoverHeight; ++i) {
    for (int j = 0; j < kRecoverWidth; ++j) {
      const unsigned char* p = &RecoverData[(i * kRecoverWidth + j) * 3];
      const Rgb want = Pattern(225 + j, 20 + i);
      if ((Rgb{p[0], p[1], p[2]}) != want && ++wrong <= 5)
        ADD_FAILURE() << "row " << i << " column " << j;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// The pixels the recorded region is drawn back over must come back exactly
// as they were recorded, whatever they hold, and nothing around them may
// change: a one-pixel shift or a spill over the edge shows as a difference.
TEST(PictureRecover, DrawsBackExactlyWhereItWasRecorded) {
  struct Case {
    const char* label;
    Rgb around;
  };
  for (const Case& c : {Case{"on green", Rgb{0, 255, 0}}, Case{"on black", kBlack}}) {
    SCOPED_TRACE(c.label);
    ResetGameState();
    DrawPatternScreen();
    RECOVER_RECORD();
    FillScreen(c.around);

    RECOVER_DRAW();

    const int x0 = 215;
    const int y0 = 10;
    const int w = 320;
    const int h = 420;
    const std::vector<unsigned char> shown = ReadBlock(x0, y0, w, h);
    int wrong = 0;
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) {
        const bool inside = x >= 225 && x <= 524 && y >= 20 && y <= 419;
        const Rgb want = inside ? Pattern(x, y) : c.around;
        const unsigned char* p = &shown[((y - y0) * w + (x - x0)) * 3];
        const Rgb got{p[0], p[1], p[2]};
        if (got != want && ++wrong <= 5)
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") " << got << " not " << want;
      }
    }
    EXPECT_EQ(wrong, 0);
    // The corners of the region and their outside neighbours.
    EXPECT_EQ(PixelAt(225, 20), Pattern(225, 20));
    EXPECT_EQ(PixelAt(524, 419), Pattern(524, 419));
    EXPECT_EQ(PixelAt(224, 20), c.around);
    EXPECT_EQ(PixelAt(225, 19), c.around);
    EXPECT_EQ(PixelAt(525, 419), c.around);
    EXPECT_EQ(PixelAt(524, 420), c.around);
  }
}

// Any pack or unpack alignment the caller left: the region's 900-byte rows
// are recorded and drawn back the same, and the alignments are set back.
TEST(PictureRecover, RecordsAndDrawsBackAtAnyAlignment) {
  for (int alignment : {1, 2, 4, 8}) {
    SCOPED_TRACE(alignment);
    ResetGameState();
    DrawPatternScreen();
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    RECOVER_RECORD();
    FillScreen(kWhite);
    RECOVER_DRAW();
    GLint pack = 0;
    GLint unpack = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    EXPECT_EQ(pack, alignment);
    EXPECT_EQ(unpack, alignment);
    EXPECT_EQ(RegionPixelsNotPattern(), 0);
    EXPECT_EQ(PixelAt(224, 200), kWhite);
    EXPECT_EQ(PixelAt(525, 200), kWhite);
  }
}

TEST(PictureRecover, DrawBackBeforeAnyRecordingIsBlack) {
  ResetGameState();  // the region recorded at start: all zero
  FillScreen(kWhite);
  RECOVER_DRAW();
  const std::vector<unsigned char> shown = ReadBlock(225, 20, 300, 400);
  EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [](unsigned char v) { return v == 0; }));
  EXPECT_EQ(PixelAt(375, 420), kWhite);
  EXPECT_EQ(PixelAt(375, 19), kWhite);
  EXPECT_EQ(PixelAt(224, 200), kWhite);
  EXPECT_EQ(PixelAt(525, 200), kWhite);
}

TEST(PictureRecover, ListThenCancelRestoresThePicture) {
  ResetGameState();
  DrawPatternScreen();
  RECOVER_RECORD();
  FillEntries();
  SCAN_WINDOW();
  SCAN_FILE_DISPLAY(0, 30);
  RECOVER_DRAW();
  // The region is back exactly as it was, where the list was drawn too.
  EXPECT_EQ(RegionPixelsNotPattern(), 0);
  EXPECT_EQ(PixelAt(300, 200), Pattern(300, 200));
  EXPECT_EQ(PixelAt(460, 180), Pattern(460, 180));  // where the Up button was
  EXPECT_EQ(PixelAt(250, 385), Pattern(250, 385));  // where the top entry was
}
