// Mouse controller (stand-in until the whole controller lands: Exit only).
#include <GL/glut.h>

#include <cstdlib>

#include "shell/shell.h"

void myMouse(int button, int state, int x, int y) {
  if (button != GLUT_LEFT_BUTTON || state != GLUT_DOWN) {
    return;
  }
  y = winHeight - y;
  if (EXIT_BUTTON.SELECTED(x, y)) {
    EXIT_BUTTON.CLICK();
    glutDestroyWindow(window);
    exit(0);
  }
}
