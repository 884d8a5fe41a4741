// SPDX-License-Identifier: MIT
// The keys card: drawn over the play area and given back pixel for pixel,
// and saying what the README's and the manual page's key tables say.
#include "shell/keys_card.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/layout.h"
#include "shell/shell.h"
#include "support/test_support.h"
#include "widgets/draw.h"

namespace {

// Every key of the card, and how the README's key table and the manual
// page's KEYS section name it.
struct KeyDoc {
  const char* card;
  const char* readme;
  const char* manual;
};
const KeyDoc kDocs[] = {
    {"N", "| `N` |", ".B N\n"},
    {"+ or =", "| `+` or `=` |", ".BR + \" or \" =\n"},
    {"-", "| `-` |", ".B \\-\n"},
    {"P or Space", "| `P` or Space |", ".BR P \" or \" Space\n"},
    {"L", "| `L` |", ".B L\n"},
    {"S", "| `S` |", ".B S\n"},
    {"H", "| `H` |", ".B H\n"},
    {"V", "| `V` |", ".B V\n"},
    {"T", "| `T` |", ".B T\n"},
    {"F", "| `F` |", ".B F\n"},
    {"U or Ctrl+Z", "| `U` or Ctrl+`Z` |", ".BR U \" or \" Ctrl+Z\n"},
    {"R or Ctrl+Y", "| `R` or Ctrl+`Y` (also Ctrl+Shift+`Z`) |",
     ".BR R \", \" Ctrl+Y \" or \" Ctrl+Shift+Z\n"},
    {"Arrows", "| ← → ↑ ↓ |", ".BR Left \", \" Right \", \" Up \", \" Down\n"},
    {"A", "| `A` |", ".B A\n"},
    {"F11", "| `F11` |", ".B F11\n"},
    {"F1 or ?", "| `F1` or `?` |", ".BR F1 \" or \" ?\n"},
    {"Right button", "| right button |", "The right mouse button opens a menu"},
    {"Ctrl+Q", "| Ctrl+`Q` |", ".B Ctrl+Q\n"},
    {"Up, Down", "| ↑ ↓ |", ".BR Up \", \" Down\n"},
    {"PgUp, PgDn", "| Page Up, Page Down |", ".BR \"Page Up\" \", \" \"Page Down\""},
    {"Home, End", "| Home, End |", "\" Home \", \" End\n"},
    {"A-Z, 0-9", "| a letter or digit |", ".I letter or digit\n"},
    {"Enter", "| Enter |", ".B Enter\n"},
    {"Escape", "| Escape |", ".B Escape\n"},
};

TEST(KeysCard, SaysWhatTheReadmeAndTheManualPageSay) {
  const std::string readme = ReadFile(std::string(TILORA_SOURCE_DIR) + "/README.md");
  const std::string manual = ReadFile(std::string(TILORA_SOURCE_DIR) + "/docs/tilora.6");
  ASSERT_FALSE(readme.empty());
  ASSERT_FALSE(manual.empty());
  std::vector<std::string> onCard;
  for (size_t i = 0; i < kKeysCardLineCount; ++i) {
    if (kKeysCardLines[i].key[0] != '\0') onCard.push_back(kKeysCardLines[i].key);
  }
  std::vector<std::string> documented;
  for (const KeyDoc& doc : kDocs) {
    documented.push_back(doc.card);
    EXPECT_NE(readme.find(doc.readme), std::string::npos) << doc.card << ": not in the README";
    EXPECT_NE(manual.find(doc.manual), std::string::npos) << doc.card << ": not in the manual";
  }
  EXPECT_EQ(onCard, documented) << "the card's keys are not the documented ones";
}

// The card covers only the play area's inside; closing it gives back every
// pixel of the screen, whatever was under it.
TEST(KeysCard, ClosingGivesBackExactlyWhatWasUnder) {
  ResetGameState();
  const std::vector<unsigned char> noise = NoiseBytes(640 * 480 * 3, 17);
  drawPixelBlock(0, 0, 640, 480, noise.data());
  const std::vector<unsigned char> before = ReadBlock(0, 0, 640, 480);
  ASSERT_TRUE(before == noise);
  KEYS_CARD_OPEN();
  EXPECT_TRUE(KEYS_CARD_SHOWN());
  EXPECT_EQ(PixelAt(kCardLeft, kCardBottom + 100), (Rgb{204, 204, 204}));
  EXPECT_EQ(PixelAt(kCardLeft + 5, kCardBottom + 100), (Rgb{153, 153, 153}));
  const std::vector<unsigned char> shown = ReadBlock(0, 0, 640, 480);
  // Outside the card nothing changed.
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (x >= kCardLeft && x < kCardLeft + kCardWidth && y >= kCardBottom &&
          y < kCardBottom + kCardHeight) {
        continue;
      }
      const size_t at = (static_cast<size_t>(y) * 640 + x) * 3;
      ASSERT_EQ(memcmp(&shown[at], &before[at], 3), 0) << "(" << x << ", " << y << ")";
    }
  }
  EXPECT_GE(kCardLeft, kPlayPanel.left + 1);
  EXPECT_LE(kCardLeft + kCardWidth, kPlayPanel.left + kPlayPanel.width);
  EXPECT_GE(kCardBottom, kPlayPanel.bottom + 1);
  EXPECT_LE(kCardBottom + kCardHeight, kPlayPanel.bottom + kPlayPanel.height);
  KEYS_CARD_CLOSE();
  EXPECT_FALSE(KEYS_CARD_SHOWN());
  EXPECT_TRUE(ReadBlock(0, 0, 640, 480) == before);
  KEYS_CARD_CLOSE();  // closed already: nothing
  EXPECT_TRUE(ReadBlock(0, 0, 640, 480) == before);
}

}  // namespace
