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
#ifndef TILORA_WIDGETS_SCREEN_H
#define TILORA_WIDGETS_SCREEN_H

#include <cstdint>

// How the screen is kept and copied into the window (see above).
enum class ScreenWay { kFlippedTexture, kBlit };

struct GlyphCache;  // widgets/draw.h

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
