// SPDX-License-Identifier: MIT
// Runs the real game binary as a child process under X and drives it from
// outside, as a player would: finds its window, presses mouse buttons with
// XTest, reads the screen with XGetImage and waits for the process to end.
//
// Coordinates follow X and GLUT: x to the right and y down from the top-left
// corner of the game's window. The game draws with y up from the bottom; a
// pixel at game row g is at row 479 - g from the top (Frame::AtUp), and a
// press at row r from the top reaches the game as y = 480 - r.
#ifndef TILORA_TESTS_E2E_GAME_PROCESS_H
#define TILORA_TESTS_E2E_GAME_PROCESS_H

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/rgb.h"
#include "support/scratch.h"

namespace e2e {

// The tests' one colour type and scratch folder, under this namespace too.
using ::kBlack;
using ::kFaceGrey;
using ::kLightGrey;
using ::kLightRed;
using ::kShadowGrey;
using ::kWhite;
using ::Rgb;
using ::ScratchFolder;

using Millis = std::chrono::milliseconds;

// The pixels of the game window at one moment, rows from the top.
class Frame {
 public:
  Frame() = default;
  Frame(int width, int height, std::vector<unsigned char> rgb);
  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return rgb_.empty(); }
  // (-1, -1, -1) outside the frame.
  Rgb At(int x, int yFromTop) const;
  Rgb AtUp(int x, int yUp) const { return At(x, height_ - 1 - yUp); }
  // Number of pixels of colour c in columns x .. x + w - 1 and rows
  // yFromTop .. yFromTop + h - 1.
  int Count(int x, int yFromTop, int w, int h, Rgb c) const;
  bool WritePpm(const std::string& path) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<unsigned char> rgb_;
};

// A pixel a check expects: what it is, where (y up from the window's
// bottom) and its colour.
struct ExpectedPixel {
  const char* what;
  int x;
  int yUp;
  Rgb colour;
};

// The first pixel of `pixels` that the frame does not show, described, or
// an empty text when all of them are there.
std::string FirstWrongPixel(const Frame& f, const std::vector<ExpectedPixel>& pixels);

// Whether the frame shows the complete main screen: grey background and
// grooves, the black play area with the white title, Exit's light red face
// and the last button drawn (View) with its label, the move display.
bool IsMainScreen(const Frame& f);

struct Launch {
  std::string binary;                                       // the game executable
  std::string workdir;                                      // its working directory
  std::vector<std::string> args;                            // after argv[0]
  std::vector<std::pair<std::string, std::string>> setEnv;  // added or replaced
  std::vector<std::string> unsetEnv;                        // removed
};

class GameProcess {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;
  static constexpr const char* kTitle = "Tilora by Quendal";

  // Opens a connection to the display named by DISPLAY.
  GameProcess();
  // Ends the game if it still runs (SIGTERM, then SIGKILL) and reaps it.
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // Whether DISPLAY names a display that could be opened (with XTest).
  bool HasDisplay() const { return display_ != nullptr && xtest_; }
  Display* display() const { return display_; }

  // Starts the game; false (with error()) when it could not be executed.
  bool Start(const Launch& launch);
  pid_t pid() const { return pid_; }

  // Waits until a viewable window titled kTitle that belongs to the game
  // exists.
  bool WaitForWindow(Millis timeout);
  Window window() const { return window_; }
  std::string WindowTitle() const;
  // Size of the window and its position on the root window.
  bool WindowGeometry(int* rootX, int* rootY, int* width, int* height) const;
  // Whether the window is a direct child of the root window (no window
  // manager has reparented it).
  bool IsTopLevelUnmanaged() const;

  // Waits for the window and then for the complete main screen.
  bool WaitForMainScreen(Millis timeout);

  // The window's pixels as they are on the screen now; empty on failure.
  Frame Capture() const;
  Rgb Pixel(int x, int yFromTop) const;
  // Polls the screen until `done` holds for a capture.
  bool WaitFor(const std::function<bool(const Frame&)>& done, Millis timeout) const;
  // Holds while `keep` holds for every capture during `period`.
  bool Holds(const std::function<bool(const Frame&)>& keep, Millis period) const;

  // Moves the pointer to (x, yFromTop) of the window and presses and
  // releases `button` (1 left, 2 middle, 3 right) there.
  void Click(int x, int yFromTop, unsigned button = 1) const;
  // The parts of a press apart, for a press that moves before its release:
  // the pointer moved to (x, yFromTop) and `button` pressed there; the
  // pointer moved (the button held or not); `button` released where the
  // pointer is.
  void ButtonDown(int x, int yFromTop, unsigned button) const;
  void MoveTo(int x, int yFromTop) const;
  void ButtonUp(unsigned button) const;

  // Gives the window the keyboard focus and types `keys` with
  // `xdotool key`, keys named as xdotool names them and separated by blanks
  // ("n", "ctrl+q", "Down Down Return"); false when xdotool failed.
  bool Keys(const std::string& keys) const;
  // Gives the window the keyboard focus.
  void Focus() const;
  // Presses and releases the key of the keysym named `keysym` ("Right",
  // "v") with XTest at once, into the window that has the focus: the key's
  // counterpart of Click, for timing.
  void FakeKey(const char* keysym) const;

  // Whether the process has not ended yet (reaps it when it has).
  bool Running();
  // Waits for the process to end; `status` as waitpid gives it.
  bool WaitForExit(Millis timeout, int* status);

  // CPU time (user + system) the process has used so far, in seconds.
  double CpuSeconds() const;

  // A picture of the window: PNG through ImageMagick when the path ends in
  // ".png", otherwise binary PPM.
  bool Screenshot(const std::string& path) const;

  // What the game wrote to its standard output and error.
  std::string Output() const;
  const std::string& error() const { return error_; }

  // XDG_CONFIG_HOME of a game whose Launch does not name it: a folder of
  // this process's own, removed with it (not made before the game makes it).
  std::string configHome() const { return logFolder_.path() + "/config"; }

 private:
  bool FindWindow();

  Display* display_ = nullptr;
  bool xtest_ = false;
  Window window_ = 0;
  std::vector<Window> older_;  // windows of the same title before the start
  pid_t pid_ = -1;
  bool reaped_ = false;
  int status_ = 0;
  ScratchFolder logFolder_{"tilora-e2e-log"};
  std::string logPath_;
  std::string error_;
};

}  // namespace e2e

#endif
