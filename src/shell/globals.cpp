// SPDX-License-Identifier: MIT
// The global game state shared by all parts of the game.
#include "shell/shell.h"

int loadFlag = 0;
int playFlag = 0;
int scanFlag = 0;
int winFlag = 0;

int listLoadFlag = 0;
int listPlayFlag = 0;

HelpShows helpShows = HelpShows::kNothing;

int winCycle = 0;

std::vector<std::string> PuzzleNames;
char PuzzleName[kNameSize];
int puzzles = 0;
int scanStart = 0;
int listFocus = 0;
int listFocusShown = 0;
unsigned char RecoverData[kRecoverBytes];

int hintMarkCell = -1;
unsigned char HintMarkData[kBlockBytes];

int keysCardShown = 0;
unsigned char KeysCardData[kCardBytes];

unsigned char PuzzleData[kPictureBytes];

int PuzzleBoard[kBoardCells];

int difficulty = 1;

int PuzzleMoves[kRecordColumns][kRecordEntries];
int movesToSolve = 0;
int movesMade = 0;
int movesToRedo = 0;

unsigned char PuzzleView[kViewBytes];
