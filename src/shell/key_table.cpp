// SPDX-License-Identifier: MIT
// The key table: which press target, or which move of the list's focus,
// each key stands for in the game's state.
#include "shell/key_table.h"

#include "puzzle/board.h"
#include "shell/layout.h"
#include "shell/sizes.h"

namespace {

constexpr int kCtrlQ = 17;  // what Ctrl+Q types
constexpr int kCtrlY = 25;
constexpr int kCtrlZ = 26;
constexpr int kEnter = 13;
constexpr int kLineFeed = 10;
constexpr int kEscape = 27;

constexpr PressTarget kIgnored = pressOf(PressKind::kNothing);

int lowerCase(int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

bool isLetterOrDigit(int c) {
  const int l = lowerCase(c);
  return (l >= 'a' && l <= 'z') || charIsDigit(c);
}

// The index of the list's last name that may be chosen, or -1 when the list
// holds none.
int lastEntry(const KeyState& s) {
  return listLastEntry(s.puzzles, s.names != nullptr ? static_cast<int>(s.names->size()) : 0);
}

PressTarget focusOn(const KeyState& s, int entry) {
  const int last = lastEntry(s);
  if (entry > last) entry = last;
  if (entry < 0) entry = 0;
  return PressTarget{PressKind::kFocus, 0, 0, entry};
}

// The next name after the focused one that starts with c, in either case,
// going round to the first; the focus stays when none does.
PressTarget nextStartingWith(const KeyState& s, int c) {
  const int last = lastEntry(s);
  for (int step = 1; step <= last + 1; ++step) {
    const int entry = (s.listFocus + step) % (last + 1);
    const std::string& name = (*s.names)[entry];
    if (!name.empty() && lowerCase(static_cast<unsigned char>(name[0])) == lowerCase(c)) {
      return focusOn(s, entry);
    }
  }
  return focusOn(s, s.listFocus);
}

PressTarget listKey(const Key& key, const KeyState& s) {
  switch (key.special) {
    case KeySpecial::kUp:
      return focusOn(s, s.listFocus - 1);
    case KeySpecial::kDown:
      return focusOn(s, s.listFocus + 1);
    case KeySpecial::kPageUp:
      return focusOn(s, s.listFocus - kListRows);
    case KeySpecial::kPageDown:
      return focusOn(s, s.listFocus + kListRows);
    case KeySpecial::kHome:
      return focusOn(s, 0);
    case KeySpecial::kEnd:
      return focusOn(s, lastEntry(s));
    case KeySpecial::kLeft:
    case KeySpecial::kRight:
    case KeySpecial::kF1:  // taken before the list's keys
    case KeySpecial::kF11:
      return kIgnored;
    case KeySpecial::kNone:
      break;
  }
  const int c = key.character;
  if (c == kEnter || c == kLineFeed) {
    const int row = s.listFocus - s.scanStart;
    if (row < 0 || row >= kListRows) return kIgnored;
    return PressTarget{PressKind::kListRow, row, 0, 0};
  }
  if (c == kEscape) return pressOf(PressKind::kCancel);
  return nextStartingWith(s, c);
}

// The arrow's tile: the one beside the blank on the side the arrow comes
// from, which then moves into the blank in the arrow's direction.
PressTarget arrowKey(KeySpecial arrow, const KeyState& s) {
  if (s.playFlag != 1 || s.winFlag != 0 || s.board == nullptr) return kIgnored;
  const int blank = boardBlankCell(s.board);
  if (blank < 0) return kIgnored;
  int row = blank / kBoardWidth;
  int column = blank % kBoardWidth;
  switch (arrow) {
    case KeySpecial::kLeft:
      ++column;  // the tile right of the blank moves left
      break;
    case KeySpecial::kRight:
      --column;
      break;
    case KeySpecial::kUp:
      ++row;  // the tile below the blank moves up
      break;
    case KeySpecial::kDown:
      --row;
      break;
    default:
      return kIgnored;
  }
  if (row < 0 || row >= kBoardWidth || column < 0 || column >= kBoardWidth) return kIgnored;
  return PressTarget{PressKind::kCell, row, column, 0};
}

}  // namespace

PressTarget KEY_TARGET(const Key& key, const KeyState& s) {
  if (key.special == KeySpecial::kNone &&
      (key.character == kCtrlQ || (key.ctrl && lowerCase(key.character) == 'q'))) {
    return key.alt ? kIgnored : pressOf(PressKind::kExit);
  }
  if (key.special == KeySpecial::kNone && !key.alt) {
    if (key.character == kCtrlZ || (key.ctrl && lowerCase(key.character) == 'z')) {
      return pressOf(key.shift ? PressKind::kRedo : PressKind::kUndo);
    }
    if (key.character == kCtrlY || (key.ctrl && lowerCase(key.character) == 'y')) {
      return pressOf(PressKind::kRedo);
    }
  }
  if (key.ctrl || key.alt) return kIgnored;
  if (key.special == KeySpecial::kF11) return pressOf(PressKind::kFullScreen);
  if (key.special == KeySpecial::kF1) return pressOf(PressKind::kKeysCard);

  const bool listKeys = s.scanFlag == 1 && lastEntry(s) >= 0;
  if (s.scanFlag == 1) {
    const bool listChar = key.character == kEnter || key.character == kLineFeed ||
                          key.character == kEscape || isLetterOrDigit(key.character);
    if (key.special != KeySpecial::kNone || listChar) {
      if (!listKeys) return key.character == kEscape ? pressOf(PressKind::kCancel) : kIgnored;
      return listKey(key, s);
    }
  }
  switch (key.special) {
    case KeySpecial::kLeft:
    case KeySpecial::kRight:
    case KeySpecial::kUp:
    case KeySpecial::kDown:
      return arrowKey(key.special, s);
    case KeySpecial::kNone:
      break;
    default:
      return kIgnored;
  }
  switch (lowerCase(key.character)) {
    case 'n':
      return pressOf(PressKind::kNew);
    case '+':
    case '=':
      return pressOf(PressKind::kLevelUp);
    case '-':
      return pressOf(PressKind::kLevelDown);
    case 'p':
    case ' ':
      return pressOf(PressKind::kPlay);
    case 'l':
      return pressOf(PressKind::kLoad);
    case 's':
      return pressOf(PressKind::kSave);
    case 'h':
      return pressOf(PressKind::kNumber);
    case 'v':
      return pressOf(PressKind::kView);
    case 't':
      return pressOf(PressKind::kHint);
    case 'f':
      return pressOf(PressKind::kSolve);
    case 'u':
      return pressOf(PressKind::kUndo);
    case 'r':
      return pressOf(PressKind::kRedo);
    case '?':
      return pressOf(PressKind::kKeysCard);
    case 'a':
      return pressOf(PressKind::kAnimation);
    default:
      return kIgnored;
  }
}
