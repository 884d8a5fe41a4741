// SPDX-License-Identifier: MIT
#include <GL/glut.h>

#include "puzzle/assist.h"
#include "puzzle/puzzle.h"
#include "savegame/settings_file.h"
#include "savegame/settings_folder.h"
#include "shell/keys.h"
#include "shell/main_screen.h"
#include "shell/mouse.h"
#include "shell/shell.h"
#include "shell/window.h"

namespace {

// The first display draws the main screen; the solver's tables are read
// (or made) in the background only once it is shown, not while it is
// drawn: on a machine with few cores the two would take turns. Later
// displays go straight to the game's own.
void firstDisplay() {
  myDisplay();
  glutDisplayFunc(myDisplay);
  ASSIST_PREPARE();
}

}  // namespace

int main(int argc, char** argv) {
  // The slide animation as the player left it, unless turned off for this
  // run (which the settings file does not keep).
  const bool noAnimation = SETTINGS_TAKE_WORD(&argc, argv, "--no-animation");
  slideAnimation = !noAnimation && SETTINGS_LOAD(SETTINGS_FOLDER()).animation;
  MAIN_OPEN_WINDOW(&argc, argv);

  glutDisplayFunc(firstDisplay);
  glutIdleFunc(PLAY_WINNER);
  glutReshapeFunc(myReshape);
  glutMouseFunc(myMouse);
  glutKeyboardFunc(myKeyboard);
  glutSpecialFunc(mySpecial);

  myInit();
  glutMainLoop();
  return 0;
}
