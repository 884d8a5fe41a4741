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
#include "widgets/gl_state.h"
#include "widgets/glyph_cache.h"
#include "widgets/screen.h"
#include "widgets/texture_writer.h"

namespace {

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
  SCREEN_DRAW();
  SCREEN_CHANGED_ANYWHERE();
  const PolygonMode lines(GL_LINE);
  const CurrentColour colour;
  glBegin(GL_QUADS);
  colour.give();
  glVertex2i(left, bottom);
  glVertex2i(right, bottom);
  glVertex2i(right, top);
  glVertex2i(left, top);
  glEnd();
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
  const ColourMappingOff mapping;
  const PixelAlignment packed(GL_PACK_ALIGNMENT, 1);
  SCREEN_DRAW();
  glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb);
}

void drawPixelBlock(int x, int y, int width, int height, const unsigned char* rgb) {
  drawPixelBlockPart(x, y, width, height, rgb, width, 0, 0);
}

namespace {

// A part of a block copied into the screen's texture where it can be (of
// any size, or only a large one), drawn elsewhere.
void placePixelBlockPart(int x, int y, int width, int height, const unsigned char* rgb,
                         int rowPixels, int skipX, int skipY, bool anySize) {
  const ColourMappingOff mapping;
  const PixelAlignment packed(GL_UNPACK_ALIGNMENT, 1);
  SCREEN_DRAW();
  glRasterPos2i(x, y);
  if (width > 0 && height > 0 &&
      (anySize ? copyAnyIntoScreen : copyIntoScreen)(width, height, rgb, rowPixels, skipX, skipY,
                                                     false)) {
    return;
  }
  const UnpackRows rows(rowPixels == width ? 0 : rowPixels, skipX, skipY);
  glDrawPixels(width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb);
  SCREEN_CHANGED_ANYWHERE();
}

}  // namespace

void drawPixelBlockPart(int x, int y, int width, int height, const unsigned char* rgb,
                        int rowPixels, int skipX, int skipY) {
  placePixelBlockPart(x, y, width, height, rgb, rowPixels, skipX, skipY, false);
}

void writePixelBlockPart(int x, int y, int width, int height, const unsigned char* rgb,
                         int rowPixels, int skipX, int skipY) {
  placePixelBlockPart(x, y, width, height, rgb, rowPixels, skipX, skipY, true);
}

void drawPixelBlockTopFirst(int x, int y, int width, int height, const unsigned char* rgb) {
  if (width <= 0 || height <= 0) return;
  {
    const ColourMappingOff mapping;
    const PixelAlignment packed(GL_UNPACK_ALIGNMENT, 1);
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
  const ColourMappingOff mapping;
  glRasterPos2i(x, y);
  SCREEN_CHANGED_ANYWHERE();
  for (size_t i = 0; i < maxChars && text[i] != '\0'; ++i) {
    glutBitmapCharacter(font, static_cast<unsigned char>(text[i]));
  }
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

// The rectangle and text composed in memory and copied into the screen's
// texture (see fillRectWithText); false, with nothing drawn but the GL
// state fillRectWithText leaves anyway, where that cannot be done.
bool composeIntoScreen(int left, int bottom, int right, int top, const float fill[3],
                       const FilledText* text) {
  uint32_t fillPixel = 0;
  uint32_t inkPixel = 0;
  if (screenWay() != ScreenWay::kFlippedTexture || screenHeld() || !pureColour(fill, &fillPixel) ||
      (text != nullptr && !pureColour(text->rgb, &inkPixel))) {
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
      const int c = static_cast<unsigned char>(text->text[chars]) - kGlyphFirstChar;
      if (c < 0 || c >= kGlyphChars || !glyphs->glyphs[c].usable) return false;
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
    const Glyph& glyph =
        glyphs->glyphs[static_cast<unsigned char>(text->text[k]) - kGlyphFirstChar];
    for (int j = glyph.bottom; j < glyph.top; ++j) {
      const uint64_t bits = glyph.rows[j + kGlyphOrigin];
      uint32_t* row = block + static_cast<size_t>(y1 - 1 - (textY + j)) * width;
      for (int i = glyph.left; i < glyph.right; ++i) {
        if ((bits >> (i + kGlyphOrigin)) & 1u) row[at + i - x0] = inkPixel;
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
  if (screenWay() != ScreenWay::kFlippedTexture || width <= 0 || height <= 0 || !drawnAsBytes()) {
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
  glCopyImageSubData(screenColour(), GL_TEXTURE_2D, 0, fromX, kWindowHeight - fromY - height, 0,
                     screenColour(), GL_TEXTURE_2D, 0, x, kWindowHeight - y - height, 0, width,
                     height, 1);
  SCREEN_CHANGED(x, y, width, height);
  return true;
}
