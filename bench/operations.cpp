// SPDX-License-Identifier: MIT
#include "operations.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/freeglut.h>
#include <GL/glext.h>
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "picture/picture.h"
#include "puzzle/board.h"
#include "puzzle/glide.h"
#include "puzzle/glide_plan.h"
#include "puzzle/puzzle.h"
#include "savegame/savegame.h"
#include "shell/layout.h"
#include "shell/shell.h"
#include "widgets/screen.h"

namespace bench {

namespace {

constexpr const char* kLoad = "NEW_LOAD";
constexpr const char* kDraw = "NEW_DRAW";
constexpr const char* kThumb = "NEW_HELPVIEW_RECORD";
constexpr const char* kShuffle = "NEW_CUTUP_IMAGE+NEW_RANDOMIZE_IMAGE";
constexpr const char* kSlide = "PLAY";
constexpr const char* kStep = "PLAY_one_step";
constexpr const char* kSave = "PUZZLE_SAVE";
constexpr const char* kLoadGame = "PUZZLE_LOAD";
constexpr const char* kList = "SCAN_FOR_IMAGES";
constexpr const char* kRecover = "RECOVER_RECORD+RECOVER_DRAW";
constexpr const char* kSwap = "glutSwapBuffers";

// The grid and play area: 520 x 425 pixels from (114, 10).
constexpr int kGridX = 114;
constexpr int kGridY = 10;

// Runs the iterations of a benchmark: setup (not timed), then the body,
// timed up to the end of glFinish.
void Timed(benchmark::State& state, const std::function<void()>& setup,
           const std::function<void()>& body) {
  Stopwatch watch;
  for (auto _ : state) {
    setup();
    glFinish();
    watch.Start();
    body();
    glFinish();
    state.SetIterationTime(watch.Seconds());
  }
}

void Nothing() {}

// ---- reading a P6 file ----

void BM_Load(benchmark::State& state) {
  int failures = 0;
  Timed(state, Nothing, [&] { failures += NEW_LOAD(kPictureFile) != 0; });
  if (failures != 0) state.SkipWithError("NEW_LOAD did not load the picture");
}

void BM_LoadFloor(benchmark::State& state) {
  const long size = FileSize(kPictureFile);
  Bytes bytes(static_cast<size_t>(size));
  Timed(state, Nothing, [&] {
    FILE* in = fopen(kPictureFile, "rb");
    if (in == nullptr) return;
    benchmark::DoNotOptimize(fread(bytes.data(), 1, bytes.size(), in));
    fclose(in);
  });
}

// ---- drawing the picture ----

void BM_Draw(benchmark::State& state) {
  ShowPictureScreen();
  NEW_LOAD(kPictureFile);
  Timed(state, Nothing, [] { NEW_DRAW(); });
}

void BM_DrawFloor(benchmark::State& state) {
  ShowPictureScreen();
  const Bytes& topFirst = ReferencePicture();
  Timed(state, Nothing, [&] {
    DrawRectTopFirst(kGridX, kGridY, kPictureWidth, kPictureHeight, topFirst.data());
    glutSwapBuffers();
  });
}

// ---- recording the thumbnail ----

void BM_Thumbnail(benchmark::State& state) {
  ShowPictureScreen();
  Timed(state, Nothing, [] { NEW_HELPVIEW_RECORD(); });
}

void BM_ThumbnailFloor(benchmark::State& state) {
  ShowPictureScreen();
  Bytes area(kPictureBytes);
  Timed(state, Nothing, [&] {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(kGridX, kGridY, kPictureWidth, kPictureHeight, GL_RGB, GL_UNSIGNED_BYTE,
                 area.data());
  });
}

// ---- cut-up and shuffle at level 10 ----

void BM_Shuffle(benchmark::State& state) {
  int broken = 0;
  Timed(
      state,
      [] {
        ShowPictureScreen();
        difficulty = 10;
      },
      [&] {
        NEW_CUTUP_IMAGE();
        NEW_RANDOMIZE_IMAGE();
        broken += BOARD_IS_ARRANGEMENT(PuzzleBoard) == 0;
      });
  if (broken != 0) state.SkipWithError("the shuffle left no arrangement of the tiles");
}

void BM_ShuffleFloor(benchmark::State& state) {
  Bytes area(kPictureBytes);
  Timed(state, ShowPictureScreen, [&] {
    ReadRectTopFirst(kGridX, kGridY, kPictureWidth, kPictureHeight, area.data());
    DrawRectTopFirst(kGridX, kGridY, kPictureWidth, kPictureHeight, area.data());
  });
}

// ---- one four-step slide ----

// Presses on the blank's row, back and forth: a press on column `first`
// slides the tiles between it and the blank (at the top right) over by one;
// the next press, on the cell the blank left, slides them back. Each press
// must make `steps` steps.
void timePresses(benchmark::State& state, int first, int steps) {
  if (!PrepareSlides()) {
    state.SkipWithError("the blank did not reach the top right");
    return;
  }
  const int turn = first + (kBoardWidth - 1);  // the two columns pressed add up to this
  int column = first;
  int wrong = 0;
  int before = 0;
  Timed(
      state,
      [&] {
        movesToSolve = 0;  // the record never fills up
        before = movesMade;
      },
      [&] {
        PLAY(column, 4);
        wrong += movesMade - before != steps;
        column = turn - column;
      });
  if (wrong != 0 || winFlag != 0) state.SkipWithError("a press did not slide its tiles");
}

void BM_Slide(benchmark::State& state) { timePresses(state, 0, 4); }

void BM_SlideFloor(benchmark::State& state) {
  if (!PrepareSlides()) {
    state.SkipWithError("the blank did not reach the top right");
    return;
  }
  const int strip = 4 * kCellWidth;
  Bytes block(static_cast<size_t>(strip) * kCellHeight * 3);
  const int y = kGridY + 4 * kCellHeight;
  Timed(state, Nothing, [&] {
    ReadRectTopFirst(kGridX + kCellWidth, y, strip, kCellHeight, block.data());
    DrawRectTopFirst(kGridX, y, strip, kCellHeight, block.data());
  });
}

// ---- one step of a slide ----

// One step: the blank at the top right, a press on its left neighbour and
// then on the cell it left, back and forth.
void BM_Step(benchmark::State& state) { timePresses(state, 3, 1); }

void BM_StepFloor(benchmark::State& state) {
  if (!PrepareSlides()) {
    state.SkipWithError("the blank did not reach the top right");
    return;
  }
  Bytes block(static_cast<size_t>(kBlockBytes));
  const int y = kGridY + 4 * kCellHeight;
  Timed(state, Nothing, [&] {
    ReadRectTopFirst(kGridX + 3 * kCellWidth, y, kCellWidth, kCellHeight, block.data());
    DrawRectTopFirst(kGridX + 4 * kCellWidth, y, kCellWidth, kCellHeight, block.data());
    glutSwapBuffers();
  });
}

// ---- Save and Load ----

void BM_Save(benchmark::State& state) {
  if (!PrepareGameInProgress()) {
    state.SkipWithError("the game in progress could not be set up");
    return;
  }
  Timed(state, Nothing, [] { PUZZLE_SAVE(kPictureFile); });
  if (FileSize(kPuzzleFile) <= kPictureBytes) state.SkipWithError("Save wrote no puzzle file");
}

void BM_SaveFloor(benchmark::State& state) {
  if (!PrepareGameInProgress()) {
    state.SkipWithError("the game in progress could not be set up");
    return;
  }
  PUZZLE_SAVE(kPictureFile);
  const long size = FileSize(kPuzzleFile);
  Bytes bytes(static_cast<size_t>(size > 0 ? size : 1));
  Timed(state, Nothing, [&] {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(kGridX, kGridY, kPictureWidth, kPictureHeight, GL_RGB, GL_UNSIGNED_BYTE,
                 bytes.data());
    const int fd = open("floor.bin", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      benchmark::DoNotOptimize(write(fd, bytes.data(), bytes.size()));
      fsync(fd);
      close(fd);
    }
  });
  unlink("floor.bin");
}

// What Save's files cost on their own: the same read-back, then the puzzle
// file and the pointer, each written under a temporary name, flushed to
// disk and renamed into place (two fsyncs), for the split of Save's time.
void BM_SaveFiles(benchmark::State& state) {
  if (!PrepareGameInProgress()) {
    state.SkipWithError("the game in progress could not be set up");
    return;
  }
  PUZZLE_SAVE(kPictureFile);
  const long size = FileSize(kPuzzleFile);
  Bytes bytes(static_cast<size_t>(size > 0 ? size : 1));
  const char pointer[] = "floor.puz\n";
  auto writeDurably = [](const char* temp, const char* name, const void* data, size_t n) {
    const int fd = open(temp, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    benchmark::DoNotOptimize(write(fd, data, n));
    fsync(fd);
    close(fd);
    rename(temp, name);
  };
  Timed(state, Nothing, [&] {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(kGridX, kGridY, kPictureWidth, kPictureHeight, GL_RGB, GL_UNSIGNED_BYTE,
                 bytes.data());
    writeDurably("floor.tmp1", "floor.puz", bytes.data(), bytes.size());
    writeDurably("floor.tmp2", "floor.ptr", pointer, sizeof pointer - 1);
  });
  unlink("floor.puz");
  unlink("floor.ptr");
}

bool PrepareLoads() {
  if (!PrepareGameInProgress()) return false;
  PUZZLE_SAVE(kPictureFile);
  return FileSize(kPuzzleFile) > kPictureBytes;
}

void BM_LoadGame(benchmark::State& state) {
  if (!PrepareLoads()) {
    state.SkipWithError("no saved game to load");
    return;
  }
  int wrong = 0;
  Timed(
      state, [] { movesToSolve = 0; },
      [&] { wrong += PUZZLE_LOAD(nullptr, 0) != 0 || movesToSolve != 100; });
  if (wrong != 0) state.SkipWithError("Load did not restore the saved game");
}

void BM_LoadGameFloor(benchmark::State& state) {
  if (!PrepareLoads()) {
    state.SkipWithError("no saved game to load");
    return;
  }
  const long size = FileSize(kPuzzleFile);
  Bytes bytes(static_cast<size_t>(size));
  Bytes area(kPictureBytes);
  ReadRectTopFirst(kGridX, kGridY, kPictureWidth, kPictureHeight, area.data());
  Timed(state, Nothing, [&] {
    if (FILE* in = fopen(kPuzzleFile, "rb")) {
      benchmark::DoNotOptimize(fread(bytes.data(), 1, bytes.size(), in));
      fclose(in);
    }
    DrawRectTopFirst(kGridX, kGridY, kPictureWidth, kPictureHeight, area.data());
    glutSwapBuffers();
  });
}

// ---- listing a folder of 100 pictures ----

// Runs the benchmark inside the folder of 100 picture files.
bool EnterList() { return chdir(kListFolder) == 0; }
void LeaveList() {
  if (chdir("..") != 0) perror("tilora_bench: chdir ..");
}

void BM_List(benchmark::State& state) {
  if (!EnterList()) {
    state.SkipWithError("no list folder");
    return;
  }
  int wrong = 0;
  Timed(state, Nothing, [&] { wrong += SCAN_FOR_IMAGES("ppm") != kListFiles - 1; });
  LeaveList();
  if (wrong != 0) state.SkipWithError("the listing did not find the 100 files");
}

// The names ending in "ppm" of the working directory, read in this process
// and sorted: the least a listing of the folder does.
size_t ListPictures() {
  std::vector<std::string> names;
  if (DIR* dir = opendir(".")) {
    while (dirent* entry = readdir(dir)) {
      const size_t n = strlen(entry->d_name);
      if (n >= 3 && strcmp(entry->d_name + n - 3, "ppm") == 0 && entry->d_name[0] != '.') {
        names.emplace_back(entry->d_name);
      }
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names.size();
}

void BM_ListFloor(benchmark::State& state) {
  if (!EnterList()) {
    state.SkipWithError("no list folder");
    return;
  }
  size_t found = 0;
  Timed(state, Nothing, [&] { found = ListPictures(); });
  LeaveList();
  if (found != kListFiles) state.SkipWithError("the in-process listing did not find 100 files");
}

// ---- recording and drawing back the list's region ----

void BM_Recover(benchmark::State& state) {
  Timed(state, ShowPictureScreen, [] {
    RECOVER_RECORD();
    RECOVER_DRAW();
  });
}

void BM_RecoverFloor(benchmark::State& state) {
  Bytes region(kRecoverBytes);
  Timed(state, ShowPictureScreen, [&] {
    ReadRectTopFirst(kRecoverLeft, kRecoverBottom, kRecoverWidth, kRecoverHeight, region.data());
    DrawRectTopFirst(kRecoverLeft, kRecoverBottom, kRecoverWidth, kRecoverHeight, region.data());
    glutSwapBuffers();
  });
}

// ---- presenting: the price of one buffer swap, which most operations pay ----

void BM_Swap(benchmark::State& state) {
  ShowPictureScreen();
  Timed(state, Nothing, [] { glutSwapBuffers(); });
}

// A swap of pixels written afresh: the window's back buffer cleared (a new
// colour each time, every byte written), then swapped. What showing a
// whole screen of new pixels costs at the least, where the X server reads
// what another core has just written.
void BM_FreshSwap(benchmark::State& state) {
  ShowPictureScreen();
  int turn = 0;
  Timed(
      state,
      [&] {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDrawBuffer(GL_BACK);
        const float level = static_cast<float>(turn++ % 200) / 255.0f;
        glClearColor(level, 1.0f - level, level, 0.0f);
      },
      [] {
        glClear(GL_COLOR_BUFFER_BIT);
        glutSwapBuffers();
      });
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  SCREEN_DRAW();
}

// Runs `body` timed (after `setup`, not timed) in a window of `scale` times
// 640 x 480, the screen told of its size, and gives the window its size
// back afterwards. `prepare` puts the screen in place first.
void timeInWindow(benchmark::State& state, int scale, const std::function<void()>& body,
                  const std::function<void()>& setup = Nothing,
                  const std::function<void()>& prepare = ShowPictureScreen) {
  prepare();
  const int w = kWindowWidth * scale;
  const int h = kWindowHeight * scale;
  glutReshapeWindow(w, h);
  for (int i = 0; i < 200 && (glutGet(GLUT_WINDOW_WIDTH) != w || glutGet(GLUT_WINDOW_HEIGHT) != h);
       ++i) {
    glutMainLoopEvent();
    usleep(5000);
  }
  SCREEN_RESHAPE(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
  if (glutGet(GLUT_WINDOW_WIDTH) != w) {
    state.SkipWithError("the window did not take the size");
  } else {
    SCREEN_PRESENT();  // the window's buffers at their new size
    Timed(state, setup, body);
  }
  glutReshapeWindow(kWindowWidth, kWindowHeight);
  for (int i = 0; i < 200 && glutGet(GLUT_WINDOW_WIDTH) != kWindowWidth; ++i) {
    glutMainLoopEvent();
    usleep(5000);
  }
  SCREEN_RESHAPE(kWindowWidth, kWindowHeight);
  SCREEN_PRESENT();
}

void Present() { SCREEN_PRESENT(); }
void Swap() { glutSwapBuffers(); }

// Presenting the screen: its copy into the window's back buffer and the
// swap, at scale 1 and at scale 2 (a 1280 x 960 window); each beside a bare
// swap of the same window, the least that showing that many pixels costs.
void BM_Present(benchmark::State& state) { timeInWindow(state, 1, Present); }
void BM_PresentTwice(benchmark::State& state) { timeInWindow(state, 2, Present); }
void BM_SwapTwice(benchmark::State& state) { timeInWindow(state, 2, Swap); }

// ---- one frame of a glide ----

// The frames of the glides of presses on the top row, the blank at its
// right end: a press on column `first` and one back on the cell the blank
// left, in turn, their tiles gliding, each frame as far on as the timer's
// pace takes them (kGlideFrameMillis).
class GlideFrames {
 public:
  explicit GlideFrames(int first) : turn_(first + kBoardWidth - 1), column_(first) {
    BoardStep steps[kMaxPressSteps];
    int board[kBoardCells];
    for (int cell = 0; cell < kBoardCells; ++cell) board[cell] = cell;
    board[kBoardWidth - 1] = kBoardBlank;
    const int count = BOARD_PRESS_STEPS(board, first, kBoardWidth - 1, steps);
    planned_ = GLIDE_PLAN(steps, count, &plan_);
    step_ = GLIDE_OFFSET(kGlideFrameMillis, plan_.travel);
  }

  bool planned() const { return planned_; }

  // Not timed: a glide of the game under way with a frame still to show
  // (the one before landed, and the next press made).
  void Ready() {
    if (GLIDE_MOVING() && shown_ + step_ < plan_.travel) return;
    GLIDE_FINISH();
    movesToSolve = 0;  // the record never fills up
    slideAnimation = true;
    const int before = movesMade;
    PLAY(column_, kBoardWidth - 1);
    slideAnimation = false;
    wrong_ += movesMade - before != (planned_ ? steps() : 0) || !GLIDE_MOVING();
    column_ = turn_ - column_;
    shown_ = 0;
  }

  // The next frame, as the glide's timer shows it.
  void Frame() {
    shown_ += step_;
    GLIDE_SHOW(shown_);
  }

  // The floor of the same frame: the screen told of the rectangles the
  // frame changes, and presented.
  void SameChanges() {
    if (shown_ + step_ >= plan_.travel) shown_ = 0;
    const GlideFrame frame = GLIDE_CHANGES(plan_, shown_, shown_ + step_);
    shown_ += step_;
    for (const GridRect& r : {frame.tiles, frame.uncovered}) {
      SCREEN_CHANGED(kGridLeft + r.x, kGridBottom + r.y, r.width, r.height);
    }
    SCREEN_PRESENT();
  }

  // After the last frame: the glide landed.
  void End() { GLIDE_FINISH(); }
  bool wrong() const { return wrong_ != 0 || !planned_; }

 private:
  int steps() const {
    return (plan_.tiles.width / kCellWidth) * (plan_.tiles.height / kCellHeight);
  }

  int turn_;
  int column_;
  GlidePlan plan_{};
  bool planned_ = false;
  int step_ = 0;
  int shown_ = 0;
  int wrong_ = 0;
};

void timeGlideFrames(benchmark::State& state, int first, int scale) {
  GlideFrames frames(first);
  bool ready = false;
  timeInWindow(
      state, scale, [&] { frames.Frame(); }, [&] { frames.Ready(); },
      [&] { ready = PrepareSlides(); });
  frames.End();
  if (!ready) state.SkipWithError("the blank did not reach the top right");
  if (frames.wrong()) state.SkipWithError("a press did not glide its tiles");
}

void timeGlideFloor(benchmark::State& state, int first, int scale) {
  GlideFrames frames(first);
  bool ready = false;
  timeInWindow(
      state, scale, [&] { frames.SameChanges(); }, Nothing, [&] { ready = PrepareSlides(); });
  if (!ready) state.SkipWithError("the blank did not reach the top right");
  if (!frames.planned()) state.SkipWithError("no glide planned");
}

void BM_GlideOne(benchmark::State& state) { timeGlideFrames(state, 3, 1); }
void BM_GlideOneFloor(benchmark::State& state) { timeGlideFloor(state, 3, 1); }
void BM_GlideFour(benchmark::State& state) { timeGlideFrames(state, 0, 1); }
void BM_GlideFourFloor(benchmark::State& state) { timeGlideFloor(state, 0, 1); }
void BM_GlideOneTwice(benchmark::State& state) { timeGlideFrames(state, 3, 2); }
void BM_GlideOneTwiceFloor(benchmark::State& state) { timeGlideFloor(state, 3, 2); }
void BM_GlideFourTwice(benchmark::State& state) { timeGlideFrames(state, 0, 2); }
void BM_GlideFourTwiceFloor(benchmark::State& state) { timeGlideFloor(state, 0, 2); }

// Drawing one 104 x 85 block into the back buffer right after a present, as
// every step of a slide does.
void BM_BlockAfterSwap(benchmark::State& state) {
  ShowPictureScreen();
  const Bytes block = ReadRect(kGridX, kGridY, kCellWidth, kCellHeight);
  Timed(
      state, [] { glutSwapBuffers(); },
      [&] { DrawRect(kGridX + kCellWidth, kGridY, kCellWidth, kCellHeight, block.data()); });
}

struct Entry {
  Operation op;
  void (*run)(benchmark::State&);
  void (*floor)(benchmark::State&);
};

const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = {
      {{kLoad, "read a 520 x 425 P6 file", "one fread of the whole file (open, read, close)", 3},
       BM_Load,
       BM_LoadFloor},
      {{kDraw, "draw the picture",
        "one glTexSubImage2D of 520 x 425 RGB bytes into the screen, one glutSwapBuffers", 2},
       BM_Draw,
       BM_DrawFloor},
      {{kRecover, "record and draw back the list's region",
        "one glGetTextureSubImage and one glTexSubImage2D of 300 x 400 RGB bytes, one "
        "glutSwapBuffers",
        2},
       BM_Recover,
       BM_RecoverFloor},
      {{kLoadGame, "Load (100 recorded steps)",
        "one fread of the puzzle file, one glTexSubImage2D of 520 x 425 RGB bytes, one "
        "glutSwapBuffers",
        2},
       BM_LoadGame,
       BM_LoadGameFloor},
      {{kThumb, "record the thumbnail", "one glReadPixels of 520 x 425", 3.5},
       BM_Thumbnail,
       BM_ThumbnailFloor},
      {{kSave, "Save (100 recorded steps)",
        "one glReadPixels of 520 x 425, one write of the puzzle file's bytes, one fsync", 2},
       BM_Save,
       BM_SaveFloor},
      {{kStep, "one step of a slide",
        "one glGetTextureSubImage and one glTexSubImage2D of a 104 x 85 RGB block, one "
        "glutSwapBuffers",
        2.2},
       BM_Step,
       BM_StepFloor},
      {{kSlide, "one four-step slide",
        "one glGetTextureSubImage and one glTexSubImage2D of the 416 x 85 strip", 0},
       BM_Slide,
       BM_SlideFloor},
      {{kShuffle, "cut-up and shuffle, level 10",
        "one glGetTextureSubImage and one glTexSubImage2D of the 520 x 425 grid", 0},
       BM_Shuffle,
       BM_ShuffleFloor},
      {{kList, "list a folder of 100 pictures",
        "opendir/readdir in the process, names ending in ppm, sorted", 0},
       BM_List,
       BM_ListFloor},
      {{"save_files",
        "Save's two files on their own (for reference): read-back, "
        "each file written, fsynced and renamed",
        "", 0},
       BM_SaveFiles,
       nullptr},
      {{kSwap, "one buffer swap (for reference)", "", 0}, BM_Swap, nullptr},
      {{"fresh_swap",
        "one buffer swap of pixels written afresh (for reference): the back buffer cleared, "
        "then swapped",
        "", 0},
       BM_FreshSwap,
       nullptr},
      {{"present", "present the screen at scale 1 (copy and swap)",
        "one glutSwapBuffers of the 640 x 480 window", 3},
       BM_Present,
       BM_Swap},
      {{"present_x2", "present the screen at scale 2 (1280 x 960 window)",
        "one glutSwapBuffers of the 1280 x 960 window", 5},
       BM_PresentTwice,
       BM_SwapTwice},
      {{"block_after_swap", "one 104 x 85 block into the back buffer after a swap (for reference)",
        "", 0},
       BM_BlockAfterSwap,
       nullptr},
      {{"glide_frame_1", "one frame of a one-tile glide at scale 1",
        "the partial present of the frame's rectangles", 1.5},
       BM_GlideOne,
       BM_GlideOneFloor},
      {{"glide_frame_4", "one frame of a four-tile glide at scale 1",
        "the partial present of the frame's rectangles", 1.5},
       BM_GlideFour,
       BM_GlideFourFloor},
      {{"glide_frame_1_x2", "one frame of a one-tile glide at scale 2 (1280 x 960 window)",
        "the partial present of the frame's rectangles at scale 2", 1.5},
       BM_GlideOneTwice,
       BM_GlideOneTwiceFloor},
      {{"glide_frame_4_x2", "one frame of a four-tile glide at scale 2 (1280 x 960 window)",
        "the partial present of the frame's rectangles at scale 2", 1.5},
       BM_GlideFourTwice,
       BM_GlideFourTwiceFloor},
      {{"glide_frame_4_x2", "the same frame against a whole present at scale 2",
        "present_x2: the whole screen presented at scale 2", 0.5, "present_x2"},
       nullptr,
       nullptr},
  };
  return entries;
}

void Register(const std::string& name, void (*fn)(benchmark::State&)) {
  benchmark::RegisterBenchmark(name.c_str(), fn)->UseManualTime()->Unit(benchmark::kMillisecond);
}

}  // namespace

const std::vector<Operation>& Operations() {
  static const std::vector<Operation> ops = [] {
    std::vector<Operation> v;
    for (const Entry& e : Entries()) v.push_back(e.op);
    return v;
  }();
  return ops;
}

void RegisterOperations() {
  for (const Entry& e : Entries()) {
    if (e.run == nullptr) continue;  // a comparison of other rows' benchmarks
    Register(e.op.name, e.run);
    if (e.floor != nullptr) Register(e.op.name + "/floor", e.floor);
  }
}

}  // namespace bench
