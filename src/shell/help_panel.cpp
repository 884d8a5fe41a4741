// SPDX-License-Identifier: MIT
#include "shell/help_panel.h"

#include <cstdio>

#include "shell/layout.h"
#include "shell/shell.h"
#include "widgets/draw.h"
#include "widgets/screen.h"

// Draws what the help panel shows and then sets helpShows to match, so the flag and the pixels
// change together. A passing note can be bracketed by HELP_RECORD and HELP_GIVE_BACK, which carry
// both. The win words are added one at a time over what is there, while the score blanks the panel
// first; both leave kWinWords.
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

// Needs a shot that HELP_RECORD has filled. Both use the same rectangle, so the pixels go back
// where they were read.
void HELP_GIVE_BACK(const HelpPanelShot& shot) {
  drawPixelBlock(HELP_WINDOW.left, HELP_WINDOW.bottom, kHelpPanel.width, kHelpPanel.height,
                 shot.pixels);
  SCREEN_PRESENT();
  helpShows = shot.shows;
}

void HELP_VIEW() {
  // Starts one pixel in from the left and bottom, so the panel's outermost column and row there
  // stay as they were.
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
  // Steps count from 1 and the table from 0. Step 0 or 5 returns before the lookup and leaves
  // helpShows alone.
  if (step < 1 || step > kWordCount) return;
  const Word& word = kWords[step - 1];
  SCREEN_DRAW();
  TEXT_8_X_13_WHITE(word.x, word.y, word.text);
  SCREEN_PRESENT();
  helpShows = HelpShows::kWinWords;
}

void HELP_WIN_SCORE(int count, int par, bool newBest) {
  // Ten characters of 8 pixels fit from the score's left to the panel's
  // right edge.
  constexpr int kChars = (kHelpPanel.left + kHelpPanel.width - kScoreX) / 8;
  char lines[3][24];
  int shown = 0;
  // snprintf returns the full text's length: "1000 moves" is 10 and stays, "10000 moves" is 11 and
  // becomes "10000".
  if (snprintf(lines[shown], sizeof lines[shown], "%d moves", count) > kChars) {
    snprintf(lines[shown], sizeof lines[shown], "%d", count);
  }
  ++shown;
  // A negative par gets no line, and "new best" then moves up into its place.
  if (par >= 0) {
    snprintf(lines[shown], sizeof lines[shown], "par %d", par);
    ++shown;
  }
  if (newBest) {
    snprintf(lines[shown], sizeof lines[shown], "%s", "new best");
    ++shown;
  }
  HELP_WINDOW.BLANK();
  for (int line = 0; line < shown; ++line) {
    TEXT_8_X_13_WHITE(kScoreX, kScoreFirstY - line * kScoreStep, lines[line]);
  }
  SCREEN_PRESENT();
  helpShows = HelpShows::kWinWords;
}
