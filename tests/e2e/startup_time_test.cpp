// SPDX-License-Identifier: MIT
// How long the game takes from being started to the complete main screen on
// the display, seen from outside: five starts, each time printed, and the
// median held to a generous bound. And that the first screen shown is the
// complete main screen, never a part of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <vector>

#include "game_process.h"
#include "play_support.h"

namespace e2e {
namespace {

constexpr int kStarts = 5;
constexpr double kMaxMedianMs = 10000.0;

class StartupTimeTest : public PlayedGameTest {};

TEST_F(StartupTimeTest, MainScreenAppearsQuickly) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> times;
  for (int i = 0; i < kStarts; ++i) {
    const auto start = Clock::now();
    ASSERT_TRUE(Start()) << "start " << i + 1;
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    ASSERT_TRUE(ExitsWithZero()) << "start " << i + 1;
  }
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted[kStarts / 2];

  std::cout << "[ measured ] start-up to the complete main screen:";
  for (double t : times) {
    char ms[32];
    snprintf(ms, sizeof ms, " %.0f", t);
    std::cout << ms;
  }
  char summary[96];
  snprintf(summary, sizeof summary, " ms; median %.0f ms, fastest %.0f ms, slowest %.0f ms", median,
           sorted.front(), sorted.back());
  std::cout << summary << std::endl;
  RecordProperty("startup_median_ms", std::to_string(median));

  EXPECT_LT(median, kMaxMedianMs);
}

// From the moment the window exists, the window is captured as fast as X
// gives captures. As soon as any capture shows the game's grey background
// in the menu column, that capture must be the whole main screen: the
// first screen is drawn complete and then shown, not widget by widget.
TEST_F(StartupTimeTest, TheFirstScreenShownIsTheWholeMainScreen) {
  constexpr int kTries = 3;
  for (int i = 0; i < kTries; ++i) {
    GameProcess game;
    ASSERT_TRUE(game.Start(InScratch())) << game.error();
    ASSERT_TRUE(game.WaitForWindow(kStartTimeout)) << "start " << i + 1;
    const auto end = std::chrono::steady_clock::now() + kStartTimeout;
    int captures = 0;
    bool shown = false;
    while (!shown && std::chrono::steady_clock::now() < end) {
      const Frame f = game.Capture();
      if (f.empty()) continue;
      ++captures;
      if (f.AtUp(3, 300) != kFaceGrey) continue;  // nothing of the game's shown yet
      ASSERT_TRUE(IsMainScreen(f)) << "start " << i + 1 << ", capture " << captures
                                   << ": a part of the main screen was shown";
      shown = true;
    }
    ASSERT_TRUE(shown) << "start " << i + 1 << ": no main screen";
  }
}

}  // namespace
}  // namespace e2e
