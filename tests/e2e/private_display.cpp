// SPDX-License-Identifier: MIT
#include "private_display.h"

#include <X11/Xatom.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

// Starts a program with `argv` (it inherits the open descriptors); its
// output goes nowhere. -1 on failure.
pid_t Spawn(const char* const* argv) {
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, STDIN_FILENO);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    execvp(argv[0], const_cast<char* const*>(argv));
    // Reached only when execvp fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent. The caller sees such a failure as a child that ends with status 127, since -1
    // reports a failed fork alone.
    _exit(127);
  }
  return child;
}

// Asks with SIGTERM, polls every 20 ms for up to 5 seconds, then uses SIGKILL; waitpid also reaps
// the child, so no zombie stays behind.
void Stop(pid_t pid) {
  // A pid of -1 marks a program that was not started; passed to kill, it would signal every
  // process the user may signal.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  const auto end = Clock::now() + std::chrono::seconds(5);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() >= end) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Whether a window manager that follows the desktop conventions runs on
// the display: the root names its check window.
bool WindowManagerAnswers(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const bool found =
      XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                         &format, &count, &after, &data) == Success &&
      data != nullptr && count == 1;
  // Xlib can hand back a buffer even for a property of zero items, so it is freed whatever `found`
  // says.
  if (data != nullptr) XFree(data);
  return found;
}

}  // namespace

// Each failure sets error_ and returns early instead of throwing, so the destructor still runs and
// cleans up whatever was started.
PrivateDisplay::PrivateDisplay(int width, int height, bool windowManager) {
  const char* old = getenv("DISPLAY");
  // Kept apart from the text so that an unset DISPLAY is later unset again, not set to an empty
  // string.
  hadDisplay_ = old != nullptr;
  if (old != nullptr) oldDisplay_ = old;

  // Xvfb picks a free display number and writes it into the pipe.
  int numberPipe[2];
  if (pipe(numberPipe) != 0) {
    error_ = "pipe failed";
    return;
  }
  const std::string fd = std::to_string(numberPipe[1]);
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  const char* serverArgs[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen",  "0",
                              screen.c_str(), "-nolisten",  "tcp",      "-noreset", nullptr};
  server_ = Spawn(serverArgs);
  // The child holds its own copy of the write end. With this one left open, the read below would
  // never see end of file if Xvfb died without writing.
  close(numberPipe[1]);
  if (server_ < 0) {
    close(numberPipe[0]);
    error_ = "cannot start Xvfb";
    return;
  }
  std::string number;
  char c = 0;
  while (read(numberPipe[0], &c, 1) == 1 && c != '\n') number += c;
  close(numberPipe[0]);
  if (number.empty()) {
    error_ = "Xvfb named no display";
    return;
  }
  name_ = ":" + number;
  // Set before openbox is spawned, which finds its display through the inherited environment.
  setenv("DISPLAY", name_.c_str(), 1);
  display_ = XOpenDisplay(name_.c_str());
  if (display_ == nullptr) {
    error_ = "cannot open " + name_;
    return;
  }
  if (!windowManager) return;

  const char* wmArgs[] = {"openbox", "--sm-disable", nullptr};
  windowManager_ = Spawn(wmArgs);
  const auto end = Clock::now() + std::chrono::seconds(15);
  while (!WindowManagerAnswers(display_)) {
    if (Clock::now() >= end || windowManager_ < 0) {
      error_ = "openbox did not start on " + name_;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

PrivateDisplay::~PrivateDisplay() {
  // Closed while the server still runs: Xlib's default reaction to a lost connection is to end the
  // process.
  if (display_ != nullptr) XCloseDisplay(display_);
  Stop(windowManager_);
  Stop(server_);
  if (hadDisplay_) {
    setenv("DISPLAY", oldDisplay_.c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
}

void PrivateDisplay::SetResources(const std::string& resources) const {
  const Atom property = XInternAtom(display_, "RESOURCE_MANAGER", False);
  if (resources.empty()) {
    XDeleteProperty(display_, DefaultRootWindow(display_), property);
  } else {
    XChangeProperty(display_, DefaultRootWindow(display_), property, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources.data()),
                    static_cast<int>(resources.size()));
  }
  // Waits until the server has handled the request, so other clients see the change once this
  // returns.
  XSync(display_, False);
}

void PrivateDisplay::SetRootCardinals(const char* name, const long* values, int count) const {
  const Atom property = XInternAtom(display_, name, False);
  if (count == 0) {
    XDeleteProperty(display_, DefaultRootWindow(display_), property);
  } else {
    // With format 32 Xlib reads an array of long, even where long has 64 bits; `count` is in
    // items, not bytes.
    XChangeProperty(display_, DefaultRootWindow(display_), property, XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(values), count);
  }
  XSync(display_, False);
}

}  // namespace e2e
