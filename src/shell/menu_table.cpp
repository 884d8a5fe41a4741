// SPDX-License-Identifier: MIT
#include "shell/menu_table.h"

// Holds the menu's rows as data and works out what a key means while the menu is shown. The lit
// entry and the count come in as arguments and the answer goes back as a value, so no state is
// kept or changed here.
const MenuEntry kMenuEntries[] = {
    {"New", "N", PressKind::kNew},
    {"Play", "P", PressKind::kPlay},
    {"Load", "L", PressKind::kLoad},
    {"Save", "S", PressKind::kSave},
    {"Level +", "+", PressKind::kLevelUp},
    {"Level -", "-", PressKind::kLevelDown},
    {"Number", "H", PressKind::kNumber},
    {"View", "V", PressKind::kView},
    {"Hint", "T", PressKind::kHint},
    {"Solve", "F", PressKind::kSolve},
    {"Undo", "U", PressKind::kUndo},
    {"Redo", "R", PressKind::kRedo},
    {"Slide animation on/off", "A", PressKind::kAnimation},
    {"Keys", "F1", PressKind::kKeysCard},
    {"Full screen", "F11", PressKind::kFullScreen},
    {"Exit", "Ctrl+Q", PressKind::kExit},
};
const int kMenuEntryCount = static_cast<int>(sizeof kMenuEntries / sizeof kMenuEntries[0]);

namespace {

constexpr int kEnter = 13;
constexpr int kLineFeed = 10;

}  // namespace

MenuKeyAnswer MENU_KEY_ANSWER(const Key& key, int lit, int count) {
  if (count < 1) return MenuKeyAnswer{MenuKeyDoes::kClose, -1};
  // An index outside the list counts as none lit, so the arithmetic below starts from -1 or a
  // valid entry.
  if (lit < -1 || lit >= count) lit = -1;
  // With Ctrl or Alt held, even the arrows and Enter skip the switch and close the menu.
  if (!key.ctrl && !key.alt) {
    switch (key.special) {
      case KeySpecial::kDown:
        // With 16 entries, Down from 15 gives 16 % 16 = 0.
        return MenuKeyAnswer{MenuKeyDoes::kLight, lit < 0 ? 0 : (lit + 1) % count};
      case KeySpecial::kUp:
        return MenuKeyAnswer{MenuKeyDoes::kLight, lit <= 0 ? count - 1 : lit - 1};
      case KeySpecial::kHome:
        return MenuKeyAnswer{MenuKeyDoes::kLight, 0};
      case KeySpecial::kEnd:
        return MenuKeyAnswer{MenuKeyDoes::kLight, count - 1};
      case KeySpecial::kNone:
        if (key.character == kEnter || key.character == kLineFeed || key.character == ' ') {
          return MenuKeyAnswer{MenuKeyDoes::kChoose, lit};
        }
        break;
      default:
        break;
    }
  }
  return MenuKeyAnswer{MenuKeyDoes::kClose, -1};
}
