// SPDX-License-Identifier: MIT
// The controller: each press target's mode flags, then its action.
#include "shell/controller.h"

#include <GL/glut.h>

#include <cstdlib>

#include "picture/picture.h"
#include "puzzle/assist.h"
#include "puzzle/glide.h"
#include "puzzle/history.h"
#include "puzzle/puzzle.h"
#include "savegame/savegame.h"
#include "savegame/settings_file.h"
#include "savegame/settings_folder.h"
#include "shell/help_panel.h"
#include "shell/keys_card.h"
#include "shell/layout.h"
#include "shell/main_screen.h"
#include "shell/modes.h"
#include "shell/shell.h"
#include "shell/window.h"

namespace {

void chooseEntry(int entry) {
  PLAY_WINDOW.CLEAR();
  HELP_CLEAR();
  MODE_CHOOSE(entry);
  const int loaded = NEW_LOAD(PuzzleName) == 0;
  MODE_CHOSEN(loaded);
  if (loaded) {
    ASSIST_PAR_DEAL(nullptr);  // the game before has ended
    TEXT_MOVE_COUNT();
    TEXT_DIFFICULTY();
    NEW_DRAW();
    NEW_HELPVIEW_RECORD();
  }
}

void pressNew() {
  NEWG_BUTTON.CLICK();
  glFinish();
  if (MODE_NEW()) {
    RECOVER_RECORD();
  }
  PLAY_WINNER_ENDED();
  MODE_LISTED(SCAN_FOR_IMAGES("ppm"));
  SCAN_WINDOW();
  SCAN_FILE_DISPLAY(scanStart, puzzles);
}

void pressLevel(BUTTON& button, int step) {
  button.CLICK();
  MODE_LEVEL(step);
  TEXT_DIFFICULTY();
}

void pressPlay() {
  PLAY_BUTTON.CLICK();
  if (MODE_PLAY()) {
    NEW_RESTORE_IMAGE();
  } else {
    NEW_BLANK_PART_FROM_PICTURE();  // the picture shown whole is the one dealt
  }
  PLAY_WINNER_ENDED();
  NEW_CUTUP_IMAGE();
  NEW_RANDOMIZE_IMAGE();
  ASSIST_PAR_DEAL(PuzzleBoard);
  TEXT_MOVE_COUNT();  // a new game counts from zero
}

void pressLoad() {
  LOAD_BUTTON.CLICK();
  HELP_CLEAR();
  char loaded[kPuzzleNameSize];
  if (PUZZLE_LOAD(loaded, sizeof loaded) == 0) {
    MODE_LOADED(loaded);
    NEW_BLANK_PART_FROM_VIEW();
    // The par is the deal's: the board with the record's steps taken back.
    int deal[kBoardCells];
    const bool known = HISTORY_DEAL(PuzzleBoard, PuzzleMoves, movesToSolve, movesMade, deal);
    ASSIST_PAR_DEAL(known ? deal : nullptr);
    TEXT_MOVE_COUNT();
    TEXT_DIFFICULTY();
  }
}

void pressExit() {
  EXIT_BUTTON.CLICK();
  ASSIST_END();
  glutDestroyWindow(window);
  exit(0);
}

// Up (step 1) and Down (step -1).
void pressScroll(BUTTON& button, int step) {
  button.CLICK();
  if (MODE_SCROLL(step)) {
    SCAN_FILE_DISPLAY(scanStart, puzzles);
    SCAN_FOCUS_DRAW();
  }
}

void pressCancel() {
  CNCL_BUTTON.CLICK();
  RECOVER_DRAW();
  MODE_CANCEL();
}

// A row of the list: the entry shown there, when the listing has one.
void pressListRow(int row) {
  if (row < 0 || row >= kListRows) return;
  const int entry = scanStart + row;
  if (entry >= 0 && entry <= listLastEntry(puzzles, static_cast<int>(PuzzleNames.size()))) {
    chooseEntry(entry);
  }
}

// The animation on or off, and remembered for the next runs in the
// settings file (its other choices kept); a file that cannot be written
// leaves the choice to this run.
void toggleAnimation() {
  slideAnimation = !slideAnimation;
  const std::string folder = SETTINGS_FOLDER();
  Settings settings = SETTINGS_LOAD(folder);
  settings.animation = slideAnimation;
  SETTINGS_STORE(folder, settings);
}

void moveFocus(int entry) {
  if (MODE_FOCUS(entry)) SCAN_FILE_DISPLAY(scanStart, puzzles);
  SCAN_FOCUS_DRAW();
}

}  // namespace

void CONTROL_PRESS(const PressTarget& target) {
  const bool picture = loadFlag == 1;
  const bool game = playFlag == 1;
  const bool list = scanFlag == 1;
  switch (target.kind) {
    case PressKind::kNothing:
      return;
    case PressKind::kNew:
      pressNew();
      return;
    case PressKind::kLevelUp:
      if (!game && picture) pressLevel(LVLP_BUTTON, 1);
      return;
    case PressKind::kLevelDown:
      if (!game && picture) pressLevel(LVLN_BUTTON, -1);
      return;
    case PressKind::kPlay:
      if (picture) pressPlay();
      return;
    case PressKind::kLoad:
      pressLoad();
      return;
    case PressKind::kSave:
      if (!game) return;
      SAVE_BUTTON.CLICK();
      PUZZLE_SAVE(PuzzleName);
      return;
    case PressKind::kExit:
      pressExit();
      return;
    case PressKind::kNumber:
      if (!game) return;
      LABL_BUTTON.CLICK();
      HELP_NUMBER();
      return;
    case PressKind::kView:
      if (!game) return;
      VIEW_BUTTON.CLICK();
      HELP_VIEW();
      return;
    case PressKind::kCell:
      if (game && winFlag == 0) PLAY(target.column, kBoardWidth - 1 - target.row);
      return;
    case PressKind::kUp:
      if (list) pressScroll(UP___BUTTON, 1);
      return;
    case PressKind::kDown:
      if (list) pressScroll(DOWN_BUTTON, -1);
      return;
    case PressKind::kCancel:
      if (list) pressCancel();
      return;
    case PressKind::kListRow:
      if (list) pressListRow(target.row);
      return;
    case PressKind::kFocus:
      moveFocus(target.entry);
      return;
    case PressKind::kFullScreen:
      toggleFullScreen();
      return;
    case PressKind::kHint:
      ASSIST_INPUT(AssistInput::kHint);  // acts during a game that is not won
      return;
    case PressKind::kSolve:
      ASSIST_INPUT(AssistInput::kSolve);
      return;
    case PressKind::kUndo:
      if (game && !list) PLAY_UNDO();
      return;
    case PressKind::kRedo:
      if (game && !list && winFlag == 0) PLAY_REDO();
      return;
    case PressKind::kKeysCard:
      KEYS_CARD_OPEN();
      return;
    case PressKind::kAnimation:
      toggleAnimation();
      return;
  }
}

void CONTROL_INPUT(const PressTarget& target) {
  if (!inputGoesOn(target.kind == PressKind::kHint || target.kind == PressKind::kSolve)) return;
  CONTROL_PRESS(target);
}

bool inputGoesOn(bool assistsOwnKey) {
  // Tiles still gliding land first: whatever the input does then, it does
  // to the screen a slide at once would have left.
  GLIDE_FINISH();
  if (KEYS_CARD_SHOWN()) {
    KEYS_CARD_CLOSE();
    return false;
  }
  // The won game's whole picture goes: the board as the game keeps it, its
  // blank black, before anything acts on it.
  PLAY_WIN_PICTURE_GIVE_BACK();
  return assistsOwnKey || ASSIST_INPUT(AssistInput::kOther);
}
