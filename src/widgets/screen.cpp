#include "widgets/screen.h"

#include <GL/glut.h>

void SCREEN_DRAW() { glDrawBuffer(GL_BACK); }

void SCREEN_PRESENT() { glutSwapBuffers(); }
