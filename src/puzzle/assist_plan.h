// SPDX-License-Identifier: MIT
// What a key or a press does to the hint and to Solve, without drawing or
// searching: the plan the game then carries out.
//
// The hint marks the tile that the solution slides next until the next key,
// press or slide; the hint key pressed again while the mark is shown slides
// that tile. Solve plays the rest of the solution step by step until the
// win, or until a key or a press stops it. A search for the solution runs
// beside the game; any key or press but the hint and Solve keys drops it.
#ifndef TILORA_PUZZLE_ASSIST_PLAN_H
#define TILORA_PUZZLE_ASSIST_PLAN_H

// The key or press that comes in.
enum class AssistInput {
  kHint,   // the hint key
  kSolve,  // the Solve key
  kOther,  // any other key, and every press of a mouse button
};

// The game as the plan sees it.
struct AssistState {
  bool playing;    // a game in progress and not won, nothing shown over it
  bool marked;     // the hint's mark is shown
  bool searching;  // a search for the solution runs
  bool solving;    // Solve is playing steps
};

// What to do, in this order.
struct AssistPlan {
  bool stopSolve;    // Solve stops (after the step it made last)
  bool dropSearch;   // the search is cancelled and its answer never used
  bool giveBack;     // the marked cell is given back exactly as it was
  bool slideMarked;  // the marked tile slides into the blank
  bool mark;         // the next tile is marked: at once when the way is known, else
                     // when the search (started, or already running) answers
  bool solve;        // Solve starts: at once when the way is known, else when the
                     // search answers
  bool passOn;       // the key or press then does what it does without the hint
  bool operator==(const AssistPlan& o) const {
    return stopSolve == o.stopSolve && dropSearch == o.dropSearch && giveBack == o.giveBack &&
           slideMarked == o.slideMarked && mark == o.mark && solve == o.solve && passOn == o.passOn;
  }
};

AssistPlan ASSIST_PLAN(AssistInput input, const AssistState& state);

#endif
