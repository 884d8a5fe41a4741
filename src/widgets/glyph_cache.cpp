// SPDX-License-Identifier: MIT
#include "widgets/glyph_cache.h"

// Turns a bitmap font into bit masks by drawing it once and reading the pixels back. glyphsOf
// looks the font pointer up in a fixed table; on a miss it claims the next slot and has takeGlyphs
// draw the characters offscreen into a grid of squares, note each advance from the raster
// position, and scan the pixels for bits and boxes. Entries stay for the program's life, failed
// ones included, so returned pointers remain valid. The first call for a font needs a current GL
// context and an open screen.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glut.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "widgets/gl_state.h"
#include "widgets/screen.h"

namespace {

constexpr int kGlyphCellsAcross = 16;
constexpr int kCaptureWidth = kGlyphCell * kGlyphCellsAcross;  // within the screen's viewport
// Rounded up to whole rows: (95 + 15) / 16 = 6 rows of 40, so 240 pixels.
constexpr int kCaptureHeight =
    kGlyphCell * ((kGlyphChars + kGlyphCellsAcross - 1) / kGlyphCellsAcross);
constexpr int kCachedFonts = 4;

// The glyphs of the fonts taken so far.
struct GlyphCache {
  int fonts = 0;
  FontGlyphs font[kCachedFonts];
};
GlyphCache glyphCache;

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
    {
      const ClearColour black(0.0f, 0.0f, 0.0f, 0.0f);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    // Set before glWindowPos2i, which latches the current colour for the bitmaps that follow.
    glColor3f(1.0f, 1.0f, 1.0f);
    for (int c = 0; c < kGlyphChars; ++c) {
      // 'A' is c = 33: column 1, row 2, so its raster position is (52, 92).
      const int x = (c % kGlyphCellsAcross) * kGlyphCell + kGlyphOrigin;
      const int y = (c / kGlyphCellsAcross) * kGlyphCell + kGlyphOrigin;
      glWindowPos2i(x, y);
      glutBitmapCharacter(font, kGlyphFirstChar + c);
      GLfloat after[4] = {0.0f, 0.0f, 0.0f, 0.0f};
      glGetFloatv(GL_CURRENT_RASTER_POSITION, after);
      const float advance = after[0] - static_cast<float>(x);
      Glyph& glyph = out->glyphs[c];
      glyph.usable = after[1] == static_cast<float>(y) && advance == std::nearbyint(advance) &&
                     std::fabs(advance) < kGlyphCell;
      glyph.advance = static_cast<int>(advance);
    }
    {
      const PlainPixelStore store(PixelWay::kPack);
      const PixelBuffersUnbound buffers(PixelWay::kPack);
      glReadPixels(0, 0, kCaptureWidth, kCaptureHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    for (int c = 0; c < kGlyphChars; ++c) {
      Glyph& glyph = out->glyphs[c];
      // An inside-out box: the first lit pixel sets all four sides, and a blank glyph such as the
      // space keeps right below left, which is turned into an empty box after the scan.
      glyph.left = glyph.bottom = kGlyphCell;
      glyph.right = glyph.top = -kGlyphCell;
      bool touchesEdge = false;
      for (int j = 0; j < kGlyphCell; ++j) {
        uint64_t bits = 0;
        const int y = (c / kGlyphCellsAcross) * kGlyphCell + j;
        for (int i = 0; i < kGlyphCell; ++i) {
          const int x = (c % kGlyphCellsAcross) * kGlyphCell + i;
          const unsigned char* p = pixels + (static_cast<size_t>(y) * kCaptureWidth + x) * 4;
          if ((p[0] | p[1] | p[2]) == 0) continue;
          bits |= uint64_t{1} << i;
          // A lit edge pixel may belong to a glyph running past its square, so the glyph is given
          // up as unusable.
          touchesEdge =
              touchesEdge || i == 0 || j == 0 || i == kGlyphCell - 1 || j == kGlyphCell - 1;
          if (i - kGlyphOrigin < glyph.left) glyph.left = i - kGlyphOrigin;
          if (i - kGlyphOrigin + 1 > glyph.right) glyph.right = i - kGlyphOrigin + 1;
          if (j - kGlyphOrigin < glyph.bottom) glyph.bottom = j - kGlyphOrigin;
          if (j - kGlyphOrigin + 1 > glyph.top) glyph.top = j - kGlyphOrigin + 1;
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
  // Deleting the bound framebuffer leaves binding 0, so the screen is selected again last.
  SCREEN_DRAW();
}

}  // namespace

const FontGlyphs* glyphsOf(void* font) {
  GlyphCache& cache = glyphCache;
  for (int i = 0; i < cache.fonts; ++i) {
    if (cache.font[i].font == font) return cache.font[i].taken ? &cache.font[i] : nullptr;
  }
  // Slots are not reused: once four fonts are in, a fifth gets null at every call.
  if (cache.fonts == kCachedFonts) return nullptr;
  FontGlyphs& glyphs = cache.font[cache.fonts++];
  takeGlyphs(font, &glyphs);
  return glyphs.taken ? &glyphs : nullptr;
}
