#include <GL/glut.h>

#include <cstdlib>

#include "puzzle/puzzle.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  // The screen is kept only in the window's colour buffers, so every present
  // must leave the back buffer as it was. Mesa's software renderer presents
  // by copying; its hardware drivers hand the back buffer away. A player who
  // has set the variable (to 0, say) keeps that choice.
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);

  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
  glutInitWindowSize(640, 480);
  glutInitWindowPosition(100, 100);
  window = glutCreateWindow("Tilora by Quendal");

  glutDisplayFunc(myDisplay);
  glutIdleFunc(PLAY_WINNER);
  glutReshapeFunc(nullptr);
  glutMouseFunc(myMouse);

  myInit();
  glutMainLoop();
  return 0;
}
