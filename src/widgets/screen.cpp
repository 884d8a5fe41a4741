// SPDX-License-Identifier: MIT
#include "widgets/screen.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "shell/sizes.h"

ScreenState screenState = {
    0,
    0,
    kWindowWidth,
    kWindowHeight,
    kWindowWidth,
    kWindowHeight,
    false,
    kWindowWidth,
    kWindowHeight,
    0,
    0,
    false,
    false,
    false,
    0,
    0,
    0,
    0,
};

ScreenPlace SCREEN_PLACE(int windowWidth, int windowHeight) {
  ScreenPlace place{0, 0, kWindowWidth, kWindowHeight, true};
  if (windowWidth < 1 || windowHeight < 1) return place;
  // In 64 bits: no window size overflows the cross products.
  const long long w = windowWidth;
  const long long h = windowHeight;
  if (w * kWindowHeight <= h * kWindowWidth) {
    place.width = windowWidth;
    place.height = static_cast<int>((w * kWindowHeight + kWindowWidth / 2) / kWindowWidth);
  } else {
    place.height = windowHeight;
    place.width = static_cast<int>((h * kWindowWidth + kWindowHeight / 2) / kWindowHeight);
  }
  if (place.width < 1) place.width = 1;
  if (place.height < 1) place.height = 1;
  place.left = (windowWidth - place.width) / 2;
  place.bottom = (windowHeight - place.height) / 2;
  place.whole =
      place.width % kWindowWidth == 0 && place.height == place.width / kWindowWidth * kWindowHeight;
  return place;
}

bool SCREEN_OPEN() {
  glGenRenderbuffers(1, &screenState.colour);
  glBindRenderbuffer(GL_RENDERBUFFER, screenState.colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWindowWidth, kWindowHeight);
  glGenFramebuffers(1, &screenState.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, screenState.framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                            screenState.colour);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
  glDrawBuffer(GL_COLOR_ATTACHMENT0);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  // The screen's pixels, whatever size the window has.
  glViewport(0, 0, kWindowWidth, kWindowHeight);
  screenState.windowWidth = glutGet(GLUT_WINDOW_WIDTH);
  screenState.windowHeight = glutGet(GLUT_WINDOW_HEIGHT);
  screenState.presentedWidth = screenState.windowWidth;
  screenState.presentedHeight = screenState.windowHeight;
  return true;
}

void SCREEN_DRAW() {
  glBindFramebuffer(GL_FRAMEBUFFER, screenState.framebuffer);
  glDrawBuffer(GL_COLOR_ATTACHMENT0);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
}

namespace {

// One copy of the screen into the window's back buffer, and the swap.
void blitAndSwap() {
  const ScreenPlace place = SCREEN_PLACE(screenState.windowWidth, screenState.windowHeight);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, screenState.framebuffer);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDrawBuffer(GL_BACK);
  // The whole window is drawn at every present: a driver may hand back a
  // back buffer of any content after a swap.
  if (place.width != screenState.windowWidth || place.height != screenState.windowHeight) {
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
  }
  glBlitFramebuffer(0, 0, kWindowWidth, kWindowHeight, place.left, place.bottom,
                    place.left + place.width, place.bottom + place.height, GL_COLOR_BUFFER_BIT,
                    place.whole ? GL_NEAREST : GL_LINEAR);
  glutSwapBuffers();
}

}  // namespace

void SCREEN_PRESENT() {
  blitAndSwap();
  if (screenState.windowWidth != screenState.presentedWidth ||
      screenState.windowHeight != screenState.presentedHeight) {
    // The first present after a resize may have gone into window buffers of
    // the size before (a driver takes the new size at the next swap, when
    // anything was drawn into the window since the last one): once more,
    // into buffers of the new size.
    blitAndSwap();
    screenState.presentedWidth = screenState.windowWidth;
    screenState.presentedHeight = screenState.windowHeight;
  }
  SCREEN_DRAW();
}

void SCREEN_RESHAPE(int width, int height) {
  screenState.windowWidth = width;
  screenState.windowHeight = height;
}

bool SCREEN_POINT(int windowX, int windowY, int* screenX, int* screenY) {
  const ScreenPlace place = SCREEN_PLACE(screenState.windowWidth, screenState.windowHeight);
  const int top = screenState.windowHeight - (place.bottom + place.height);
  const long long dx = static_cast<long long>(windowX) - place.left;
  const long long dy = static_cast<long long>(windowY) - top;
  if (dx < 0 || dy < 0 || dx >= place.width || dy >= place.height) return false;
  // The screen pixel whose area holds the window pixel's centre.
  *screenX = static_cast<int>((2 * dx + 1) * kWindowWidth / (2LL * place.width));
  *screenY = static_cast<int>((2 * dy + 1) * kWindowHeight / (2LL * place.height));
  return true;
}

namespace {

// Whether a window manager runs that makes windows full screen when asked
// (it lists _NET_WM_STATE_FULLSCREEN among what it supports). GLUT asks only
// such a one; without it nothing would happen.
bool windowManagerFullScreens() {
  Display* display = glXGetCurrentDisplay();
  if (display == nullptr) return false;
  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
  const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
  if (supported == None || fullScreen == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM,
                         &type, &format, &count, &after, &data) == Success &&
      data != nullptr && type == XA_ATOM && format == 32) {
    const Atom* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == fullScreen;
  }
  if (data != nullptr) XFree(data);
  return found;
}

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
  return glutGet(GLUT_WINDOW_WIDTH) == screenState.targetWidth &&
         glutGet(GLUT_WINDOW_HEIGHT) == screenState.targetHeight;
}

void watchToggle(int serial);

// Starts one toggle. The size to go back to is recorded only when the
// window is settled at the player's size: on the first press, never when
// an owed toggle goes full screen again right after coming back (the
// window is at the recorded size then, or still on its way to it).
void startToggle(bool recordSize) {
  if (!screenState.full) {
    if (recordSize) {
      screenState.restoreWidth = glutGet(GLUT_WINDOW_WIDTH);
      screenState.restoreHeight = glutGet(GLUT_WINDOW_HEIGHT);
      screenState.restoreX = glutGet(GLUT_WINDOW_X);
      screenState.restoreY = glutGet(GLUT_WINDOW_Y);
    }
    screenState.targetWidth = glutGet(GLUT_SCREEN_WIDTH);
    screenState.targetHeight = glutGet(GLUT_SCREEN_HEIGHT);
    screenState.byWindowManager = windowManagerFullScreens();
    if (screenState.byWindowManager) {
      glutFullScreen();
    } else {
      // No window manager to ask: the window covers the X screen itself.
      glutPositionWindow(0, 0);
      glutReshapeWindow(screenState.targetWidth, screenState.targetHeight);
    }
  } else {
    if (screenState.byWindowManager) {
      glutLeaveFullScreen();
    } else {
      glutPositionWindow(screenState.restoreX, screenState.restoreY);
    }
    glutReshapeWindow(screenState.restoreWidth, screenState.restoreHeight);
    screenState.targetWidth = screenState.restoreWidth;
    screenState.targetHeight = screenState.restoreHeight;
  }
  screenState.full = !screenState.full;
  screenState.toggling = true;
  screenState.toggleDeadline = glutGet(GLUT_ELAPSED_TIME) + kToggleTimeoutMs;
  ++screenState.toggleSerial;
  glutTimerFunc(kTogglePollMs, watchToggle, screenState.toggleSerial);
}

// The timer of the toggle in flight: when it is done, the owed toggle, if
// any, starts.
void watchToggle(int serial) {
  if (!screenState.toggling || serial != screenState.toggleSerial) return;
  if (!toggleArrived() && glutGet(GLUT_ELAPSED_TIME) < screenState.toggleDeadline) {
    glutTimerFunc(kTogglePollMs, watchToggle, serial);
    return;
  }
  screenState.toggling = false;
  if (screenState.queued) {
    screenState.queued = false;
    startToggle(false);
  }
}

}  // namespace

void SCREEN_TOGGLE_FULL() {
  if (screenState.toggling && !toggleArrived()) {
    screenState.queued = !screenState.queued;
    return;
  }
  // Settled (its timer may not have run yet): an owed toggle and this press
  // cancel out.
  screenState.toggling = false;
  if (screenState.queued) {
    screenState.queued = false;
    return;
  }
  startToggle(true);
}
