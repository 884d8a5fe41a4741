// SPDX-License-Identifier: MIT
// The start scale from the command line, GDK_SCALE and Xft.dpi.
#include "shell/start_scale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two tables of cases pin down how the start scale is chosen. The first hands the option, the
// GDK_SCALE text and the Xft.dpi text straight to the function as arguments, so the result doesn't
// hang on the machine's environment. The second passes whole command lines and checks the number
// returned as well as the arguments left over.
TEST(StartScale, OptionThenGdkScaleThenXftDpiThenOne) {
  struct Case {
    int option;
    const char* gdk;
    const char* dpi;
    int scale;
  };
  // An option of 3 beats both texts, and "1" beats a dpi of 192, but "0" is passed over and 192 /
  // 96 gives 2. The dpi quotient rounds down: 191.9 gives 1, 300 gives 3. Too large a dpi is
  // capped at 16, while a GDK_SCALE of "17" is ignored.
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

TEST(ScaleOption, TakesTheOptionOutOfTheArguments) {
  struct Case {
    std::vector<std::string> args;
    int result;
    std::vector<std::string> left;  // what glutInit gets
  };
  // 0 means no option was given, -1 a refused one; "--scales" must pass through untouched.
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
    std::vector<std::string> store = c.args;
    std::vector<char*> argv;
    // These pointers reach into the strings of `store`, so it must not grow or shrink while `argv`
    // is in use.
    for (std::string& s : store) argv.push_back(&s[0]);
    argv.push_back(nullptr);
    int argc = static_cast<int>(c.args.size());
    char error[160] = "";
    const int result = SCALE_OPTION(&argc, argv.data(), error, sizeof error);
    EXPECT_EQ(result, c.result) << c.args.back();
    if (result < 0) {
      EXPECT_NE(std::string(error).find("--scale"), std::string::npos) << error;
      EXPECT_EQ(std::string(error).find('\n'), std::string::npos) << error;
      // The message has to stay on one line. A refusal promises nothing about the arguments, so
      // they go unchecked.
      continue;
    }
    std::vector<std::string> left;
    for (int i = 0; i < argc; ++i) left.push_back(argv[i]);
    EXPECT_EQ(left, c.left) << c.args.back();
    EXPECT_EQ(argv[argc], nullptr);
  }
}

}  // namespace
