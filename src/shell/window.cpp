// SPDX-License-Identifier: MIT
#include "shell/window.h"

#include <GL/glut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "shell/layout.h"
#include "shell/shell.h"
#include "shell/sizes.h"
#include "shell/start_scale.h"
#include "widgets/screen.h"

namespace {

// The X resource Xft.dpi of the display, as the desktop set it; empty when
// it is not set or there is no display.
std::string xftDpi() {
  std::string dpi;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return dpi;
  const char* value = XGetDefault(display, "Xft", "dpi");
  if (value != nullptr) dpi = value;
  XCloseDisplay(display);
  return dpi;
}

// Docks and task bars match the window to the menu entry by its class.
void setWindowClass() {
  Display* display = glXGetCurrentDisplay();
  const GLXDrawable drawable = glXGetCurrentDrawable();
  if (display == nullptr || drawable == 0) return;
  XClassHint hint;
  char name[] = "tilora";
  char windowClass[] = "Tilora";
  hint.res_name = name;
  hint.res_class = windowClass;
  XSetClassHint(display, drawable, &hint);
  XFlush(display);
}

}  // namespace

void MAIN_OPEN_WINDOW(int* argc, char** argv) {
  char error[160];
  const int option = SCALE_OPTION(argc, argv, error, sizeof error);
  if (option < 0) {
    fprintf(stderr, "%s\n", error);
    exit(2);
  }
  glutInit(argc, argv);
  int scale = option;
  if (scale == 0) {
    const std::string dpi = xftDpi();
    scale = START_SCALE(0, getenv("GDK_SCALE"), dpi.empty() ? nullptr : dpi.c_str());
  }

  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
  glutInitWindowSize(kWindowWidth * scale, kWindowHeight * scale);
  glutInitWindowPosition(kWindowX, kWindowY);
  window = glutCreateWindow(kWindowTitle);
  setWindowClass();
  if (!SCREEN_OPEN()) {
    fprintf(stderr, "tilora: the OpenGL driver offers no framebuffer objects\n");
    exit(1);
  }
}

void myReshape(int width, int height) {
  SCREEN_RESHAPE(width, height);
  glutPostRedisplay();
}
