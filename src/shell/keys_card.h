// SPDX-License-Identifier: MIT
// The keys card: every key of the game on a card over the play area, in
// the game's font and colours. Opening it records the region it covers;
// closing it draws that region back, pixel for pixel.
#ifndef TILORA_SHELL_KEYS_CARD_H
#define TILORA_SHELL_KEYS_CARD_H

#include <cstddef>

// One line of the card: the key, and what it does (a heading has no key).
struct KeysCardLine {
  const char* key;
  const char* does;
};

// The card's lines, in order from the top, and how many there are.
extern const KeysCardLine kKeysCardLines[];
extern const size_t kKeysCardLineCount;

// Whether the card is shown.
bool KEYS_CARD_SHOWN();

// Forgets the card without drawing anything: the game's reset, after
// which the card counts as not shown.
void KEYS_CARD_FORGET();

// Records the region under the card, draws the card and presents.
void KEYS_CARD_OPEN();

// Draws the recorded region back and presents; does nothing when the card
// is not shown.
void KEYS_CARD_CLOSE();

#endif
