// SPDX-License-Identifier: MIT
// The window resized while slides are queued: keys and clicks typed right
// after a resize reach the game before the window's new size does, and
// the slides they make are shown at once. Whatever the order, the game
// stays up, and the game it saves afterwards is the one on the screen. On
// an X display of the test's own, with and without a window manager.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "game_process.h"
#include "play_support.h"
#include "private_display.h"

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPattern = 0;  // the picture played

// One round of the storm: the window's new size, then at once keys and
// clicks (window points, y from the top).
struct Round {
  int width;
  int height;
  const char* keys;
  std::vector<Spot> clicks;
};

// The same commands as a player's script: resize, keys and clicks queued
// behind it, each its own xdotool (the keys through XTest to the window
// that has the focus, as typed), no wait between them.
std::string RoundCommand(Window window, const Round& round) {
  const std::string id = std::to_string(window);
  std::string command = "xdotool windowsize " + id + " " + std::to_string(round.width) + " " +
                        std::to_string(round.height);
  if (round.keys[0] != '\0') command += std::string("; xdotool key --delay 0 ") + round.keys;
  for (const Spot& s : round.clicks) {
    command += "; xdotool mousemove --window " + id + " " + std::to_string(s.x) + " " +
               std::to_string(s.yFromTop) + " click 1";
  }
  return "{ " + command + "; } >/dev/null 2>&1";
}

// Window points that lie in the play area at every size of the storm (640
// x 480 and larger, near 4:3): clicks there slide tiles or do nothing,
// never press a button.
const std::vector<Spot> kPlayAreaClicks = {{250, 120}, {600, 440}, {420, 300}, {300, 450}};

// The sequence, grow and shrink with the four arrows queued, and
// then a storm of sizes, grow and shrink, with keys and clicks queued, and
// Solve (F) once, stopped by the next key.
std::vector<Round> Rounds() {
  std::vector<Round> rounds;
  for (int i = 0; i < 3; ++i) {
    rounds.push_back({1280, 960, "Left Right Up Down", {}});
    rounds.push_back({640, 480, "Left Right Up Down", {}});
  }
  const int sizes[][2] = {{1280, 960}, {700, 500}, {1280, 960},  {960, 720}, {640, 480},
                          {1200, 900}, {640, 480}, {1280, 1000}, {800, 600}, {1280, 960}};
  for (int i = 0; i < 20; ++i) {
    const int* size = sizes[i % 10];
    const char* keys = i % 4 == 0   ? "Down Left Up Right Down"
                       : i % 4 == 1 ? "Right Up"
                       : i % 4 == 2 ? "Up Left Left Down"
                                    : "";
    if (i == 7) keys = "f";
    rounds.push_back(
        {size[0], size[1], keys, {kPlayAreaClicks[i % 4], kPlayAreaClicks[(i + 1) % 4]}});
  }
  rounds.push_back({640, 480, "Left Up", {kPlayAreaClicks[0]}});
  return rounds;
}

class ResizeStormTest : public testing::TestWithParam<bool> {};

TEST_P(ResizeStormTest, QueuedSlidesAcrossResizesLeaveTheGameUpAndItsSaveOnTheScreen) {
  const bool windowManager = GetParam();
  PrivateDisplay x(1280, 1024, windowManager);
  ASSERT_TRUE(x.ok()) << x.error();
  ScratchFolder work("tilora-e2e-storm");
  ASSERT_TRUE(WritePicture(work.path() + "/tiles.ppm", kPattern));
  GameProcess g;
  ASSERT_TRUE(g.HasDisplay());
  ASSERT_TRUE(g.Start(GameLaunch(work))) << g.error();
  ASSERT_TRUE(g.WaitForMainScreen(kStartTimeout)) << g.error();

  // The picture, level 4, Play: a shuffled game.
  ASSERT_TRUE(g.Keys("n"));
  ASSERT_TRUE(g.WaitFor([](const Frame& f) { return ListShownCheck(f).empty(); }, kScreenTimeout));
  ASSERT_TRUE(g.Keys("Return"));
  ASSERT_TRUE(g.WaitFor([](const Frame& f) { return WholePictureCheck(f, kPattern).empty(); },
                        kScreenTimeout));
  ASSERT_TRUE(g.Keys("plus plus plus p"));
  std::this_thread::sleep_for(Millis(1000));

  const std::vector<Round> rounds = Rounds();
  for (size_t i = 0; i < rounds.size(); ++i) {
    const std::string command = RoundCommand(g.window(), rounds[i]);
    EXPECT_EQ(system(command.c_str()), 0) << command;
    // Grow and shrink back to back, while the game is still busy showing
    // the first size (two seconds after each pair, as the player's
    // script); the storm's rounds back to back too, a pause after every
    // fifth.
    const bool pause = i < 6 ? i % 2 == 1 : i % 5 == 0;
    if (pause) std::this_thread::sleep_for(Millis(i < 6 ? 2000 : 300));
    ASSERT_TRUE(g.Running()) << "the game ended in round " << i << " (" << command << "):\n"
                             << g.Output();
  }

  // Settled at 640 x 480: Save, and the saved board is the one shown.
  ASSERT_TRUE(g.WaitFor([](const Frame& f) { return f.width() == 640 && f.height() == 480; },
                        kScreenTimeout));
  std::this_thread::sleep_for(Millis(1500));  // Solve stopped, the last reshape presented
  ASSERT_TRUE(g.Running()) << g.Output();
  ASSERT_TRUE(g.Keys("s"));
  const std::string saved = work.path() + "/tiles.ppm.puz";
  Board board{};
  const auto end = Clock::now() + std::chrono::seconds(5);
  while (!BoardOfFile(ReadWholeFile(saved), &board) && Clock::now() < end) {
    std::this_thread::sleep_for(Millis(20));
  }
  ASSERT_TRUE(BoardOfFile(ReadWholeFile(saved), &board)) << "nothing saved";
  std::string wrong = "no capture";
  EXPECT_TRUE(g.WaitFor(
      [&](const Frame& f) {
        wrong = BoardCheck(f, board, kPattern);
        return wrong.empty();
      },
      kScreenTimeout))
      << "the saved board is not the one on the screen: " << wrong;
  EXPECT_EQ(g.Output().find("X Error"), std::string::npos) << g.Output();

  // And the game still answers: Exit ends it with status 0.
  g.Click(kExitButton.x, kExitButton.yFromTop);
  int status = -1;
  ASSERT_TRUE(g.WaitForExit(kExitTimeout, &status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, ResizeStormTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "UnderOpenbox" : "WithoutWM");
                         });

}  // namespace
}  // namespace e2e
