// SPDX-License-Identifier: MIT
// An X display of the test's own: a private Xvfb of a chosen screen size,
// with or without a window manager (openbox) on it, so that a test can
// change the screen's size, its root properties or its window manager
// without touching the display the other tests share. DISPLAY names it
// while the object lives.
#ifndef TILORA_TESTS_E2E_PRIVATE_DISPLAY_H
#define TILORA_TESTS_E2E_PRIVATE_DISPLAY_H

#include <X11/Xlib.h>
#include <sys/types.h>

#include <string>

namespace e2e {

class PrivateDisplay {
 public:
  // Starts Xvfb with one screen of width x height (24 bits) and, when
  // `windowManager`, openbox on it, and waits until both answer.
  PrivateDisplay(int width, int height, bool windowManager);
  // Stops what it started and puts DISPLAY back.
  ~PrivateDisplay();
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

  // Whether the display (and the window manager, if asked for) runs.
  bool ok() const { return display_ != nullptr && error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& name() const { return name_; }
  // A connection of the test's own to it.
  Display* display() const { return display_; }

  // Sets the X resources of the screen (the root's RESOURCE_MANAGER, as
  // xrdb does), e.g. "Xft.dpi:\t192\n"; an empty text removes them.
  void SetResources(const std::string& resources) const;
  // Sets a property of 32-bit numbers on the root window; none removes it.
  void SetRootCardinals(const char* property, const long* values, int count) const;

 private:
  pid_t server_ = -1;
  pid_t windowManager_ = -1;
  Display* display_ = nullptr;
  std::string name_;
  std::string oldDisplay_;
  bool hadDisplay_ = false;
  std::string error_;
};

}  // namespace e2e

#endif
