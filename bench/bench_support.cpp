// SPDX-License-Identifier: MIT
#include "bench_support.h"

// Must come before the GL headers: they declare extension prototypes such as glGetTextureSubImage
// only when this macro is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glut.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "picture/picture.h"
#include "puzzle/puzzle.h"
#include "shell/main_screen.h"
#include "shell/shell.h"
#include "support/noise.h"
#include "support/scratch.h"
#include "widgets/screen.h"

namespace bench {

namespace {

std::unique_ptr<ScratchDir> gScratch;  // the working directory while the bench runs
// Filled once by PrepareScreens and drawn back by ShowPictureScreen; bottom row first, as
// ReadScreen delivers it.
Bytes gPictureScreen;

bool WriteWholeFile(const std::string& path, const unsigned char* bytes, size_t size) {
  FILE* out = fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  // Size 0 skips fwrite, so EnterScratch can pass a null pointer to create its empty list files.
  const bool written = size == 0 || fwrite(bytes, 1, size, out) == size;
  // fclose stands first in the test so the file is closed even after a short write; an error while
  // flushing at close also counts as failure.
  return fclose(out) == 0 && written;
}

}  // namespace

bool EnterScratch() {
  try {
    gScratch = std::make_unique<ScratchDir>("tilora-bench");
  } catch (const std::exception& e) {
    fprintf(stderr, "tilora_bench: no scratch folder: %s\n", e.what());
    return false;
  }

  // From here on the names are relative, so ScratchDir must already have made its folder the
  // working directory.
  const Bytes file = ReferencePictureFile();
  bool ok = WriteWholeFile(kPictureFile, file.data(), file.size());
  ok = ok && mkdir(kListFolder, 0755) == 0;
  for (int i = 0; ok && i < kListFiles; ++i) {
    char path[64];
    // Three padded digits, pic000.ppm to pic099.ppm, make byte order and number order the same.
    snprintf(path, sizeof path, "%s/pic%03d.ppm", kListFolder, i);
    ok = WriteWholeFile(path, nullptr, 0);
  }
  if (!ok)
    fprintf(stderr, "tilora_bench: cannot write the files of %s\n", gScratch->path().c_str());
  return ok;
}

void LeaveScratch() { gScratch.reset(); }

const std::string& ScratchPath() {
  // Static, so the returned reference stays valid when there is no scratch folder.
  static const std::string none;
  return gScratch != nullptr ? gScratch->path() : none;
}

const Bytes& ReferencePicture() {
  static const Bytes picture = NoiseBytes(kPictureBytes, 0x2545F491u);
  return picture;
}

Bytes ReferencePictureFile() {
  static const char kHeader[] = "P6\n520 425\n255\n";
  // The - 1 drops the terminating zero: 15 header bytes, then 520 * 425 * 3 = 663,000 samples,
  // 663,015 bytes in all.
  Bytes file(kHeader, kHeader + sizeof kHeader - 1);
  const Bytes& picture = ReferencePicture();
  file.insert(file.end(), picture.begin(), picture.end());
  return file;
}

Bytes ReadRect(int x, int y, int w, int h) {
  Bytes block(static_cast<size_t>(w) * h * 3);
  SCREEN_DRAW();
  // With GL's default alignment of 4, a row of 521 pixels (1563 bytes) would be padded to 1564 and
  // overrun the block.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelTransferi(GL_MAP_COLOR, 0);
  glReadPixels(x, y, w, h, GL_RGB, GL_UNSIGNED_BYTE, block.data());
  return block;
}

void DrawRect(int x, int y, int w, int h, const unsigned char* rgb) {
  SCREEN_DRAW();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelTransferi(GL_MAP_COLOR, 0);
  // The raster position passes through the current transform and clipping; if it falls outside the
  // view, glDrawPixels draws nothing.
  glRasterPos2i(x, y);
  glDrawPixels(w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb);
}

void ReadRectTopFirst(int x, int y, int w, int h, unsigned char* rgb) {
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelTransferi(GL_MAP_COLOR, 0);
  if (screenWay() != ScreenWay::kFlippedTexture) {
    SCREEN_DRAW();
    glReadPixels(x, y, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return;
  }
  // The texture holds the top row first, so the block starts at row kScreenHeight - y - h: a
  // 425-row block at y = 10 starts at 480 - 10 - 425 = 45.
  glGetTextureSubImage(screenColour(), 0, x, kScreenHeight - y - h, 0, w, h, 1, GL_RGB,
                       GL_UNSIGNED_BYTE, w * h * 3, rgb);
}

void DrawRectTopFirst(int x, int y, int w, int h, const unsigned char* rgb) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelTransferi(GL_MAP_COLOR, 0);
  if (screenWay() != ScreenWay::kFlippedTexture) {
    DrawRect(x, y, w, h, rgb);
    return;
  }
  glBindTexture(GL_TEXTURE_2D, screenColour());
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, kScreenHeight - y - h, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb);
  glBindTexture(GL_TEXTURE_2D, 0);
}

Bytes ReadScreen() { return ReadRect(0, 0, kScreenWidth, kScreenHeight); }

void WriteScreen(const Bytes& screen) {
  DrawRect(0, 0, kScreenWidth, kScreenHeight, screen.data());
}

Bytes FlipRows(const unsigned char* rgb, int w, int h) {
  const size_t row = static_cast<size_t>(w) * 3;
  Bytes out(row * h);
  for (int i = 0; i < h; ++i) memcpy(out.data() + row * i, rgb + row * (h - 1 - i), row);
  return out;
}

void PrepareScreens() {
  MAIN_WINDOW();
  PLAY_WINDOW.CLEAR();
  HELP_WINDOW.CLEAR();
  snprintf(PuzzleName, sizeof PuzzleName, "%s", kPictureFile);
  // A result of 0 means loaded. After a failed load the snapshot below shows the main screen
  // without a picture.
  if (NEW_LOAD(PuzzleName) == 0) {
    loadFlag = 1;
    movesMade = movesToSolve = 0;
    difficulty = 1;
    TEXT_MOVE_COUNT();
    TEXT_DIFFICULTY();
    NEW_DRAW();
    NEW_HELPVIEW_RECORD();
  }
  glFinish();
  gPictureScreen = ReadScreen();
}

// Needs PrepareScreens first; until then the snapshot is empty and holds no pixels to draw.
void ShowPictureScreen() { WriteScreen(gPictureScreen); }

bool PrepareSlides() {
  ShowPictureScreen();
  winFlag = 0;
  difficulty = 0;
  NEW_CUTUP_IMAGE();  // solved board, blank at the bottom right
  // Zeroed after the cut-up so that the final test counts just the steps of the press below.
  movesMade = movesToSolve = 0;
  PLAY(4, 4);  // the blank climbs to the top right: 4 steps
  glFinish();
  return movesMade == 4 && PuzzleBoard[4] == kBoardBlank && winFlag == 0;
}

bool PrepareGameInProgress() {
  if (!PrepareSlides()) return false;
  int column = 0;
  // The presses alternate between columns 0 and 4, four steps each: 4 + 24 * 4 = 100. An even
  // number of presses brings the blank back to the top right.
  for (int i = 0; i < 24; ++i) {  // along the top row and back: never solved
    PLAY(column, 4);
    column = 4 - column;
  }
  difficulty = 10;
  TEXT_DIFFICULTY();
  playFlag = 1;
  glFinish();
  return movesMade == 100 && movesToSolve == 100 && winFlag == 0;
}

long FileSize(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

}  // namespace bench
