// SPDX-License-Identifier: MIT
// The GL state the widgets change for a while (GL's own types spelt as
// the C types they are, so that this header needs no GL header): each guard sets what its
// scope needs when it is made and gives back what it found when it goes,
// so that no caller's settings are lost. Pixel transfer (the colour
// mapping) and pixel storage are set here and nowhere else; the one piece
// of such state that the game leaves behind on purpose, the byte packing
// of its pixel transfers after a press, is set by leaveBytePacking.
#ifndef TILORA_WIDGETS_GL_STATE_H
#define TILORA_WIDGETS_GL_STATE_H

// Which way pixels travel: packed (read back) or unpacked (drawn, or
// handed to a texture).
enum class PixelWay { kPack, kUnpack, kBoth };

// Pixel storage plain for its scope: rows 4-byte aligned, no row length,
// skips or byte swaps, for the given way (the whole client pixel store is
// pushed and popped).
class PlainPixelStore {
 public:
  explicit PlainPixelStore(PixelWay way);
  ~PlainPixelStore();
  PlainPixelStore(const PlainPixelStore&) = delete;
  PlainPixelStore& operator=(const PlainPixelStore&) = delete;
};

// One pixel alignment (GL_PACK_ALIGNMENT or GL_UNPACK_ALIGNMENT) for its
// scope.
class PixelAlignment {
 public:
  PixelAlignment(unsigned int name, int alignment);
  ~PixelAlignment();
  PixelAlignment(const PixelAlignment&) = delete;
  PixelAlignment& operator=(const PixelAlignment&) = delete;

 private:
  unsigned int name_;
  int saved_ = 4;
};

// The rows of a block drawn from a larger one, for its scope: the row
// length (0: as wide as the block) and the pixels and rows skipped.
class UnpackRows {
 public:
  UnpackRows(int rowLength, int skipPixels, int skipRows);
  ~UnpackRows();
  UnpackRows(const UnpackRows&) = delete;
  UnpackRows& operator=(const UnpackRows&) = delete;

 private:
  int rowLength_ = 0;
  int skipPixels_ = 0;
  int skipRows_ = 0;
};

// Colour mapping off for its scope: pixels drawn and read keep their bytes.
class ColourMappingOff {
 public:
  ColourMappingOff();
  ~ColourMappingOff();
  ColourMappingOff(const ColourMappingOff&) = delete;
  ColourMappingOff& operator=(const ColourMappingOff&) = delete;

 private:
  int saved_ = 0;
};

// No pixel buffer bound for its scope, the given way: pixel transfers then
// take and give client memory.
class PixelBuffersUnbound {
 public:
  explicit PixelBuffersUnbound(PixelWay way);
  ~PixelBuffersUnbound();
  PixelBuffersUnbound(const PixelBuffersUnbound&) = delete;
  PixelBuffersUnbound& operator=(const PixelBuffersUnbound&) = delete;

 private:
  PixelWay way_;
  int pack_ = 0;
  int unpack_ = 0;
};

// The clear colour for its scope.
class ClearColour {
 public:
  ClearColour(float red, float green, float blue, float alpha);
  ~ClearColour();
  ClearColour(const ClearColour&) = delete;
  ClearColour& operator=(const ClearColour&) = delete;

 private:
  float saved_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// A 2D texture bound for its scope.
class TextureBound {
 public:
  explicit TextureBound(unsigned int texture);
  ~TextureBound();
  TextureBound(const TextureBound&) = delete;
  TextureBound& operator=(const TextureBound&) = delete;

 private:
  int saved_ = 0;
};

// The polygon mode of both faces for its scope; each face gets back its
// own.
class PolygonMode {
 public:
  explicit PolygonMode(unsigned int mode);
  ~PolygonMode();
  PolygonMode(const PolygonMode&) = delete;
  PolygonMode& operator=(const PolygonMode&) = delete;

 private:
  int saved_[2] = {0, 0};
};

// Both pixel alignments at 1, left so for every pixel transfer after it:
// a press does this, and the thumbnail's 270-byte rows rely on it.
void leaveBytePacking();

#endif
