// SPDX-License-Identifier: MIT
// Blocks of pixels written straight into the screen's texture, where the
// screen is the flipped texture: the pixels glDrawPixels would light, as a
// memory copy that no rasteriser touches. The drawing primitives take this
// way where it gives the same pixels, and draw elsewhere.
#ifndef TILORA_WIDGETS_TEXTURE_WRITER_H
#define TILORA_WIDGETS_TEXTURE_WRITER_H

#include <cstdint>

// Whether a block drawn at the current raster position reaches the screen
// as its bytes alone: one pixel to a pixel, no fragment operation that
// would change or drop any of them.
bool drawnAsBytes();

// The window position the current raster position stands at, when it is
// valid and lies within a rounding error of a pixel corner.
bool rasterCorner(int* x, int* y);

// The screen-sized buffer in which pixels are made ready for the screen's
// texture, made at its first use; null without the memory for it.
uint32_t* screenBlockPixels();

// Writes width x height BGRA pixels, rows top first, into the screen's
// texture with their lower-left pixel at screen pixel (x, y), and tells
// the screen which pixels changed. The caller's pixel store settings and
// bound texture are kept.
void writeIntoScreen(int x, int y, int width, int height, const uint32_t* bgra);

// The RGB block (width x height at (skipX, skipY) of rows rowPixels wide)
// written into the screen's texture as the pixels glDrawPixels would have
// drawn at the current raster position (those inside the screen) and
// nothing else; topFirst when the block's rows come top row first. False,
// with nothing written, where the screen is not such a texture, the block
// is small enough to draw, or it would not reach the screen as its bytes
// alone.
bool copyIntoScreen(int width, int height, const unsigned char* rgb, int rowPixels, int skipX,
                    int skipY, bool topFirst);

// The same whatever the block's size: false, with nothing written, only
// where the screen is not such a texture or the block would not reach it
// as its bytes alone.
bool copyAnyIntoScreen(int width, int height, const unsigned char* rgb, int rowPixels, int skipX,
                       int skipY, bool topFirst);

#endif
