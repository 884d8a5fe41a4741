// SPDX-License-Identifier: MIT
// The fixed main screen: its seventeen widgets, the display callback and
// the title, move and level texts.
#include <GL/glu.h>
#include <GL/glut.h>

#include <cstdio>

#include "shell/help_panel.h"
#include "shell/layout.h"
#include "shell/main_screen.h"
#include "shell/shell.h"
#include "widgets/draw.h"
#include "widgets/screen.h"

int window = 0;
int winHeight = kWindowHeight;
int drawFlag = 1;

// Constructed before main runs, in this order: the panels, then the buttons.
WINDOW PLAY_WINDOW(kPlayPanel.left, kPlayPanel.bottom, kPlayPanel.width, kPlayPanel.height);
WINDOW MOVE_WINDOW(kMovePanel.left, kMovePanel.bottom, kMovePanel.width, kMovePanel.height);
WINDOW LEVL_WINDOW(kLevelPanel.left, kLevelPanel.bottom, kLevelPanel.width, kLevelPanel.height);
WINDOW HELP_WINDOW(kHelpPanel.left, kHelpPanel.bottom, kHelpPanel.width, kHelpPanel.height);
WINDOW FILE_WINDOW(kListPanel.left, kListPanel.bottom, kListPanel.width, kListPanel.height);

BUTTON NEWG_BUTTON(kNewButton.left, winHeight - kNewButton.belowTop, "New");
BUTTON LVLP_BUTTON(kLevelUpButton.left, winHeight - kLevelUpButton.belowTop, "Level +");
BUTTON LVLN_BUTTON(kLevelDownButton.left, winHeight - kLevelDownButton.belowTop, "Level -");
BUTTON PLAY_BUTTON(kPlayButton.left, winHeight - kPlayButton.belowTop, "Play");
BUTTON LOAD_BUTTON(kLoadButton.left, winHeight - kLoadButton.belowTop, "Load");
BUTTON SAVE_BUTTON(kSaveButton.left, winHeight - kSaveButton.belowTop, "Save");
BUTTON EXIT_BUTTON(kExitButton.left, winHeight - kExitButton.belowTop, "Exit");
BUTTON LABL_BUTTON(kNumberButton.left, winHeight - kNumberButton.belowTop, "Number");
BUTTON VIEW_BUTTON(kViewButton.left, winHeight - kViewButton.belowTop, "View");
BUTTON UP___BUTTON(kUpButton.left, winHeight - kUpButton.belowTop, "Up");
BUTTON DOWN_BUTTON(kDownButton.left, winHeight - kDownButton.belowTop, "Down");
BUTTON CNCL_BUTTON(kCancelButton.left, winHeight - kCancelButton.belowTop, "Cancel");

namespace {

const char kProgramName[] = "TILORA";
// The project's version, handed down by the build.
#ifndef TILORA_VERSION
#error "TILORA_VERSION is set by the build"
#endif
const char kVersion[] = TILORA_VERSION;

// A counter's panel: blanked, its text "label:value" (or the value alone,
// without a label) from x on, cut at the panel's right edge (chars), and
// one present for the panel and its text (after a slide it also shows the
// moved tile and the emptied cell).
void showCounter(WINDOW& panel, int x, int chars, const char* label, int value) {
  char text[80];
  if (label != nullptr) {
    snprintf(text, sizeof text, "%s:%d", label, value);
  } else {
    snprintf(text, sizeof text, "%d", value);
  }
  if (chars >= 0 && static_cast<size_t>(chars) < sizeof text) text[chars] = '\0';
  TEXT_8_X_13_WHITE_ON_BLACK(panel.left, panel.bottom, panel.right, panel.top, x, kCounterTextY,
                             text);
  SCREEN_PRESENT();
}

}  // namespace

void myInit() {
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glPointSize(1.0f);
  gluOrtho2D(0.0, kWindowWidth, 0.0, kWindowHeight);  // into the model-view matrix
  glShadeModel(GL_SMOOTH);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glClear(GL_COLOR_BUFFER_BIT);
  SCREEN_CHANGED_ANYWHERE();
}

void myDisplay() {
  if (drawFlag != 0) {
    // Drawn whole, then shown once.
    SCREEN_HOLD();
    MAIN_WINDOW();
    SCREEN_RELEASE();
    drawFlag = 0;
  } else {
    // The window may have lost what it showed: all of it again.
    SCREEN_PRESENT_WHOLE();
  }
}

void MAIN_WINDOW() {
  glColor3f(kGreyFace, kGreyFace, kGreyFace);
  fillRect(0, 0, kWindowWidth, kWindowHeight);

  // Grooves: each light line has a black twin one pixel beside it.
  glColor3f(kGreyLight, kGreyLight, kGreyLight);
  drawLine(0, 440, 649, 440);
  drawLine(0, 5, 649, 5);
  drawLine(0, 200, 110, 200);
  drawLine(110, 440, 110, 5);
  glColor3f(0.0f, 0.0f, 0.0f);
  drawLine(0, 441, 649, 441);
  drawLine(0, 6, 649, 6);
  drawLine(0, 201, 110, 201);
  drawLine(109, 440, 109, 6);
  SCREEN_PRESENT();

  PLAY_WINDOW.DRAW();
  PLAY_WINDOW.CLEAR();
  TEXT_COPYRIGHT();
  MOVE_WINDOW.DRAW();
  MOVE_WINDOW.CLEAR();
  TEXT_MOVE_COUNT();
  LEVL_WINDOW.DRAW();
  LEVL_WINDOW.CLEAR();
  TEXT_DIFFICULTY();
  HELP_WINDOW.DRAW();
  HELP_CLEAR();

  TEXT_8_X_13(kMenuTitleX, kGameMenuY, "Game Menu");  // black, left by CLEAR
  NEWG_BUTTON.DRAW();
  LVLP_BUTTON.DRAW();
  LVLN_BUTTON.DRAW();
  PLAY_BUTTON.DRAW();
  LOAD_BUTTON.DRAW();
  SAVE_BUTTON.DRAW();
  EXIT_BUTTON.DRAW_HILITE(1.0f, 0.5f, 0.5f);
  TEXT_8_X_13(kMenuTitleX, kHelpMenuY, "Help Menu");  // black, left by DRAW_HILITE
  LABL_BUTTON.DRAW();
  VIEW_BUTTON.DRAW();
}

void TEXT_COPYRIGHT() {
  char title[80];
  snprintf(title, sizeof title, "%s (%s)", kProgramName, kVersion);
  TEXT_8_X_13_WHITE(kTitleX, kTitleTopY, title);
  // Where to begin, and where every action and key can be found: the
  // menu of the right button, and the keys card.
  TEXT_8_X_13_WHITE(kTitleX, kTitleTopY - kTitleStep, "Press New to choose a picture.");
  TEXT_8_X_13_WHITE(kTitleX, kTitleTopY - 2 * kTitleStep,
                    "Right-click or F1: every action and key.");
}

void TEXT_MOVE_COUNT() {
  // Always the whole count: after "Moves:" while both fit the panel (up to
  // 99999), alone from 100000 on (10 digits fit; "Moves:" and 10 do not).
  char digits[16];
  const int length = snprintf(digits, sizeof digits, "%d", movesMade);
  const bool labelled = length + static_cast<int>(sizeof "Moves:") - 1 <= kMovesTextChars;
  showCounter(MOVE_WINDOW, kMovesTextX, kMovesTextChars, labelled ? "Moves" : nullptr, movesMade);
}

void TEXT_DIFFICULTY() {
  showCounter(LEVL_WINDOW, kLevelTextX, kLevelTextChars, "Level", difficulty);
}
