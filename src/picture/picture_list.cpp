// SPDX-License-Identifier: MIT
// The picture list: the listing of the working directory, the list drawn
// over the middle of the play area, and the screen region under it.
#include <GL/glut.h>
#include <dirent.h>
#include <locale.h>

#include <cstdio>
#include <string>
#include <vector>

#include "picture/name_glyphs.h"
#include "picture/picture.h"
#include "picture/picture_file.h"
#include "shell/layout.h"
#include "shell/shell.h"
#include "widgets/draw.h"
#include "widgets/screen.h"

namespace {

// The names of the working directory's entries, in the order the folder
// gives them.
std::vector<std::string> folderEntries() {
  std::vector<std::string> entries;
  DIR* folder = opendir(".");
  if (folder == nullptr) return entries;
  while (const dirent* entry = readdir(folder)) entries.emplace_back(entry->d_name);
  closedir(folder);
  return entries;
}

}  // namespace

int SCAN_FOR_IMAGES(const char* extension) {
  // The names the shell's "ls -d -- *ppm" would print, read in the process:
  // a folder is one entry like any other name, and any name the file
  // system allows is one entry, blanks and all. They are sorted in the
  // player's collating order (LC_ALL, LC_COLLATE, LANG), as ls sorts them;
  // without a usable locale, in byte order.
  const locale_t collation = newlocale(LC_COLLATE_MASK, "", static_cast<locale_t>(0));
  PuzzleNames = SCAN_SELECT_NAMES(folderEntries(), extension, collation);
  if (collation != static_cast<locale_t>(0)) freelocale(collation);
  return PuzzleNames.empty() ? 0 : static_cast<int>(PuzzleNames.size()) - 1;
}

void SCAN_WINDOW() {
  // A raised frame: light strips above and left, dark below and right,
  // around a face of the window's grey.
  DRAW_BEVEL(kListFrameLeft, kListFrameBottom, kListFrameRight, kListFrameTop, kBevelWidth,
             kGreyLight, kGreyShadow);
  glColor3f(kGreyFace, kGreyFace, kGreyFace);
  fillRect(kListFrameLeft + kBevelWidth, kListFrameBottom + kBevelWidth,
           kListFrameRight - kBevelWidth, kListFrameTop - kBevelWidth);
  SCREEN_PRESENT();

  FILE_WINDOW.DRAW();
  FILE_WINDOW.CLEAR();
  UP___BUTTON.DRAW();
  DOWN_BUTTON.DRAW();
  CNCL_BUTTON.DRAW();
}

void SCAN_FILE_DISPLAY(int first, int last) {
  FILE_WINDOW.CLEAR();
  for (int k = 0; k < kListRows; ++k) {
    const int entry = first + k;
    if (entry >= 0 && static_cast<size_t>(entry) < PuzzleNames.size()) {
      // The name's characters as the font shows them, a long name cut to
      // the characters that fit inside the list panel.
      const std::string glyphs = SCAN_NAME_GLYPHS(PuzzleNames[entry], kListNameChars);
      TEXT_8_X_13_WHITE(kListTextX, kListTopY - kListRowStep * k, glyphs.c_str());
    }
    if (entry == last) break;
  }
  SCREEN_PRESENT();
}

void SCAN_FOCUS_DRAW() {
  if (listFocusShown == 0) return;
  for (int k = 0; k < kListRows; ++k) {
    // A one-pixel frame inside the list panel, clear of the name's glyphs:
    // light around the focused row, black (the panel) around the others.
    const float level = scanStart + k == listFocus ? kGreyLight : 0.0f;
    const int bottom = kListTopY - kListRowStep * k - kListFocusBelow;
    DRAW_BEVEL(kListFocusLeft, bottom, kListFocusRight, bottom + kListRowStep, kListFocusLine,
               level, level);
  }
  SCREEN_PRESENT();
}

void RECOVER_RECORD() {
  readPixelBlock(kRecoverLeft, kRecoverBottom, kRecoverWidth, kRecoverHeight, RecoverData);
}

void RECOVER_DRAW() {
  drawPixelBlock(kRecoverLeft, kRecoverBottom, kRecoverWidth, kRecoverHeight, RecoverData);
  SCREEN_PRESENT();
}
