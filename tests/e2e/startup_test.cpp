// SPDX-License-Identifier: MIT
// The real game started under X: its window, its first screen, and the
// Exit button pressed with real mouse events.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "game_process.h"

namespace {

using e2e::Frame;
using e2e::GameProcess;
using e2e::Millis;

constexpr Millis kStartTimeout{15000};
constexpr Millis kExitTimeout{5000};

// Exit's face spans 20..89 x 230..249 in game rows; GLUT's y from the top of
// 230..250 reaches the game as 250..230.
constexpr int kExitX = 55;
constexpr int kExitYFromTop = 240;

class GameTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!game_.HasDisplay()) {
      GTEST_SKIP() << "no X display with XTest (DISPLAY="
                   << (getenv("DISPLAY") != nullptr ? getenv("DISPLAY") : "") << ")";
    }
    ASSERT_FALSE(work_.path().empty());
  }

  // On a failure: a screenshot in the artifacts folder and the game's output.
  void TearDown() override {
    if (!HasFailure() || !game_.HasDisplay()) return;
    mkdir(TILORA_E2E_ARTIFACTS, 0755);
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    const std::string shot = std::string(TILORA_E2E_ARTIFACTS) + "/" + name + ".png";
    if (game_.Screenshot(shot)) std::cerr << "screenshot: " << shot << "\n";
    std::cerr << "game output:\n" << game_.Output() << "\n";
  }

  static std::string Binary() {
    // TILORA_E2E_BINARY runs the tests against another build of the game.
    const char* other = getenv("TILORA_E2E_BINARY");
    return other != nullptr && *other != '\0' ? other : TILORA_BINARY;
  }

  e2e::Launch InScratch() const {
    e2e::Launch launch;
    launch.binary = Binary();
    launch.workdir = work_.path();
    // The tables the game loads from its start come from the tests' own
    // cache folder, never the user's.
    launch.setEnv.emplace_back("XDG_CACHE_HOME", TILORA_E2E_CACHE);
    return launch;
  }

  void StartAndWaitForMainScreen() {
    ASSERT_TRUE(game_.Start(InScratch())) << game_.error();
    ASSERT_TRUE(game_.WaitForMainScreen(kStartTimeout)) << game_.error();
  }

  e2e::ScratchFolder work_;
  GameProcess game_;
};

TEST_F(GameTest, WindowHasTheTitleAndSize) {
  ASSERT_TRUE(game_.Start(InScratch())) << game_.error();
  ASSERT_TRUE(game_.WaitForWindow(kStartTimeout)) << game_.error();
  EXPECT_EQ(game_.WindowTitle(), "Tilora by Quendal");
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_TRUE(game_.WindowGeometry(&x, &y, &w, &h));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  if (game_.IsTopLevelUnmanaged()) {
    // No window manager has placed it: it stands where the game asked.
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 100);
  }
}

TEST_F(GameTest, ShowsTheMainScreen) {
  StartAndWaitForMainScreen();
  const Frame f = game_.Capture();
  struct Point {
    const char* what;
    int x;
    int yUp;
    e2e::Rgb colour;
  };
  const Point points[] = {
      {"grey background", 3, 300, e2e::kFaceGrey}, {"grey top strip", 300, 460, e2e::kFaceGrey},
      {"play area", 300, 100, e2e::kBlack},        {"help panel", 55, 55, e2e::kBlack},
      {"Exit's face", 24, 240, e2e::kLightRed},    {"New's face", 24, 400, e2e::kFaceGrey},
      {"move display", 100, 460, e2e::kBlack},
  };
  for (const Point& p : points) {
    EXPECT_EQ(f.AtUp(p.x, p.yUp), p.colour) << p.what << " at (" << p.x << ", " << p.yUp << ")";
  }
  // Rows from the top of the text boxes (baseline - 3 .. baseline + 10).
  const auto rowsOf = [](int baselineUp) { return 479 - (baselineUp + 10); };
  EXPECT_GT(f.Count(250, rowsOf(240), 96, 14, e2e::kWhite), 20) << "title line";
  EXPECT_GT(f.Count(20, rowsOf(420), 72, 14, e2e::kBlack), 20) << "Game Menu";
  EXPECT_GT(f.Count(20, rowsOf(180), 72, 14, e2e::kBlack), 20) << "Help Menu";
  EXPECT_GT(f.Count(39, rowsOf(235), 32, 14, e2e::kBlack), 10) << "Exit's label";
  EXPECT_GT(f.Count(43, rowsOf(395), 24, 14, e2e::kWhite), 10) << "New's label";
}

TEST_F(GameTest, ScreenshotsHoldTheWindow) {
  StartAndWaitForMainScreen();
  e2e::ScratchFolder out("tilora-e2e-shot");
  const std::string ppm = out.path() + "/screen.ppm";
  const std::string png = out.path() + "/screen.png";
  ASSERT_TRUE(game_.Screenshot(ppm));
  ASSERT_TRUE(game_.Screenshot(png));
  std::ifstream in(ppm, std::ios::binary);
  std::string magic;
  int w = 0, h = 0, maxval = 0;
  in >> magic >> w >> h >> maxval;
  EXPECT_EQ(magic, "P6");
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  std::ifstream pngIn(png, std::ios::binary);
  char signature[4] = {0, 0, 0, 0};
  pngIn.read(signature, 4);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST_F(GameTest, LeftPressOnExitEndsTheGameWithStatusZero) {
  StartAndWaitForMainScreen();
  game_.Click(kExitX, kExitYFromTop);
  int status = -1;
  ASSERT_TRUE(game_.WaitForExit(kExitTimeout, &status)) << "still running after Exit";
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(work_.Entries().empty()) << "the game left files in its working directory";
}

TEST_F(GameTest, OtherButtonsOnExitDoNothing) {
  StartAndWaitForMainScreen();
  // X buttons: 2 middle, 3 right, 4 and 5 the wheel.
  for (unsigned button : {2u, 3u, 4u, 5u}) {
    game_.Click(kExitX, kExitYFromTop, button);
    if (button == 3u) {
      // The right button opens the menu of every action over the play
      // area, pushed to its left edge (its frame's light left side at
      // x 114); Escape closes it without acting.
      EXPECT_TRUE(game_.WaitFor([](const Frame& f) { return f.AtUp(114, 150) == kLightGrey; },
                                Millis(2000)))
          << "the right button opened no menu";
      EXPECT_TRUE(game_.Running());
      EXPECT_TRUE(game_.Keys("Escape"));
      EXPECT_TRUE(game_.WaitFor([](const Frame& f) { return e2e::IsMainScreen(f); }, Millis(2000)))
          << "Escape did not close the menu";
    }
    // The press feedback would turn Exit black for 50 ms; the exit would
    // take the window away.
    EXPECT_TRUE(game_.Holds([](const Frame& f) { return e2e::IsMainScreen(f); }, Millis(300)))
        << "button " << button;
    EXPECT_TRUE(game_.Running()) << "button " << button;
  }
  // The game still takes presses.
  game_.Click(kExitX, kExitYFromTop);
  int status = -1;
  ASSERT_TRUE(game_.WaitForExit(kExitTimeout, &status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST_F(GameTest, StartsWhateverTheSoftwareRendererVariableSays) {
  struct Case {
    const char* value;  // nullptr: not set
  };
  for (const Case c : {Case{nullptr}, Case{"0"}, Case{"1"}}) {
    SCOPED_TRACE(c.value != nullptr ? std::string("LIBGL_ALWAYS_SOFTWARE=") + c.value
                                    : std::string("LIBGL_ALWAYS_SOFTWARE unset"));
    GameProcess game;
    e2e::Launch launch = InScratch();
    if (c.value == nullptr) {
      launch.unsetEnv.push_back("LIBGL_ALWAYS_SOFTWARE");
    } else {
      launch.setEnv.emplace_back("LIBGL_ALWAYS_SOFTWARE", c.value);
    }
    ASSERT_TRUE(game.Start(launch)) << game.error();
    EXPECT_TRUE(game.WaitForMainScreen(kStartTimeout)) << game.error() << "\n" << game.Output();
    game.Click(kExitX, kExitYFromTop);
    int status = -1;
    ASSERT_TRUE(game.WaitForExit(kExitTimeout, &status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
}

}  // namespace
