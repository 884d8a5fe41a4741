// SPDX-License-Identifier: MIT
// What a present shows in the window, read back from the X server as the
// player sees it: on either way of keeping the screen, at whole scales
// pixel for pixel, at the others in the right places, black around it; and
// the hold on presents. These tests read the window from the screen, so no
// other window may stand over it: they run alone (see tests/CMakeLists.txt).
#include <GL/freeglut.h>
#include <gtest/gtest.h>
// After gtest: the X headers define macros that clash with its names.
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "support/test_support.h"
#include "widgets/draw.h"
#include "widgets/screen.h"
#include "widgets/windows.h"

namespace {

// The bits of one colour channel in an X pixel value, as 8 bits.
int Channel(unsigned long pixel, unsigned long mask) {
  int shift = 0;
  while (mask != 0 && ((mask >> shift) & 1) == 0) ++shift;
  int bits = 0;
  while (((mask >> (shift + bits)) & 1) != 0) ++bits;
  const unsigned long v = (pixel & mask) >> shift;
  return bits >= 8 ? static_cast<int>(v >> (bits - 8)) : static_cast<int>(v << (8 - bits));
}

// The window's pixels as RGB rows, top row first; empty when X refuses.
std::vector<unsigned char> WindowPixels(int w, int h) {
  glFinish();
  Display* display = glXGetCurrentDisplay();
  const GLXDrawable window = glXGetCurrentDrawable();
  XSync(display, False);
  XImage* image = XGetImage(display, window, 0, 0, w, h, AllPlanes, ZPixmap);
  std::vector<unsigned char> rgb;
  if (image == nullptr) return rgb;
  rgb.resize(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      unsigned char* out = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      out[0] = static_cast<unsigned char>(Channel(p, image->red_mask));
      out[1] = static_cast<unsigned char>(Channel(p, image->green_mask));
      out[2] = static_cast<unsigned char>(Channel(p, image->blue_mask));
    }
  }
  XDestroyImage(image);
  return rgb;
}

// Noise drawn into a w x h rectangle of the screen with its lower-left
// pixel at (x, y) (RGB rows from the bottom).
std::vector<unsigned char> DrawNoiseAt(int x, int y, int w, int h, unsigned int seed) {
  const std::vector<unsigned char> noise = NoiseBytes(static_cast<size_t>(w) * h * 3, seed);
  SCREEN_DRAW();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelTransferi(GL_MAP_COLOR, 0);
  glRasterPos2i(x, y);
  glDrawPixels(w, h, GL_RGB, GL_UNSIGNED_BYTE, noise.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  return noise;
}

// Noise drawn over the whole screen.
std::vector<unsigned char> DrawNoise(unsigned int seed) {
  return DrawNoiseAt(0, 0, 640, 480, seed);
}

// The window at the given size, its place known to the screen.
bool SizeWindow(int w, int h) {
  glutReshapeWindow(w, h);
  const bool sized = WindowBecomes(w, h);
  SCREEN_RESHAPE(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
  // GLUT's own reshape, which the game replaces, set the viewport to the
  // window; the screen's pixels are 640 x 480 at any window size.
  glViewport(0, 0, 640, 480);
  return sized;
}

// Runs GLUT's events until the window stands there, for at most 5 s.
bool WindowAt(int x, int y) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    glutMainLoopEvent();
    if (glutGet(GLUT_WINDOW_X) == x && glutGet(GLUT_WINDOW_Y) == y) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

struct Way {
  const char* what;
  ScreenWay way;
};

void PrintTo(const Way& way, std::ostream* os) { *os << way.what; }

class ScreenWays : public testing::TestWithParam<Way> {
 protected:
  void SetUp() override {
    if (!SCREEN_OPEN_AS(GetParam().way)) {
      GTEST_SKIP() << "the driver cannot flip a framebuffer of its own";
    }
    // All of the largest window on the X screen, which X reads only there.
    glutPositionWindow(0, 0);
    ASSERT_TRUE(WindowAt(0, 0));
  }
  void TearDown() override {
    SizeWindow(640, 480);
    glutPositionWindow(100, 100);
    EXPECT_TRUE(WindowAt(100, 100));
    ASSERT_TRUE(SCREEN_OPEN());
  }
};

// Every byte drawn into the screen comes back as it was drawn, and the
// window shows the screen: at whole scales every window pixel is its
// screen pixel exactly (the noise tells any flip, shift or mixed channel),
// at other scales each flat quarter keeps its colour; black around it.
TEST_P(ScreenWays, ReadsKeepTheirBytesAndPresentsShowTheScreen) {
  struct Case {
    int w, h;
  };
  const Case cases[] = {{640, 480},   {700, 500},  {1280, 960},
                        {1280, 1024}, {1000, 800}, {1920, 1200}};
  const Rgb quarters[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
  for (const Case& c : cases) {
    ASSERT_TRUE(SizeWindow(c.w, c.h)) << c.w << " x " << c.h;
    const ScreenPlace place = SCREEN_PLACE(c.w, c.h);
    const int top = c.h - place.bottom - place.height;
    const std::vector<unsigned char> noise = DrawNoise(7u + static_cast<unsigned>(c.w));
    ASSERT_EQ(ReadBlock(0, 0, 640, 480), noise) << c.w << " x " << c.h;
    // A block inside: the rows and columns of the noise it covers.
    const std::vector<unsigned char> block = ReadBlock(113, 9, 521, 426);
    for (int row = 0; row < 426; ++row) {
      ASSERT_TRUE(std::equal(block.begin() + row * 521 * 3, block.begin() + (row + 1) * 521 * 3,
                             noise.begin() + ((9 + row) * 640 + 113) * 3))
          << "row " << row << " at " << c.w << " x " << c.h;
    }
    SCREEN_PRESENT();

    if (place.whole) {
      const int scale = place.width / 640;
      const std::vector<unsigned char> shown = WindowPixels(c.w, c.h);
      ASSERT_FALSE(shown.empty()) << c.w << " x " << c.h;
      int wrong = 0;
      for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
          const unsigned char* got = &shown[(static_cast<size_t>(y) * c.w + x) * 3];
          const int sx = (x - place.left) / scale;
          const int syDown = (y - top) / scale;
          const bool inside =
              x >= place.left && x < place.left + place.width && y >= top && y < top + place.height;
          const unsigned char black[3] = {0, 0, 0};
          const unsigned char* want =
              inside ? &noise[(static_cast<size_t>(479 - syDown) * 640 + sx) * 3] : black;
          if (got[0] != want[0] || got[1] != want[1] || got[2] != want[2]) ++wrong;
        }
      }
      EXPECT_EQ(wrong, 0) << "window pixels unlike the screen's at " << c.w << " x " << c.h;
    }

    // Four flat quarters: at every scale the middle of each quarter shows
    // its colour where it belongs (left or right, top or bottom).
    for (int q = 0; q < 4; ++q) {
      const Rgb colour = quarters[q];
      SCREEN_DRAW();
      glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
      glColor3ub(static_cast<GLubyte>(colour.r), static_cast<GLubyte>(colour.g),
                 static_cast<GLubyte>(colour.b));
      const int left = q % 2 * 320;
      const int bottom = q / 2 * 240;
      glRecti(left, bottom, left + 320, bottom + 240);
    }
    SCREEN_PRESENT();
    const std::vector<unsigned char> shown = WindowPixels(c.w, c.h);
    ASSERT_FALSE(shown.empty());
    auto at = [&](int x, int y) {
      const unsigned char* p = &shown[(static_cast<size_t>(y) * c.w + x) * 3];
      return Rgb{p[0], p[1], p[2]};
    };
    for (int q = 0; q < 4; ++q) {
      const int x = place.left + place.width / 4 + q % 2 * place.width / 2;
      const int y = top + place.height * 3 / 4 - q / 2 * place.height / 2;
      EXPECT_EQ(at(x, y), quarters[q]) << "quarter " << q << " at " << c.w << " x " << c.h;
    }
    if (place.left > 0) {
      EXPECT_EQ(at(place.left - 1, c.h / 2), kBlack) << c.w << " x " << c.h;
    }
    if (top > 0) {
      EXPECT_EQ(at(c.w / 2, top - 1), kBlack) << c.w << " x " << c.h;
    }
  }
}

// Spoils the window's back buffer (magenta), as a driver may hand it back
// after a swap: a present that shows only what changed must not show it.
void SpoilBackBuffer() { FillWindowBuffer(GL_BACK, kMagenta); }

// Noise in a rectangle of the screen, drawn and told as written there.
void NoiseBlock(int x, int y, int w, int h, unsigned int seed) {
  DrawNoiseAt(x, y, w, h, seed);
  SCREEN_CHANGED(x, y, w, h);
}

// After a present of the whole screen, changes known to the pixel (blocks
// copied and written into the screen, a move display composed) are shown
// alone at whole scales, into a back buffer of any content, and the window
// then shows what a present of the whole screen shows; at other scales,
// and on a window that lost its content, the whole screen is presented.
TEST_P(ScreenWays, ChangesKnownToThePixelShowAsTheWholeScreenWould) {
  if (screenCopySubBuffer() == nullptr) {
    GTEST_SKIP() << "the driver cannot show part of the back buffer";
  }
  struct Case {
    int w, h;
  };
  const Case cases[] = {{640, 480}, {700, 480}, {1280, 960}, {1380, 960}, {1000, 800}};
  const float black[3] = {0.0f, 0.0f, 0.0f};
  const FilledText count{GLUT_BITMAP_8_BY_13, 20, 60, "Moves:17", 79, {1.0f, 1.0f, 1.0f}};
  for (const Case& c : cases) {
    ASSERT_TRUE(SizeWindow(c.w, c.h)) << c.w << " x " << c.h;
    const ScreenPlace place = SCREEN_PLACE(c.w, c.h);
    DrawNoise(11u + static_cast<unsigned>(c.w));
    SCREEN_PRESENT();
    EXPECT_FALSE(screenLastPresentPartial()) << "the first present after a resize";
    const std::vector<unsigned char> before = WindowPixels(c.w, c.h);

    // A step's changes: a tile copied, its cell blacked, the count shown;
    // a large block drawn (copied into the texture); noise told as written.
    if (!copyPixelBlock(113, 9, 217, 9, 104, 85)) SCREEN_CHANGED_ANYWHERE();
    fillRectWithText(113, 9, 217, 94, black, nullptr);
    fillRectWithText(10, 50, 100, 70, black, &count);
    const std::vector<unsigned char> picture = NoiseBytes(300 * 200 * 3, 5u);
    drawPixelBlock(320, 250, 300, 200, picture.data());
    NoiseBlock(30, 400, 40, 30, 9u);
    const bool known = screenWay() == ScreenWay::kFlippedTexture;
    EXPECT_EQ(screenChanges().anywhere, !known) << c.w << " x " << c.h;
    SpoilBackBuffer();
    SCREEN_PRESENT();
    EXPECT_EQ(screenLastPresentPartial(), known && place.whole) << c.w << " x " << c.h;
    const std::vector<unsigned char> shown = WindowPixels(c.w, c.h);
    ASSERT_FALSE(shown.empty());
    EXPECT_FALSE(shown == before) << "nothing new shown at " << c.w << " x " << c.h;

    // What the whole screen's present shows, on a window that lost its
    // content (the back buffer spoilt again).
    SpoilBackBuffer();
    SCREEN_PRESENT_WHOLE();
    EXPECT_FALSE(screenLastPresentPartial());
    EXPECT_TRUE(WindowPixels(c.w, c.h) == shown)
        << "unlike the whole present at " << c.w << " x " << c.h;

    // Told as written on both ways of keeping the screen: shown alone at
    // whole scales.
    NoiseBlock(400, 20, 64, 48, 13u);
    SpoilBackBuffer();
    SCREEN_PRESENT();
    EXPECT_EQ(screenLastPresentPartial(), place.whole) << c.w << " x " << c.h;
    const std::vector<unsigned char> told = WindowPixels(c.w, c.h);
    SCREEN_PRESENT_WHOLE();
    EXPECT_TRUE(WindowPixels(c.w, c.h) == told)
        << "unlike the whole present at " << c.w << " x " << c.h;
  }
}

// Anything drawn (not written into the screen's texture as a known block)
// makes the next present show the whole screen, whatever was also written:
// the window then shows the drawing too.
TEST_P(ScreenWays, AnythingDrawnMakesThePresentWhole) {
  struct Case {
    const char* what;
    void (*draw)();
  };
  const Case cases[] = {
      {"fillRect", [] { fillRect(400, 300, 450, 340); }},
      {"outlineRect", [] { outlineRect(400, 300, 450, 340); }},
      {"drawLine", [] { drawLine(400, 300, 500, 360); }},
      {"a small block drawn",
       [] {
         const std::vector<unsigned char> dots = NoiseBytes(20 * 10 * 3, 3u);
         drawPixelBlock(400, 300, 20, 10, dots.data());
       }},
      {"drawBitmapText", [] { drawBitmapText(GLUT_BITMAP_8_BY_13, 400, 300, "Tilora", 6); }},
      {"a grey filled text",
       [] {
         const float grey[3] = {0.5f, 0.5f, 0.5f};
         fillRectWithText(400, 300, 450, 340, grey, nullptr);
       }},
      {"DRAW_BEVEL", [] { DRAW_BEVEL(400, 300, 460, 350, 2, 1.0f, 0.0f); }},
  };
  ASSERT_TRUE(SizeWindow(640, 480));
  for (const Case& c : cases) {
    DrawNoise(21u);
    SCREEN_PRESENT();
    const std::vector<unsigned char> before = WindowPixels(640, 480);
    NoiseBlock(30, 400, 40, 30, 9u);
    glColor3f(1.0f, 1.0f, 0.0f);
    c.draw();
    SpoilBackBuffer();
    SCREEN_PRESENT();
    EXPECT_FALSE(screenLastPresentPartial()) << c.what;
    const std::vector<unsigned char> shown = WindowPixels(640, 480);
    SCREEN_PRESENT_WHOLE();
    EXPECT_TRUE(WindowPixels(640, 480) == shown) << c.what << " not shown";
    EXPECT_FALSE(shown == before) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, ScreenWays,
                         testing::Values(Way{"FlippedTexture", ScreenWay::kFlippedTexture},
                                         Way{"Blit", ScreenWay::kBlit}),
                         [](const testing::TestParamInfo<Way>& info) { return info.param.what; });

// The window's middle pixel, as the player sees it.
Rgb WindowMiddle() {
  const std::vector<unsigned char> shown = WindowPixels(640, 480);
  if (shown.empty()) return Rgb{-1, -1, -1};
  const size_t i = (240 * 640 + 320) * 3;
  return Rgb{shown[i], shown[i + 1], shown[i + 2]};
}

TEST(ScreenHold, ShowsNothingUntilTheLastReleaseThenPresentsOnce) {
  ASSERT_TRUE(SizeWindow(640, 480));
  FillScreen(kRed);
  SCREEN_PRESENT();
  ASSERT_EQ(WindowMiddle(), kRed);

  SCREEN_HOLD();
  FillScreen(kGreen);
  SelectWindowBuffer(GL_BACK);  // a present selects the screen again, held or not
  SCREEN_PRESENT();
  GLint framebuffer = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
  EXPECT_EQ(static_cast<GLuint>(framebuffer), screenFramebuffer());
  EXPECT_EQ(WindowMiddle(), kRed) << "a held present showed the screen";
  SCREEN_HOLD();  // held twice: the inner release shows nothing yet
  FillScreen(kBlue);
  SCREEN_PRESENT();
  SCREEN_RELEASE();
  EXPECT_EQ(WindowMiddle(), kRed) << "the inner release showed the screen";
  SCREEN_RELEASE();
  EXPECT_EQ(WindowMiddle(), kBlue) << "the last release did not show the screen";

  // Presents are shown at once again after the release.
  FillScreen(kYellow);
  SCREEN_PRESENT();
  EXPECT_EQ(WindowMiddle(), kYellow);
  // A release without a hold is ignored; a hold without a present
  // released shows nothing new.
  SCREEN_RELEASE();
  SCREEN_HOLD();
  FillScreen(kRed);
  SCREEN_RELEASE();
  EXPECT_EQ(WindowMiddle(), kYellow);
  SCREEN_PRESENT();
  EXPECT_EQ(WindowMiddle(), kRed);
}

// The window made smaller behind GLUT's back, its reshape not delivered
// yet (as when keys queued before it are handled first): a present of
// changes known to the pixel, placed for the larger size, shows the whole
// screen instead of copying rectangles outside the window's buffer, which
// the X server refuses (and Xlib's handler would end the game).
TEST_P(ScreenWays, APresentForASizeTheWindowNoLongerHasIsWhole) {
  if (screenCopySubBuffer() == nullptr) {
    GTEST_SKIP() << "the driver cannot show part of the back buffer";
  }
  struct Case {
    int from[2];
    int to[2];
  };
  const Case cases[] = {
      {{1280, 960}, {640, 480}}, {{1280, 960}, {700, 500}}, {{640, 480}, {1280, 960}}};
  Display* display = glXGetCurrentDisplay();
  const GLXDrawable window = glXGetCurrentDrawable();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from[0]) + " to " + std::to_string(c.to[0]));
    ASSERT_TRUE(SizeWindow(c.from[0], c.from[1]));
    DrawNoise(31u);
    SCREEN_PRESENT();
    ASSERT_FALSE(screenLastPresentPartial());
    XResizeWindow(display, window, static_cast<unsigned>(c.to[0]), static_cast<unsigned>(c.to[1]));
    XSync(display, False);
    ASSERT_EQ(screenReshapedWidth(), c.from[0]) << "the reshape came in";
    NoiseBlock(0, 0, 640, 480, 37u);  // all of the screen, as known rectangles
    SCREEN_PRESENT();
    XSync(display, False);
    EXPECT_FALSE(screenLastPresentPartial());
    EXPECT_FALSE(screenPresentErrors().presentRefused);
    // The reshape catches up: the next known change is shown alone again
    // where the size is whole.
    ASSERT_TRUE(SizeWindow(c.to[0], c.to[1]));
    SCREEN_PRESENT_WHOLE();
    NoiseBlock(400, 20, 64, 48, 13u);
    SCREEN_PRESENT();
    EXPECT_EQ(screenLastPresentPartial(), SCREEN_PLACE(c.to[0], c.to[1]).whole);
  }
}

// An X error from a present's request is logged and makes the next present
// whole; one from any other request goes on to the handler that was there
// before the screen's own.
int otherErrors = 0;
int CountOtherError(Display*, XErrorEvent*) {
  ++otherErrors;
  return 0;
}

TEST(PresentErrors, ARefusedPresentMakesTheNextWholeAndOtherErrorsGoOn) {
  ASSERT_TRUE(SCREEN_OPEN());  // the screen's handler in place
  ASSERT_TRUE(SizeWindow(640, 480));
  Display* display = glXGetCurrentDisplay();
  const auto saved = screenPresentErrors().otherErrorHandler;
  screenPresentErrors().otherErrorHandler = reinterpret_cast<void (*)()>(&CountOtherError);
  const Window bogus = 0x7fffffe;  // no window of this id
  Window root = None;
  int x = 0;
  int y = 0;
  unsigned int w = 0;
  unsigned int h = 0;
  unsigned int border = 0;
  unsigned int depth = 0;

  // Not a present's: to the handler before.
  otherErrors = 0;
  XGetGeometry(display, bogus, &root, &x, &y, &w, &h, &border, &depth);
  EXPECT_EQ(otherErrors, 1);
  EXPECT_FALSE(screenPresentErrors().presentRefused);

  // A request of the present in progress: logged, not passed on.
  screenPresentErrors().presentRequests = {NextRequest(display), ~0ul};
  XGetGeometry(display, bogus, &root, &x, &y, &w, &h, &border, &depth);
  screenPresentErrors().presentRequests.end = NextRequest(display);
  EXPECT_EQ(otherErrors, 1);
  EXPECT_TRUE(screenPresentErrors().presentRefused);
  // The next present is whole, though all that changed is known; the one
  // after shows what changed alone again.
  NoiseBlock(400, 20, 64, 48, 13u);
  SCREEN_PRESENT();
  EXPECT_FALSE(screenLastPresentPartial());
  EXPECT_FALSE(screenPresentErrors().presentRefused);
  if (screenCopySubBuffer() != nullptr) {
    NoiseBlock(400, 20, 64, 48, 14u);
    SCREEN_PRESENT();
    EXPECT_TRUE(screenLastPresentPartial());
  }
  // An error of the present before the last reaches the game late: it
  // still counts as a present's.
  screenPresentErrors().presentRequests = {0, 0};
  screenPresentErrors().earlierRequests = {NextRequest(display), NextRequest(display) + 1};
  XGetGeometry(display, bogus, &root, &x, &y, &w, &h, &border, &depth);
  EXPECT_TRUE(screenPresentErrors().presentRefused);
  EXPECT_EQ(otherErrors, 1);
  screenPresentErrors().presentRequests = {0, 0};
  screenPresentErrors().earlierRequests = {0, 0};
  screenPresentErrors().presentRefused = false;
  screenPresentErrors().otherErrorHandler = saved;
}

}  // namespace
