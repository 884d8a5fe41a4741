// SPDX-License-Identifier: MIT
// The game's CPU use while nobody touches it: after the start, during a
// game (once the par of its deal is known), and after a win once New has
// stopped the announcement. Each is
// measured over 10 seconds and printed; the bound is generous so that a busy
// machine cannot make it fail, while a game that spins between events (a
// whole core) cannot pass.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "game_process.h"
#include "play_support.h"

namespace e2e {
namespace {

constexpr int kPattern = 0;
constexpr std::chrono::seconds kIdlePeriod{10};
constexpr double kMaxPercent = 5.0;

class IdleCpuTest : public PlayedGameTest {
 protected:
  // The game's CPU time over kIdlePeriod without input, in percent of one
  // core; printed with `when`.
  double IdlePercent(const char* when) {
    using Clock = std::chrono::steady_clock;
    const double cpuBefore = game().CpuSeconds();
    const auto start = Clock::now();
    std::this_thread::sleep_for(kIdlePeriod);
    const double cpuAfter = game().CpuSeconds();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_GE(cpuBefore, 0.0) << "no CPU time for the game";
    EXPECT_GE(cpuAfter, cpuBefore);
    EXPECT_TRUE(game().Running()) << "the game ended while idle";
    const double percent = 100.0 * (cpuAfter - cpuBefore) / seconds;
    char line[200];
    snprintf(line, sizeof line,
             "idle CPU %s: %.2f %% of one core (%.2f s of CPU in %.1f s; the kernel counts CPU "
             "time in steps of %.3f s)",
             when, percent, cpuAfter - cpuBefore, seconds, 1.0 / sysconf(_SC_CLK_TCK));
    std::cout << "[ measured ] " << line << std::endl;
    RecordProperty("idle_cpu_percent", std::to_string(percent));
    return percent;
  }

  void PickPicture() { StartWithPicture(kPattern); }

  // Waits until the game's CPU time stops growing: a deal sets the par's
  // search going beside the game, a few seconds of a core at most. True
  // when it stopped within kBackgroundMost.
  bool BackgroundWorkEnds() {
    constexpr auto kBackgroundMost = std::chrono::seconds(20);
    constexpr auto kStill = std::chrono::milliseconds(500);
    const auto until = std::chrono::steady_clock::now() + kBackgroundMost;
    double before = game().CpuSeconds();
    while (std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(kStill);
      const double now = game().CpuSeconds();
      if (now - before < 0.02) return true;
      before = now;
    }
    return false;
  }
};

TEST_F(IdleCpuTest, AfterStart) {
  ASSERT_TRUE(Start());
  EXPECT_LT(IdlePercent("after start"), kMaxPercent);
  EXPECT_TRUE(IsMainScreen(game().Capture()));
  ASSERT_TRUE(ExitsWithZero());
}

TEST_F(IdleCpuTest, DuringAGame) {
  PickPicture();
  ASSERT_FALSE(HasFatalFailure());
  Press(kPlayButton);
  const auto shuffled = [](const Frame& f) { return ShuffledCheck(f, kPattern); };
  ASSERT_TRUE(Becomes(shuffled));
  // The par of the deal is worked out first, at the lowest priority; then
  // nothing runs until the player acts.
  ASSERT_TRUE(BackgroundWorkEnds()) << "the game kept working long after the deal";
  EXPECT_LT(IdlePercent("during a game"), kMaxPercent);
  EXPECT_EQ(ShuffledCheck(game().Capture(), kPattern), "");
  ASSERT_TRUE(ExitsWithZero());
}

// A slide's tiles glide on a timer that stops when they land.
TEST_F(IdleCpuTest, AfterAGlide) {
  StartAtLevelZero("tiles.ppm", kPattern);
  ASSERT_FALSE(HasFatalFailure());
  Press(CellSpot(4, 0));
  ASSERT_TRUE(Becomes([](const Frame& f) {
    return CellIsBlack(f, 4, 0) ? CellCheck(f, 4, 4, 23, kPattern) : "the row did not slide";
  }));
  EXPECT_LT(IdlePercent("after a glide"), kMaxPercent);
  ASSERT_TRUE(ExitsWithZero());
}

TEST_F(IdleCpuTest, AfterAWinAndNew) {
  PickPicture();
  ASSERT_FALSE(HasFatalFailure());
  // Level 0 leaves the board solved: one slide and its undo win.
  Press(kLevelDownButton);
  Press(kPlayButton);
  ASSERT_TRUE(Becomes([](const Frame& f) {
    return CellIsBlack(f, 4, 4) ? CellCheck(f, 4, 3, 23, kPattern)
                                : "the blank is not bottom right";
  }));
  Press(CellSpot(4, 3));
  ASSERT_TRUE(Becomes([](const Frame& f) {
    return CellIsBlack(f, 4, 3) ? CellCheck(f, 4, 4, 23, kPattern) : "tile 23 did not slide right";
  }));
  Press(CellSpot(4, 4));
  ASSERT_TRUE(Becomes(AnnouncementCheck, Millis(4000)));
  Press(kNewButton);
  ASSERT_TRUE(Becomes(ListShownCheck, Millis(6000)));
  EXPECT_LT(IdlePercent("after a win and New"), kMaxPercent);
  EXPECT_EQ(ListShownCheck(game().Capture()), "");
  ASSERT_TRUE(ExitsWithZero());
}

}  // namespace
}  // namespace e2e
