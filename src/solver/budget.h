// SPDX-License-Identifier: MIT
// What one of the solver's searches may spend: a cancel flag, a deadline
// and a number of nodes. Pure: no drawing, no game state.
#ifndef TILORA_SOLVER_BUDGET_H
#define TILORA_SOLVER_BUDGET_H

#include <atomic>
#include <chrono>

namespace solver_search {

// What a search may spend: it stops when `cancel` reads true, when the
// deadline has passed, or after `nodeLimit` nodes (negative: no limit).
class Budget {
 public:
  using Clock = std::chrono::steady_clock;
  Budget(const std::atomic<bool>* cancel, Clock::time_point deadline, long nodeLimit = -1)
      : cancel_(cancel), deadline_(deadline), nodeLimit_(nodeLimit) {}

  // Counts one node; true when the search has to stop. The clock and the
  // cancel flag are read every 512 nodes (well under a millisecond).
  bool spend() {
    ++nodes_;
    if (nodeLimit_ >= 0 && nodes_ > nodeLimit_) {
      return true;
    }
    if ((nodes_ & 511) == 0) {
      return over();
    }
    return stopped_;
  }
  // Counts nodes that a search of its own spent; true when the search
  // that charges them has to stop.
  bool charge(long nodes) {
    nodes_ += nodes;
    if (nodeLimit_ >= 0 && nodes_ > nodeLimit_) return true;
    return over();
  }
  // Nodes left before the limit (a large number without a limit).
  long left() const {
    return nodeLimit_ >= 0 ? (nodes_ < nodeLimit_ ? nodeLimit_ - nodes_ : 0) : 1L << 40;
  }
  // True once the deadline passed or the cancel flag was raised.
  bool over() {
    if (!stopped_) {
      stopped_ = (cancel_ != nullptr && cancel_->load(std::memory_order_relaxed)) ||
                 Clock::now() >= deadline_;
    }
    return stopped_;
  }
  const std::atomic<bool>* cancelFlag() const { return cancel_; }
  bool cancelled() const { return cancel_ != nullptr && cancel_->load(std::memory_order_relaxed); }
  long nodes() const { return nodes_; }
  Clock::time_point deadline() const { return deadline_; }

 private:
  const std::atomic<bool>* cancel_;
  Clock::time_point deadline_;
  long nodeLimit_;
  long nodes_ = 0;
  bool stopped_ = false;
};

}  // namespace solver_search

#endif
