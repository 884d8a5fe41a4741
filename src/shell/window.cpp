// SPDX-License-Identifier: MIT
#include "shell/window.h"

#include <GL/glut.h>
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/layout.h"
#include "shell/shell.h"
#include "shell/sizes.h"
#include "shell/start_scale.h"
#include "widgets/screen.h"

namespace {

// The smallest window the window manager is asked to allow: the screen at
// half its size, still readable. A window manager that ignores it may make
// the window smaller, and the game goes on at that size.
constexpr int kSmallestWidth = kWindowWidth / 2;
constexpr int kSmallestHeight = kWindowHeight / 2;

// The game's icon for the window manager (_NET_WM_ICON): for each size the
// build draws it in, its width, its height and its pixels as 0xAARRGGBB,
// from the same drawing as the icons installed for the menu entry.
const unsigned int kWindowIcon[] = {
#include "window_icon.inc"
};

// The words of a ChangeProperty request before its data.
constexpr long kPropertyRequestWords = 6;

// A property of 32-bit numbers (CARDINAL) of the window, at most `most` of
// them, for XFree; nullptr when it is not set.
long* cardinals(Display* display, Window window, const char* name, long most,
                unsigned long* count) {
  *count = 0;
  const Atom property = XInternAtom(display, name, True);
  if (property == None) return nullptr;
  Atom type = None;
  int format = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, property, 0, most, False, XA_CARDINAL, &type, &format,
                         count, &after, &data) != Success ||
      data == nullptr || type != XA_CARDINAL || format != 32) {
    if (data != nullptr) XFree(data);
    *count = 0;
    return nullptr;
  }
  // Xlib hands 32-bit items over as longs.
  return reinterpret_cast<long*>(data);
}

// What the start scale depends on from the display: the X resource
// Xft.dpi as the desktop set it (empty when it is not set) and the part of
// the screen windows may take.
struct DisplayFacts {
  std::string dpi;
  ScreenArea area;
};

DisplayFacts displayFacts() {
  DisplayFacts facts{std::string(), ScreenArea{0, 0}};
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return facts;
  const char* value = XGetDefault(display, "Xft", "dpi");
  if (value != nullptr) facts.dpi = value;

  const Window root = DefaultRootWindow(display);
  long desktop = 0;
  unsigned long count = 0;
  long* current = cardinals(display, root, "_NET_CURRENT_DESKTOP", 1, &count);
  if (current != nullptr) {
    if (count == 1) desktop = current[0];
    XFree(current);
  }
  // Four numbers for each desktop; a window manager keeps few of them.
  constexpr long kMaxWorkAreaWords = 4 * 64;
  long* workArea = cardinals(display, root, "_NET_WORKAREA", kMaxWorkAreaWords, &count);
  facts.area = START_AREA(workArea, workArea == nullptr ? 0 : count, desktop,
                          DisplayWidth(display, DefaultScreen(display)),
                          DisplayHeight(display, DefaultScreen(display)));
  if (workArea != nullptr) XFree(workArea);
  XCloseDisplay(display);
  return facts;
}

// Docks and task bars match the window to the menu entry by its class; a
// window manager that does not shows the icon the window carries. The
// smallest size is added to the size hints GLUT set.
void setWindowProperties() {
  Display* display = glXGetCurrentDisplay();
  const GLXDrawable drawable = glXGetCurrentDrawable();
  if (display == nullptr || drawable == 0) return;
  XClassHint hint;
  char name[] = "tilora";
  char windowClass[] = "Tilora";
  hint.res_name = name;
  hint.res_class = windowClass;
  XSetClassHint(display, drawable, &hint);

  XSizeHints* sizeHints = XAllocSizeHints();
  if (sizeHints != nullptr) {
    long supplied = 0;
    if (XGetWMNormalHints(display, drawable, sizeHints, &supplied) == 0) sizeHints->flags = 0;
    sizeHints->flags |= PMinSize;
    sizeHints->min_width = kSmallestWidth;
    sizeHints->min_height = kSmallestHeight;
    XSetWMNormalHints(display, drawable, sizeHints);
    XFree(sizeHints);
  }

  // As many of the sizes (smallest first) as one request to the X server
  // can carry: a server without big requests takes 256 KB at most.
  long room = XExtendedMaxRequestSize(display);
  if (room == 0) room = XMaxRequestSize(display);
  room -= kPropertyRequestWords;
  const size_t all = sizeof kWindowIcon / sizeof kWindowIcon[0];
  size_t words = 0;
  while (words + 2 <= all) {
    const size_t next =
        words + 2 + static_cast<size_t>(kWindowIcon[words]) * kWindowIcon[words + 1];
    if (next > all || static_cast<long>(next) > room) break;
    words = next;
  }
  if (words == 0) {
    XFlush(display);
    return;
  }
  // Xlib takes the 32-bit items of a property as longs.
  std::vector<unsigned long> icon(kWindowIcon, kWindowIcon + words);
  const Atom iconProperty = XInternAtom(display, "_NET_WM_ICON", False);
  XChangeProperty(display, drawable, iconProperty, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(icon.data()), static_cast<int>(words));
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
    // The scale the desktop asks for, made no larger than fits the screen;
    // --scale is the player's own choice and taken as it is.
    const DisplayFacts facts = displayFacts();
    scale = START_SCALE(0, getenv("GDK_SCALE"), facts.dpi.empty() ? nullptr : facts.dpi.c_str());
    scale = START_SCALE_FIT(scale, facts.area);
  }

  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
  glutInitWindowSize(kWindowWidth * scale, kWindowHeight * scale);
  glutInitWindowPosition(kWindowX, kWindowY);
  window = glutCreateWindow(kWindowTitle);
  setWindowProperties();
  if (!SCREEN_OPEN()) {
    fprintf(stderr, "tilora: the OpenGL driver offers no framebuffer objects\n");
    exit(1);
  }
}

void myReshape(int width, int height) {
  SCREEN_RESHAPE(width, height);
  glutPostRedisplay();
}
