// The shared state of the game: sizes, the global game state with its
// initial values, the seventeen widgets of the main screen, and the shell's
// own routines (entry, main screen, displays, mouse controller).
#ifndef TILORA_SHELL_SHELL_H
#define TILORA_SHELL_SHELL_H

#include "widgets/buttons.h"
#include "widgets/text.h"
#include "widgets/windows.h"

// Sizes compiled into the game.
// A file name and its terminator; entries of the picture list.
constexpr int kNameSize = 80;
constexpr int kMaxNames = 100;
// Every picture is 520 x 425 RGB: 663,000 bytes.
constexpr int kPictureWidth = 520;
constexpr int kPictureHeight = 425;
constexpr int kPictureRowBytes = kPictureWidth * 3;
constexpr int kPictureBytes = kPictureRowBytes * kPictureHeight;
// The screen region under the picture list: 360,000 bytes.
constexpr int kRecoverWidth = 300;
constexpr int kRecoverHeight = 400;
constexpr int kRecoverLeft = 225;
constexpr int kRecoverBottom = 20;
constexpr int kRecoverBytes = kRecoverWidth * kRecoverHeight * 3;
// One tile of the 5 x 5 grid, and the blank's value on the board.
constexpr int kCellWidth = 104;
constexpr int kCellHeight = 85;
constexpr int kBoardSize = 5;
constexpr int kCells = kBoardSize * kBoardSize;
constexpr int kBlank = -1;
// The move record: 6 columns of 500 entries.
constexpr int kRecordColumns = 6;
constexpr int kRecordEntries = 500;
// The thumbnail, 90 x 74 RGB: 19,980 bytes.
constexpr int kViewWidth = 90;
constexpr int kViewHeight = 74;
constexpr int kViewBytes = kViewWidth * kViewHeight * 3;
constexpr int kMaxLevel = 10;

// Window and main screen.
extern int window;     // GLUT window identifier
extern int winHeight;  // 480: the layout height, also used to flip mouse y
extern int drawFlag;   // 1 until the first display has drawn the main screen

// Mode flags, 0 or 1.
extern int loadFlag;  // a picture is loaded and may be cut up
extern int playFlag;  // a game is in progress
extern int scanFlag;  // the picture list is shown
extern int winFlag;   // the puzzle has been solved

// Picture list and current picture.
extern char PuzzleNames[kMaxNames][kNameSize];
extern char PuzzleName[kNameSize];
extern int puzzles;    // index of the last entry of the latest listing
extern int scanStart;  // entry shown in the list's top row
// The recorded region: row 0 is y 20, column 0 is x 225.
extern unsigned char RecoverData[kRecoverBytes];

// Picture buffer: 425 rows x 520 pixels RGB, row 0 the top of the picture.
extern unsigned char PuzzleData[kPictureBytes];

// Board: cell 5 * row + column, row 0 at the top; tile numbers 0..23, -1 blank.
extern int PuzzleBoard[kCells];

// Shuffle level 0..10.
extern int difficulty;

// Move record: PuzzleMoves[column][entry]; entries in use; moves shown.
extern int PuzzleMoves[kRecordColumns][kRecordEntries];
extern int movesToSolve;
extern int movesMade;

// Thumbnail: 74 rows of 90 RGB pixels, bottom row first.
extern unsigned char PuzzleView[kViewBytes];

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

void myInit();     // pixel coordinates and the initial GL state
void myDisplay();  // first call draws the main screen, later ones present
void MAIN_WINDOW();
void TEXT_COPYRIGHT();
void TEXT_MOVE_COUNT();
void TEXT_DIFFICULTY();

// The mouse callback: left presses dispatched to the game's operations.
void myMouse(int button, int state, int x, int y);

// The row of the picture list (0 at the top) under a press at flipped height
// y, or -1 when y lies in no row.
int MOUSE_LIST_ROW(int y);

#endif
