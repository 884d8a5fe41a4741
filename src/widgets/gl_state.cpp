// SPDX-License-Identifier: MIT
#include "widgets/gl_state.h"

// Scoped changes to OpenGL state, undone in destructors. A constructor either pushes the client
// pixel store or reads the current values into its members before setting new ones, and the
// destructor pops or writes them back. Nested guards unwind in reverse order, so an inner one
// gives back what the outer one set. Both ends act on whichever context is current, so it must be
// the same one. The byte packing function at the end saves nothing.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

namespace {

void plainUnpack() {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
}

void plainPack() {
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_PACK_SKIP_ROWS, 0);
  glPixelStorei(GL_PACK_SWAP_BYTES, GL_FALSE);
  glPixelStorei(GL_PACK_LSB_FIRST, GL_FALSE);
}

}  // namespace

PlainPixelStore::PlainPixelStore(PixelWay way) {
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  // Each test rules out the opposite way, so kBoth passes both; the push has saved both sides in
  // any case.
  if (way != PixelWay::kUnpack) plainPack();
  if (way != PixelWay::kPack) plainUnpack();
}

PlainPixelStore::~PlainPixelStore() { glPopClientAttrib(); }

PixelAlignment::PixelAlignment(GLenum name, GLint alignment) : name_(name) {
  glGetIntegerv(name_, &saved_);
  glPixelStorei(name_, alignment);
}

PixelAlignment::~PixelAlignment() { glPixelStorei(name_, saved_); }

UnpackRows::UnpackRows(GLint rowLength, GLint skipPixels, GLint skipRows) {
  glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength_);
  glGetIntegerv(GL_UNPACK_SKIP_PIXELS, &skipPixels_);
  glGetIntegerv(GL_UNPACK_SKIP_ROWS, &skipRows_);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, skipPixels);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, skipRows);
}

UnpackRows::~UnpackRows() {
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength_);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, skipPixels_);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, skipRows_);
}

ColourMappingOff::ColourMappingOff() {
  // GL_MAP_COLOR is pixel transfer state, which the client attribute push of PlainPixelStore does
  // not cover.
  glGetIntegerv(GL_MAP_COLOR, &saved_);
  glPixelTransferi(GL_MAP_COLOR, 0);
}

ColourMappingOff::~ColourMappingOff() { glPixelTransferi(GL_MAP_COLOR, saved_); }

PixelBuffersUnbound::PixelBuffersUnbound(PixelWay way) : way_(way) {
  if (way_ != PixelWay::kUnpack) {
    glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &pack_);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  }
  if (way_ != PixelWay::kPack) {
    glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &unpack_);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
  }
}

PixelBuffersUnbound::~PixelBuffersUnbound() {
  // Same tests as in the constructor: a side that was not read still holds 0 here, and binding
  // that would drop the caller's buffer.
  if (way_ != PixelWay::kUnpack) glBindBuffer(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(pack_));
  if (way_ != PixelWay::kPack) glBindBuffer(GL_PIXEL_UNPACK_BUFFER, static_cast<GLuint>(unpack_));
}

ClearColour::ClearColour(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) {
  glGetFloatv(GL_COLOR_CLEAR_VALUE, saved_);
  glClearColor(red, green, blue, alpha);
}

ClearColour::~ClearColour() { glClearColor(saved_[0], saved_[1], saved_[2], saved_[3]); }

TextureBound::TextureBound(GLuint texture) {
  // The binding belongs to the active texture unit, so that unit must be active again when the
  // guard goes.
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &saved_);
  glBindTexture(GL_TEXTURE_2D, texture);
}

TextureBound::~TextureBound() { glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(saved_)); }

PolygonMode::PolygonMode(GLenum mode) {
  glGetIntegerv(GL_POLYGON_MODE, saved_);
  glPolygonMode(GL_FRONT_AND_BACK, mode);
}

PolygonMode::~PolygonMode() {
  glPolygonMode(GL_FRONT, static_cast<GLenum>(saved_[0]));
  glPolygonMode(GL_BACK, static_cast<GLenum>(saved_[1]));
}

// With an alignment of 4, a 270-byte row would be padded to 272 bytes; with 1 the next row follows
// directly.
void leaveBytePacking() {
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}
