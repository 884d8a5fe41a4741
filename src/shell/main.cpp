// SPDX-License-Identifier: MIT
#include <GL/glut.h>

#include "puzzle/assist.h"
#include "puzzle/puzzle.h"
#include "shell/keys.h"
#include "shell/main_screen.h"
#include "shell/mouse.h"
#include "shell/window.h"

int main(int argc, char** argv) {
  MAIN_OPEN_WINDOW(&argc, argv);

  glutDisplayFunc(myDisplay);
  glutIdleFunc(PLAY_WINNER);
  glutReshapeFunc(myReshape);
  glutMouseFunc(myMouse);
  glutKeyboardFunc(myKeyboard);
  glutSpecialFunc(mySpecial);

  myInit();
  ASSIST_PREPARE();
  glutMainLoop();
  return 0;
}
