// SPDX-License-Identifier: MIT
// What the widget routines leave behind for the routines after them: the
// current colour (which the colourless text takes), the draw buffer and the
// polygon mode. The draw buffer is the screen, the game's own framebuffer.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <functional>

#include "shell/shell.h"
#include "support/pixel_checks.h"
#include "widgets/screen.h"

namespace {

struct Case {
  const char* what;
  std::function<void()> run;
  Rgb colour;     // of text drawn with TEXT_8_X_13 right after
  bool fillMode;  // whether the routine leaves GL_FILL behind
};

TEST(GlState, TheColourEachRoutineLeavesForTheTextAfterIt) {
  WINDOW panel(400, 300, 60, 20);
  BUTTON button(200, 300, "B");
  const Case cases[] = {
      {"panel CLEAR", [&] { panel.CLEAR(); }, kBlack, true},
      {"panel DRAW", [&] { panel.DRAW(); }, kLightGrey, true},
      {"panel PAINT", [&] { panel.PAINT(0.0f, 0.0f, 1.0f); }, kBlue, true},
      {"panel DrawTEXT", [&] { panel.DrawTEXT(1.0f, 1.0f, 0.0f, 3); }, kYellow, false},
      {"CLEAR_8_X_13", [] { CLEAR_8_X_13(400, 250, 420, 260); }, kBlack, true},
      {"button DRAW", [&] { button.DRAW(); }, kWhite, true},
      {"button SHOW", [&] { button.SHOW(); }, kWhite, true},
      {"button DRAW_HILITE", [&] { button.DRAW_HILITE(1.0f, 0.5f, 0.5f); }, kBlack, true},
      {"button HIDE", [&] { button.HIDE(); }, kShadowGrey, true},
      {"button CLICK", [&] { button.CLICK(); }, kBlack, true},
      {"DRAW_LARGE, state 1",
       [&] {
         button.state = 1;
         button.DRAW_LARGE();
       },
       kGreen, true},
      {"DRAW_LARGE, state 2",
       [&] {
         button.state = 2;
         button.DRAW_LARGE();
       },
       kBlack, true},
      {"CLICK_LARGE(0)", [&] { button.CLICK_LARGE(0); }, kRed, true},
      {"CLICK_LARGE(9)", [&] { button.CLICK_LARGE(9); }, kBlack, true},
  };
  for (const Case& c : cases) {
    ResetGameState();
    FillScreen(kMagenta);
    button.DRAW_LARGE();  // the box fields for CLICK_LARGE
    glColor3f(0.2f, 0.4f, 0.6f);
    LeaveHostileState();
    c.run();

    GLint framebuffer = 0;
    GLint drawBuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    EXPECT_EQ(static_cast<GLuint>(framebuffer), screenFramebuffer()) << c.what;
    EXPECT_EQ(drawBuffer, GL_COLOR_ATTACHMENT0) << c.what;
    if (c.fillMode) {
      GLint modes[2] = {0, 0};
      glGetIntegerv(GL_POLYGON_MODE, modes);
      EXPECT_EQ(modes[0], GL_FILL) << c.what;
    }

    SCREEN_DRAW();
    TEXT_8_X_13(300, 100, "Tilora");
    const Snapshot shot;
    EXPECT_TRUE(TextAt(shot, Grow(TextBox(300, 100, 6), 4), c.colour, 300, 100, "Tilora"))
        << c.what;
  }
}

}  // namespace
