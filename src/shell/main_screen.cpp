// The fixed main screen: its seventeen widgets, the window set-up, the
// display callback and the title, move and level texts.
#include <GL/glu.h>
#include <GL/glut.h>

#include <cstdio>

#include "shell/shell.h"

int window = 0;
int winHeight = 480;
int drawFlag = 1;

// Constructed before main runs, in this order: the panels, then the buttons.
WINDOW PLAY_WINDOW(113, 9, 521, 426);
WINDOW MOVE_WINDOW(7, 450, 100, 20);
WINDOW LEVL_WINDOW(533, 450, 100, 20);
WINDOW HELP_WINDOW(9, 17, 92, 76);
WINDOW FILE_WINDOW(235, 30, 175, 380);

BUTTON NEWG_BUTTON(20, winHeight - 90, "New");
BUTTON LVLP_BUTTON(20, winHeight - 115, "Level +");
BUTTON LVLN_BUTTON(20, winHeight - 140, "Level -");
BUTTON PLAY_BUTTON(20, winHeight - 165, "Play");
BUTTON LOAD_BUTTON(20, winHeight - 190, "Load");
BUTTON SAVE_BUTTON(20, winHeight - 215, "Save");
BUTTON EXIT_BUTTON(20, winHeight - 250, "Exit");
BUTTON LABL_BUTTON(20, winHeight - 330, "Number");
BUTTON VIEW_BUTTON(20, winHeight - 355, "View");
BUTTON UP___BUTTON(420, winHeight - 310, "Up");
BUTTON DOWN_BUTTON(420, winHeight - 335, "Down");
BUTTON CNCL_BUTTON(420, winHeight - 385, "Cancel");

namespace {

const char kProgramName[] = "TILORA";
const char kVersion[] = "7.0";

void segment(int x1, int y1, int x2, int y2) {
  glVertex2i(x1, y1);
  glVertex2i(x2, y2);
}

}  // namespace

void myInit() {
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glPointSize(1.0f);
  gluOrtho2D(0.0, 640.0, 0.0, 480.0);  // into the model-view matrix
  glShadeModel(GL_SMOOTH);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glClear(GL_COLOR_BUFFER_BIT);
}

void myDisplay() {
  if (drawFlag != 0) {
    MAIN_WINDOW();
    drawFlag = 0;
  } else {
    glutSwapBuffers();
  }
}

void MAIN_WINDOW() {
  glDrawBuffer(GL_BACK);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glColor3f(0.6f, 0.6f, 0.6f);
  glBegin(GL_QUADS);
  glVertex2i(0, 0);
  glVertex2i(640, 0);
  glVertex2i(640, 480);
  glVertex2i(0, 480);
  glEnd();
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);

  // Grooves: each light line has a black twin one pixel beside it.
  glColor3f(0.8f, 0.8f, 0.8f);
  glBegin(GL_LINES);
  segment(0, 440, 649, 440);
  segment(0, 5, 649, 5);
  segment(0, 200, 110, 200);
  segment(110, 440, 110, 5);
  glEnd();
  glColor3f(0.0f, 0.0f, 0.0f);
  glBegin(GL_LINES);
  segment(0, 441, 649, 441);
  segment(0, 6, 649, 6);
  segment(0, 201, 110, 201);
  segment(109, 440, 109, 6);
  glEnd();
  glutSwapBuffers();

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
  HELP_WINDOW.CLEAR();

  TEXT_8_X_13(20, 420, "Game Menu");  // black, left by CLEAR
  NEWG_BUTTON.DRAW();
  LVLP_BUTTON.DRAW();
  LVLN_BUTTON.DRAW();
  PLAY_BUTTON.DRAW();
  LOAD_BUTTON.DRAW();
  SAVE_BUTTON.DRAW();
  EXIT_BUTTON.DRAW_HILITE(1.0f, 0.5f, 0.5f);
  TEXT_8_X_13(20, 180, "Help Menu");  // black, left by DRAW_HILITE
  LABL_BUTTON.DRAW();
  VIEW_BUTTON.DRAW();
}

void TEXT_COPYRIGHT() {
  char title[80];
  snprintf(title, sizeof title, "%s (%s)", kProgramName, kVersion);
  TEXT_8_X_13_WHITE(250, 240, title);
  TEXT_8_X_13_WHITE(250, 220, "A sliding-tile picture puzzle.");
  TEXT_8_X_13_WHITE(250, 200, "Press New to choose a picture.");
}

void TEXT_MOVE_COUNT() {
  char text[80];
  snprintf(text, sizeof text, "Moves:%d", movesMade);
  MOVE_WINDOW.CLEAR();
  TEXT_8_X_13_WHITE(15, 455, text);
  glutSwapBuffers();
}

void TEXT_DIFFICULTY() {
  char text[80];
  snprintf(text, sizeof text, "Level:%d", difficulty);
  LEVL_WINDOW.CLEAR();
  TEXT_8_X_13_WHITE(541, 455, text);
  glutSwapBuffers();
}
