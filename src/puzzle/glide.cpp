// SPDX-License-Identifier: MIT
// The tiles of a slide on the screen, at once or gliding.
#include "puzzle/glide.h"

#include <GL/glut.h>

#include <chrono>
#include <cstring>

#include "puzzle/glide_plan.h"
#include "puzzle/grid.h"
#include "puzzle/puzzle.h"
#include "shell/layout.h"
#include "widgets/draw.h"
#include "widgets/screen.h"

namespace {

using Clock = std::chrono::steady_clock;

// The most bytes a slide's cells take: five cells of a row or a column.
constexpr int kStripBytes = kBoardWidth * kBlockBytes;

// The glide in flight: its steps and plan, the slide's cells as they were
// before it (RGB, bottom row first), how far its tiles stand on the
// screen, and when it started. `run` counts the glides begun, so that the
// timer of an ended one stops.
struct Glide {
  bool moving = false;
  BoardStep steps[kMaxPressSteps] = {};
  int count = 0;
  GlidePlan plan{};
  unsigned char strip[kStripBytes] = {};
  // The moving tiles with black behind them, as the frames show them
  // (glide_plan.h, GLIDE_BLOCK), RGB, bottom row first.
  GlideBlock block{};
  unsigned char frameBlock[kStripBytes] = {};
  int shown = 0;
  Clock::time_point started;
  int run = 0;
};
Glide glide;

// Grid pixels as screen pixels.
int screenX(int gridX) { return kGridLeft + gridX; }
int screenY(int gridY) { return kGridBottom + gridY; }

// The strip's pixels of a rectangle of it drawn at (x, y), grid pixels.
void drawFromStrip(const GridRect& part, int x, int y) {
  const GridRect& strip = glide.plan.strip;
  writePixelBlockPart(screenX(x), screenY(y), part.width, part.height, glide.strip, strip.width,
                      part.x - strip.x, part.y - strip.y);
}

// The frame block made from the strip: black, and the tiles' rows copied
// in where GLIDE_BLOCK places them.
void makeFrameBlock() {
  const GlidePlan& plan = glide.plan;
  glide.block = GLIDE_BLOCK(plan);
  const size_t blockRow = static_cast<size_t>(glide.block.width) * 3;
  const size_t stripRow = static_cast<size_t>(plan.strip.width) * 3;
  const size_t tilesRow = static_cast<size_t>(plan.tiles.width) * 3;
  memset(glide.frameBlock, 0, blockRow * glide.block.height);
  for (int row = 0; row < plan.tiles.height; ++row) {
    const unsigned char* from = glide.strip + stripRow * (plan.tiles.y - plan.strip.y + row) +
                                static_cast<size_t>(plan.tiles.x - plan.strip.x) * 3;
    unsigned char* to = glide.frameBlock + blockRow * (glide.block.tilesY + row) +
                        static_cast<size_t>(glide.block.tilesX) * 3;
    memcpy(to, from, tilesRow);
  }
}

void nextTick(Clock::duration left) {
  long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
  if (ms > kGlideFrameMillis) ms = kGlideFrameMillis;
  if (ms < 1) ms = 1;
  glutTimerFunc(static_cast<unsigned int>(ms), GLIDE_TICK, glide.run);
}

}  // namespace

void GLIDE_STEP_AT_ONCE(BoardStep step) {
  // Copied within the screen where it can be, so that nothing of the step
  // is drawn and nothing waits; read and drawn back elsewhere. The
  // presents that follow show the moved block and the black cell together.
  static unsigned char block[kBlockBytes];
  const int tileX = gridCellX(step.from);
  const int tileY = gridCellY(step.from);
  const int toX = gridCellX(step.to);
  const int toY = gridCellY(step.to);
  if (!copyPixelBlock(tileX, tileY, toX, toY, kCellWidth, kCellHeight)) {
    readPixelBlock(tileX, tileY, kCellWidth, kCellHeight, block);
    drawPixelBlock(toX, toY, kCellWidth, kCellHeight, block);
  }
  const float black[3] = {0.0f, 0.0f, 0.0f};
  fillRectWithText(tileX, tileY, tileX + kCellWidth, tileY + kCellHeight, black, nullptr);
}

bool GLIDE_BEGIN(const BoardStep* steps, int count) {
  GLIDE_FINISH();
  GlidePlan plan{};
  if (!GLIDE_PLAN(steps, count, &plan)) return false;
  glide.plan = plan;
  glide.count = count;
  for (int i = 0; i < count; ++i) glide.steps[i] = steps[i];
  readPixelBlock(screenX(plan.strip.x), screenY(plan.strip.y), plan.strip.width, plan.strip.height,
                 glide.strip);
  makeFrameBlock();
  glide.shown = 0;
  glide.moving = true;
  glide.run = (glide.run + 1) % (1 << 24);
  glide.started = Clock::now();
  nextTick(std::chrono::milliseconds(kGlideFrameMillis));
  return true;
}

void GLIDE_FINISH() {
  if (!glide.moving) return;
  glide.moving = false;
  glide.run = (glide.run + 1) % (1 << 24);
  // The cells as they were, then the steps as a slide at once makes them:
  // the pixels are those of a slide without the glide, byte for byte.
  const GridRect& strip = glide.plan.strip;
  drawFromStrip(strip, strip.x, strip.y);
  for (int i = 0; i < glide.count; ++i) GLIDE_STEP_AT_ONCE(glide.steps[i]);
  SCREEN_PRESENT();
  PLAY_SLIDE_LANDED();
}

bool GLIDE_MOVING() { return glide.moving; }

void GLIDE_SHOW(int offset) {
  if (!glide.moving || offset <= glide.shown || offset >= glide.plan.travel) return;
  // The tiles where they stood and where they stand, in one block: the
  // black they uncovered and the tiles on.
  const GlideFrame frame = GLIDE_CHANGES(glide.plan, glide.shown, offset);
  const GridRect& r = frame.changed;
  writePixelBlockPart(screenX(r.x), screenY(r.y), r.width, r.height, glide.frameBlock,
                      glide.block.width, frame.blockX, frame.blockY);
  glide.shown = offset;
  SCREEN_PRESENT();
}

void GLIDE_TICK(int value) {
  if (!glide.moving || value != glide.run) return;
  const Clock::duration elapsed = Clock::now() - glide.started;
  const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
  const int offset = GLIDE_OFFSET(ms, glide.plan.travel);
  if (offset >= glide.plan.travel) {
    GLIDE_FINISH();
    return;
  }
  GLIDE_SHOW(offset);
  nextTick(std::chrono::milliseconds(kGlideMillis) - elapsed);
}

void GLIDE_FORGET() {
  glide.moving = false;
  glide.run = (glide.run + 1) % (1 << 24);
}
