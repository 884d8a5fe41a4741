// SPDX-License-Identifier: MIT
// The tiles of a slide on the screen: moved at once, as each step copies
// its tile's block into the blank and paints the cell it left black, or
// gliding there, all the tiles of the slide together, frame by frame on a
// GLUT timer. A glide ends in exactly the pixels the steps at once leave:
// its last frame puts the cells back as they were before it and makes the
// steps at once. The game's state changes when the slide starts; only the
// pixels of the slide's cells wait for the glide, and whatever reads or
// draws them (a key or a press, Save, the hint's mark, a next slide) lands
// the glide first (GLIDE_FINISH). No timer runs when nothing moves.
#ifndef TILORA_PUZZLE_GLIDE_H
#define TILORA_PUZZLE_GLIDE_H

#include "puzzle/board.h"

// One step's pixels at once: the tile block of step.from copied into
// step.to, step.from painted black, without presenting.
void GLIDE_STEP_AT_ONCE(BoardStep step);

// Starts the glide of the steps of one slide (glide_plan.h, GLIDE_PLAN),
// from the screen as it is, which the caller leaves alone in the slide's
// cells until the glide lands; the first frame follows on the timer.
// False, with nothing started, for steps that are no such slide: the
// caller then makes them at once.
bool GLIDE_BEGIN(const BoardStep* steps, int count);

// Lands the glide in flight, if any: the final pixels at once, presented,
// then PLAY_SLIDE_LANDED (puzzle.h).
void GLIDE_FINISH();

// Whether a glide is in flight.
bool GLIDE_MOVING();

// Shows the frame of the glide in flight with its tiles `offset` pixels on
// from their cells (at least as far as the frame shown last, less than the
// whole way), drawing only what changed since that frame, and presents.
// The timer's frames go through here.
void GLIDE_SHOW(int offset);

// The frame timer: value names the glide it belongs to, so that the timer
// of a glide landed already does nothing.
void GLIDE_TICK(int value);

// The glide in flight forgotten without drawing (the game's state set
// anew).
void GLIDE_FORGET();

#endif
