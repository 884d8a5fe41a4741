// SPDX-License-Identifier: MIT
#include "puzzle_fixture.h"

#include <GL/glut.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "puzzle/board.h"
#include "puzzle/puzzle.h"
#include "shell/mouse.h"
#include "shell/shell.h"
#include "widgets/screen.h"

namespace {

// Null both before the first registration and after glutIdleFunc(nullptr), so a test that expects
// null can't tell the two apart.
IdleCallback gIdleCallback = nullptr;

}  // namespace

// Stands in for GLUT's glutIdleFunc in this test program so that the tests
// can see what is registered; it hands every call on to GLUT.
extern "C" void glutIdleFunc(void (*callback)(void)) {
  using Register = void (*)(void (*)(void));
  // RTLD_NEXT finds the definition that comes after this one in the search order; a plain lookup
  // by name could find this function again and recurse. The static runs the lookup once.
  static Register real = reinterpret_cast<Register>(dlsym(RTLD_NEXT, "glutIdleFunc"));
  // Noted before the call is handed on, so the spy works even when the lookup gave null.
  gIdleCallback = callback;
  if (real != nullptr) {
    real(callback);
  }
}

IdleCallback CurrentIdleCallback() { return gIdleCallback; }

Board CurrentBoard() {
  Board board{};
  std::copy(PuzzleBoard, PuzzleBoard + 25, board.begin());
  return board;
}

void SetBoard(const Board& board) { std::copy(board.begin(), board.end(), PuzzleBoard); }

// Cells count from the top left while y runs upwards: cell 0 lies at (114, 350), cell 11 at (218,
// 180) and cell 24 at (530, 10).
int CellX(int cell) { return 114 + 104 * (cell % 5); }
int CellY(int cell) { return 10 + 85 * (4 - cell / 5); }

// Each component must fit a byte, since DrawTestPicture narrows it: red ends at 247 for tile 24,
// green at 246 for px 103, blue at 198 for py 84.
Rgb PictureColour(int tile, int px, int py) { return Rgb{10 * tile + 7, 40 + 2 * px, 30 + 2 * py}; }

void DrawTestPicture(Rgb margin, bool plain) {
  FillScreen(margin);
  std::vector<unsigned char> picture(520 * 425 * 3);
  for (int y = 0; y < 425; ++y) {
    for (int x = 0; x < 520; ++x) {
      const int column = x / 104;
      const int screenRow = y / 85;
      // The rows are filled from the bottom, as glDrawPixels takes them, but tiles count from the
      // top. Pixel (110, 90) gives column 1 and screenRow 1, hence tile 16.
      const int tile = 5 * (4 - screenRow) + column;
      const Rgb c = plain ? PictureColour(tile, 30, 30) : PictureColour(tile, x % 104, y % 85);
      unsigned char* p = &picture[(static_cast<size_t>(y) * 520 + x) * 3];
      p[0] = static_cast<unsigned char>(c.r);
      p[1] = static_cast<unsigned char>(c.g);
      p[2] = static_cast<unsigned char>(c.b);
    }
  }
  SCREEN_DRAW();
  glPixelTransferi(GL_MAP_COLOR, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glRasterPos2i(114, 10);
  glDrawPixels(520, 425, GL_RGB, GL_UNSIGNED_BYTE, picture.data());
  glutSwapBuffers();
}

// Targets of other kinds are skipped. The row is turned over because PLAY counts rows from the
// bottom: a press at (582, 50) in the bottom row becomes PLAY(4, 0).
void PlayAt(int x, int y) {
  PressTarget targets[kMaxMouseTargets];
  const int count = MOUSE_TARGETS(x, y, targets);
  for (int i = 0; i < count; ++i) {
    if (targets[i].kind == PressKind::kCell) {
      PLAY(targets[i].column, kBoardWidth - 1 - targets[i].row);
    }
  }
}

void PuzzleScreenTest::SetUp() {
  ResetGameState();
  StartGame();
  tiles_.clear();
  for (int cell = 0; cell < 25; ++cell) {
    // Indexing by cell gives the block of the tile with that number only because the board is
    // still solved here; a shuffle before this loop would mix up what BlockOf returns.
    tiles_.push_back(ReadBlock(CellX(cell), CellY(cell), 104, 85));
  }
  ASSERT_EQ(tiles_[24], Block(kBlockBytes, 0)) << "the cut-up leaves the blank black";
}

void PuzzleScreenTest::StartGame() {
  DrawTestPicture();
  NEW_CUTUP_IMAGE();
}

// Anything outside 0 to 23 gives the black block, 24 as well as -1, so a stray board value never
// indexes past tiles_.
const Block& PuzzleScreenTest::BlockOf(int value) const {
  return value >= 0 && value < 24 ? tiles_[value] : tiles_[24];
}

// Sets the pixels and PuzzleBoard together but leaves the counters, the move record and winFlag
// alone; a test that depends on those sets them itself.
void PuzzleScreenTest::Arrange(const Board& board) {
  SCREEN_DRAW();
  glPixelTransferi(GL_MAP_COLOR, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int cell = 0; cell < 25; ++cell) {
    glRasterPos2i(CellX(cell), CellY(cell));
    glDrawPixels(104, 85, GL_RGB, GL_UNSIGNED_BYTE, BlockOf(board[cell]).data());
  }
  glutSwapBuffers();
  SetBoard(board);
}

// An empty string means that screen and board agree. Comparing with "" makes a failing test print
// the cells at fault.
std::string PuzzleScreenTest::CellsNotMatchingBoard() const {
  std::ostringstream wrong;
  for (int cell = 0; cell < 25; ++cell) {
    if (ReadBlock(CellX(cell), CellY(cell), 104, 85) != BlockOf(PuzzleBoard[cell])) {
      wrong << " cell " << cell << " (board names " << PuzzleBoard[cell] << ")";
    }
  }
  return wrong.str();
}

void ClearFrontBuffer() { FillWindowBuffer(GL_FRONT, kMagenta); }

Block ReadFrontBlock(int x, int y, int w, int h) {
  SelectWindowBuffer(GL_FRONT);
  Block block = ReadBlock(x, y, w, h);
  SCREEN_DRAW();
  return block;
}

int WhitePixels(int x, int y, int w, int h) {
  const Block block = ReadBlock(x, y, w, h);
  int count = 0;
  for (size_t i = 0; i + 2 < block.size(); i += 3) {
    if (block[i] == 255 && block[i + 1] == 255 && block[i + 2] == 255) ++count;
  }
  return count;
}
