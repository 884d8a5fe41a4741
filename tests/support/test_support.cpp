// SPDX-License-Identifier: MIT
#include "support/test_support.h"

// Gives tests direct control of the running game: reading and filling GL buffers, resetting state,
// sending clicks to the mouse handler, and handling files. Coordinates passed in are window pixels
// with y up, and Click converts them for GLUT. Pixel reads change the pack alignment, which
// ResetGameState puts back. The macro must precede the GL headers, so that glext.h declares
// functions such as glBindFramebuffer.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "puzzle/assist.h"
#include "puzzle/glide.h"
#include "puzzle/puzzle.h"
#include "shell/layout.h"
#include "shell/mouse.h"
#include "shell/shell.h"
#include "widgets/screen.h"

Rgb PixelAt(int x, int y) {
  unsigned char p[4] = {0, 0, 0, 0};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, p);
  return Rgb{p[0], p[1], p[2]};
}

std::vector<unsigned char> ReadBlock(int x, int y, int w, int h) {
  std::vector<unsigned char> block(static_cast<size_t>(w) * h * 3);
  // With GL's default alignment of 4, a row 3 pixels wide would take 12 bytes instead of 9 and
  // overrun the block.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, w, h, GL_RGB, GL_UNSIGNED_BYTE, block.data());
  return block;
}

void FillScreen(Rgb c) {
  SCREEN_DRAW();
  glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

void FillWindowBuffer(unsigned int buffer, Rgb c) {
  SelectWindowBuffer(buffer);
  glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  SCREEN_DRAW();
}

void DrawPictureTopFirst(const unsigned char* topFirst) {
  std::vector<unsigned char> bottomFirst(kPictureBytes);
  for (int row = 0; row < kPictureHeight; ++row) {
    // glDrawPixels takes the bottom row first, so row 0 of the input goes to the last row of the
    // buffer.
    memcpy(&bottomFirst[static_cast<size_t>(kPictureHeight - 1 - row) * kPictureRowBytes],
           topFirst + static_cast<size_t>(row) * kPictureRowBytes, kPictureRowBytes);
  }
  // Both settings are saved and put back, so drawing the picture does not alter how the game's own
  // pixels are unpacked or mapped.
  GLint alignment = 4;
  GLint mapColor = 0;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glGetIntegerv(GL_MAP_COLOR, &mapColor);
  SCREEN_DRAW();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelTransferi(GL_MAP_COLOR, 0);
  glRasterPos2i(kGridLeft, kGridBottom);
  glDrawPixels(kPictureWidth, kPictureHeight, GL_RGB, GL_UNSIGNED_BYTE, bottomFirst.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  glPixelTransferi(GL_MAP_COLOR, mapColor);
}

void SelectWindowBuffer(unsigned int buffer) {
  // GL_FRONT and GL_BACK name buffers of the window, so framebuffer 0 must be bound before they
  // are selected.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDrawBuffer(buffer);
  // glReadBuffer does not accept GL_FRONT_AND_BACK, so reading falls back to the back buffer.
  glReadBuffer(buffer == GL_FRONT_AND_BACK ? GL_BACK : buffer);
}

void ResetGameState() {
  GAME_RESET();
  ASSIST_FORGET_MARK();
  // The tests of the game's routines look at each step's pixels right
  // after it: slides at once. The glide's own tests turn it on.
  GLIDE_FORGET();
  slideAnimation = false;
  PLAY_WIN_PICTURE_FORGET();
  glutIdleFunc(nullptr);
  SCREEN_DRAW();
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPointSize(1.0f);
}

// GLUT counts y from the top: in a window 480 high, yUp 390 is passed on as 90. Only the press is
// sent, no release.
void Click(int x, int yUp) { myMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, winHeight - yUp); }
void ClickButton(const BUTTON& button) {
  Click(button.x + button.width / 2, button.y + button.height / 2);
}
// Row 0 is clicked at y 390 and each further row 20 pixels lower, so row 3 is at 330.
void ClickListRow(int row) { Click(300, 390 - 20 * row); }
// Rows count from the top of the board while y grows upwards, hence the reversed row.
void ClickCell(int row, int column) {
  Click(kGridLeft + kCellWidth * column + kCellWidth / 2,
        kGridBottom + kCellHeight * (kBoardWidth - 1 - row) + kCellHeight / 2);
}

std::ostream& operator<<(std::ostream& os, const PressTarget& target) {
  return os << "{kind " << static_cast<int>(target.kind) << ", row " << target.row << ", column "
            << target.column << ", entry " << target.entry << "}";
}

std::string TilePicture(int shade) {
  std::string file = "P6\n520 425\n255\n";
  for (int row = 0; row < kPictureHeight; ++row) {
    for (int col = 0; col < kPictureWidth; ++col) {
      // Red identifies the tile: row 1, column 2 is tile 7 and gets red 70. Blue rises by 2 per
      // column within a tile, so a sideways shift shows as well.
      const int tile = 5 * (row / kCellHeight) + col / kCellWidth;
      file += static_cast<char>(10 * tile);
      file += static_cast<char>(shade);
      file += static_cast<char>(2 * (col % kCellWidth));
    }
  }
  return file;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

// A file that cannot be opened yields an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool FileExists(const std::string& path) {
  struct stat st;
  // lstat looks at the entry itself, so a dangling link counts as existing.
  return lstat(path.c_str(), &st) == 0;
}

bool WindowBecomes(int w, int h) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    // The size changes only as window events are handled, so they are pumped on each pass until
    // the five seconds run out.
    glutMainLoopEvent();
    if (glutGet(GLUT_WINDOW_WIDTH) == w && glutGet(GLUT_WINDOW_HEIGHT) == h) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}
