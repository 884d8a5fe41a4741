// SPDX-License-Identifier: MIT
#include "widgets/screen.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "shell/sizes.h"
#include "widgets/gl_state.h"

namespace {

// What the screen module keeps: its framebuffer, the window's size, the
// widened bands and what changed since the last present.
struct ScreenState {
  unsigned int framebuffer = 0;
  unsigned int colour = 0;  // a texture (kFlippedTexture) or a renderbuffer (kBlit)
  ScreenWay way = ScreenWay::kBlit;
  // The screen widened to a whole scale above 1, a band of rows at a time:
  // the band's texture (wideWidth pixels wide, wideBandRows screen rows
  // widened) in a framebuffer of its own, the screen as read for it (640 x
  // 480 BGRA pixels) and the band's widened rows as the texture takes them.
  unsigned int wideFramebuffer = 0;
  unsigned int wideTexture = 0;
  uint32_t* wideScreen = nullptr;
  uint32_t* wideBand = nullptr;
  int wideBandRows = 0;
  int wideWidth = 0;
  // What changed since the last present; the GLX call that shows part of
  // the back buffer, null where the driver has none; how the last present
  // was made (whole or only the changed rectangles).
  ScreenChanges changes = {true, 0, {}};
  CopySubBuffer copySubBuffer = nullptr;
  bool lastPresentPartial = false;
  // X errors from the presents' own requests (screen.h).
  PresentErrorWatch errors = {{0, 0}, {0, 0}, false, nullptr};
  int holds = 0;                   // SCREEN_HOLD calls not yet released
  bool heldPresent = false;        // a present asked for while held
  int windowWidth = kWindowWidth;  // from the reshape callback
  int windowHeight = kWindowHeight;
  int presentedWidth = kWindowWidth;  // the window's size at the last present
  int presentedHeight = kWindowHeight;
};
ScreenState screenState;

}  // namespace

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

namespace {

bool hasExtension(const char* name) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const GLubyte* extension = glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i));
    if (extension != nullptr && strcmp(reinterpret_cast<const char*>(extension), name) == 0) {
      return true;
    }
  }
  return false;
}

// Whether a list of names apart by spaces (an extension string) holds name.
bool listed(const char* list, const char* name) {
  const size_t length = strlen(name);
  for (const char* at = list; at != nullptr && *at != '\0';) {
    const char* end = strchr(at, ' ');
    const size_t word = end != nullptr ? static_cast<size_t>(end - at) : strlen(at);
    if (word == length && strncmp(at, name, length) == 0) return true;
    at = end != nullptr ? end + 1 : nullptr;
  }
  return false;
}

// The GLX call that shows a rectangle of the back buffer, where client
// and X server both offer it.
CopySubBuffer findCopySubBuffer() {
  Display* display = glXGetCurrentDisplay();
  if (display == nullptr) return nullptr;
  if (!listed(glXQueryExtensionsString(display, DefaultScreen(display)),
              "GLX_MESA_copy_sub_buffer")) {
    return nullptr;
  }
  static_assert(std::is_same<GLXDrawable, unsigned long>::value, "a GLX drawable is an X id");
  return reinterpret_cast<CopySubBuffer>(
      glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
}

bool debugging() {
  const char* debug = getenv("TILORA_DEBUG");
  return debug != nullptr && strcmp(debug, "1") == 0;
}

// A texture in the window's layout: blue, green, red, alpha. On Mesa only
// the unsized format given BGRA bytes gets it; the sized ones come out red
// first, which no copy into the window can take as is.
unsigned int makeBgraTexture(int width, int height) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

// A framebuffer around a texture, flipped as the window is: its top row
// first in memory, so that copies between the two need no flip.
unsigned int makeFlippedFramebuffer(unsigned int texture) {
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  glFramebufferParameteri(GL_FRAMEBUFFER, GL_FRAMEBUFFER_FLIP_Y_MESA, GL_TRUE);
  return framebuffer;
}

// The requests of a present that begins now, on the display: all from the
// next one on, until it ends (none without a display).
PresentRequests presentBegins(Display* display) {
  if (display == nullptr) return {0, 0};
  return {NextRequest(display), ~0ul};
}

// The same when it has ended.
PresentRequests presentEnded(Display* display, PresentRequests requests) {
  if (display == nullptr) return {0, 0};
  return {requests.first, NextRequest(display)};
}

bool within(const PresentRequests& requests, unsigned long serial) {
  return serial >= requests.first && serial < requests.end;
}

// Xlib's handler of X errors while the screen is open. An error from a
// request of a present (the window's buffer taken at another size than
// the rectangles copied out of it, for a window resized since it was
// asked) costs one picture, not the game: it is logged in one line and
// the next present shows the whole screen. Every other error goes on to
// the handler that was there before (Xlib's own ends the program), so
// that faults elsewhere are not hidden.
int presentErrorHandler(Display* display, XErrorEvent* error) {
  PresentErrorWatch& errors = screenState.errors;
  if (within(errors.presentRequests, error->serial) ||
      within(errors.earlierRequests, error->serial)) {
    char text[120];
    XGetErrorText(display, error->error_code, text, sizeof text);
    fprintf(stderr,
            "tilora: the X server refused a present (%s, request %d.%d); showing the "
            "whole screen next\n",
            text, error->request_code, error->minor_code);
    errors.presentRefused = true;
    return 0;
  }
  const XErrorHandler other = reinterpret_cast<XErrorHandler>(errors.otherErrorHandler);
  if (other != nullptr) return other(display, error);
  exit(1);  // as Xlib's own (which it always hands back: never here)
}

// Puts presentErrorHandler in place, once.
void watchPresentErrors() {
  if (screenState.errors.otherErrorHandler != nullptr) return;
  screenState.errors.otherErrorHandler =
      reinterpret_cast<void (*)()>(XSetErrorHandler(presentErrorHandler));
}

void forgetWide() {
  glDeleteFramebuffers(1, &screenState.wideFramebuffer);
  glDeleteTextures(1, &screenState.wideTexture);
  screenState.wideFramebuffer = screenState.wideTexture = 0;
  free(screenState.wideScreen);
  free(screenState.wideBand);
  screenState.wideScreen = screenState.wideBand = nullptr;
  screenState.wideBandRows = 0;
  screenState.wideWidth = 0;
}

void forgetScreen() {
  forgetWide();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &screenState.framebuffer);
  if (screenState.way == ScreenWay::kFlippedTexture) {
    glDeleteTextures(1, &screenState.colour);
  } else {
    glDeleteRenderbuffers(1, &screenState.colour);
  }
  screenState.framebuffer = screenState.colour = 0;
}

}  // namespace

bool SCREEN_OPEN() {
  const bool flip = hasExtension("GL_MESA_framebuffer_flip_y");
  const bool opened = SCREEN_OPEN_AS(flip ? ScreenWay::kFlippedTexture : ScreenWay::kBlit);
  if (opened && debugging()) {
    fprintf(stderr, "%s\n",
            flip ? "tilora: the screen is a flipped BGRA texture (GL_MESA_framebuffer_flip_y); "
                   "presents copy it, whole scales widened on the CPU"
                 : "tilora: the screen is an RGBA renderbuffer (no GL_MESA_framebuffer_flip_y); "
                   "presents blit it");
    fprintf(stderr, "%s\n",
            screenState.copySubBuffer != nullptr
                ? "tilora: presents at whole scales show only what changed where that is known "
                  "(GLX_MESA_copy_sub_buffer)"
                : "tilora: every present shows the whole screen (no GLX_MESA_copy_sub_buffer)");
  }
  return opened;
}

bool SCREEN_OPEN_AS(ScreenWay way) {
  if (way == ScreenWay::kFlippedTexture && !hasExtension("GL_MESA_framebuffer_flip_y")) {
    return false;
  }
  forgetScreen();
  screenState.way = way;
  screenState.changes.anywhere = true;  // a new screen, of unknown content
  screenState.copySubBuffer = findCopySubBuffer();
  watchPresentErrors();
  if (way == ScreenWay::kFlippedTexture) {
    screenState.colour = makeBgraTexture(kWindowWidth, kWindowHeight);
    screenState.framebuffer = makeFlippedFramebuffer(screenState.colour);
  } else {
    glGenRenderbuffers(1, &screenState.colour);
    glBindRenderbuffer(GL_RENDERBUFFER, screenState.colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWindowWidth, kWindowHeight);
    glGenFramebuffers(1, &screenState.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, screenState.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              screenState.colour);
  }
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

// One row of `from` (`width` pixels) widened into `scale` rows of `to`,
// `rowPixels` apart: each pixel as a `scale` x `scale` block.
void widenRow(const uint32_t* from, int width, int scale, uint32_t* to, size_t rowPixels) {
#if defined(__SSE2__)
  if (scale == 2 && width % 4 == 0 && reinterpret_cast<uintptr_t>(to) % 16 == 0 &&
      rowPixels % 4 == 0) {
    // Four pixels become two 16-byte pairs of pairs, written to both rows.
    // Plain stores: the rows stay in the cache for the texture, which
    // takes them right after.
    __m128i* upper = reinterpret_cast<__m128i*>(to);
    __m128i* lower = reinterpret_cast<__m128i*>(to + rowPixels);
    for (int x = 0; x < width; x += 4) {
      const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
      const __m128i left = _mm_unpacklo_epi32(four, four);
      const __m128i right = _mm_unpackhi_epi32(four, four);
      _mm_store_si128(upper++, left);
      _mm_store_si128(upper++, right);
      _mm_store_si128(lower++, left);
      _mm_store_si128(lower++, right);
    }
    return;
  }
#endif
  uint32_t* row = to;
  for (int x = 0; x < width; ++x) {
    for (int i = 0; i < scale; ++i) *row++ = from[x];
  }
  const size_t bytes = static_cast<size_t>(width) * scale * sizeof *to;
  for (int i = 1; i < scale; ++i) memcpy(to + rowPixels * i, to, bytes);
}

// How many bytes of widened rows make one band: few enough that they are
// still in the cache when the band's texture takes them, and the band's
// texture when the copy into the window reads it.
constexpr size_t kWideBandBytes = 128 * 1024;

// The band texture for the given scale, made anew when the scale changed;
// false when the driver cannot make one that wide (the screen is then
// blitted, scaled, instead).
bool keepWide(int scale) {
  const int width = kWindowWidth * scale;
  if (screenState.wideWidth == width) return true;
  forgetWide();
  const size_t groupBytes = static_cast<size_t>(width) * 4 * scale;  // one screen row widened
  const size_t bandRows = groupBytes >= kWideBandBytes ? 1 : kWideBandBytes / groupBytes;
  const int rows = static_cast<int>(bandRows < kWindowHeight ? bandRows : kWindowHeight);
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  if (width > largest || rows * scale > largest) return false;
  screenState.wideTexture = makeBgraTexture(width, rows * scale);
  screenState.wideFramebuffer = makeFlippedFramebuffer(screenState.wideTexture);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  SCREEN_DRAW();
  screenState.wideScreen = static_cast<uint32_t*>(
      aligned_alloc(16, static_cast<size_t>(kWindowWidth) * kWindowHeight * 4));
  screenState.wideBand = static_cast<uint32_t*>(aligned_alloc(16, groupBytes * rows));
  if (!complete || glGetError() == GL_OUT_OF_MEMORY || screenState.wideScreen == nullptr ||
      screenState.wideBand == nullptr) {
    forgetWide();
    return false;
  }
  screenState.wideBandRows = rows;
  screenState.wideWidth = width;
  return true;
}

// The screen widened `scale` times into the window's back buffer at
// `place`: read as it lies (BGRA, bottom row first), then, a band of rows
// at a time from the top, each row widened and repeated into the band
// (top row first, as the flipped framebuffer keeps it), the band handed to
// its texture and copied 1:1 into the window, all while it is still in
// the cache. False when there is no band texture for that scale.
bool copyWide(int scale, const ScreenPlace& place) {
  if (!keepWide(scale)) return false;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);  // making the band's framebuffer bound others
  glDrawBuffer(GL_BACK);
  const int width = kWindowWidth * scale;
  const size_t wideRowPixels = static_cast<size_t>(width);
  const int bandHeight = screenState.wideBandRows * scale;

  const PlainPixelStore store(PixelWay::kBoth);
  const ColourMappingOff mapping;
  const PixelBuffersUnbound buffers(PixelWay::kBoth);

  glBindFramebuffer(GL_READ_FRAMEBUFFER, screenState.framebuffer);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  glReadPixels(0, 0, kWindowWidth, kWindowHeight, GL_BGRA, GL_UNSIGNED_BYTE,
               screenState.wideScreen);
  const uint32_t* screen = screenState.wideScreen;

  glBindFramebuffer(GL_READ_FRAMEBUFFER, screenState.wideFramebuffer);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  glBindTexture(GL_TEXTURE_2D, screenState.wideTexture);
  const int top = place.bottom + place.height;  // the window row above the screen
  for (int first = 0; first < kWindowHeight; first += screenState.wideBandRows) {
    const int rows = first + screenState.wideBandRows <= kWindowHeight ? screenState.wideBandRows
                                                                       : kWindowHeight - first;
    for (int k = 0; k < rows; ++k) {
      // Screen row `first + k` from the top is row 479 - (first + k) from
      // the bottom, as read.
      const int fromBottom = kWindowHeight - 1 - (first + k);
      widenRow(screen + static_cast<size_t>(kWindowWidth) * fromBottom, kWindowWidth, scale,
               screenState.wideBand + wideRowPixels * scale * k, wideRowPixels);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, rows * scale, GL_BGRA, GL_UNSIGNED_BYTE,
                    screenState.wideBand);
    // The band's rows are the texture's first, the top of its flipped
    // framebuffer.
    const int windowTop = top - first * scale;
    glBlitFramebuffer(0, bandHeight - rows * scale, width, bandHeight, place.left,
                      windowTop - rows * scale, place.left + width, windowTop, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  return true;
}

// A rectangle of the screen widened `scale` times into the window's back
// buffer (the draw framebuffer), its lower-left pixel at window pixel
// (x, y): read as it lies, then a band of rows at a time from its top,
// widened into the band texture and copied 1:1, as copyWide does for the
// whole screen. Leaves the screen bound for reading, the window for
// drawing.
void copyWideRect(const ScreenRect& r, int scale, int x, int y) {
  const PlainPixelStore store(PixelWay::kBoth);
  const ColourMappingOff mapping;
  const PixelBuffersUnbound buffers(PixelWay::kBoth);
  glReadPixels(r.x, r.y, r.width, r.height, GL_BGRA, GL_UNSIGNED_BYTE, screenState.wideScreen);
  const int width = r.width * scale;
  const size_t wideRowPixels = static_cast<size_t>(width);
  const int bandHeight = screenState.wideBandRows * scale;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, screenState.wideFramebuffer);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  glBindTexture(GL_TEXTURE_2D, screenState.wideTexture);
  const int top = y + r.height * scale;  // the window row above the rectangle
  for (int first = 0; first < r.height; first += screenState.wideBandRows) {
    const int rows =
        first + screenState.wideBandRows <= r.height ? screenState.wideBandRows : r.height - first;
    for (int k = 0; k < rows; ++k) {
      const int fromBottom = r.height - 1 - (first + k);
      widenRow(screenState.wideScreen + static_cast<size_t>(r.width) * fromBottom, r.width, scale,
               screenState.wideBand + wideRowPixels * scale * k, wideRowPixels);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, rows * scale, GL_BGRA, GL_UNSIGNED_BYTE,
                    screenState.wideBand);
    const int windowTop = top - first * scale;
    glBlitFramebuffer(0, bandHeight - rows * scale, width, bandHeight, x, windowTop - rows * scale,
                      x + width, windowTop, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, screenState.framebuffer);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
}

// One copy of the screen into the window's back buffer, and the swap.
void copyAndSwap() {
  const ScreenPlace place = SCREEN_PLACE(screenState.windowWidth, screenState.windowHeight);
  const int scale = place.whole ? place.width / kWindowWidth : 0;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDrawBuffer(GL_BACK);
  // The whole window is drawn at every present: a driver may hand back a
  // back buffer of any content after a swap.
  if (place.width != screenState.windowWidth || place.height != screenState.windowHeight) {
    const ClearColour black(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // A blit that scales is drawn through the rasteriser; a 1:1 copy between
  // framebuffers of one layout is a memory copy.
  if (screenState.way != ScreenWay::kFlippedTexture || scale <= 1 || !copyWide(scale, place)) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screenState.framebuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glBlitFramebuffer(0, 0, kWindowWidth, kWindowHeight, place.left, place.bottom,
                      place.left + place.width, place.bottom + place.height, GL_COLOR_BUFFER_BIT,
                      place.whole ? GL_NEAREST : GL_LINEAR);
  }
  glutSwapBuffers();
}

// Whether the drawable has this size, as the X server answers now.
bool drawableSized(Display* display, GLXDrawable drawable, int width, int height) {
  Window root = None;
  int x = 0;
  int y = 0;
  unsigned int drawableWidth = 0;
  unsigned int drawableHeight = 0;
  unsigned int border = 0;
  unsigned int depth = 0;
  if (XGetGeometry(display, drawable, &root, &x, &y, &drawableWidth, &drawableHeight, &border,
                   &depth) == 0) {
    return false;
  }
  return static_cast<long long>(drawableWidth) == width &&
         static_cast<long long>(drawableHeight) == height;
}

// Only the changed rectangles copied into the back buffer and shown, where
// all that changed since the last present is known and the window shows
// that present as it was: at a whole scale (each screen pixel a block of
// window pixels, so that a rectangle's copy is the whole copy's part) and
// the same size. The rest of the back buffer is not shown, so whatever a
// swap left there does not matter. False, with nothing done, elsewhere.
bool showChanged() {
  const ScreenChanges& changes = screenState.changes;
  if (changes.anywhere || changes.count == 0 || screenState.copySubBuffer == nullptr ||
      screenState.windowWidth != screenState.presentedWidth ||
      screenState.windowHeight != screenState.presentedHeight) {
    return false;
  }
  const ScreenPlace place = SCREEN_PLACE(screenState.windowWidth, screenState.windowHeight);
  Display* display = glXGetCurrentDisplay();
  const GLXDrawable drawable = glXGetCurrentDrawable();
  if (!place.whole || display == nullptr || drawable == None) return false;
  const int scale = place.width / kWindowWidth;
  // Above scale 1 each rectangle widened on the CPU, as the whole screen's
  // copy widens it, where the band texture can be had: a blit that scales
  // goes through the rasteriser, which costs more than the widening.
  const bool widened =
      scale > 1 && screenState.way == ScreenWay::kFlippedTexture && keepWide(scale);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDrawBuffer(GL_BACK);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, screenState.framebuffer);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  // At scale 1 a memory copy; above it each pixel's block, as the whole
  // screen's copy widens it.
  for (int i = 0; i < changes.count; ++i) {
    const ScreenRect& r = changes.rects[i];
    const int x = place.left + r.x * scale;
    const int y = place.bottom + r.y * scale;
    if (widened) {
      copyWideRect(r, scale, x, y);
      continue;
    }
    glBlitFramebuffer(r.x, r.y, r.x + r.width, r.y + r.height, x, y, x + r.width * scale,
                      y + r.height * scale, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  // The window's buffer has the window's size as the X server has it now,
  // which may not be the size of the last reshape yet (a reshape comes in
  // after the keys and clicks queued before it): rectangles placed for
  // another size may lie outside it.
  if (!drawableSized(display, drawable, screenState.windowWidth, screenState.windowHeight)) {
    return false;
  }
  for (int i = 0; i < changes.count && !screenState.errors.presentRefused; ++i) {
    const ScreenRect& r = changes.rects[i];
    screenState.copySubBuffer(display, drawable, place.left + r.x * scale,
                              place.bottom + r.y * scale, r.width * scale, r.height * scale);
  }
  return true;
}

}  // namespace

void SCREEN_PRESENT() {
  if (screenState.holds > 0) {
    screenState.heldPresent = true;
    SCREEN_DRAW();
    return;
  }
  Display* display = glXGetCurrentDisplay();
  PresentErrorWatch& errors = screenState.errors;
  errors.earlierRequests = errors.presentRequests;
  errors.presentRequests = presentBegins(display);
  // A present refused since the last whole one (or refused midway): the
  // window may show anything, so all of it.
  screenState.lastPresentPartial = !errors.presentRefused && showChanged();
  if (errors.presentRefused) screenState.lastPresentPartial = false;
  if (!screenState.lastPresentPartial) {
    errors.presentRefused = false;
    copyAndSwap();
    if (screenState.windowWidth != screenState.presentedWidth ||
        screenState.windowHeight != screenState.presentedHeight) {
      // The first present after a resize may have gone into window buffers
      // of the size before (a driver takes the new size at the next swap,
      // when anything was drawn into the window since the last one): once
      // more, into buffers of the new size.
      copyAndSwap();
      screenState.presentedWidth = screenState.windowWidth;
      screenState.presentedHeight = screenState.windowHeight;
    }
  }
  errors.presentRequests = presentEnded(display, errors.presentRequests);
  screenState.changes.anywhere = false;
  screenState.changes.count = 0;
  SCREEN_DRAW();
}

void SCREEN_PRESENT_WHOLE() {
  SCREEN_CHANGED_ANYWHERE();
  SCREEN_PRESENT();
}

void SCREEN_CHANGED(int x, int y, int width, int height) {
  addScreenChange(&screenState.changes, {x, y, width, height});
}

void SCREEN_CHANGED_ANYWHERE() { screenState.changes.anywhere = true; }

void SCREEN_HOLD() { ++screenState.holds; }

void SCREEN_RELEASE() {
  if (screenState.holds == 0) return;
  if (--screenState.holds > 0 || !screenState.heldPresent) return;
  screenState.heldPresent = false;
  SCREEN_PRESENT();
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

ScreenWay screenWay() { return screenState.way; }

unsigned int screenFramebuffer() { return screenState.framebuffer; }

unsigned int screenColour() { return screenState.colour; }

bool screenHeld() { return screenState.holds > 0; }

const ScreenChanges& screenChanges() { return screenState.changes; }

bool screenLastPresentPartial() { return screenState.lastPresentPartial; }

CopySubBuffer screenCopySubBuffer() { return screenState.copySubBuffer; }

void setScreenCopySubBuffer(CopySubBuffer copySubBuffer) {
  screenState.copySubBuffer = copySubBuffer;
}

int screenReshapedWidth() { return screenState.windowWidth; }

PresentErrorWatch& screenPresentErrors() { return screenState.errors; }
