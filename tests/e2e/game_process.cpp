// SPDX-License-Identifier: MIT
#include "game_process.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

// Starts one game process, finds its X window, reads what the screen shows and feeds it mouse and
// key input, so that tests can drive the real binary from outside. Start forks the child and
// records windows that already carry the title; FindWindow uses that record to pick the game's own
// window, and the geometry, capture and input calls depend on the window it stores. Captures
// become Frame values, which the pixel checks and the WaitFor and Holds loops examine. Running is
// where a started child's exit status is normally collected, and the waiting calls and the
// destructor rely on it.
extern char** environ;

namespace e2e {

namespace {

// Pause between two looks in the polling loops; it bounds how finely Holds and WaitFor can see a
// change.
constexpr Millis kPollInterval{10};

using Clock = std::chrono::steady_clock;

// Which bit of a pixel value a channel mask starts at, and its width.
void MaskShift(unsigned long mask, int* shift, int* bits) {
  *shift = 0;
  *bits = 0;
  // Without this return, a mask of zero would keep the first loop shifting forever.
  if (mask == 0) return;
  while ((mask & 1UL) == 0) {
    mask >>= 1;
    ++*shift;
  }
  while ((mask & 1UL) != 0) {
    mask >>= 1;
    ++*bits;
  }
}

// Scales one channel to 0..255. Wide channels drop their low bits, so 10-bit 1023 becomes 255;
// narrow ones are stretched, so 5-bit 31 becomes 31 * 255 / 31 = 255 and 16 becomes 131. A channel
// without a mask reads as 0.
int Channel(unsigned long pixel, int shift, int bits) {
  if (bits == 0) return 0;
  const unsigned long v = (pixel >> shift) & ((1UL << bits) - 1);
  return static_cast<int>(bits >= 8 ? v >> (bits - 8) : v * 255 / ((1UL << bits) - 1));
}

std::string WindowName(Display* d, Window w) {
  std::string name;
  // With True, XInternAtom only looks an atom up; None means that no client has created it, so no
  // window can carry the property.
  Atom netName = XInternAtom(d, "_NET_WM_NAME", True);
  Atom utf8 = XInternAtom(d, "UTF8_STRING", True);
  if (netName != None && utf8 != None) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so at most 1024 bytes of the title are read.
    if (XGetWindowProperty(d, w, netName, 0, 256, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
      if (type == utf8 && format == 8) name.assign(reinterpret_cast<char*>(data), count);
      XFree(data);
    }
  }
  // Falls back to the older WM_NAME property when the UTF-8 title is absent or empty.
  if (name.empty()) {
    char* plain = nullptr;
    if (XFetchName(d, w, &plain) != 0 && plain != nullptr) {
      name = plain;
      XFree(plain);
    }
  }
  return name;
}

// The process id that a window names in _NET_WM_PID, or -1.
long WindowPid(Display* d, Window w) {
  Atom pidAtom = XInternAtom(d, "_NET_WM_PID", True);
  if (pidAtom == None) return -1;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr) {
    if (type == XA_CARDINAL && format == 32 && count == 1) {
      // Xlib hands out format 32 data as an array of long, even where long has 64 bits, so the
      // value is read as unsigned long and not as a 32-bit integer.
      pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    }
    XFree(data);
  }
  return pid;
}

// Depth-first search below `w` for viewable windows titled `title`.
void FindTitled(Display* d, Window w, const std::string& title, std::vector<Window>* found) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int n = 0;
  if (XQueryTree(d, w, &root, &parent, &children, &n) == 0) return;
  for (unsigned int i = 0; i < n; ++i) {
    XWindowAttributes attrs;
    // A window can vanish between the query and this call; it is then skipped with everything
    // below it.
    if (XGetWindowAttributes(d, children[i], &attrs) == 0) continue;
    if (attrs.map_state == IsViewable && WindowName(d, children[i]) == title) {
      found->push_back(children[i]);
    }
    FindTitled(d, children[i], title, found);
  }
  if (children != nullptr) XFree(children);
}

// Replaces Xlib's default handler, which ends the program; the failed call then reports through
// its return value.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

// `rgb` holds three bytes a pixel, row by row from the top, and must have width * height * 3
// bytes, since At indexes it without looking at its size.
Frame::Frame(int width, int height, std::vector<unsigned char> rgb)
    : width_(width), height_(height), rgb_(std::move(rgb)) {}

Rgb Frame::At(int x, int yFromTop) const {
  // Outside the frame the answer is a colour that no stored pixel can have, so comparisons with
  // real colours simply fail.
  if (x < 0 || yFromTop < 0 || x >= width_ || yFromTop >= height_) return Rgb{-1, -1, -1};
  // In a frame 640 wide, the pixel (2, 1) starts at byte (1 * 640 + 2) * 3 = 1926.
  const size_t i = (static_cast<size_t>(yFromTop) * width_ + x) * 3;
  return Rgb{rgb_[i], rgb_[i + 1], rgb_[i + 2]};
}

// The box may reach past the frame: At gives the impossible colour there, so those pixels do not
// count towards a real one.
int Frame::Count(int x, int yFromTop, int w, int h, Rgb c) const {
  int n = 0;
  for (int y = yFromTop; y < yFromTop + h; ++y) {
    for (int xx = x; xx < x + w; ++xx) {
      if (At(xx, y) == c) ++n;
    }
  }
  return n;
}

bool Frame::WritePpm(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "P6\n" << width_ << " " << height_ << "\n255\n";
  out.write(reinterpret_cast<const char*>(rgb_.data()), static_cast<std::streamsize>(rgb_.size()));
  return static_cast<bool>(out);
}

// Describes the first mismatch in the order given, or returns an empty string when every pixel
// matches. Heights count from the bottom, as `yUp` says.
std::string FirstWrongPixel(const Frame& f, const std::vector<ExpectedPixel>& pixels) {
  for (const ExpectedPixel& p : pixels) {
    const Rgb seen = f.AtUp(p.x, p.yUp);
    if (seen != p.colour) {
      std::ostringstream os;
      os << p.what << " at (" << p.x << ", " << p.yUp << ") is " << seen << ", not " << p.colour;
      return os.str();
    }
  }
  return std::string();
}

bool IsMainScreen(const Frame& f) {
  // The sample points below only make sense at the game's fixed window size.
  if (f.width() != GameProcess::kWidth || f.height() != GameProcess::kHeight) return false;
  const std::string wrong =
      FirstWrongPixel(f, {
                             {"background of the menu column", 3, 300, kFaceGrey},
                             {"top groove", 300, 439, kLightGrey},
                             {"top groove, dark", 300, 440, kBlack},
                             {"play area", 300, 300, kBlack},
                             {"play area frame", 370, 436, kShadowGrey},
                             {"Exit's face", 24, 240, kLightRed},
                             {"View's face, the last thing drawn", 24, 135, kFaceGrey},
                         });
  if (!wrong.empty()) return false;
  const auto whiteIn = [&f](int x, int yUp, int chars) {
    // The text box of `chars` characters with its baseline at (x, yUp).
    return f.Count(x, f.height() - 1 - (yUp + 10), 8 * chars, 14, kWhite) > 0;
  };
  return whiteIn(250, 240, 12)    // the title line
         && whiteIn(39, 130, 4)   // View's label
         && whiteIn(15, 455, 7);  // Moves:0
}

GameProcess::GameProcess() {
  display_ = XOpenDisplay(nullptr);
  if (display_ != nullptr) {
    // The game's window goes away while the tests look at it; a request on
    // a window that is gone must fail, not end the test program.
    XSetErrorHandler(IgnoreXErrors);
    int event = 0, error = 0, major = 0, minor = 0;
    xtest_ = XTestQueryExtension(display_, &event, &error, &major, &minor) != 0;
  }
  logPath_ = logFolder_.path() + "/output.txt";
}

GameProcess::~GameProcess() {
  // Running must come first: once the child is reaped, its process id may belong to another
  // process and must not be signalled.
  if (pid_ > 0 && Running()) {
    kill(pid_, SIGTERM);
    int status = 0;
    if (!WaitForExit(Millis(2000), &status)) {
      kill(pid_, SIGKILL);
      // SIGKILL cannot be caught or ignored, so this wait needs no time limit.
      waitpid(pid_, &status, 0);
    }
  }
  if (display_ != nullptr) XCloseDisplay(display_);
}

bool GameProcess::Start(const Launch& launch) {
  error_.clear();
  // One object drives one process. The id stays set after the game exits, and also after a failed
  // exec, so a second Start is refused in those cases.
  if (pid_ > 0) {
    error_ = "already started";
    return false;
  }

  // The child's environment: ours, less what is unset, with what is set.
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    bool drop =
        std::find(launch.unsetEnv.begin(), launch.unsetEnv.end(), name) != launch.unsetEnv.end();
    // A variable that is set is dropped from the inherited list first, so it appears once. With
    // LANG=de inherited and LANG set to C, only LANG=C remains. A name both set and unset ends up
    // set.
    for (const auto& kv : launch.setEnv) drop = drop || kv.first == name;
    if (!drop) env.push_back(entry);
  }
  for (const auto& kv : launch.setEnv) env.push_back(kv.first + "=" + kv.second);
  // The player's settings and best counts go to a folder of this game's own
  // (gone with it) unless the test names one, so that no test sees what
  // another chose, nor the user's own.
  const bool namesConfig =
      std::any_of(launch.setEnv.begin(), launch.setEnv.end(),
                  [](const auto& kv) { return kv.first == "XDG_CONFIG_HOME"; }) ||
      std::find(launch.unsetEnv.begin(), launch.unsetEnv.end(), "XDG_CONFIG_HOME") !=
          launch.unsetEnv.end();
  // Unsetting the variable also counts as naming it; the child then gets no XDG_CONFIG_HOME at
  // all.
  if (!namesConfig) {
    env.erase(
        std::remove_if(env.begin(), env.end(),
                       [](const std::string& e) { return e.rfind("XDG_CONFIG_HOME=", 0) == 0; }),
        env.end());
    env.push_back("XDG_CONFIG_HOME=" + configHome());
  }
  std::vector<char*> envp;
  // The pointers refer into the strings of `env`, so the vector must not change from here until
  // the exec.
  for (std::string& s : env) envp.push_back(&s[0]);
  envp.push_back(nullptr);

  std::vector<std::string> args{launch.binary};
  args.insert(args.end(), launch.args.begin(), launch.args.end());
  std::vector<char*> argv;
  for (std::string& s : args) argv.push_back(&s[0]);
  argv.push_back(nullptr);

  older_.clear();
  // Must run before the fork, otherwise the new game's own window could be recorded as an older
  // one.
  if (display_ != nullptr) FindTitled(display_, DefaultRootWindow(display_), kTitle, &older_);

  // The close-on-exec flag applies to this descriptor only; the copies that dup2 makes in the
  // child stay open across the exec.
  const int log = open(logPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (log < 0) {
    error_ = "cannot create " + logPath_;
    return false;
  }
  // A pipe that closes on a successful exec; otherwise it carries errno.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    close(log);
    error_ = "pipe2 failed";
    return false;
  }

  const pid_t child = fork();
  // Argument and environment arrays are built before the fork, so the child makes only plain
  // system calls here. A relative binary path is resolved after chdir, hence from the work folder,
  // and execve does not search PATH.
  if (child == 0) {
    int err = 0;
    if (chdir(launch.workdir.c_str()) != 0) {
      err = errno;
    } else {
      dup2(log, STDOUT_FILENO);
      dup2(log, STDERR_FILENO);
      execve(argv[0], argv.data(), envp.data());
      err = errno;
    }
    if (write(report[1], &err, sizeof err) < 0) _exit(126);
    // _exit skips the exit handlers and stream buffers that the child copied from the test
    // program.
    _exit(127);
  }
  close(log);
  // The parent's write end has to be closed before the read below; while it is open, the read
  // would never see the end of the pipe after a successful exec.
  close(report[1]);
  if (child < 0) {
    close(report[0]);
    error_ = "fork failed";
    return false;
  }
  pid_ = child;
  int err = 0;
  const ssize_t got = read(report[0], &err, sizeof err);
  close(report[0]);
  // Bytes in the pipe mean that chdir or execve failed. The child is reaped at once and marked so,
  // which keeps Running and the destructor from waiting for it again.
  if (got > 0) {
    error_ = "cannot start " + launch.binary + " in " + launch.workdir + ": " + strerror(err);
    int status = 0;
    waitpid(pid_, &status, 0);
    reaped_ = true;
    status_ = status;
    return false;
  }
  return true;
}

bool GameProcess::FindWindow() {
  if (display_ == nullptr) return false;
  std::vector<Window> found;
  FindTitled(display_, DefaultRootWindow(display_), kTitle, &found);
  for (Window w : found) {
    const bool older = std::find(older_.begin(), older_.end(), w) != older_.end();
    const long owner = WindowPid(display_, w);
    // Not every toolkit names its process on the window; then a window that
    // was not there before the start is taken as the game's.
    if (owner == pid_ || (owner == -1 && !older)) {
      window_ = w;
      return true;
    }
  }
  return false;
}

bool GameProcess::WaitForWindow(Millis timeout) {
  const auto end = Clock::now() + timeout;
  while (true) {
    // The search comes before the deadline check, so even a zero timeout looks once.
    if (FindWindow()) return true;
    if (!Running()) {
      error_ = "the game ended before its window appeared";
      return false;
    }
    if (Clock::now() >= end) {
      error_ = "no window titled \"" + std::string(kTitle) + "\"";
      return false;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

std::string GameProcess::WindowTitle() const {
  return window_ == 0 ? std::string() : WindowName(display_, window_);
}

bool GameProcess::WindowGeometry(int* rootX, int* rootY, int* width, int* height) const {
  if (window_ == 0) return false;
  XWindowAttributes attrs;
  if (XGetWindowAttributes(display_, window_, &attrs) == 0) return false;
  Window child = 0;
  // The window's own x and y are relative to its parent, which may be a window manager's frame, so
  // the origin is translated to root coordinates.
  if (!XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, rootX, rootY,
                             &child)) {
    return false;
  }
  *width = attrs.width;
  *height = attrs.height;
  return true;
}

bool GameProcess::IsTopLevelUnmanaged() const {
  if (window_ == 0) return false;
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int n = 0;
  if (XQueryTree(display_, window_, &root, &parent, &children, &n) == 0) return false;
  if (children != nullptr) XFree(children);
  // A reparenting window manager puts the window inside its frame; a parent equal to the root
  // means that this has not happened.
  return parent == root;
}

bool GameProcess::WaitForMainScreen(Millis timeout) {
  const auto start = Clock::now();
  if (window_ == 0 && !WaitForWindow(timeout)) return false;
  // Both waits share one budget: with 5000 ms allowed and a window found after 1200 ms, about 3800
  // ms remain for the screen.
  const auto left = std::chrono::duration_cast<Millis>(timeout - (Clock::now() - start));
  if (WaitFor(IsMainScreen, std::max(left, Millis(0)))) return true;
  error_ = "the main screen did not appear";
  return false;
}

Frame GameProcess::Capture() const {
  int x = 0, y = 0, w = 0, h = 0;
  if (!WindowGeometry(&x, &y, &w, &h)) return Frame();
  Window root = DefaultRootWindow(display_);
  XWindowAttributes rootAttrs;
  XGetWindowAttributes(display_, root, &rootAttrs);
  // Only the part of the window that lies on the screen can be read.
  if (x < 0 || y < 0 || x + w > rootAttrs.width || y + h > rootAttrs.height) return Frame();
  // Reading from the root window gives what the screen shows there, including any other window
  // that covers the game.
  XImage* image = XGetImage(display_, root, x, y, static_cast<unsigned>(w),
                            static_cast<unsigned>(h), AllPlanes, ZPixmap);
  if (image == nullptr) return Frame();
  int rs = 0, rb = 0, gs = 0, gb = 0, bs = 0, bb = 0;
  // The channel layout is taken from the image itself, so displays of different depths yield the
  // same 8-bit values.
  MaskShift(image->red_mask, &rs, &rb);
  MaskShift(image->green_mask, &gs, &gb);
  MaskShift(image->blue_mask, &bs, &bb);
  std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) {
      const unsigned long p = XGetPixel(image, col, row);
      unsigned char* out = &rgb[(static_cast<size_t>(row) * w + col) * 3];
      out[0] = static_cast<unsigned char>(Channel(p, rs, rb));
      out[1] = static_cast<unsigned char>(Channel(p, gs, gb));
      out[2] = static_cast<unsigned char>(Channel(p, bs, bb));
    }
  }
  XDestroyImage(image);
  return Frame(w, h, std::move(rgb));
}

Rgb GameProcess::Pixel(int x, int yFromTop) const { return Capture().At(x, yFromTop); }

// `done` never receives an empty frame; a failed capture just leads to another try. At least one
// capture is made, and the deadline is checked after it, so the call can run slightly past the
// timeout.
bool GameProcess::WaitFor(const std::function<bool(const Frame&)>& done, Millis timeout) const {
  const auto end = Clock::now() + timeout;
  while (true) {
    const Frame f = Capture();
    if (!f.empty() && done(f)) return true;
    if (Clock::now() >= end) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

// Samples the window, so a change that comes and goes between two captures is not noticed. Unlike
// WaitFor, a failed capture counts as a failure here.
bool GameProcess::Holds(const std::function<bool(const Frame&)>& keep, Millis period) const {
  const auto end = Clock::now() + period;
  do {
    const Frame f = Capture();
    if (f.empty() || !keep(f)) return false;
    std::this_thread::sleep_for(kPollInterval);
  } while (Clock::now() < end);
  return true;
}

void GameProcess::Click(int x, int yFromTop, unsigned button) const {
  int rx = 0, ry = 0, w = 0, h = 0;
  if (!xtest_ || !WindowGeometry(&rx, &ry, &w, &h)) return;
  // The button events carry no position and act where the pointer is, so the move has to come
  // first. Screen -1 means the screen the pointer is already on.
  XTestFakeMotionEvent(display_, -1, rx + x, ry + yFromTop, CurrentTime);
  XTestFakeButtonEvent(display_, button, True, CurrentTime);
  XTestFakeButtonEvent(display_, button, False, CurrentTime);
  // Waits until the X server has processed the events, not until the game has reacted; callers
  // poll for the effect.
  XSync(display_, False);
}

// The button stays pressed until ButtonUp, so MoveTo calls in between make a drag.
void GameProcess::ButtonDown(int x, int yFromTop, unsigned button) const {
  MoveTo(x, yFromTop);
  if (!xtest_) return;
  XTestFakeButtonEvent(display_, button, True, CurrentTime);
  XSync(display_, False);
}

void GameProcess::MoveTo(int x, int yFromTop) const {
  int rx = 0, ry = 0, w = 0, h = 0;
  if (!xtest_ || !WindowGeometry(&rx, &ry, &w, &h)) return;
  XTestFakeMotionEvent(display_, -1, rx + x, ry + yFromTop, CurrentTime);
  XSync(display_, False);
}

void GameProcess::ButtonUp(unsigned button) const {
  if (!xtest_) return;
  XTestFakeButtonEvent(display_, button, False, CurrentTime);
  XSync(display_, False);
}

// Each blank-separated word becomes one key argument: "ctrl+s Return" presses two keys in turn.
// Blocks until xdotool ends and is true only if it exits with 0.
bool GameProcess::Keys(const std::string& keys) const {
  if (window_ == 0) return false;
  std::vector<std::string> args = {"xdotool", "windowfocus", "--sync", std::to_string(window_),
                                   "key"};
  std::istringstream words(keys);
  for (std::string word; words >> word;) args.push_back(word);
  // Five is the number of fixed arguments above; any change to that list must change this too.
  if (args.size() == 5) return true;  // no key to type
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  pid_t typist = -1;
  if (posix_spawnp(&typist, "xdotool", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  return waitpid(typist, &status, 0) == typist && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Call this before FakeKey, whose events go to whichever window has the input focus.
void GameProcess::Focus() const {
  if (window_ == 0) return;
  XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
  XSync(display_, False);
}

void GameProcess::FakeKey(const char* keysym) const {
  if (!xtest_) return;
  const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysym));
  // Zero means that the name is unknown or that no key on this keyboard produces it.
  if (code == 0) return;
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  XSync(display_, False);
}

bool GameProcess::Running() {
  if (pid_ <= 0 || reaped_) return false;
  int status = 0;
  const pid_t r = waitpid(pid_, &status, WNOHANG);
  if (r == pid_) {
    // The status can be collected only once, so it is kept for WaitForExit, and the flag stops
    // later waits on an id that may be reused.
    reaped_ = true;
    status_ = status;
    return false;
  }
  return r == 0;
}

bool GameProcess::WaitForExit(Millis timeout, int* status) {
  const auto end = Clock::now() + timeout;
  while (Running()) {
    if (Clock::now() >= end) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  // The child is gone but its status could not be collected, so there is none to report. Otherwise
  // the caller gets the raw waitpid value, to be read with WIFEXITED and its relatives.
  if (!reaped_) return false;
  *status = status_;
  return true;
}

double GameProcess::CpuSeconds() const {
  std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
  std::string line;
  std::getline(in, line);
  // The command name stands in parentheses and may itself hold blanks or parentheses, so only the
  // last one marks its end.
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return -1.0;
  std::istringstream fields(line.substr(close + 2));
  // Fields after the command name start with the state (field 3); user and
  // system time are fields 14 and 15.
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  // The times are in clock ticks: at 100 ticks a second, 150 user and 50 system ticks make 2.0
  // seconds.
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool GameProcess::Screenshot(const std::string& path) const {
  const Frame f = Capture();
  if (f.empty()) return false;
  const std::string png = ".png";
  // Any name without the .png ending gets a PPM directly, with no outside program.
  if (path.size() < png.size() || path.compare(path.size() - png.size(), png.size(), png) != 0) {
    return f.WritePpm(path);
  }
  const std::string ppm = path + ".ppm";
  if (!f.WritePpm(ppm)) return false;
  std::string prog = "convert";
  std::string in = ppm;
  std::string out = path;
  char* argv[] = {&prog[0], &in[0], &out[0], nullptr};
  pid_t converter = -1;
  bool ok = posix_spawnp(&converter, "convert", nullptr, nullptr, argv, environ) == 0;
  if (ok) {
    int status = 0;
    ok = waitpid(converter, &status, 0) == converter && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
  }
  // The intermediate file, such as shot.png.ppm for shot.png, is removed whether or not the
  // conversion worked.
  unlink(ppm.c_str());
  return ok;
}

// Standard output and standard error share this file in the order written. It is read afresh from
// the start at each call, so it can also be used while the game runs.
std::string GameProcess::Output() const {
  std::ifstream in(logPath_, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace e2e
