// SPDX-License-Identifier: MIT
#include "puzzle/assist_plan.h"

AssistPlan ASSIST_PLAN(AssistInput input, const AssistState& s) {
  AssistPlan plan{};
  // Every key and press stops Solve; the Solve key does nothing else then.
  plan.stopSolve = s.solving;
  plan.giveBack = s.marked;
  switch (input) {
    case AssistInput::kOther:
      plan.dropSearch = s.searching;
      plan.passOn = true;
      break;
    case AssistInput::kHint:
      if (!s.playing) {
        plan.dropSearch = s.searching;
      } else if (s.marked) {
        plan.slideMarked = true;  // the hint key again: that slide
      } else {
        plan.mark = true;  // also when a search runs: its answer is marked
      }
      break;
    case AssistInput::kSolve:
      if (!s.playing) {
        plan.dropSearch = s.searching;
      } else if (!s.solving) {
        plan.solve = true;
      }
      break;
  }
  return plan;
}
