// SPDX-License-Identifier: MIT
#include "shell/window.h"

#include <GL/freeglut.h>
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

// A property of the window made of 32-bit items of the given type
// (CARDINAL, ATOM), at most `most` of them, for XFree; nullptr when it is
// not set.
long* propertyWords(Display* display, Window window, const char* name, Atom itemType, long most,
                    unsigned long* count) {
  *count = 0;
  const Atom property = XInternAtom(display, name, True);
  if (property == None) return nullptr;
  Atom type = None;
  int format = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, property, 0, most, False, itemType, &type, &format, count,
                         &after, &data) != Success ||
      data == nullptr || type != itemType || format != 32) {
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
  long* current = propertyWords(display, root, "_NET_CURRENT_DESKTOP", XA_CARDINAL, 1, &count);
  if (current != nullptr) {
    if (count == 1) desktop = current[0];
    XFree(current);
  }
  // Four numbers for each desktop; a window manager keeps few of them.
  constexpr long kMaxWorkAreaWords = 4 * 64;
  long* workArea =
      propertyWords(display, root, "_NET_WORKAREA", XA_CARDINAL, kMaxWorkAreaWords, &count);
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

namespace {

// Whether a window manager runs that makes windows full screen when asked
// (it lists _NET_WM_STATE_FULLSCREEN among what it supports). GLUT asks only
// such a one; without it nothing would happen.
bool windowManagerFullScreens() {
  Display* display = glXGetCurrentDisplay();
  if (display == nullptr) return false;
  const Atom fullScreenAtom = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
  if (fullScreenAtom == None) return false;
  unsigned long count = 0;
  long* atoms =
      propertyWords(display, DefaultRootWindow(display), "_NET_SUPPORTED", XA_ATOM, 4096, &count);
  bool found = false;
  for (unsigned long i = 0; atoms != nullptr && i < count && !found; ++i) {
    found = static_cast<Atom>(atoms[i]) == fullScreenAtom;
  }
  if (atoms != nullptr) XFree(atoms);
  return found;
}

// The full screen's state: shown or not, the window to go back to when it
// ends, and the toggle in flight.
struct FullScreen {
  bool full = false;
  int restoreWidth = kWindowWidth;  // the window before full screen
  int restoreHeight = kWindowHeight;
  int restoreX = 0;
  int restoreY = 0;
  bool byWindowManager = false;  // full screen asked of the window manager
  // A toggle in flight: asked of the X server or the window manager, its
  // window size (target) not there yet. Presses meanwhile are owed toggles,
  // kept as one bit (queued): two presses cancel out.
  bool toggling = false;
  bool queued = false;
  int targetWidth = 0;
  int targetHeight = 0;
  int toggleDeadline = 0;  // GLUT's elapsed time after which the toggle counts as done
  int toggleSerial = 0;    // which toggle the timer that watches it belongs to
};
FullScreen fullScreen;

}  // namespace

namespace {

// How often a toggle in flight looks whether the window has its new size,
// and how long it may take before it counts as done all the same (a window
// manager that refused, or a window that had that size already).
constexpr int kTogglePollMs = 20;
constexpr int kToggleTimeoutMs = 2000;

// Whether the window has the size the toggle in flight asked for: the size
// of the X server's last word on it, not the one asked.
bool toggleArrived() {
  return glutGet(GLUT_WINDOW_WIDTH) == fullScreen.targetWidth &&
         glutGet(GLUT_WINDOW_HEIGHT) == fullScreen.targetHeight;
}

void watchToggle(int serial);

// Starts one toggle. The size to go back to is recorded only when the
// window is settled at the player's size: on the first press, never when
// an owed toggle goes full screen again right after coming back (the
// window is at the recorded size then, or still on its way to it).
void startToggle(bool recordSize) {
  if (!fullScreen.full) {
    if (recordSize) {
      fullScreen.restoreWidth = glutGet(GLUT_WINDOW_WIDTH);
      fullScreen.restoreHeight = glutGet(GLUT_WINDOW_HEIGHT);
      fullScreen.restoreX = glutGet(GLUT_WINDOW_X);
      fullScreen.restoreY = glutGet(GLUT_WINDOW_Y);
    }
    fullScreen.targetWidth = glutGet(GLUT_SCREEN_WIDTH);
    fullScreen.targetHeight = glutGet(GLUT_SCREEN_HEIGHT);
    fullScreen.byWindowManager = windowManagerFullScreens();
    if (fullScreen.byWindowManager) {
      glutFullScreen();
    } else {
      // No window manager to ask: the window covers the X screen itself.
      glutPositionWindow(0, 0);
      glutReshapeWindow(fullScreen.targetWidth, fullScreen.targetHeight);
    }
  } else {
    if (fullScreen.byWindowManager) {
      glutLeaveFullScreen();
    } else {
      glutPositionWindow(fullScreen.restoreX, fullScreen.restoreY);
    }
    glutReshapeWindow(fullScreen.restoreWidth, fullScreen.restoreHeight);
    fullScreen.targetWidth = fullScreen.restoreWidth;
    fullScreen.targetHeight = fullScreen.restoreHeight;
  }
  fullScreen.full = !fullScreen.full;
  fullScreen.toggling = true;
  fullScreen.toggleDeadline = glutGet(GLUT_ELAPSED_TIME) + kToggleTimeoutMs;
  ++fullScreen.toggleSerial;
  glutTimerFunc(kTogglePollMs, watchToggle, fullScreen.toggleSerial);
}

// The timer of the toggle in flight: when it is done, the owed toggle, if
// any, starts.
void watchToggle(int serial) {
  if (!fullScreen.toggling || serial != fullScreen.toggleSerial) return;
  if (!toggleArrived() && glutGet(GLUT_ELAPSED_TIME) < fullScreen.toggleDeadline) {
    glutTimerFunc(kTogglePollMs, watchToggle, serial);
    return;
  }
  fullScreen.toggling = false;
  if (fullScreen.queued) {
    fullScreen.queued = false;
    startToggle(false);
  }
}

}  // namespace

void toggleFullScreen() {
  if (fullScreen.toggling && !toggleArrived()) {
    fullScreen.queued = !fullScreen.queued;
    return;
  }
  // Settled (its timer may not have run yet): an owed toggle and this press
  // cancel out.
  fullScreen.toggling = false;
  if (fullScreen.queued) {
    fullScreen.queued = false;
    return;
  }
  startToggle(true);
}

bool fullScreenShown() { return fullScreen.full; }

bool fullScreenSettled() { return !fullScreen.toggling && !fullScreen.queued; }
