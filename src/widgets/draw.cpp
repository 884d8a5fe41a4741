// SPDX-License-Identifier: MIT
#include "widgets/draw.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glut.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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
  SCREEN_CHANGED_ANYWHERE();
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
  SCREEN_CHANGED_ANYWHERE();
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
  SCREEN_CHANGED_ANYWHERE();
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

// The screen-sized buffer in which pixels are made ready for the screen's
// texture, made at its first use; null without the memory for it.
uint32_t* screenBlockPixels() {
  if (screenState.blockPixels == nullptr) {
    screenState.blockPixels = static_cast<uint32_t*>(
        malloc(static_cast<size_t>(kWindowWidth) * kWindowHeight * sizeof(uint32_t)));
  }
  return screenState.blockPixels;
}

// Writes width x height BGRA pixels, rows top first, into the screen's
// texture with their lower-left pixel at screen pixel (x, y): a memory
// copy that no rasteriser touches. The caller's pixel store settings and
// bound texture are kept.
void writeIntoScreen(int x, int y, int width, int height, const uint32_t* bgra) {
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  SCREEN_PLAIN_UNPACK();
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glBindTexture(GL_TEXTURE_2D, screenState.colour);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, kWindowHeight - y - height, width, height, GL_BGRA,
                  GL_UNSIGNED_BYTE, bgra);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  glPopClientAttrib();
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
  if (screenState.way != ScreenWay::kFlippedTexture ||
      static_cast<long long>(width) * height < kCopiedBlockPixels || !drawnAsBytes()) {
    return false;
  }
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

}  // namespace

void drawPixelBlockPart(int x, int y, int width, int height, const unsigned char* rgb,
                        int rowPixels, int skipX, int skipY) {
  const PixelState state(GL_UNPACK_ALIGNMENT);
  SCREEN_DRAW();
  glRasterPos2i(x, y);
  if (width > 0 && height > 0 &&
      copyIntoScreen(width, height, rgb, rowPixels, skipX, skipY, false)) {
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
  SCREEN_CHANGED_ANYWHERE();

  glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, skipPixels);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, skipRows);
}

void drawPixelBlockTopFirst(int x, int y, int width, int height, const unsigned char* rgb) {
  if (width <= 0 || height <= 0) return;
  {
    const PixelState state(GL_UNPACK_ALIGNMENT);
    SCREEN_DRAW();
    glRasterPos2i(x, y);
    if (copyIntoScreen(width, height, rgb, width, 0, 0, true)) return;
  }
  // Drawn: the rows turned over into a block of their own, or, without the
  // memory for one, drawn a row at a time.
  const size_t rowBytes = static_cast<size_t>(width) * 3;
  auto* turned = static_cast<unsigned char*>(malloc(rowBytes * static_cast<size_t>(height)));
  if (turned == nullptr) {
    for (int row = 0; row < height; ++row) {
      drawPixelBlock(x, y + height - 1 - row, width, 1, rgb + rowBytes * static_cast<size_t>(row));
    }
    return;
  }
  for (int row = 0; row < height; ++row) {
    memcpy(turned + rowBytes * static_cast<size_t>(height - 1 - row),
           rgb + rowBytes * static_cast<size_t>(row), rowBytes);
  }
  drawPixelBlock(x, y, width, height, turned);
  free(turned);
}

void drawBitmapText(void* font, int x, int y, const char* text, size_t maxChars) {
  GLint mapColor = 0;
  glGetIntegerv(GL_MAP_COLOR, &mapColor);
  glPixelTransferi(GL_MAP_COLOR, 0);
  glRasterPos2i(x, y);
  SCREEN_CHANGED_ANYWHERE();
  for (size_t i = 0; i < maxChars && text[i] != '\0'; ++i) {
    glutBitmapCharacter(font, static_cast<unsigned char>(text[i]));
  }
  glPixelTransferi(GL_MAP_COLOR, mapColor);
}

namespace {

// A pixel of the screen's texture (blue, green, red, alpha) for a colour
// whose channels are each 0 or 1; false for any other colour, which would
// need the driver's rounding.
bool pureColour(const float rgb[3], uint32_t* pixel) {
  uint32_t bgra = 0xFF000000u;
  for (int i = 0; i < 3; ++i) {
    if (rgb[i] != 0.0f && rgb[i] != 1.0f) return false;
    if (rgb[i] == 1.0f) bgra |= 0xFFu << (8 * (2 - i));
  }
  *pixel = bgra;
  return true;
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

// Whether a filled quad reaches the screen as its colour alone, on top of
// what drawnAsBytes asks of a block: nothing culls, stipples, smooths,
// lights, adds to or clips it.
bool filledAsColour() {
  for (GLenum test : {GL_CULL_FACE, GL_POLYGON_STIPPLE, GL_POLYGON_SMOOTH, GL_LIGHTING,
                      GL_COLOR_SUM, GL_CLIP_PLANE0, GL_CLIP_PLANE1, GL_CLIP_PLANE2, GL_CLIP_PLANE3,
                      GL_CLIP_PLANE4, GL_CLIP_PLANE5, GL_TEXTURE_CUBE_MAP}) {
    if (glIsEnabled(test)) return false;
  }
  return true;
}

}  // namespace

namespace {

// The glyphs of one font: for each printable character, the pixels it
// lights as rows of bits, around its raster position at (kOrigin, kOrigin)
// of a kCell x kCell square, the box they lie in and how far the raster
// position moves on.

constexpr int kFirstChar = 32;
constexpr int kChars = 95;  // ' ' .. '~'
constexpr int kCell = 40;
constexpr int kOrigin = 12;
constexpr int kCellsAcross = 16;
constexpr int kCaptureWidth = kCell * kCellsAcross;  // within the screen's viewport
constexpr int kCaptureHeight = kCell * ((kChars + kCellsAcross - 1) / kCellsAcross);
constexpr int kCachedFonts = 4;

struct Glyph {
  bool usable;  // drawn whole within its square, moving the position on by whole pixels
  int advance;
  int left, bottom, right, top;  // the lit box around the raster position (right, top past it)
  uint64_t rows[kCell];          // bit x of row y: pixel (x - kOrigin, y - kOrigin) lit
};

struct FontGlyphs {
  void* font;
  bool taken;  // false: the font could not be drawn for taking its glyphs
  Glyph glyphs[kChars];
};

}  // namespace

struct GlyphCache {
  int fonts;
  FontGlyphs font[kCachedFonts];
};

void forgetGlyphCache(GlyphCache* glyphs) { free(glyphs); }

namespace {

// Draws every printable character of the font once, white on black, each
// at the origin of its own square in a framebuffer made for it, and reads
// them back. Leaves the screen selected and the current colour white.
void takeGlyphs(void* font, FontGlyphs* out) {
  out->font = font;
  out->taken = false;
  GLuint renderbuffer = 0;
  GLuint framebuffer = 0;
  glGenRenderbuffers(1, &renderbuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kCaptureWidth, kCaptureHeight);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
  unsigned char* pixels =
      static_cast<unsigned char*>(malloc(static_cast<size_t>(kCaptureWidth) * kCaptureHeight * 4));
  if (pixels != nullptr && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    glColor3f(1.0f, 1.0f, 1.0f);
    for (int c = 0; c < kChars; ++c) {
      const int x = (c % kCellsAcross) * kCell + kOrigin;
      const int y = (c / kCellsAcross) * kCell + kOrigin;
      glWindowPos2i(x, y);
      glutBitmapCharacter(font, kFirstChar + c);
      GLfloat after[4] = {0.0f, 0.0f, 0.0f, 0.0f};
      glGetFloatv(GL_CURRENT_RASTER_POSITION, after);
      const float advance = after[0] - static_cast<float>(x);
      Glyph& glyph = out->glyphs[c];
      glyph.usable = after[1] == static_cast<float>(y) && advance == std::nearbyint(advance) &&
                     std::fabs(advance) < kCell;
      glyph.advance = static_cast<int>(advance);
    }
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    SCREEN_PLAIN_PACK();
    GLint packBuffer = 0;
    glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &packBuffer);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    glReadPixels(0, 0, kCaptureWidth, kCaptureHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(packBuffer));
    glPopClientAttrib();
    for (int c = 0; c < kChars; ++c) {
      Glyph& glyph = out->glyphs[c];
      glyph.left = glyph.bottom = kCell;
      glyph.right = glyph.top = -kCell;
      bool touchesEdge = false;
      for (int j = 0; j < kCell; ++j) {
        uint64_t bits = 0;
        const int y = (c / kCellsAcross) * kCell + j;
        for (int i = 0; i < kCell; ++i) {
          const int x = (c % kCellsAcross) * kCell + i;
          const unsigned char* p = pixels + (static_cast<size_t>(y) * kCaptureWidth + x) * 4;
          if ((p[0] | p[1] | p[2]) == 0) continue;
          bits |= uint64_t{1} << i;
          touchesEdge = touchesEdge || i == 0 || j == 0 || i == kCell - 1 || j == kCell - 1;
          if (i - kOrigin < glyph.left) glyph.left = i - kOrigin;
          if (i - kOrigin + 1 > glyph.right) glyph.right = i - kOrigin + 1;
          if (j - kOrigin < glyph.bottom) glyph.bottom = j - kOrigin;
          if (j - kOrigin + 1 > glyph.top) glyph.top = j - kOrigin + 1;
        }
        glyph.rows[j] = bits;
      }
      if (touchesEdge) glyph.usable = false;
      if (glyph.right < glyph.left) glyph.left = glyph.right = glyph.bottom = glyph.top = 0;
    }
    out->taken = true;
  }
  free(pixels);
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteRenderbuffers(1, &renderbuffer);
  SCREEN_DRAW();
}

// The font's glyphs, taken at the first call for that font; null where
// they cannot be had.
const FontGlyphs* glyphsOf(void* font) {
  if (screenState.glyphs == nullptr) {
    screenState.glyphs = static_cast<GlyphCache*>(calloc(1, sizeof(GlyphCache)));
    if (screenState.glyphs == nullptr) return nullptr;
  }
  GlyphCache& cache = *screenState.glyphs;
  for (int i = 0; i < cache.fonts; ++i) {
    if (cache.font[i].font == font) return cache.font[i].taken ? &cache.font[i] : nullptr;
  }
  if (cache.fonts == kCachedFonts) return nullptr;
  FontGlyphs& glyphs = cache.font[cache.fonts++];
  takeGlyphs(font, &glyphs);
  return glyphs.taken ? &glyphs : nullptr;
}

// The rectangle and text composed in memory and copied into the screen's
// texture (see fillRectWithText); false, with nothing drawn but the GL
// state fillRectWithText leaves anyway, where that cannot be done.
bool composeIntoScreen(int left, int bottom, int right, int top, const float fill[3],
                       const FilledText* text) {
  uint32_t fillPixel = 0;
  uint32_t inkPixel = 0;
  if (screenState.way != ScreenWay::kFlippedTexture || screenState.holds > 0 ||
      !pureColour(fill, &fillPixel) || (text != nullptr && !pureColour(text->rgb, &inkPixel))) {
    return false;
  }
  SCREEN_DRAW();
  // The rectangle's corners as fillRect's quad reaches the window.
  glColor3f(fill[0], fill[1], fill[2]);
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  glRasterPos2i(right, top);
  if (!rasterCorner(&x1, &y1)) return false;
  glRasterPos2i(left, bottom);
  if (!rasterCorner(&x0, &y0) || !drawnAsBytes() || !filledAsColour()) return false;
  if (x0 < 0 || y0 < 0 || x1 > kWindowWidth || y1 > kWindowHeight || x0 >= x1 || y0 >= y1) {
    return false;
  }
  const FontGlyphs* glyphs = text != nullptr ? glyphsOf(text->font) : nullptr;
  if (text != nullptr && glyphs == nullptr) return false;
  int textX = 0;
  int textY = 0;
  int advance = 0;
  size_t chars = 0;
  if (text != nullptr) {
    glColor3f(text->rgb[0], text->rgb[1], text->rgb[2]);
    glRasterPos2i(text->x, text->y);
    if (!rasterCorner(&textX, &textY)) return false;
    for (; chars < text->maxChars && text->text[chars] != '\0'; ++chars) {
      const int c = static_cast<unsigned char>(text->text[chars]) - kFirstChar;
      if (c < 0 || c >= kChars || !glyphs->glyphs[c].usable) return false;
      const Glyph& glyph = glyphs->glyphs[c];
      const int at = textX + advance;
      if (glyph.right > glyph.left && (at + glyph.left < x0 || at + glyph.right > x1 ||
                                       textY + glyph.bottom < y0 || textY + glyph.top > y1)) {
        return false;  // a lit pixel outside the rectangle
      }
      advance += glyph.advance;
    }
  }
  // Rows top first, as the flipped framebuffer keeps them in its texture.
  const int width = x1 - x0;
  const int height = y1 - y0;
  uint32_t* const block = screenBlockPixels();
  if (block == nullptr) return false;
  for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) block[i] = fillPixel;
  int at = textX;
  for (size_t k = 0; k < chars; ++k) {
    const Glyph& glyph = glyphs->glyphs[static_cast<unsigned char>(text->text[k]) - kFirstChar];
    for (int j = glyph.bottom; j < glyph.top; ++j) {
      const uint64_t bits = glyph.rows[j + kOrigin];
      uint32_t* row = block + static_cast<size_t>(y1 - 1 - (textY + j)) * width;
      for (int i = glyph.left; i < glyph.right; ++i) {
        if ((bits >> (i + kOrigin)) & 1u) row[at + i - x0] = inkPixel;
      }
    }
    at += glyph.advance;
  }
  writeIntoScreen(x0, y0, width, height, block);
  // What drawing would have left: fill mode, and the raster position past
  // the text (moved on without drawing anything).
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  if (text != nullptr) {
    glRasterPos2i(text->x, text->y);
    glBitmap(0, 0, 0.0f, 0.0f, static_cast<GLfloat>(advance), 0.0f, nullptr);
  }
  return true;
}

}  // namespace

bool fillRectWithText(int left, int bottom, int right, int top, const float fill[3],
                      const FilledText* text) {
  if (composeIntoScreen(left, bottom, right, top, fill, text)) return true;
  glColor3f(fill[0], fill[1], fill[2]);
  fillRect(left, bottom, right, top);
  if (text != nullptr) {
    glColor3f(text->rgb[0], text->rgb[1], text->rgb[2]);
    drawBitmapText(text->font, text->x, text->y, text->text, text->maxChars);
  }
  return false;
}

bool copyPixelBlock(int fromX, int fromY, int toX, int toY, int width, int height) {
  SCREEN_DRAW();
  glRasterPos2i(toX, toY);
  if (screenState.way != ScreenWay::kFlippedTexture || width <= 0 || height <= 0 ||
      !drawnAsBytes()) {
    return false;
  }
  int x = 0;
  int y = 0;
  if (!rasterCorner(&x, &y)) return false;
  const auto inside = [width, height](int left, int bottom) {
    return left >= 0 && bottom >= 0 && left <= kWindowWidth - width &&
           bottom <= kWindowHeight - height;
  };
  const bool apart =
      fromX + width <= x || x + width <= fromX || fromY + height <= y || y + height <= fromY;
  if (!inside(fromX, fromY) || !inside(x, y) || !apart) return false;
  // The texture keeps the screen's rows top first.
  glCopyImageSubData(screenState.colour, GL_TEXTURE_2D, 0, fromX, kWindowHeight - fromY - height, 0,
                     screenState.colour, GL_TEXTURE_2D, 0, x, kWindowHeight - y - height, 0, width,
                     height, 1);
  SCREEN_CHANGED(x, y, width, height);
  return true;
}
