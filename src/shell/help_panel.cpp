// SPDX-License-Identifier: MIT
#include "shell/help_panel.h"

#include "shell/layout.h"
#include "shell/shell.h"
#include "widgets/draw.h"
#include "widgets/screen.h"

void HELP_CLEAR() {
  HELP_WINDOW.CLEAR();
  helpShows = HelpShows::kNothing;
}

void HELP_NOTE(const char* note) {
  HELP_WINDOW.CLEAR();
  SCREEN_DRAW();
  TEXT_8_X_13_WHITE(kNoteX, kNoteY, note);
  SCREEN_PRESENT();
  helpShows = HelpShows::kNote;
}

void HELP_NOTE_LINES(const char* first, const char* second) {
  HELP_WINDOW.BLANK();
  TEXT_8_X_13_WHITE(kNoteX, kNoteLinesFirstY, first);
  TEXT_8_X_13_WHITE(kNoteX, kNoteLinesSecondY, second);
  SCREEN_PRESENT();
  helpShows = HelpShows::kNote;
}

void HELP_RECORD(HelpPanelShot* shot) {
  readPixelBlock(HELP_WINDOW.left, HELP_WINDOW.bottom, kHelpPanel.width, kHelpPanel.height,
                 shot->pixels);
  shot->shows = helpShows;
}

void HELP_GIVE_BACK(const HelpPanelShot& shot) {
  drawPixelBlock(HELP_WINDOW.left, HELP_WINDOW.bottom, kHelpPanel.width, kHelpPanel.height,
                 shot.pixels);
  SCREEN_PRESENT();
  helpShows = shot.shows;
}

void HELP_VIEW() {
  drawPixelBlock(HELP_WINDOW.left + 1, HELP_WINDOW.bottom + 1, kViewWidth, kViewHeight, PuzzleView);
  SCREEN_PRESENT();
  helpShows = HelpShows::kThumbnail;
}

void HELP_WIN_WORD(int step) {
  struct Word {
    int x;
    int y;
    const char* text;
  };
  static const Word kWords[] = {{kWinYouX, kWinFirstLineY, "You "},
                                {kWinAreX, kWinFirstLineY, "are "},
                                {kWinAX, kWinFirstLineY, "a"},
                                {kWinNameX, kWinNameY, "WINNER!"}};
  constexpr int kWordCount = static_cast<int>(sizeof kWords / sizeof kWords[0]);
  if (step < 1 || step > kWordCount) return;
  const Word& word = kWords[step - 1];
  SCREEN_DRAW();
  TEXT_8_X_13_WHITE(word.x, word.y, word.text);
  SCREEN_PRESENT();
  helpShows = HelpShows::kWinWords;
}
