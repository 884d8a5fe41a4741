// SPDX-License-Identifier: MIT
// The shared state of the game: the global game state with its sizes, and
// the seventeen widgets of the main screen. It includes the widgets and the
// sizes and nothing else of the game, so every part of the game may include
// it; the shell's own routines have headers of their own.
#ifndef TILORA_SHELL_SHELL_H
#define TILORA_SHELL_SHELL_H

#include <string>
#include <vector>

#include "shell/sizes.h"
#include "widgets/buttons.h"
#include "widgets/text.h"
#include "widgets/windows.h"

// Window and main screen.
extern int window;     // GLUT window identifier
extern int winHeight;  // 480: the layout height, also used to flip mouse y
extern int drawFlag;   // 1 until the first display has drawn the main screen

// Mode flags, 0 or 1.
extern int loadFlag;  // a picture is loaded and may be cut up
extern int playFlag;  // a game is in progress
extern int scanFlag;  // the picture list is shown
extern int winFlag;   // the puzzle has been solved

// loadFlag and playFlag as they were when the list opened; Cancel puts
// them back.
extern int listLoadFlag;
extern int listPlayFlag;

// What the help panel shows, set by the panel's own routines
// (help_panel.h) alone, so that the game never looks at the panel's pixels
// to learn what is in it.
enum class HelpShows {
  kNothing,    // black
  kNote,       // a one-line note ("Not saved", "Not loaded")
  kThumbnail,  // the whole picture, small (View)
  kWinWords,   // words of the win announcement
};
extern HelpShows helpShows;

// Whether a slide's tiles glide to their cells (true) or jump there: the
// player's choice, from the settings file and the command line at the
// start, toggled by its key. GAME_RESET leaves it as it is.
extern bool slideAnimation;

// Counts the win announcements begun, so that the timer of an ended one
// stops instead of drawing.
extern int winCycle;

// Picture list and current picture. The list holds the names of the
// latest listing and nothing else: a vector of strings, because a folder
// may hold any number of pictures under names of any length the file
// system allows, and each listing replaces the one before whole.
extern std::vector<std::string> PuzzleNames;
extern char PuzzleName[kNameSize];
extern int puzzles;    // index of the last entry of the latest listing (0 also when empty)
extern int scanStart;  // entry shown in the list's top row
// The list's keyboard focus: the entry it stands on, and whether its
// outline is drawn (from the first key while the list is shown).
extern int listFocus;
extern int listFocusShown;
// The recorded region: row 0 is y 20, column 0 is x 225.
extern unsigned char RecoverData[kRecoverBytes];

// Picture buffer: 425 rows x 520 pixels RGB, row 0 the top of the picture.
extern unsigned char PuzzleData[kPictureBytes];

// Board: cell 5 * row + column, row 0 at the top; tile numbers 0..23, -1 blank.
extern int PuzzleBoard[kBoardCells];

// Shuffle level 0..10.
extern int difficulty;

// Move record: PuzzleMoves[column][entry]; entries in use; moves shown.
extern int PuzzleMoves[kRecordColumns][kRecordEntries];
extern int movesToSolve;
extern int movesMade;
// Entries of the record past movesToSolve that undo took back and redo can
// make again; a new step drops them.
extern int movesUndone;

// Thumbnail: 74 rows of 90 RGB pixels, bottom row first.
extern unsigned char PuzzleView[kViewBytes];

// The one writer of each of the win flag, the move counters (the entries
// of the record in use, the moves shown) and the board; the rest of the
// game reads them. swapPuzzleCells exchanges two cells through
// setPuzzleBoard.
void setWinFlag(int won);
void setMoveCounts(int toSolve, int made);
void setPuzzleBoard(const int board[kBoardCells]);
void swapPuzzleCells(int cellA, int cellB);

// Puts every global of the game back as the program starts with it, but
// for the window's and the widgets': the flags, the list, the picture, the
// board, the level, the move record and the thumbnail. The win
// announcement's cycle count moves on instead, so that the timer of an
// announcement still queued stops.
void GAME_RESET();

// Panels, in construction order.
extern WINDOW PLAY_WINDOW;
extern WINDOW MOVE_WINDOW;
extern WINDOW LEVL_WINDOW;
extern WINDOW HELP_WINDOW;
extern WINDOW FILE_WINDOW;

// Buttons, in construction order.
extern BUTTON NEWG_BUTTON;
extern BUTTON LVLP_BUTTON;
extern BUTTON LVLN_BUTTON;
extern BUTTON PLAY_BUTTON;
extern BUTTON LOAD_BUTTON;
extern BUTTON SAVE_BUTTON;
extern BUTTON EXIT_BUTTON;
extern BUTTON LABL_BUTTON;
extern BUTTON VIEW_BUTTON;
extern BUTTON UP___BUTTON;
extern BUTTON DOWN_BUTTON;
extern BUTTON CNCL_BUTTON;

#endif
