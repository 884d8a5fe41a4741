// SPDX-License-Identifier: MIT
#include "widgets/texture_writer.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "shell/sizes.h"
#include "widgets/gl_state.h"
#include "widgets/screen.h"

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

// Blocks of at least this many pixels are copied into the screen's
// texture; smaller ones are drawn. Writing into the texture waits for the
// drawing queued into the screen so far, which costs about as much as
// drawing a tile's 104 x 85 pixels does; drawing the list's 300 x 400 costs
// several times the copy.
constexpr long long kCopiedBlockPixels = 32 * 1024;

// How far the raster position may lie from a whole pixel for a block to be
// copied there: glDrawPixels lights the pixels whose centres the block's
// rectangle covers, so a corner this little off a whole pixel lights the
// same pixels with the same bytes. The projection gives many whole-pixel
// points back a rounding error off (the play area's corner x 114 as
// 114.000015).
constexpr GLfloat kRasterSlack = 1.0f / 1024;

// The whole pixel within kRasterSlack of a raster coordinate, if any.
bool wholePixel(GLfloat coordinate, int* pixel) {
  constexpr GLfloat kFarthest = 1 << 24;  // far past any window, and a whole int
  const GLfloat nearest = std::floor(coordinate + 0.5f);
  if (!(std::fabs(nearest) < kFarthest && std::fabs(coordinate - nearest) <= kRasterSlack)) {
    return false;
  }
  *pixel = static_cast<int>(nearest);
  return true;
}

}  // namespace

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

// The window position the current raster position stands at, when it is
// valid and lies within kRasterSlack of a pixel corner: a bitmap, a block
// or a quad's edges so close to a corner light the same pixels as at the
// corner itself.
bool rasterCorner(int* x, int* y) {
  GLint valid = GL_FALSE;
  glGetIntegerv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
  if (valid != GL_TRUE) return false;
  GLfloat position[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
  return wholePixel(position[0], x) && wholePixel(position[1], y);
}

// The screen-sized buffer in which pixels are made ready for the screen's
// texture, made at its first use; null without the memory for it.
uint32_t* screenBlockPixels() {
  static uint32_t* blockPixels = nullptr;
  if (blockPixels == nullptr) {
    blockPixels = static_cast<uint32_t*>(
        malloc(static_cast<size_t>(kWindowWidth) * kWindowHeight * sizeof(uint32_t)));
  }
  return blockPixels;
}

// Writes width x height BGRA pixels, rows top first, into the screen's
// texture with their lower-left pixel at screen pixel (x, y): a memory
// copy that no rasteriser touches. The caller's pixel store settings and
// bound texture are kept.
void writeIntoScreen(int x, int y, int width, int height, const uint32_t* bgra) {
  {
    const PlainPixelStore store(PixelWay::kUnpack);
    const TextureBound screen(screenColour());
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, kWindowHeight - y - height, width, height, GL_BGRA,
                    GL_UNSIGNED_BYTE, bgra);
  }
  SCREEN_CHANGED(x, y, width, height);
}

// The block written straight into the screen's texture, the pixels that
// glDrawPixels would have drawn at the current raster position (those
// inside the screen) and nothing else, as a copy that no rasteriser
// touches; topFirst when the block's rows come top row first. False, with
// nothing drawn, where the screen is not such a texture or the block would
// not reach it as its bytes alone.
bool copyIntoScreen(int width, int height, const unsigned char* rgb, int rowPixels, int skipX,
                    int skipY, bool topFirst) {
  if (static_cast<long long>(width) * height < kCopiedBlockPixels) return false;
  return copyAnyIntoScreen(width, height, rgb, rowPixels, skipX, skipY, topFirst);
}

bool copyAnyIntoScreen(int width, int height, const unsigned char* rgb, int rowPixels, int skipX,
                       int skipY, bool topFirst) {
  if (screenWay() != ScreenWay::kFlippedTexture || !drawnAsBytes()) return false;
  GLfloat position[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
  int left = 0;
  int bottom = 0;
  if (!wholePixel(position[0], &left) || !wholePixel(position[1], &bottom)) return false;
  // The part inside the screen, in screen pixels.
  const int x0 = left > 0 ? left : 0;
  const int y0 = bottom > 0 ? bottom : 0;
  const long long right = static_cast<long long>(left) + width;
  const long long top = static_cast<long long>(bottom) + height;
  const int x1 = right < kWindowWidth ? static_cast<int>(right) : kWindowWidth;
  const int y1 = top < kWindowHeight ? static_cast<int>(top) : kWindowHeight;
  if (x0 >= x1 || y0 >= y1) return true;

  // Rows top first, as the flipped framebuffer keeps them in its texture.
  uint32_t* const converted = screenBlockPixels();
  if (converted == nullptr) return false;
  const RowConverter convert = rowConverter();
  const int pixels = x1 - x0;
  for (int y = y0; y < y1; ++y) {
    const size_t row =
        static_cast<size_t>(skipY) + (topFirst ? height - 1 - (y - bottom) : y - bottom);
    const unsigned char* from =
        rgb + (row * static_cast<size_t>(rowPixels) + static_cast<size_t>(skipX) + (x0 - left)) * 3;
    convert(from, pixels, converted + static_cast<size_t>(y1 - 1 - y) * pixels);
  }
  writeIntoScreen(x0, y0, pixels, y1 - y0, converted);
  return true;
}
