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

// Rows of RecoverData are 900 bytes and need no padding at an alignment of
// 1, 2 or 4; an alignment of 8 would pad them past the end of RecoverData.
// Lowers the given alignment to 4 when it is more and returns what it was,
// to be set back afterwards.
GLint lowerAlignment(GLenum which) {
  GLint alignment = 4;
  glGetIntegerv(which, &alignment);
  if (alignment > 4) glPixelStorei(which, 4);
  return alignment;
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
  glDrawBuffer(GL_BACK);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

  // A raised frame: light strips above and left, dark below and right,
  // around a face of the window's grey.
  DRAW_BEVEL(kListFrameLeft, kListFrameBottom, kListFrameRight, kListFrameTop, kBevelWidth,
             kGreyLight, kGreyShadow);
  glColor3f(kGreyFace, kGreyFace, kGreyFace);
  glBegin(GL_QUADS);
  glVertex2i(kListFrameLeft + kBevelWidth, kListFrameTop - kBevelWidth);
  glVertex2i(kListFrameRight - kBevelWidth, kListFrameTop - kBevelWidth);
  glVertex2i(kListFrameRight - kBevelWidth, kListFrameBottom + kBevelWidth);
  glVertex2i(kListFrameLeft + kBevelWidth, kListFrameBottom + kBevelWidth);
  glEnd();
  glutSwapBuffers();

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
  glutSwapBuffers();
}

void SCAN_FOCUS_DRAW() {
  if (listFocusShown == 0) return;
  glDrawBuffer(GL_BACK);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  for (int k = 0; k < kListRows; ++k) {
    // A one-pixel frame inside the list panel, clear of the name's glyphs:
    // light around the focused row, black (the panel) around the others.
    const float level = scanStart + k == listFocus ? kGreyLight : 0.0f;
    const int bottom = kListTopY - kListRowStep * k - kListFocusBelow;
    DRAW_BEVEL(kListFocusLeft, bottom, kListFocusRight, bottom + kListRowStep, kListFocusLine,
               level, level);
  }
  glutSwapBuffers();
}

void RECOVER_RECORD() {
  glPixelTransferi(GL_MAP_COLOR, 0);
  const GLint alignment = lowerAlignment(GL_PACK_ALIGNMENT);
  glReadPixels(kRecoverLeft, kRecoverBottom, kRecoverWidth, kRecoverHeight, GL_RGB,
               GL_UNSIGNED_BYTE, RecoverData);
  glPixelStorei(GL_PACK_ALIGNMENT, alignment);
}

void RECOVER_DRAW() {
  glDrawBuffer(GL_BACK);
  glPixelTransferi(GL_MAP_COLOR, 0);
  const GLint alignment = lowerAlignment(GL_UNPACK_ALIGNMENT);
  glRasterPos2i(kRecoverLeft, kRecoverBottom);
  glDrawPixels(kRecoverWidth, kRecoverHeight, GL_RGB, GL_UNSIGNED_BYTE, RecoverData);
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  glutSwapBuffers();
}
