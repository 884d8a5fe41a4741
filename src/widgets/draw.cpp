// SPDX-License-Identifier: MIT
#include "widgets/draw.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glut.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "shell/sizes.h"
#include "widgets/screen.h"

namespace {

// Pixel transfer and storage as the blocks need them: colour mapping off,
// rows packed; what was set before comes back when the block is done.
class PixelState {
 public:
  explicit PixelState(GLenum alignmentName) : alignmentName_(alignmentName) {
    glGetIntegerv(GL_MAP_COLOR, &mapColor_);
    glGetIntegerv(alignmentName_, &alignment_);
    glPixelTransferi(GL_MAP_COLOR, 0);
    glPixelStorei(alignmentName_, 1);
  }
  ~PixelState() {
    glPixelStorei(alignmentName_, alignment_);
    glPixelTransferi(GL_MAP_COLOR, mapColor_);
  }
  PixelState(const PixelState&) = delete;
  PixelState& operator=(const PixelState&) = delete;

 private:
  GLenum alignmentName_;
  GLint mapColor_ = 0;
  GLint alignment_ = 4;
};

// The current colour, given to each vertex of a primitive as its own.
// Mesa's immediate mode makes a colour part of every vertex once it
// changes between primitives that have not yet been handed to the driver,
// and takes it as a constant otherwise: two vertex layouts, and a software
// renderer builds (compiles) its drawing code for each. With the colour
// always in the vertices, every flat primitive (fills, outlines, lines,
// bevels) has the one layout. For the game's colour levels (0, 0.4, 0.5,
// 0.6, 0.8 and 1) the bytes are the same either way; a level between two
// bytes may round the other way.
class CurrentColour {
 public:
  CurrentColour() { glGetFloatv(GL_CURRENT_COLOR, rgba_); }
  void give() const { glColor4fv(rgba_); }

 private:
  GLfloat rgba_[4] = {0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace

void fillRect(int left, int bottom, int right, int top) {
  SCREEN_DRAW();
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  const CurrentColour colour;
  glBegin(GL_QUADS);
  colour.give();
  glVertex2i(left, top);
  glVertex2i(right, top);
  glVertex2i(right, bottom);
  glVertex2i(left, bottom);
  glEnd();
}

void outlineRect(int left, int bottom, int right, int top) {
  GLint modes[2] = {GL_FILL, GL_FILL};
  glGetIntegerv(GL_POLYGON_MODE, modes);
  SCREEN_DRAW();
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  const CurrentColour colour;
  glBegin(GL_QUADS);
  colour.give();
  glVertex2i(left, bottom);
  glVertex2i(right, bottom);
  glVertex2i(right, top);
  glVertex2i(left, top);
  glEnd();
  glPolygonMode(GL_FRONT, static_cast<GLenum>(modes[0]));
  glPolygonMode(GL_BACK, static_cast<GLenum>(modes[1]));
}

void drawLine(int x1, int y1, int x2, int y2) {
  SCREEN_DRAW();
  const CurrentColour colour;
  glBegin(GL_LINES);
  colour.give();
  glVertex2i(x1, y1);
  glVertex2i(x2, y2);
  glEnd();
}

void leaveLineMode() { glPolygonMode(GL_FRONT_AND_BACK, GL_LINE); }

void readPixelBlock(int x, int y, int width, int height, unsigned char* rgb) {
  const PixelState state(GL_PACK_ALIGNMENT);
  SCREEN_DRAW();
  glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb);
}

void drawPixelBlock(int x, int y, int width, int height, const unsigned char* rgb) {
  drawPixelBlockPart(x, y, width, height, rgb, width, 0, 0);
}

namespace {

// One row of RGB bytes as BGRA pixels with alpha 255: what the screen's
// texture holds for a pixel drawn from those bytes.
void rgbRowToBgra(const unsigned char* rgb, int pixels, uint32_t* to) {
  for (int i = 0; i < pixels; ++i, rgb += 3) {
    to[i] = 0xFF000000u | static_cast<uint32_t>(rgb[0]) << 16 | static_cast<uint32_t>(rgb[1]) << 8 |
            rgb[2];
  }
}

#if defined(__x86_64__) || defined(__i386__)
// The same, four pixels at a time: 16 bytes read, of which 12 are used.
__attribute__((target("ssse3"))) void rgbRowToBgraSsse3(const unsigned char* rgb, int pixels,
                                                        uint32_t* to) {
  const __m128i order = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  int i = 0;
  // The last 16-byte read of the loop ends inside the row: 3 i + 16 <= 3 pixels.
  for (; i + 6 <= pixels; i += 4) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgb + 3 * i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i),
                     _mm_or_si128(_mm_shuffle_epi8(bytes, order), alpha));
  }
  rgbRowToBgra(rgb + 3 * i, pixels - i, to + i);
}
#endif

using RowConverter = void (*)(const unsigned char*, int, uint32_t*);

RowConverter rowConverter() {
#if defined(__x86_64__) || defined(__i386__)
  if (__builtin_cpu_supports("ssse3")) return rgbRowToBgraSsse3;
#endif
  return rgbRowToBgra;
}

// Whether a block drawn at the current raster position reaches the screen
// as its bytes alone: one pixel to a pixel, no fragment operation that
// would change or drop any of them.
bool drawnAsBytes() {
  GLint valid = GL_FALSE;
  glGetIntegerv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
  GLfloat zoom[2] = {0.0f, 0.0f};
  glGetFloatv(GL_ZOOM_X, &zoom[0]);
  glGetFloatv(GL_ZOOM_Y, &zoom[1]);
  GLint unpackBuffer = 0;
  glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &unpackBuffer);
  GLboolean mask[4] = {GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE};
  glGetBooleanv(GL_COLOR_WRITEMASK, mask);
  if (valid != GL_TRUE || zoom[0] != 1.0f || zoom[1] != 1.0f || unpackBuffer != 0 ||
      !(mask[0] && mask[1] && mask[2] && mask[3])) {
    return false;
  }
  for (GLenum test : {GL_BLEND, GL_SCISSOR_TEST, GL_COLOR_LOGIC_OP, GL_ALPHA_TEST, GL_STENCIL_TEST,
                      GL_DEPTH_TEST, GL_FOG, GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_3D}) {
    if (glIsEnabled(test)) return false;
  }
  GLint program = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  return program == 0;
}

// Blocks of at least this many pixels are copied into the screen's
// texture; smaller ones are drawn. Writing into the texture waits for the
// drawing queued into the screen so far, which costs about as much as
// drawing a tile's 104 x 85 pixels does; drawing the list's 300 x 400 costs
// several times the copy.
constexpr long long kCopiedBlockPixels = 32 * 1024;

// The block written straight into the screen's texture, the pixels that
// glDrawPixels would have drawn at the current raster position (those
// inside the screen) and nothing else, as a copy that no rasteriser
// touches. False, with nothing drawn, where the screen is not such a
// texture or the block would not reach it as its bytes alone.
bool copyIntoScreen(int width, int height, const unsigned char* rgb, int rowPixels, int skipX,
                    int skipY) {
  if (screenState.way != ScreenWay::kFlippedTexture ||
      static_cast<long long>(width) * height < kCopiedBlockPixels || !drawnAsBytes()) {
    return false;
  }
  GLfloat position[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
  const int left = static_cast<int>(position[0]);
  const int bottom = static_cast<int>(position[1]);
  if (static_cast<GLfloat>(left) != position[0] || static_cast<GLfloat>(bottom) != position[1]) {
    return false;
  }
  // The part inside the screen, in screen pixels.
  const int x0 = left > 0 ? left : 0;
  const int y0 = bottom > 0 ? bottom : 0;
  const long long right = static_cast<long long>(left) + width;
  const long long top = static_cast<long long>(bottom) + height;
  const int x1 = right < kWindowWidth ? static_cast<int>(right) : kWindowWidth;
  const int y1 = top < kWindowHeight ? static_cast<int>(top) : kWindowHeight;
  if (x0 >= x1 || y0 >= y1) return true;

  if (screenState.blockPixels == nullptr) {
    screenState.blockPixels = static_cast<uint32_t*>(
        malloc(static_cast<size_t>(kWindowWidth) * kWindowHeight * sizeof(uint32_t)));
    if (screenState.blockPixels == nullptr) return false;
  }
  // Rows top first, as the flipped framebuffer keeps them in its texture.
  uint32_t* const converted = screenState.blockPixels;
  const RowConverter convert = rowConverter();
  const int pixels = x1 - x0;
  for (int y = y0; y < y1; ++y) {
    const size_t row = static_cast<size_t>(skipY) + (y - bottom);
    const unsigned char* from =
        rgb + (row * static_cast<size_t>(rowPixels) + static_cast<size_t>(skipX) + (x0 - left)) * 3;
    convert(from, pixels, converted + static_cast<size_t>(y1 - 1 - y) * pixels);
  }
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  SCREEN_PLAIN_UNPACK();
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glBindTexture(GL_TEXTURE_2D, screenState.colour);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x0, kWindowHeight - y1, pixels, y1 - y0, GL_BGRA,
                  GL_UNSIGNED_BYTE, converted);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  glPopClientAttrib();
  return true;
}

}  // namespace

void drawPixelBlockPart(int x, int y, int width, int height, const unsigned char* rgb,
                        int rowPixels, int skipX, int skipY) {
  const PixelState state(GL_UNPACK_ALIGNMENT);
  SCREEN_DRAW();
  glRasterPos2i(x, y);
  if (width > 0 && height > 0 && copyIntoScreen(width, height, rgb, rowPixels, skipX, skipY)) {
    return;
  }
  GLint rowLength = 0;
  GLint skipPixels = 0;
  GLint skipRows = 0;
  glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
  glGetIntegerv(GL_UNPACK_SKIP_PIXELS, &skipPixels);
  glGetIntegerv(GL_UNPACK_SKIP_ROWS, &skipRows);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPixels == width ? 0 : rowPixels);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, skipX);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, skipY);
  glDrawPixels(width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb);

  glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, skipPixels);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, skipRows);
}

void drawBitmapText(void* font, int x, int y, const char* text, size_t maxChars) {
  GLint mapColor = 0;
  glGetIntegerv(GL_MAP_COLOR, &mapColor);
  glPixelTransferi(GL_MAP_COLOR, 0);
  glRasterPos2i(x, y);
  for (size_t i = 0; i < maxChars && text[i] != '\0'; ++i) {
    glutBitmapCharacter(font, static_cast<unsigned char>(text[i]));
  }
  glPixelTransferi(GL_MAP_COLOR, mapColor);
}
