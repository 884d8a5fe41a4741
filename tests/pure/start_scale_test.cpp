// SPDX-License-Identifier: MIT
// The start scale from the command line, GDK_SCALE and Xft.dpi.
#include "shell/start_scale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs tables of inputs through the choice of a window scale, with no window opened. The first two
// tests cover the order of the sources and the strict reading of Xft.dpi. The next two find the
// area a window may use and lower a scale until its window fits there. The last one takes the
// scale option out of an argument list and checks what is left for GLUT.
TEST(StartScale, OptionThenGdkScaleThenXftDpiThenOne) {
  struct Case {
    int option;
    const char* gdk;
    const char* dpi;
    int scale;
  };
  // Each 96 dpi counts as one scale step, rounded down: 191.9 gives 1, 300 gives 3, and 100000
  // stops at 16. A GDK_SCALE of 0 is out of range, so the 192 beside it decides and gives 2.
  const Case cases[] = {
      {0, nullptr, nullptr, 1}, {3, "2", "192", 3},     {0, "2", "288", 2},
      {0, "1", "192", 1},       {0, "0", "192", 2},     {0, "1.5", nullptr, 1},
      {0, "x", "96", 1},        {0, "", "191.9", 1},    {0, nullptr, "192", 2},
      {0, nullptr, "300", 3},   {0, nullptr, "144", 1}, {0, nullptr, "dpi", 1},
      {0, "17", nullptr, 1},    {0, "16", nullptr, 16}, {0, nullptr, "100000", 16},
      {0, "-2", nullptr, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(START_SCALE(c.option, c.gdk, c.dpi), c.scale)
        << c.option << " " << (c.gdk ? c.gdk : "(unset)") << " " << (c.dpi ? c.dpi : "(unset)");
  }
}

TEST(StartScale, XftDpiCountsOnlyAsAPlainPositiveDecimalNumber) {
  struct Case {
    const char* dpi;
    int scale;
  };
  // Spaces and tabs around the number pass, a newline does not. Hex, exponents, signs, inf and nan
  // are forms strtod would take, yet here they count as no number: 2e2 read as 200 would give 2,
  // but 1 is expected. Digits too many for an integer still end at 16.
  const Case cases[] = {
      {"192", 2},     {"192.0", 2},    {"288.9", 3},   {"191.99", 1},
      {" 192", 2},    {"192 ", 2},     {"\t288\t", 3}, {"00192", 2},
      {"192.", 2},    {"1536", 16},    {"10000", 16},  {"99999999999999999999999", 16},
      {"0x300", 1},   {"0X300", 1},    {"300abc", 1},  {"inf", 1},
      {"INF", 1},     {"infinity", 1}, {"nan", 1},     {"1e400", 1},
      {"2e2", 1},     {"-192", 1},     {"+192", 1},    {"0", 1},
      {"0.0", 1},     {".", 1},        {"", 1},        {" ", 1},
      {"192.0.0", 1}, {"1 92", 1},     {"192\n", 1},   {"１９２", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(START_SCALE(0, nullptr, c.dpi), c.scale) << "Xft.dpi \"" << c.dpi << "\"";
  }
}

TEST(StartScale, TheWorkAreaOfTheCurrentDesktopElseTheScreen) {
  struct Case {
    const char* what;
    std::vector<long> workArea;
    bool set;  // the property exists
    long desktop;
    ScreenArea area;
  };
  // Four numbers per desktop: x, y, width, height. Desktop 1 reads the second four, 0, 30, 1920,
  // 1000, and only the size is kept. The huge row needs a 64-bit long.
  const Case cases[] = {
      {"no property", {}, false, 0, {1920, 1080}},
      {"one desktop", {0, 0, 1920, 1050}, true, 0, {1920, 1050}},
      {"a panel at the left", {64, 0, 1856, 1080}, true, 0, {1856, 1080}},
      {"the second desktop", {0, 0, 1920, 1050, 0, 30, 1920, 1000}, true, 1, {1920, 1000}},
      {"a desktop beyond the list: the first", {0, 0, 1920, 1050}, true, 3, {1920, 1050}},
      {"a negative desktop: the first", {0, 0, 1920, 1050}, true, -1, {1920, 1050}},
      {"too short", {0, 0, 1920}, true, 0, {1920, 1080}},
      {"empty", {}, true, 0, {1920, 1080}},
      {"of no size", {0, 0, 0, 0}, true, 0, {1920, 1080}},
      {"negative", {0, 0, -5, 900}, true, 0, {1920, 1080}},
      {"larger than the screen", {0, 0, 4000, 3000}, true, 0, {1920, 1080}},
      {"huge", {0, 0, 1L << 40, 1L << 40}, true, 0, {1920, 1080}},
  };
  for (const Case& c : cases) {
    const ScreenArea area =
        START_AREA(c.set ? c.workArea.data() : nullptr, c.workArea.size(), c.desktop, 1920, 1080);
    EXPECT_EQ(area.width, c.area.width) << c.what;
    EXPECT_EQ(area.height, c.area.height) << c.what;
  }
}

TEST(StartScale, FittedToTheLargestWholeScaleWhoseWindowFits) {
  struct Case {
    int scale;
    ScreenArea area;
    int fitted;
  };
  // A window takes 640 x 480 pixels per scale step. In 1920 x 1080 the width allows 3 but the
  // height only 2, so 3 becomes 2. The result stays at least 1 even where that does not fit, and
  // an area without a positive size leaves the scale as asked.
  const Case cases[] = {
      {3, {1920, 1080}, 2}, {3, {1920, 1440}, 3},  {3, {1919, 1440}, 2},    {2, {1280, 960}, 2},
      {2, {1280, 959}, 1},  {16, {1920, 1080}, 2}, {16, {10240, 7680}, 16}, {1, {320, 240}, 1},
      {4, {100, 100}, 1},   {2, {0, 0}, 2},        {2, {-1, 900}, 2},       {5, {3840, 2160}, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(START_SCALE_FIT(c.scale, c.area), c.fitted)
        << c.scale << " in " << c.area.width << " x " << c.area.height;
  }
}

TEST(ScaleOption, TakesTheOptionOutOfTheArguments) {
  struct Case {
    std::vector<std::string> args;
    // 0 when the option is absent, -1 when its value is missing or outside 1 to 16.
    int result;
    std::vector<std::string> left;  // what glutInit gets
  };
  const Case cases[] = {
      {{"tilora"}, 0, {"tilora"}},
      {{"tilora", "--scale", "2"}, 2, {"tilora"}},
      {{"tilora", "--scale=3", "-sync"}, 3, {"tilora", "-sync"}},
      {{"tilora", "-sync", "--scale", "16"}, 16, {"tilora", "-sync"}},
      {{"tilora", "--scale", "0"}, -1, {}},
      {{"tilora", "--scale", "x"}, -1, {}},
      {{"tilora", "--scale", "2x"}, -1, {}},
      {{"tilora", "--scale", "17"}, -1, {}},
      {{"tilora", "--scale", "-1"}, -1, {}},
      {{"tilora", "--scale="}, -1, {}},
      {{"tilora", "--scale"}, -1, {}},
      {{"tilora", "--scales", "2"}, 0, {"tilora", "--scales", "2"}},
  };
  for (const Case& c : cases) {
    // argv points into these strings, so they must outlive it and not be resized while it is in
    // use.
    std::vector<std::string> store = c.args;
    std::vector<char*> argv;
    for (std::string& s : store) argv.push_back(&s[0]);
    argv.push_back(nullptr);
    int argc = static_cast<int>(c.args.size());
    char error[160] = "";
    const int result = SCALE_OPTION(&argc, argv.data(), error, sizeof error);
    EXPECT_EQ(result, c.result) << c.args.back();
    if (result < 0) {
      EXPECT_NE(std::string(error).find("--scale"), std::string::npos) << error;
      EXPECT_EQ(std::string(error).find('\n'), std::string::npos) << error;
      // After an error the remaining arguments are not compared, which is why those rows leave the
      // list empty.
      continue;
    }
    std::vector<std::string> left;
    for (int i = 0; i < argc; ++i) left.push_back(argv[i]);
    EXPECT_EQ(left, c.left) << c.args.back();
    // The closing null has to move down with the arguments: taking out "--scale 2" brings argc
    // from 3 to 1, so argv[1] must be null.
    EXPECT_EQ(argv[argc], nullptr);
  }
}

}  // namespace
