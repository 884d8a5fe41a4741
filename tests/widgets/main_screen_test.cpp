#include <gtest/gtest.h>

#include "shell/shell.h"
#include "support/test_support.h"

TEST(MainScreen, DrawsBackgroundPanelsAndButtons) {
  ResetGameState();
  MAIN_WINDOW();
  EXPECT_EQ(PixelAt(3, 300), kFaceGrey);
  EXPECT_EQ(PixelAt(300, 300), kBlack);      // play area interior
  EXPECT_EQ(PixelAt(55, 392), kFaceGrey);    // New face, away from label
  EXPECT_EQ(PixelAt(22, 238), (Rgb{255, 128, 128}));  // Exit face light red
}
