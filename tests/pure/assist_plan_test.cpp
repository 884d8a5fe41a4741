// SPDX-License-Identifier: MIT
// What each key and press does to the hint and to Solve, in every state,
// without a window.
#include "puzzle/assist_plan.h"

#include <gtest/gtest.h>

#include <ostream>

std::ostream& operator<<(std::ostream& os, const AssistPlan& p) {
  return os << "{stop " << p.stopSolve << ", drop " << p.dropSearch << ", give back " << p.giveBack
            << ", slide " << p.slideMarked << ", mark " << p.mark << ", solve " << p.solve
            << ", pass on " << p.passOn << "}";
}

namespace {

// playing, marked, searching, solving
constexpr AssistState kIdle{true, false, false, false};
constexpr AssistState kMarked{true, true, false, false};
constexpr AssistState kSearching{true, false, true, false};
constexpr AssistState kSolving{true, false, false, true};
constexpr AssistState kNoGame{false, false, false, false};
// A search whose game has ended meanwhile (won, or the list opened).
constexpr AssistState kSearchingNoGame{false, false, true, false};

struct Row {
  const char* what;
  AssistInput input;
  AssistState state;
  AssistPlan plan;  // stop, drop, give back, slide, mark, solve, pass on
};

const Row kTable[] = {
    // Any other key or press: acts as it always does, after the mark is
    // given back, the search dropped and Solve stopped.
    {"other key, idle", AssistInput::kOther, kIdle, {0, 0, 0, 0, 0, 0, 1}},
    {"other key, marked", AssistInput::kOther, kMarked, {0, 0, 1, 0, 0, 0, 1}},
    {"other key, searching", AssistInput::kOther, kSearching, {0, 1, 0, 0, 0, 0, 1}},
    {"other key, solving", AssistInput::kOther, kSolving, {1, 0, 0, 0, 0, 0, 1}},
    {"other key, no game", AssistInput::kOther, kNoGame, {0, 0, 0, 0, 0, 0, 1}},
    // The hint key: marks; again while marked, slides the marked tile.
    {"hint, idle", AssistInput::kHint, kIdle, {0, 0, 0, 0, 1, 0, 0}},
    {"hint, marked", AssistInput::kHint, kMarked, {0, 0, 1, 1, 0, 0, 0}},
    {"hint, searching: the answer is marked",
     AssistInput::kHint,
     kSearching,
     {0, 0, 0, 0, 1, 0, 0}},
    {"hint, solving: stops and marks", AssistInput::kHint, kSolving, {1, 0, 0, 0, 1, 0, 0}},
    {"hint, no game", AssistInput::kHint, kNoGame, {0, 0, 0, 0, 0, 0, 0}},
    {"hint, a search left from a game that ended",
     AssistInput::kHint,
     kSearchingNoGame,
     {0, 1, 0, 0, 0, 0, 0}},
    // The Solve key: starts Solve, or stops it.
    {"solve, idle", AssistInput::kSolve, kIdle, {0, 0, 0, 0, 0, 1, 0}},
    {"solve, marked", AssistInput::kSolve, kMarked, {0, 0, 1, 0, 0, 1, 0}},
    {"solve, searching: the answer is solved",
     AssistInput::kSolve,
     kSearching,
     {0, 0, 0, 0, 0, 1, 0}},
    {"solve, solving: stops only", AssistInput::kSolve, kSolving, {1, 0, 0, 0, 0, 0, 0}},
    {"solve, no game", AssistInput::kSolve, kNoGame, {0, 0, 0, 0, 0, 0, 0}},
    {"solve, a search left from a game that ended",
     AssistInput::kSolve,
     kSearchingNoGame,
     {0, 1, 0, 0, 0, 0, 0}},
};

TEST(AssistPlan, EveryInputInEveryState) {
  for (const Row& row : kTable) {
    EXPECT_EQ(ASSIST_PLAN(row.input, row.state), row.plan) << row.what;
  }
}

}  // namespace
