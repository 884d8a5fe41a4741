// SPDX-License-Identifier: MIT
// Test main for the in-process tests: opens the game's real window, the
// same way the game does, and sets up its coordinates. Listing the tests
// (as CTest does to discover them) needs no display and opens nothing.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include "shell/main_screen.h"
#include "shell/shell.h"
#include "shell/window.h"

namespace {

void noDisplay() {}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (!GTEST_FLAG_GET(list_tests)) {
    MAIN_OPEN_WINDOW(&argc, argv);
    // Slides at once, each step's pixels there when its routine returns,
    // for the tests that do not reset the game's state first.
    slideAnimation = false;
    glutDisplayFunc(noDisplay);
    myInit();
    // Let the window be mapped before any test draws into it.
    for (int i = 0; i < 10; ++i) glutMainLoopEvent();
  }
  return RUN_ALL_TESTS();
}
