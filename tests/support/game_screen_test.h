// SPDX-License-Identifier: MIT
// The fixture of the tests that play through the controller: the game as
// it starts, its main screen drawn, in a fresh scratch folder, with names
// listed in byte order whatever the machine's locale.
#ifndef TILORA_TESTS_SUPPORT_GAME_SCREEN_TEST_H
#define TILORA_TESTS_SUPPORT_GAME_SCREEN_TEST_H

#include <gtest/gtest.h>

#include <cstdlib>

#include "shell/main_screen.h"
#include "support/test_support.h"

class GameScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("LC_ALL", "C", 1);
    ResetGameState();
    MAIN_WINDOW();
  }

  ScratchDir dir_;
};

#endif
