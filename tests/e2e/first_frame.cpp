// SPDX-License-Identifier: MIT
// The least a GLUT program does to show a window like the game's: the same
// software renderer, the same 640 x 480 double-buffered RGB window at
// (100, 100) with the same title, and a first frame of the main screen's
// background grey, presented once. The start-up measurement starts it side
// by side with the game; it runs until it is ended by a signal.
#include <GL/glut.h>

#include <cstdlib>

namespace {

void display() {
  glClearColor(0.6f, 0.6f, 0.6f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glutSwapBuffers();
}

}  // namespace

int main(int argc, char** argv) {
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
  glutInitWindowSize(640, 480);
  glutInitWindowPosition(100, 100);
  glutCreateWindow("Tilora by Quendal");
  glutDisplayFunc(display);
  glutMainLoop();
  return 0;
}
