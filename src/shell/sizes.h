// SPDX-License-Identifier: MIT
// Every size compiled into the game, each under one name. Nothing here
// draws or includes anything, so the file readers and the board logic can
// use these sizes without the window.
#ifndef TILORA_SHELL_SIZES_H
#define TILORA_SHELL_SIZES_H

// The screen the game draws: 640 x 480 pixels, shown in a window of any size.
constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 480;

// A file name and its terminator: the longest name a Linux file system
// allows (NAME_MAX, 255 bytes) fits.
constexpr int kNameSize = 256;

// Room for a puzzle file name: a picture name of at most kNameSize - 1
// characters, ".puz" and the terminator (at most 259 characters; the file
// system takes at most 255 of them).
constexpr int kPuzzleNameSize = kNameSize + 4;

// Every picture is 520 x 425 RGB: 663,000 bytes.
constexpr int kPictureWidth = 520;
constexpr int kPictureHeight = 425;
constexpr int kPictureRowBytes = kPictureWidth * 3;
constexpr int kPictureBytes = kPictureRowBytes * kPictureHeight;

// The screen region under the picture list: 300 x 400 RGB, 360,000 bytes.
constexpr int kRecoverWidth = 300;
constexpr int kRecoverHeight = 400;
constexpr int kRecoverBytes = kRecoverWidth * kRecoverHeight * 3;

// The keys card over the play area: 480 x 405 RGB, 583,200 bytes, and the
// region under it, recorded while the card is shown.
constexpr int kCardWidth = 480;
constexpr int kCardHeight = 405;
constexpr int kCardBytes = kCardWidth * kCardHeight * 3;

// The menu of every action over the play area: at most 20 entries, and the
// region under it at its largest, 264 x 376 RGB (297,792 bytes), recorded
// while it is shown.
constexpr int kMenuMaxEntries = 20;
constexpr int kMenuWidth = 264;
constexpr int kMenuPad = 8;       // between the frame's top or bottom and the rows
constexpr int kMenuRowStep = 18;  // the height of one entry
constexpr int menuHeight(int entries) { return 2 * kMenuPad + kMenuRowStep * entries; }
constexpr int kMenuBytes = kMenuWidth * menuHeight(kMenuMaxEntries) * 3;

// The board: 5 x 5 cells (cell 5 * row + column, row 0 at the top), tile
// numbers 0..23 and the blank.
constexpr int kBoardWidth = 5;
constexpr int kBoardCells = kBoardWidth * kBoardWidth;
constexpr int kBoardBlank = -1;

// One tile of the grid on the screen, and its block of RGB bytes (26,520).
constexpr int kCellWidth = 104;
constexpr int kCellHeight = 85;
constexpr int kBlockBytes = kCellWidth * kCellHeight * 3;

// The move record: 6 columns of 500 entries.
constexpr int kRecordColumns = 6;
constexpr int kRecordEntries = 500;

// The thumbnail, 90 x 74 RGB: 19,980 bytes.
constexpr int kViewWidth = 90;
constexpr int kViewHeight = 74;
constexpr int kViewBytes = kViewWidth * kViewHeight * 3;

// Shuffle levels 0..10; a new picture starts at level 1.
constexpr int kMaxLevel = 10;
constexpr int kFirstLevel = 1;

// White space as the C locale knows it, and decimal digits: the readers of
// picture headers, listings and puzzle files share these.
constexpr bool charIsBlank(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
constexpr bool charIsDigit(int c) { return c >= '0' && c <= '9'; }

#endif
