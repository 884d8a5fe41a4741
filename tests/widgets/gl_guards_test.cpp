// SPDX-License-Identifier: MIT
// The scoped GL state guards: each sets its state for its scope, whatever
// was set before, and gives back exactly what it found.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "widgets/gl_state.h"
#include "widgets/screen.h"

namespace {

// Checks scoped guards for pixel store, rows, colour mapping, pixel buffers, clear colour, texture
// and polygon mode against the live GL context. Integers and the clearColour lambda turn queried
// state into float vectors, so one kind of comparison serves every case. Each table entry pairs a
// setup unlike the guard's values with a reading taken while the guard lives, and one loop runs
// the entries in order, comparing the state before and after. The starting pixel store, polygon
// modes, mapping and clear colour are read before the loop and put back after it, since the cases
// themselves leave GL changed.
std::vector<float> Integers(std::initializer_list<GLenum> names) {
  std::vector<float> values;
  for (GLenum name : names) {
    // Two slots, because GL_POLYGON_MODE answers with a front and a back mode and would overrun a
    // single GLint. That name adds two entries to the result, any other name one.
    GLint value[2] = {0, 0};
    glGetIntegerv(name, value);
    values.push_back(static_cast<float>(value[0]));
    if (name == GL_POLYGON_MODE) values.push_back(static_cast<float>(value[1]));
  }
  return values;
}

struct Case {
  const char* what;
  std::function<void()> before;                    // state unlike the guard's
  std::function<std::vector<float>()> underGuard;  // the state read with the guard in force
  std::function<std::vector<float>()> read;        // the state the guard keeps
  std::vector<float> inside;                       // what underGuard must read
};

TEST(GlGuards, SetTheirStateForTheScopeAndGiveBackWhatTheyFound) {
  // Two buffers, so the pack and unpack bindings hold different names and a guard that mixed them
  // up would give back the wrong one.
  GLuint buffers[2] = {0, 0};
  glGenBuffers(2, buffers);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  GLuint other = 0;
  glGenTextures(1, &other);
  // The order matters: six pack values, then the same six for unpacking. The expected vectors and
  // storeNames below match it position by position.
  const auto pixelStore = [] {
    return Integers({GL_PACK_ALIGNMENT, GL_PACK_ROW_LENGTH, GL_PACK_SKIP_PIXELS, GL_PACK_SKIP_ROWS,
                     GL_PACK_SWAP_BYTES, GL_PACK_LSB_FIRST, GL_UNPACK_ALIGNMENT,
                     GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_PIXELS, GL_UNPACK_SKIP_ROWS,
                     GL_UNPACK_SWAP_BYTES, GL_UNPACK_LSB_FIRST});
  };
  // Moves all twelve values off the GL defaults: alignment 8 instead of 4, lengths and skips 3
  // instead of 0, flags true instead of false. A value that a guard failed to set would then show
  // in the reading.
  const auto oddPixelStore = [] {
    for (GLenum name : {GL_PACK_ALIGNMENT, GL_UNPACK_ALIGNMENT}) glPixelStorei(name, 8);
    for (GLenum name : {GL_PACK_ROW_LENGTH, GL_UNPACK_ROW_LENGTH, GL_PACK_SKIP_PIXELS,
                        GL_UNPACK_SKIP_PIXELS, GL_PACK_SKIP_ROWS, GL_UNPACK_SKIP_ROWS}) {
      glPixelStorei(name, 3);
    }
    for (GLenum name :
         {GL_PACK_SWAP_BYTES, GL_UNPACK_SWAP_BYTES, GL_PACK_LSB_FIRST, GL_UNPACK_LSB_FIRST}) {
      glPixelStorei(name, GL_TRUE);
    }
  };
  const std::vector<float> odd = {8, 3, 3, 3, 1, 1, 8, 3, 3, 3, 1, 1};
  // Read as floats, since an integer query of a colour scales 1.0 to the largest integer instead
  // of returning the component.
  const auto clearColour = [] {
    GLfloat rgba[4] = {0, 0, 0, 0};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, rgba);
    return std::vector<float>(rgba, rgba + 4);
  };
  const std::vector<float> startStore = pixelStore();
  const std::vector<float> startModes = Integers({GL_POLYGON_MODE});
  const std::vector<float> startMapping = Integers({GL_MAP_COLOR});
  const std::vector<float> startClear = clearColour();
  const Case cases[] = {
      {"plain pixel store, both ways",
       oddPixelStore,
       [&] {
         // The returned vector is built before the guard's destructor runs, so it holds the
         // guarded state; the loop's next read sees what was given back.
         const PlainPixelStore guard(PixelWay::kBoth);
         return pixelStore();
       },
       pixelStore,
       {4, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0}},
      {"plain pixel store, packing",
       oddPixelStore,
       [&] {
         // Only the first six values turn plain. The unpack half must still read 8, 3, 3, 3, 1, 1
         // while the guard is in force.
         const PlainPixelStore guard(PixelWay::kPack);
         return pixelStore();
       },
       pixelStore,
       {4, 0, 0, 0, 0, 0, 8, 3, 3, 3, 1, 1}},
      {"plain pixel store, unpacking",
       oddPixelStore,
       [&] {
         const PlainPixelStore guard(PixelWay::kUnpack);
         return pixelStore();
       },
       pixelStore,
       {8, 3, 3, 3, 1, 1, 4, 0, 0, 0, 0, 0}},
      {"an alignment",
       [] { glPixelStorei(GL_UNPACK_ALIGNMENT, 8); },
       [] {
         const PixelAlignment guard(GL_UNPACK_ALIGNMENT, 1);
         return Integers({GL_UNPACK_ALIGNMENT});
       },
       [] { return Integers({GL_UNPACK_ALIGNMENT}); },
       {1}},
      {"the unpacked rows",
       oddPixelStore,
       [] {
         // Three different numbers, none of them the 3 set before, so swapped arguments or a field
         // left alone would fail.
         const UnpackRows guard(520, 7, 9);
         return Integers({GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_PIXELS, GL_UNPACK_SKIP_ROWS});
       },
       [] {
         return Integers({GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_PIXELS, GL_UNPACK_SKIP_ROWS});
       },
       {520, 7, 9}},
      {"colour mapping",
       [] { glPixelTransferi(GL_MAP_COLOR, 1); },
       [] {
         const ColourMappingOff guard;
         return Integers({GL_MAP_COLOR});
       },
       [] { return Integers({GL_MAP_COLOR}); },
       {0}},
      {"pixel buffers",
       [&] {
         glBindBuffer(GL_PIXEL_PACK_BUFFER, buffers[0]);
         glBindBuffer(GL_PIXEL_UNPACK_BUFFER, buffers[1]);
       },
       [] {
         const PixelBuffersUnbound guard(PixelWay::kBoth);
         return Integers({GL_PIXEL_PACK_BUFFER_BINDING, GL_PIXEL_UNPACK_BUFFER_BINDING});
       },
       [] {
         return Integers({GL_PIXEL_PACK_BUFFER_BINDING, GL_PIXEL_UNPACK_BUFFER_BINDING});
       },
       {0, 0}},
      {"the pack buffer alone",
       [&] {
         glBindBuffer(GL_PIXEL_PACK_BUFFER, buffers[0]);
         glBindBuffer(GL_PIXEL_UNPACK_BUFFER, buffers[1]);
       },
       [] {
         // The unpack binding must stay at buffers[1] under this guard, which is why the expected
         // pair is not two zeros.
         const PixelBuffersUnbound guard(PixelWay::kPack);
         return Integers({GL_PIXEL_PACK_BUFFER_BINDING, GL_PIXEL_UNPACK_BUFFER_BINDING});
       },
       [] {
         return Integers({GL_PIXEL_PACK_BUFFER_BINDING, GL_PIXEL_UNPACK_BUFFER_BINDING});
       },
       {0, static_cast<float>(buffers[1])}},
      {"clear colour",
       [] { glClearColor(1.0f, 0.5f, 0.25f, 1.0f); },
       [&] {
         const ClearColour guard(0.0f, 0.0f, 0.0f, 0.0f);
         return clearColour();
       },
       clearColour,
       {0, 0, 0, 0}},
      {"bound texture",
       [&] { glBindTexture(GL_TEXTURE_2D, other); },
       [&] {
         const TextureBound guard(texture);
         return Integers({GL_TEXTURE_BINDING_2D});
       },
       [] { return Integers({GL_TEXTURE_BINDING_2D}); },
       {static_cast<float>(texture)}},
      {"polygon mode",
       [] {
         // The two faces differ, so a guard that saved one mode and gave it back to both would
         // fail the second read.
         glPolygonMode(GL_FRONT, GL_POINT);
         glPolygonMode(GL_BACK, GL_FILL);
       },
       [] {
         const PolygonMode guard(GL_LINE);
         return Integers({GL_POLYGON_MODE});
       },
       [] { return Integers({GL_POLYGON_MODE}); },
       {GL_LINE, GL_LINE}},
  };
  // Nothing is reset between cases, so each one's before must set all the state its own
  // expectation rests on.
  for (const Case& c : cases) {
    c.before();
    const std::vector<float> found = c.read();
    EXPECT_EQ(c.underGuard(), c.inside) << c.what;
    EXPECT_EQ(c.read(), found) << c.what << ": given back";
    // Asked once per case, so an error raised by a setup, a guard or a query is reported under
    // that case's name.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.what;
  }
  // The state found at the start, for the tests after this one.
  const GLenum storeNames[] = {GL_PACK_ALIGNMENT,   GL_PACK_ROW_LENGTH,   GL_PACK_SKIP_PIXELS,
                               GL_PACK_SKIP_ROWS,   GL_PACK_SWAP_BYTES,   GL_PACK_LSB_FIRST,
                               GL_UNPACK_ALIGNMENT, GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_PIXELS,
                               GL_UNPACK_SKIP_ROWS, GL_UNPACK_SWAP_BYTES, GL_UNPACK_LSB_FIRST};
  // Index i ties storeNames to the order in which pixelStore read the values; changing one list
  // means changing the other.
  for (size_t i = 0; i < startStore.size(); ++i) {
    glPixelStorei(storeNames[i], static_cast<GLint>(startStore[i]));
  }
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  // Entry 0 is the front mode and entry 1 the back, as Integers stored them.
  glPolygonMode(GL_FRONT, static_cast<GLenum>(startModes[0]));
  glPolygonMode(GL_BACK, static_cast<GLenum>(startModes[1]));
  glPixelTransferi(GL_MAP_COLOR, static_cast<GLint>(startMapping[0]));
  glClearColor(startClear[0], startClear[1], startClear[2], startClear[3]);
  glDeleteTextures(1, &texture);
  glDeleteTextures(1, &other);
  glDeleteBuffers(2, buffers);
  SCREEN_DRAW();
}

}  // namespace
