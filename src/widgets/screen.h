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

#include "widgets/screen_changes.h"

// How the screen is kept and copied into the window (see above).
enum class ScreenWay { kFlippedTexture, kBlit };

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

// What the screen keeps of X errors from its presents: the X requests of
// the last present and of the one before (an error reaches the game after
// its request, possibly during the next present); whether an X error came
// from one of them, so that the next present is whole; the X error handler
// that was there before the screen's own, to which every other error goes
// (Xlib's type, as a plain function pointer: this header has no X headers).
struct PresentErrorWatch {
  PresentRequests presentRequests;
  PresentRequests earlierRequests;
  bool presentRefused;
  void (*otherErrorHandler)();
};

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
// How the screen is kept: its way, the framebuffer drawn into, and its
// colour (the texture of kFlippedTexture, the renderbuffer of kBlit).
ScreenWay screenWay();
unsigned int screenFramebuffer();
unsigned int screenColour();
// Whether presents are held back (SCREEN_HOLD not yet released).
bool screenHeld();
// What changed since the last present, and whether the last present showed
// only the changed rectangles.
const ScreenChanges& screenChanges();
bool screenLastPresentPartial();
// The GLX call that shows part of the back buffer (null where the driver
// has none), and its replacement (a caller that counts what is shown).
CopySubBuffer screenCopySubBuffer();
void setScreenCopySubBuffer(CopySubBuffer copySubBuffer);
// The window's width as the last reshape gave it.
int screenReshapedWidth();
// The screen's watch over X errors from its presents (tests set its
// requests and handler to see how an error is taken).
PresentErrorWatch& screenPresentErrors();

#endif
