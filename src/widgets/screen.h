// SPDX-License-Identifier: MIT
// The screen: the game's 640 x 480 picture, kept for the whole run in a
// framebuffer of the game's own. Every routine draws into it and reads
// from it; presenting copies it into the window, scaled to the largest
// size that fits both ways and centred, with black around it. Nothing else
// selects a window buffer or swaps.
//
// Where the driver can flip a framebuffer of the game's own
// (GL_MESA_framebuffer_flip_y), the screen is a texture in the window's own
// layout (blue, green, red, alpha; top row first), so that a present at
// scale 1 is a plain copy; whole scales above 1 are widened on the CPU, a
// band of rows at a time, each band copied the same way. Elsewhere the
// screen is a renderbuffer copied (and flipped) by one blit. Only scales
// that are not whole are smoothed by a filtered blit on both ways.
//
// A present shows the whole screen, unless all that changed since the last
// one is known to the pixel (blocks written or copied into the screen's
// texture, which say where) and the window is at a whole scale and the
// size it had then: only the changed rectangles are copied into the back
// buffer and shown (GLX_MESA_copy_sub_buffer), whatever a swap leaves in
// the back buffer. Everything drawn says only that it changed the screen.
// The rectangles are shown only when the window, asked at that moment,
// still has the size they were placed for (its reshape may still be on its
// way); an X error from a present (a window resized in between all the
// same) is logged in one line and makes the next present whole, instead of
// ending the game.
#ifndef TILORA_WIDGETS_SCREEN_H
#define TILORA_WIDGETS_SCREEN_H

#include <cstdint>

// How the screen is kept and copied into the window (see above).
enum class ScreenWay { kFlippedTexture, kBlit };

struct GlyphCache;  // widgets/draw.h

// A rectangle of the screen: lower-left pixel and size, y upwards.
struct ScreenRect {
  int x;
  int y;
  int width;
  int height;
};

// What changed in the screen since the last present: anywhere (something
// drawn, or not known), or only the pixels of these rectangles (count of
// them; none changed when count is 0).
constexpr int kMaxScreenChanges = 8;
struct ScreenChanges {
  bool anywhere;
  int count;
  ScreenRect rects[kMaxScreenChanges];
};
// Adds the part of the rectangle inside the screen (pure, no GL). Two
// rectangles whose bounding rectangle covers no more pixels than the two
// do are kept as that one; with no room for another, all are kept as
// their bounding rectangle. The rectangles always cover every pixel added.
void addScreenChange(ScreenChanges* changes, ScreenRect rect);

// The GLX call that shows a rectangle of the back buffer, glXCopySubBufferMESA
// (Xlib's display declared here, so that this header needs no X headers;
// a GLX drawable is an X id, an unsigned long).
struct _XDisplay;
using CopySubBuffer = void (*)(_XDisplay* display, unsigned long drawable, int x, int y, int width,
                               int height);

// The X requests of one present: serial numbers from first up to, not
// including, end.
struct PresentRequests {
  unsigned long first;
  unsigned long end;
};

// What the screen module keeps: its framebuffer, the window's size, and
// the size to go back to when full screen ends.
struct ScreenState {
  unsigned int framebuffer;
  unsigned int colour;  // a texture (kFlippedTexture) or a renderbuffer (kBlit)
  ScreenWay way;
  // The screen widened to a whole scale above 1, a band of rows at a time:
  // the band's texture (wideWidth pixels wide, wideBandRows screen rows
  // widened) in a framebuffer of its own, the screen as read for it (640 x
  // 480 BGRA pixels) and the band's widened rows as the texture takes them.
  unsigned int wideFramebuffer;
  unsigned int wideTexture;
  uint32_t* wideScreen;
  uint32_t* wideBand;
  int wideBandRows;
  int wideWidth;
  // A block of bytes on its way into the screen's texture as its pixels
  // (room for the whole screen, BGRA), made at its first use.
  uint32_t* blockPixels;
  // The glyphs of the fonts whose text has been composed in memory, taken
  // from each font at its first such use.
  GlyphCache* glyphs;
  // What changed since the last present; the GLX call that shows part of
  // the back buffer, null where the driver has none; how the last present
  // was made (whole or only the changed rectangles).
  ScreenChanges changes;
  CopySubBuffer copySubBuffer;
  bool lastPresentPartial;
  // The X requests of the last present and of the one before (an error
  // reaches the game after its request, possibly during the next present);
  // whether an X error came from one of them, so that the next present is
  // whole; the X error handler that was there before the screen's own, to
  // which every other error goes (Xlib's type, as a plain function
  // pointer: this header has no X headers).
  PresentRequests presentRequests;
  PresentRequests earlierRequests;
  bool presentRefused;
  void (*otherErrorHandler)();
  int holds;         // SCREEN_HOLD calls not yet released
  bool heldPresent;  // a present asked for while held
  int windowWidth;   // from the reshape callback
  int windowHeight;
  int presentedWidth;  // the window's size at the last present
  int presentedHeight;
  bool full;
  int restoreWidth;  // the window before full screen
  int restoreHeight;
  int restoreX;
  int restoreY;
  bool byWindowManager;  // full screen asked of the window manager
  // A toggle in flight: asked of the X server or the window manager, its
  // window size (target) not there yet. Presses meanwhile are owed toggles,
  // kept as one bit (queued): two presses cancel out.
  bool toggling;
  bool queued;
  int targetWidth;
  int targetHeight;
  int toggleDeadline;  // GLUT's elapsed time after which the toggle counts as done
  int toggleSerial;    // which toggle the timer that watches it belongs to
};
extern ScreenState screenState;

// Where the screen stands in a window of the given size: the lower-left
// corner and size in window pixels (y upwards), and whether the scale is a
// whole number (drawn crisp) or not (smoothed).
struct ScreenPlace {
  int left;
  int bottom;
  int width;
  int height;
  bool whole;
};
ScreenPlace SCREEN_PLACE(int windowWidth, int windowHeight);

// Makes the framebuffer and selects it; call once, after the window is
// created, with the GL context current. Takes the flipped texture where
// the driver offers it, the blit elsewhere; with TILORA_DEBUG=1 in the
// environment it says on standard error which. Returns false when the
// driver has no framebuffer objects.
bool SCREEN_OPEN();
// The same with the way given; false also when the driver cannot flip a
// framebuffer and kFlippedTexture is asked for. Calling it again replaces
// the screen with a new one (of unknown content).
bool SCREEN_OPEN_AS(ScreenWay way);
// Plain unpacking of pixels: rows 4-byte aligned, no row length, skips or
// byte swaps. Callers that must keep the caller's settings push them first.
void SCREEN_PLAIN_UNPACK();
// Plain packing of pixels read back, in the same sense.
void SCREEN_PLAIN_PACK();
void SCREEN_DRAW();     // selects the screen for drawing and reading
void SCREEN_PRESENT();  // copies the screen into the window and shows it
// The same, all of it whatever changed: for a window that lost what it
// showed (exposed).
void SCREEN_PRESENT_WHOLE();
// What drawing tells the screen: the pixels of this rectangle were written
// (and no others), or something was drawn anywhere.
void SCREEN_CHANGED(int x, int y, int width, int height);
void SCREEN_CHANGED_ANYWHERE();
// Holds presents back while a picture of several steps is drawn: each
// SCREEN_PRESENT meanwhile only selects the screen again. The release of
// the last hold makes the one present that was held back, if any.
void SCREEN_HOLD();
void SCREEN_RELEASE();
// The window's new size, from the reshape callback; presents nothing.
void SCREEN_RESHAPE(int width, int height);
// A window point (y counted from the window's top, as GLUT gives it) as a
// point of the screen (y counted from its top); false on the black border.
bool SCREEN_POINT(int windowX, int windowY, int* screenX, int* screenY);
// Full screen, or back to the window's size before. A toggle runs until
// the window has its new size (or for at most 2 s); presses meanwhile are
// carried out after it, so any number of presses ends as their count says
// (full screen when odd), back at the size before the first.
void SCREEN_TOGGLE_FULL();

#endif
